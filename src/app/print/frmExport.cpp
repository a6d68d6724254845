/*
 * A modal dialog that exports the board or crossword pages as a picture or PDF file, or copies the
 * picture to the clipboard. Its radio buttons and margin box write straight into the shared
 * settings' export options on each change, then redraw the preview from those options, so the
 * settings track what is shown. exportFile picks a renderer from the format the save dialog
 * returns, writes the bytes and reports success through the exported callback. The setup button
 * opens frmPage on the same settings and printer.
 */
#include "print/frmExport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/SpinButtons.h"
#include "files/AtomicFile.h"
#include "host/Host.h"
#include "print/PageExport.h"
#include "print/PageSetupRules.h"
#include "print/frmPage.h"
#include "text/NumberFormat.h"

namespace kelvane::app {

namespace {

// The format is chosen by comparing the save dialog's returned filter with these exact strings, so
// each entry must stay identical to its comparison below.
const QString FilterColour = QStringLiteral("フルカラー ビットマップ (*.bmp)");
const QString FilterMono = QStringLiteral("モノクロ ビットマップ (*.bmp)");
const QString FilterPng = QStringLiteral("PNG 画像 (*.png)");
const QString FilterSvg = QStringLiteral("SVG 画像 (*.svg)");
const QString FilterPdf = QStringLiteral("PDF 文書 (*.pdf)");

}  // namespace

frmExport::frmExport(PrintSource source, Settings& settings, QPrinter& printer, QWidget* parent)
    : QDialog(parent), source_(std::move(source)), settings_(settings), printer_(printer) {
    setObjectName("frmExport");
    setWindowTitle(QStringLiteral("ビットマップへエクスポート"));
    // In a game the two page options choose question or answer; outside a game only the work page
    // exists.
    const bool game = source_.board.GameMode;

    auto* pages = new QGroupBox(this);
    auto* pagesLayout = new QVBoxLayout(pages);
    first_ = new QRadioButton(game ? QStringLiteral("問題ページ(&Q)") : QStringLiteral("作成中の盤面(&E)"), pages);
    first_->setObjectName("Option1");
    // While editing it is the only page, always chosen, and its (E) is the export button's too:
    // two buttons on one Alt key only take turns at the focus, so the key is left to the button.
    if (!game) first_->setShortcut(QKeySequence());
    second_ = new QRadioButton(QStringLiteral("解答ページ(&A)"), pages);
    second_->setObjectName("Option2");
    // The answer option is hidden outside a game and never checked, since first_ starts checked.
    second_->setVisible(game);
    first_->setChecked(true);
    pagesLayout->addWidget(first_);
    pagesLayout->addWidget(second_);

    auto* sizeGroup = new QGroupBox(QStringLiteral("グリッドサイズ(&S):"), this);
    auto* sizeLayout = new QHBoxLayout(sizeGroup);
    standard_ = new QRadioButton(QStringLiteral("標準"), sizeGroup);
    standard_->setObjectName("optStandard");
    small_ = new QRadioButton(QStringLiteral("小"), sizeGroup);
    small_->setObjectName("optSmall");
    sizeLayout->addWidget(standard_);
    sizeLayout->addWidget(small_);

    margin_ = new QLineEdit(this);
    margin_->setObjectName("txtMargin");
    margin_->setMaximumWidth(48);
    margin_->installEventFilter(this);
    QToolButton *up = nullptr, *down = nullptr;
    QWidget* spin = makeSpinButtons("udMargin", &up, &down, this);
    // stepNumberText moves the margin text by delta within 0 to 99; focus returns to the box after
    // a spin click.
    auto step = [this](int delta) {
        margin_->setText(
            QString::fromStdU32String(print::stepNumberText(margin_->text().toStdU32String(), delta, 0, 99)));
        margin_->setFocus();
    };
    connect(up, &QToolButton::clicked, this, [step] { step(1); });
    connect(down, &QToolButton::clicked, this, [step] { step(-1); });
    auto* marginRow = new QHBoxLayout;
    auto* marginLabel = new QLabel(QStringLiteral("余白(&M):"), this);
    marginLabel->setBuddy(margin_);
    marginRow->addWidget(marginLabel);
    marginRow->addWidget(margin_);
    marginRow->addWidget(spin);
    marginRow->addWidget(new QLabel(QStringLiteral("Pixel"), this));
    marginRow->addStretch();

    auto* exportButton = new QPushButton(QStringLiteral("エクスポート(&E)..."), this);
    exportButton->setObjectName("cmdExport");
    exportButton->setDefault(true);
    auto* copyButton = new QPushButton(QStringLiteral("クリップボード(&C)"), this);
    copyButton->setObjectName("cmdCopy");
    copyButton->hide();
    auto* setupButton = new QPushButton(QStringLiteral("詳細設定(&U)..."), this);
    setupButton->setObjectName("cmdSetup");
    auto* closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    closeButton->setObjectName("cmdClose");
    connect(exportButton, &QPushButton::clicked, this, [this] { exportFile(); });
    connect(copyButton, &QPushButton::clicked, this, &frmExport::copyToClipboard);
    connect(setupButton, &QPushButton::clicked, this, &frmExport::showSetup);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    preview_ = new QLabel(this);
    preview_->setObjectName("picPreview");
    preview_->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(320, 320);

    auto* left = new QVBoxLayout;
    left->addWidget(pages);
    left->addWidget(sizeGroup);
    left->addLayout(marginRow);
    left->addStretch();
    left->addWidget(exportButton);
    left->addWidget(copyButton);
    left->addWidget(setupButton);
    left->addWidget(closeButton);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(scroll, 1);

    // The controls are filled before the change signals are connected, so filling them does not
    // store or redraw; the single refresh below draws the first preview.
    readOptions();
    for (auto* b : {first_, second_, standard_, small_})
        connect(b, &QRadioButton::toggled, this, [this] {
            storeOptions();
            refreshPreview();
        });
    connect(margin_, &QLineEdit::textChanged, this, [this] {
        storeOptions();
        refreshPreview();
    });
    refreshPreview();
}

frmExport::~frmExport() = default;

void frmExport::readOptions() {
    (settings_.exportOption.BitmapMinimized ? small_ : standard_)->setChecked(true);
    margin_->setText(QString::number(settings_.exportOption.BitmapMargin));
}

void frmExport::storeOptions() {
    settings_.exportOption.BitmapMinimized = small_->isChecked();
    // leadingNumber parses the text's leading number; the result is rounded and held to 0..99, so
    // 12.6 is stored as 13 and 150 as 99.
    const double margin = leadingNumber(margin_->text().toStdU32String());
    settings_.exportOption.BitmapMargin = static_cast<int16_t>(std::clamp<long>(std::lround(margin), 0, 99));
}

print::PageKind frmExport::chosenKind() const {
    // Outside a game, the radio buttons are ignored and the work page is always exported.
    if (!source_.board.GameMode) return print::PageKind::Work;
    return second_->isChecked() ? print::PageKind::Answer : print::PageKind::Question;
}

void frmExport::refreshPreview() {
    preview_->setPixmap(QPixmap::fromImage(renderPicture(source_.board, settings_.exportOption, chosenKind())));
}

bool frmExport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == margin_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Up and Down step the margin as the spin buttons do, and the event is consumed so the
            // line edit does not act on the key too.
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                margin_->setText(QString::fromStdU32String(
                    print::stepNumberText(margin_->text().toStdU32String(), key->key() == Qt::Key_Up ? 1 : -1, 0, 99)));
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Select-all is queued after the focus event, so the line edit's own focus handling
            // cannot undo the selection.
            QTimer::singleShot(0, margin_, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmExport::keyPressEvent(QKeyEvent* event) {
    // The platform's copy shortcut copies the picture even though the Clipboard button is hidden.
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString frmExport::exportFile() {
    // Returns the written path, or empty on cancel or failure. Options are stored first so the
    // file matches the controls as they stand now.
    storeOptions();
    const print::PageKind kind = chosenKind();
    QString folder = QString::fromStdU32String(source_.path);
    // With no document path, the folder is left empty and the save dialog starts from the bare
    // suggested name.
    folder = folder.isEmpty() ? QString() : QFileInfo(folder).absolutePath();
    const QString name = QString::fromStdU32String(print::bitmapExportName(source_.path, source_.board.GameMode, kind));
    const QString filters = QStringList{FilterColour, FilterMono, FilterPng, FilterSvg, FilterPdf}.join(";;");
    QString filter = FilterColour;
    const QString start = folder.isEmpty() ? name : folder + "/" + name;
    QString path;
    if (chooseSavePath) {
        // The chosen filter comes back through filter, which starts at the full-colour bitmap
        // entry.
        path = chooseSavePath(windowTitle(), start, filters, &filter);
    } else {
        path = QFileDialog::getSaveFileName(this, windowTitle(), start, filters, &filter);
    }
    if (path.isEmpty()) return {};

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string bytes;
    std::u32string error;
    // PDF is rendered from the page settings onto default A4 paper; the other formats use the
    // exported picture.
    if (filter == FilterPdf) {
        bytes = renderPdf(source_.board, settings_, kind, headerContextNow(source_.path), {}, &error);
    } else if (filter == FilterSvg) {
        bytes = renderSvg(source_.board, settings_.exportOption, kind);
    } else if (filter == FilterPng) {
        // The picture at scale 1 is 96 dpi, so 96 is recorded as the PNG's resolution.
        bytes = encodePng(renderPicture(source_.board, settings_.exportOption, kind), 96);
    } else {
        const bool mono = filter == FilterMono;
        // The one-bit bitmap is drawn without antialiasing, so its edges are plain pixels before
        // the reduction to one bit.
        const auto pixels = toPixelImage(renderPicture(source_.board, settings_.exportOption, kind, 1.0, !mono));
        bytes = mono ? print::writeBmp1(pixels) : print::writeBmp24(pixels);
    }
    std::string writeError;
    // Empty bytes count as failure and skip the write; renderPdf returns empty when the page setup
    // leaves no room, with the reason in error.
    const bool ok = !bytes.empty() && writeFileAtomically(path.toStdString(), bytes, &writeError);
    // The wait cursor is restored before any message box appears.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A rendering error replaces the generic save-failure text, which names the path.
        const QString message = error.empty() ? QStringLiteral("このファイルの保存に失敗しました。\n\n") + path
                                              : QString::fromStdU32String(error);
        QMessageBox::critical(this, QString::fromStdU32String(AppTitle), message);
        return {};
    }
    // Only a successful write reaches the callback, which opens the file.
    if (exported) exported(path);
    return path;
}

void frmExport::copyToClipboard() {
    // Each copy beeps, whether it comes from the shortcut or the button.
    QApplication::beep();
    storeOptions();
    QApplication::clipboard()->setImage(renderPicture(source_.board, settings_.exportOption, chosenKind()));
}

void frmExport::showSetup() {
    frmPage page(settings_, printer_, 1, this);
    // The page setup edits the same settings, so an accepted setup redraws the preview from the
    // changed options.
    if (page.exec() == QDialog::Accepted) refreshPreview();
}

}  // namespace kelvane::app
