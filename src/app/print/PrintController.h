#pragma once
// The printing and export commands of the main window: page setup, print preview (which takes
// the work area's place), printing, and the bitmap, CSV and clue-text exports.

#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>

#include "print/PrintBoard.h"
#include "print/PrintJob.h"
#include "print/PrintPreview.h"

class QWidget;

namespace kelvane {
class Session;
class DocumentLifecycle;
}  // namespace kelvane

namespace kelvane::app {

class CommandSet;

class PrintController : public QObject {
    Q_OBJECT
public:
    // area: the widget whose place the preview takes.
    PrintController(kelvane::Session& session, CommandSet& commands, QWidget* area, QWidget* window);
    ~PrintController() override;

    void setLifecycle(kelvane::DocumentLifecycle* lifecycle) { lifecycle_ = lifecycle; }
    // The board as a game shows it, while a distribution file is played (set by the game).
    std::function<std::optional<print::PrintBoard>()> playedBoard;
    // Around every modal dialog: the main window's dialog state.
    std::function<void()> dialogStarting, dialogFinished;
    // The preview came or went: the window lays itself out again.
    std::function<void()> modeChanged;
    // Every exported file, opened in the tool the settings name (replaceable in tests).
    std::function<void(const QString& path, const std::u32string& programSetting)> openExported;
    // Save dialogs (title, start path, filter) → path; replaceable in tests.
    std::function<QString(const QString&, const QString&, const QString&)> chooseSavePath;

    QPrinter& printer() { return printer_; }
    PrintPreview* preview() const { return preview_; }

    void pageSetup();
    void startPreview();
    void closePreview();
    void printDialog();
    void exportBitmap();
    void exportCsv();
    void exportClueText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PrintSource source() const;
    std::u32string documentPath() const;
    QString startFolder() const;
    void placePreview();
    void defaultOpenExported(const QString& path, const std::u32string& programSetting);

    kelvane::Session& session_;
    CommandSet& commands_;
    QWidget* area_;
    QWidget* frame_ = nullptr;  // the area's parent, which the preview fills
    QWidget* window_;
    kelvane::DocumentLifecycle* lifecycle_ = nullptr;
    QPrinter printer_;
    QPointer<PrintPreview> preview_;
};

}  // namespace kelvane::app
