/*
 * Connects the main window's print and export commands to dialogs and to a preview that sits
 * inside the window. The constructor registers one handler per command in the session's registry,
 * and the destructor removes the same seven. It also watches resizes of the work area's parent so
 * the preview keeps covering it. Preview, printing and exports each build a PrintSource from the
 * session's document, or the played board in a game, plus the lifecycle's file path, and wrap each
 * modal dialog in the dialogStarting and dialogFinished callbacks. Preview mode lives in the
 * session flag, the command set and the widget's visibility, which change together.
 */
#include "print/PrintController.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "commands/CommandNames.h"
#include "commands/CommandSet.h"
#include "files/AtomicFile.h"
#include "files/TextExport.h"
#include "print/PrintPreview.h"
#include "print/frmExport.h"
#include "print/frmPage.h"
#include "print/frmPrint.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

// Converts the core's UTF-32 strings for Qt widgets, titles and file paths.
QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

}  // namespace

PrintController::PrintController(kelvane::Session& session, CommandSet& commands, QWidget* area, QWidget* window)
    : QObject(window), session_(session), commands_(commands), area_(area), window_(window) {
    // A PDF printer is always there, so printing works on a machine without printers; a real
    // default printer is used when the system has one.
    printer_.setPageSize(QPageSize(QPageSize::A4));
    // An empty printer name means Qt found no default system printer, so output is switched to a
    // PDF file and printing still works.
    if (printer_.printerName().isEmpty()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        // A file has no edge a printer cannot reach: the page is the whole sheet, as in
        // orvessa-cli's PDF export, and the page setup's margins alone keep the grid off the edge.
        printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    // Every handler captures this, so the destructor must unregister them all before the
    // controller is destroyed, or the registry would call into a dead object.
    auto& registry = session_.commands();
    registry.setHandler(cmd::FilePage, [this](int) { pageSetup(); });
    registry.setHandler(cmd::FilePreview, [this](int) { startPreview(); });
    registry.setHandler(cmd::FilePrint, [this](int) { printDialog(); });
    registry.setHandler(cmd::PreviewClose, [this](int) { closePreview(); });
    registry.setHandler(cmd::FileExportBitmap, [this](int) { exportBitmap(); });
    registry.setHandler(cmd::FileExportCSV, [this](int) { exportCsv(); });
    registry.setHandler(cmd::FileExportText, [this](int) { exportClueText(); });
    // The area must already sit in a parent widget: that parent hosts the preview, and its resize
    // events are filtered so the preview follows its size.
    frame_ = area_->parentWidget();
    frame_->installEventFilter(this);
}

// Removes exactly the commands the constructor registered, so the two lists must be kept in step
// when a command is added.
PrintController::~PrintController() {
    for (auto name : {cmd::FilePage, cmd::FilePreview, cmd::FilePrint, cmd::PreviewClose, cmd::FileExportBitmap,
                      cmd::FileExportCSV, cmd::FileExportText})
        session_.commands().removeHandler(name);
}

// In a game with a playedBoard callback, the board it returns is used. If it returns nullopt, or
// outside a game, the document's own board is used. settings points into the session, so a source
// is only valid while the session lives.
PrintSource PrintController::source() const {
    PrintSource s;
    s.settings = &session_.settings();
    s.path = documentPath();
    std::optional<print::PrintBoard> played;
    if (session_.document().GameMode && playedBoard) played = playedBoard();
    s.board = played ? *played : print::PrintBoard::fromDocument(session_.document());
    return s;
}

// Empty when no lifecycle is attached or the document has no file yet; callers treat empty as
// untitled.
std::u32string PrintController::documentPath() const {
    if (!lifecycle_ || !lifecycle_->state().HasFile) return {};
    return lifecycle_->state().CurrentPath;
}

// Save dialogs start in the open document's folder, or in the home folder for an untitled
// document.
QString PrintController::startFolder() const {
    const std::u32string path = documentPath();
    if (!path.empty()) return QFileInfo(qs(path)).absolutePath();
    return QDir::homePath();
}

// After an accepted page setup, a visible preview is laid out again on the new printable area,
// which also returns it to its first page.
void PrintController::pageSetup() {
    if (dialogStarting) dialogStarting();
    frmPage dialog(session_.settings(), printer_, -1, window_);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (dialogFinished) dialogFinished();
    if (ok && preview_ && preview_->isVisible()) preview_->relayout();
}

// The preview widget is built once and reused. QPointer turns null if Qt deletes the widget, and
// the next call then builds a fresh one.
void PrintController::startPreview() {
    if (!preview_) {
        preview_ = new PrintPreview(printer_, frame_);
        // Close requests run through the command registry, so they take the same path as the menu
        // command, which ends in closePreview.
        connect(preview_, &PrintPreview::closeRequested, this, [this] { session_.runCommand(cmd::PreviewClose); });
        connect(preview_, &PrintPreview::printRequested, this, [this] {
            // The preview is closed first, restoring normal mode and hiding the widget, and only
            // then does the print dialog run.
            closePreview();
            printDialog();
        });
        connect(preview_, &PrintPreview::setupRequested, this, &PrintController::pageSetup);
        connect(preview_, &PrintPreview::closeWindowRequested, window_, &QWidget::close);
        connect(preview_, &PrintPreview::statusChanged, this, [this](const QString& text) {
            commands_.setInfoText(text);
            commands_.refreshStatus();
        });
    }
    // Preview mode is switched on before placePreview, because placePreview raises the widget over
    // its siblings only while PreviewMode is true.
    session_.PreviewMode = true;
    commands_.setPreview(true);
    commands_.applyMode();
    if (modeChanged) modeChanged();
    preview_->show();
    placePreview();
    // A fresh source is taken on every start, so edits made since the last preview appear.
    preview_->start(source());
    preview_->setFocus();
}

// The early return makes a second close a no-op, so modeChanged and the status refresh do not fire
// twice.
void PrintController::closePreview() {
    if (!session_.PreviewMode) return;
    session_.PreviewMode = false;
    commands_.setPreview(false);
    commands_.applyMode();
    if (preview_) preview_->hide();
    if (modeChanged) modeChanged();
    commands_.refreshStatus();
}

// The preview fills its parent from the origin, covering the work area.
void PrintController::placePreview() {
    if (!preview_) return;
    QWidget* parent = preview_->parentWidget();
    preview_->setGeometry(0, 0, parent->width(), parent->height());
    if (session_.PreviewMode) preview_->raise();
}

// Every event is passed on; the filter only reacts to resizes of the frame.
bool PrintController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Resize) placePreview();
    return QObject::eventFilter(watched, event);
}

