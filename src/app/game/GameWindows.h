#pragma once
// The game's side of the main window: the game model in the session, the click palette,
// the answer field and the check table, their places and shown flags in the settings,
// and the result dialog.

#include <QObject>
#include <QString>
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

    // Shows or hides a tool window by its toolbar key ("Palette", "Check", "Answer"); the
    // flags, ticks and modes are the command set's. False for a key that is not the game's.
    bool setWindowVisible(const QString& key, bool visible);
    bool windowShown(const QString& key) const;
    void setPaletteType(int type);

    // Zoom changed: the boxes follow the cell size.
    void zoomChanged();
    // Window places into the settings (before they are written at exit).
    void savePlaces();
    // The program ends: the windows close for real.
    void closeAll();

signals:
    // A window was hidden with its close box (key as above): its flag goes off.
    void windowClosedByUser(const QString& key);
    // The palette layout changed: the radio mark follows.
    void paletteTypeChanged();
    // A window wants the focus back on the main input bar.
    void focusMain();
    // The game changed the grid cursor (a palette or box click).
    void cursorMoved();

private:
    void placeToolWindow(QWidget* w, int left, int top, bool besideMain);
    // The mouse pointer over the grid and the box windows: the game's own in game mode.
    void refreshPointer();

    kelvane::Session& session_;
    kelvane::DocumentLifecycle& lifecycle_;
    QtHost& host_;
    GridView& grid_;
    QWidget* main_;
    std::unique_ptr<kelvane::GamePlay> play_;
    frmPalette* palette_ = nullptr;
    GameBoxWindow* answer_ = nullptr;
    GameBoxWindow* check_ = nullptr;
};

}  // namespace kelvane::app
