#pragma once
// The game's side of the main window: the game model in the session, the click palette,
// the answer field and the check table, their places and shown flags in the settings,
// and the result dialog.

#include <QObject>
#include <memory>

namespace kelvane {
class DocumentLifecycle;
class GamePlay;
class Session;
}  // namespace kelvane

namespace kelvane::app {

class GameBoxWindow;
class GridView;
class QtHost;
class frmPalette;

class GameWindows : public QObject {
    Q_OBJECT
public:
    GameWindows(kelvane::Session& session, kelvane::DocumentLifecycle& lifecycle, QtHost& host, GridView& grid,
                QWidget* mainWindow);
    ~GameWindows() override;

    kelvane::GamePlay& play() { return *play_; }

    // Created on first use, afterwards only shown and hidden.
    frmPalette* palette();
    GameBoxWindow* answerField();
    GameBoxWindow* checkTable();
    bool paletteLoaded() const { return palette_ != nullptr; }
    bool answerLoaded() const { return answer_ != nullptr; }
    bool checkLoaded() const { return check_ != nullptr; }

    // The View menu toggles: flip the shown flag and show or hide the window.
    void togglePalette();
    void toggleAnswer();
    void toggleCheck();
    void setPaletteType(int type);

    // After a mode change, an opening or at start-up: each window shown as its flag and
    // the mode say, laid out and drawn.
    void applyMode();
    // Zoom changed: the boxes follow the cell size.
    void zoomChanged();
    // Print preview hides the palette; leaving it shows it again.
    void setPreview(bool preview);
    // Window places into the settings (before they are written at exit).
    void savePlaces();
    // The program ends: the windows close for real.
    void closeAll();

signals:
    // The flags changed: the menus' check marks and the toolbar buttons follow.
    void flagsChanged();
    // A window wants the focus back on the main input bar.
    void focusMain();
    // The game changed the grid cursor (a palette or box click).
    void cursorMoved();

private:
    void placeToolWindow(QWidget* w, int left, int top, bool besideMain);
    void showBoxes(bool show);

    kelvane::Session& session_;
    kelvane::DocumentLifecycle& lifecycle_;
    QtHost& host_;
    GridView& grid_;
    QWidget* main_;
    std::unique_ptr<kelvane::GamePlay> play_;
    frmPalette* palette_ = nullptr;
    GameBoxWindow* answer_ = nullptr;
    GameBoxWindow* check_ = nullptr;
    bool preview_ = false;
};

}  // namespace kelvane::app
