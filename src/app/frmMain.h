#pragma once
// The main window: toolbar row, input-bar row, the work area with the grid and the status
// bar. It turns window events into session calls and keeps the frame in step with the
// session's state; the commands live in CommandSet, the rules in the core.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>

#include "view/ViewState.h"

class QComboBox;
class QFrame;
class QLabel;
class QTimer;

namespace kelvane {
class NumCroCommands;
class DocumentLifecycle;
class Session;
struct KeyInput;
struct ScreenSize;
}  // namespace kelvane

namespace kelvane::app {

class ClueWindows;
class CommandSet;
class DictionaryController;
class PrintController;
class FillController;
class GameWindows;
class GridView;
class InputBar;
class QtHost;
class WorkArea;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // appDir: the program folder (sounds, the default dictionary; settings unless
    // KELVANE_HOME names another folder).
    frmMain(kelvane::Session& session, QtHost& host, const QString& appDir, QWidget* parent = nullptr);
    ~frmMain() override;

    // The load handler: settings, the default document, placement, then shows the window.
    // ctrlHeld: Ctrl was held while the program started (sounds off).
    void load(const QStringList& arguments = {}, bool ctrlHeld = false);

    // Zoom (50..150); false when out of range.
    bool SetZoom(int zoom);
    int zoom() const;
    void zoomIn();
    void zoomOut();
    void zoomNormal();
    void zoomInput();  // "ユーザー指定(&U)..."

    void LayoutFrame();
    void ApplyKindToWindow();
    void refreshCaption();

    // The cursor blink (Timer1) and the dialog state around message boxes and dialogs.
    void StartBlink();
    void StopBlink();
    void enterDialogState();
    void leaveDialogState();

    // The program is being ended from outside (a signal, or the display gone) and can ask
    // nothing: the unsaved work goes into the backup that the next start offers to recover,
    // and the settings are written. displayAlive: the window's own state (placement, tool
    // windows) can still be read. Does nothing once a normal close has begun.
    void keepWorkForNextStart(bool displayAlive);

    // Runs a command by control name as the menus do (through the session's registry).
    void runCommand(const QString& controlName, int index = -1);

    CommandSet* commands() const { return commands_; }
    // New, open, save and close of the document; made when the settings are read.
    kelvane::DocumentLifecycle* lifecycle() const { return lifecycle_.get(); }
    // Searches, result windows and the dictionary list.
    DictionaryController* dictionary() const { return dictionary_; }
    PrintController* printing() const { return printing_; }
    FillController* fill() const { return fill_; }
    // The clue editor, the word and character lists and the clue library.
    ClueWindows* clues() const { return clues_; }
    // The game: palette, answer field, check table; made when the settings are read.
    GameWindows* game() const { return game_; }
    WorkArea* workArea() const { return workArea_; }
    GridView* gridView() const;
    InputBar* inputBar() const { return text1_; }
    QComboBox* zoomBox() const { return combo1_; }
    const view::ViewState& viewState() const { return state_; }
    QString appDir() const { return appDir_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void connectHost();
    void connectCommands();
    void placeWindow();
    void saveWindowPlacement();
    void setupZoomBox();
    void showZoomInBox(int zoom);
    void blinkTick();
    void redrawCursor();
    void resetBlinkPhase();
    // Brings the frame in step with the session after any input or command.
    void syncAfterInput(bool scroll);
    void syncInputBar();
    void showPopupMenu();
    bool handleKey(QKeyEvent* event);
    bool handleViewKey(const kelvane::KeyInput& key);
    void zoomBoxFocusChanged(bool focused);
    void zoomBoxEnter();
    void playSound(const char32_t* name);
    void registerCommands();
    void unregisterCommands();
    void afterCommand(const QString& name, int index);
    void openDroppedFile(const QString& path);
    void afterDocumentChange();
    // What decides the menus, the toolbar and the frame: game or editing, kind, size, file.
    // A command that replaced the document (publishing, the game's project command) is
    // noticed by comparing it after every command.
    struct DocumentShape {
        bool game = false;
        int kind = 0, width = 0, height = 0;
        std::u32string path;
        bool operator==(const DocumentShape&) const = default;
    };
    DocumentShape documentShape() const;
    // The primary screen's available size (the settings' defaults and the window's place).
    static ScreenSize availableScreen();
    void connectGame();
    // Captions that name the played file: ".crp を開く" and the answer field's title.
    void refreshGameCaptions();

    kelvane::Session& session_;
    QtHost& host_;
    QString appDir_;
    view::ViewState state_;
    CommandSet* commands_ = nullptr;
    DictionaryController* dictionary_ = nullptr;
    PrintController* printing_ = nullptr;
    FillController* fill_ = nullptr;
    ClueWindows* clues_ = nullptr;
    GameWindows* game_ = nullptr;
    QWidget* frame_ = nullptr;
    QFrame* line1_ = nullptr;
    QFrame* line2_ = nullptr;
    QFrame* line5_ = nullptr;
    QFrame* line6_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QFrame* shape1_ = nullptr;
    InputBar* text1_ = nullptr;
    WorkArea* workArea_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* backupTimer_ = nullptr;
    std::unique_ptr<kelvane::DocumentLifecycle> lifecycle_;
    DocumentShape shownShape_;
    std::unique_ptr<kelvane::NumCroCommands> numcro_;
    bool inputBarShownOpen_ = false;
    bool loaded_ = false;
    bool closing_ = false;
    int lastWindowState_ = 0;  // 0 normal, 2 maximised; never minimised
    int dialogDepth_ = 0;
    bool settingZoomText_ = false;
};

}  // namespace kelvane::app