void PrintController::printDialog() {
    if (dialogStarting) dialogStarting();
    const PrintSource s = source();
    frmPrint dialog(s, printer_, window_);
    // A PDF printer asks where the file goes, starting from the document's name beside it.
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        // The suggested file keeps the document's base name with .pdf: a document at
        // dir/puzzle.crp gives dir/puzzle.pdf. An untitled document uses a fixed default name in
        // the home folder.
        const QString name = QFileInfo(qs(s.path.empty() ? U"無題" : s.path)).completeBaseName() + ".pdf";
        printer_.setOutputFileName(QDir(startFolder()).filePath(name));
    }
    // The print dialog gets the same save-path hook, so tests can replace its file prompt too.
    dialog.chooseSavePath = chooseSavePath;
    dialog.exec();
    if (dialogFinished) dialogFinished();
}

void PrintController::exportBitmap() {
    if (dialogStarting) dialogStarting();
    frmExport dialog(source(), session_.settings(), printer_, window_);
    // Called by the dialog after each successful write, possibly several times while it stays
    // open; each file opens with the graphic-editor tool setting.
    dialog.exported = [this](const QString& path) {
        const auto& tools = session_.settings().tools;
        if (openExported)
            openExported(path, tools.GraphicEditor);
        else
            defaultOpenExported(path, tools.GraphicEditor);
    };
    dialog.exec();
    if (dialogFinished) dialogFinished();
}

