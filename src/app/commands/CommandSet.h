#pragma once
// The commands of the main window: the menu bar, the pop-up menus, the toolbar and the
// status bar. Which items exist, where they show and when they are enabled is decided by
// core/commands; this class turns that into Qt objects and runs the view toggles, the
// help commands and the settings dialogs itself. Every other command is passed on with
// commandTriggered().

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "commands/CommandTable.h"

class QAction;
class QIcon;
class QLabel;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace kelvane {
class Session;
}

namespace kelvane::app {

class CommandSet : public QObject {
    Q_OBJECT
public:
    CommandSet(kelvane::Session& session, QMainWindow* window);
    ~CommandSet() override;

    // Fills window->menuBar(), adds the toolbar "Toolbar1" and sets the status bar
    // "StatusBar1" with its panels.
    void install();

    // A menu item (or pop-up item) by its control name, e.g. cmd::FileNew; for a control
    // array the element 0 (cmd::FileRecent) or "name(index)" (cmd::FileRecent, then "(3)").
    QAction* action(const QString& controlName) const;
    QAction* action(const QString& controlName, int index) const;
    // A whole menu by control name (cmd::File, cmd::Right, cmd::Drag, cmd::Preview …).
    QMenu* menu(const QString& controlName) const;
    QToolBar* toolBar() const;
    // A toolbar button by key ("New", "Open", "Palette" …).
    QAction* toolButton(const QString& key) const;
    // Where the zoom box Combo1 goes on the toolbar (frmMain inserts it before this).
    QAction* zoomPlaceholder() const;
    // A status panel by key: "Info", "Size", "1Only", "Theme", "Sound".
    QLabel* statusPanel(const QString& key) const;

    // The display mode comes from the session (PreviewMode, the document's GameMode) and
    // the kind from the document; setPreview() forces print preview on as well.
    void setPreview(bool preview);
    void setInfoText(const QString& text);  // the preview's page text for the Info panel
    void setEnding();                       // Info shows "終了しています..."
    // State the session does not hold, filled by its owners.
    void setSearchWindows(bool anyOpen, bool anyFilled);
    void setGameHistory(bool canGoBack, bool canGoNext);
    // The state the enabling rules see now.
    kelvane::commands::EnablingState enablingState() const;
    // Rebuilds the recent-file items and the Open drop-down from the settings.
    void refreshRecentFiles();
    // Puts the radio mark on the input mode the session is in.
    void refreshInputMode();

    void applyMode();        // re-applies visibility for display mode and kind
    void refreshEnabling();  // recomputes enabled commands
    void refreshStatus();    // status panels (Info, Size, 1Only, Theme, Sound)

    // Runs a command through the session's registry as its menu item would, then emits
    // commandTriggered so that the window can bring itself in step.
    void trigger(const QString& controlName, int index = -1);
    static QIcon icon(const QString& key);
    static QString dataFolder();  // lexilo.dic, sounds/ and help/: beside the program or in share/kelvane
    static QString helpFilePath();

    // View toggles and dialogs, also reachable from frmMain (keys, tests).
    void toggleView(const QString& controlName);
    void hideAll();  // F11
    void showHelp();
    void showAbout();
    void showOptions();
    void showDesign();

    // The hook tool windows use to be shown or hidden by the view toggles: frmMain sets
    // it; the argument is the toolbar key ("Palette", "Moji", "Word", "Check", "Answer").
    std::function<void(const QString& key, bool visible)> toolWindowVisibility;
    // Whether a tool window is on screen right now (for hide-all); defaults to its flag.
    std::function<bool(const QString& key)> toolWindowShown;
    // A tool window closed or opened by itself (its close box): the flag, the menu tick and
    // the pressed toolbar button follow, without calling toolWindowVisibility.
    void toolWindowChanged(const QString& key, bool visible);
    // Called when the grid must be redrawn after a highlight or design change.
    std::function<void()> repaintGrid;

signals:
    // Every command the menus, keys, toolbar or panels asked for (after the registry ran it,
    // unless it was disabled); index for control arrays, else -1.
    void commandTriggered(const QString& controlName, int index);
    // Dialog state around the modal dialogs (close the input bar, stop the blink).
    void modalDialogStarting();
    void modalDialogFinished();
    void settingsChanged();
    // The fonts-and-colours dialog stored new values (Apply or OK).
    void designApplied();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItems(QMenu* menu, const std::vector<kelvane::commands::MenuItem>& items, QAction* parent, bool popup);
    void run(const QString& name, int index);
    // The commands carried out here: view toggles, hide-all, help, About, options, fonts and colours.
    void registerHandlers();
    void unregisterHandlers();
    void panelClicked(const QString& key);
    bool toolWindowAllowed(const QString& key) const;
    void setToolWindow(int i, bool visible);

    struct Impl;
    Impl* d;
};

}  // namespace kelvane::app