void PrintController::exportCsv() {
    const PrintSource s = source();
    // For an untitled document, the CSV name is derived from a fixed default .crp name rather than
    // from an empty path.
    const QString name = qs(csvExportName(s.path.empty() ? U"無題.crp" : s.path));
    const QString start = QDir(startFolder()).filePath(name);
    const QString filter = QStringLiteral("CSV（カンマ区切り） (*.csv)");
    if (dialogStarting) dialogStarting();
    const QString path =
        chooseSavePath ? chooseSavePath(QStringLiteral("CSV へエクスポート"), start, filter)
                       : QFileDialog::getSaveFileName(window_, QStringLiteral("CSV へエクスポート"), start, filter);
    if (dialogFinished) dialogFinished();
    // An empty path means the save dialog was cancelled, and nothing is written.
    if (path.isEmpty()) return;
    std::u32string replaced;
    std::string error;
    if (!writeTextFileAtomically(path.toStdString(), BuildCsvText(s.board, s.settings->exportOption), &replaced,
                                 &error)) {
        // The failure box names only the path; the writer's error text is not shown.
        QMessageBox::critical(window_, qs(AppTitle), QStringLiteral("このファイルの保存に失敗しました。\n\n") + path);
        return;
    }
    // The written CSV opens with the CSV-editor tool setting, through the test hook when one is
    // set.
    if (openExported)
        openExported(path, s.settings->tools.CSVEditor);
    else
        defaultOpenExported(path, s.settings->tools.CSVEditor);
}

void PrintController::exportClueText() {
    const PrintSource s = source();
    // Clue text exists only for a crossword in a game; any other board returns without a message.
    if (!s.board.GameMode || s.board.Kind != Crossword) return;
    // A crossword with no numbered cells has no clues, so the user gets a warning instead of an
    // empty file.
    if (s.board.NumberedCells.empty()) {
        QMessageBox::warning(window_, qs(AppTitle), QStringLiteral("出力するカギがありません。"));
        return;
    }
    const QString start = QDir(startFolder()).filePath(qs(clueTextExportName(s.path)));
    const QString filter = QStringLiteral("テキストファイル (*.txt)");
    if (dialogStarting) dialogStarting();
    const QString path =
        chooseSavePath ? chooseSavePath(QStringLiteral("テキストへエクスポート"), start, filter)
                       : QFileDialog::getSaveFileName(window_, QStringLiteral("テキストへエクスポート"), start, filter);
    if (dialogFinished) dialogFinished();
    if (path.isEmpty()) return;
    std::string error;
    if (!writeTextFileAtomically(path.toStdString(), BuildClueText(s.board, s.settings->exportOption), nullptr,
                                 &error)) {
        QMessageBox::critical(window_, qs(AppTitle), QStringLiteral("このファイルの保存に失敗しました。\n\n") + path);
        return;
    }
    if (openExported)
        openExported(path, s.settings->tools.TextEditor);
    else
        defaultOpenExported(path, s.settings->tools.TextEditor);
}

// openExportedAction chooses from the UseTools flag and the tool setting. OpenWithDesktop opens
// the file with the desktop's default handler. StartProgram runs the named program detached, with
// the path as its only argument and the file's folder as its working directory. Any other action
// does nothing.
void PrintController::defaultOpenExported(const QString& path, const std::u32string& programSetting) {
    const OpenExportedAction action = openExportedAction(session_.settings().tools.UseTools, programSetting);
    if (action.kind == OpenExportedAction::OpenWithDesktop) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    } else if (action.kind == OpenExportedAction::StartProgram) {
        QProcess::startDetached(QString::fromStdString(action.program), {path}, QFileInfo(path).absolutePath());
    }
}

}  // namespace kelvane::app
