/*
 * Connects the clue editor, the word and character list windows, and the clue library to the main
 * window and the session. The constructor chains the command set's tool-window callbacks, so
 * "Word" and "Moji" are answered here and every other key goes to the previous handler. It also
 * registers the ClueClue and ClueDelete handlers, which the destructor removes. Session notices
 * rebuild the shown lists. The lists are created on first show, held through QPointer, and their
 * signals are routed back to the main window and the input bar.
 */
#include "ClueWindows.h"

#include <QAction>
#include <QTableWidget>

#include "ClueKeys.h"
#include "InputBar.h"
#include "ListWindow.h"
#include "QtHost.h"
#include "SessionSignals.h"
#include "clues/ClueLibrary.h"
#include "clues/ClueTable.h"
#include "commands/CommandNames.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandSet.h"
#include "dictionary/WebLookup.h"
#include "files/Settings.h"
#include "frmClue.h"
#include "frmMain.h"
#include "session/DocumentFiles.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"

namespace kelvane::app {

ClueWindows::ClueWindows(Session& session, QtHost& host, frmMain* main, CommandSet* commands)
    : QObject(main), session_(session), host_(host), main_(main), commands_(commands) {
    // The word and character lists answer the view toggles; the other tool windows keep
    // whatever handler they had.
    auto previous = commands_->toolWindowVisibility;
    // The earlier handler is captured by value, so several such wrappers can stack. Each one
    // handles its own keys and passes the rest down.
    commands_->toolWindowVisibility = [this, previous](const QString& key, bool visible) {
        if (key == QLatin1String("Word") || key == QLatin1String("Moji"))
            setListVisible(key == QLatin1String("Word"), visible);
        else if (previous)
            previous(key, visible);
    };
    auto previousShown = commands_->toolWindowShown;
    commands_->toolWindowShown = [this, previousShown](const QString& key) {
        // A list never created, or already deleted, reports hidden.
        if (key == QLatin1String("Word")) return word_ && word_->isVisible();
        if (key == QLatin1String("Moji")) return moji_ && moji_->isVisible();
        return previousShown ? previousShown(key) : false;
    };
    connect(commands_, &CommandSet::settingsChanged, this, &ClueWindows::applyGridLines);
    // Parented to this object, so the subscription ends when ClueWindows is destroyed.
    auto* notices = new SessionSignals(session_, this);
    connect(notices, &SessionSignals::wordStateChanged, this, &ClueWindows::refresh);
    connect(notices, &SessionSignals::documentSettingsChanged, this, &ClueWindows::refresh);
    connect(notices, &SessionSignals::documentReplaced, this, &ClueWindows::refresh);

    commands::CommandRegistry& registry = session_.commands();
    registry.setHandler(cmd::ClueClue, [this](int) { openEditor(); });
    registry.setHandler(cmd::ClueDelete, [this](int) {
        DeleteOrRestoreClues(session_);
        // Deleting or restoring changes which commands apply, so enabling is refreshed at once.
        commands_->refreshEnabling();
    });
}

ClueWindows::~ClueWindows() {
    // The handlers capture this, so they must not outlive it.
    session_.commands().removeHandler(cmd::ClueClue);
    session_.commands().removeHandler(cmd::ClueDelete);
}

ListWindow* ClueWindows::wordWindow() const { return word_.data(); }
ListWindow* ClueWindows::charWindow() const { return moji_.data(); }
frmClue* ClueWindows::editorWindow() const { return editor_.data(); }

ClueLibrary& ClueWindows::library() {
    if (!library_) {
        // Built on first use from the application folder's settings folder and loaded once here;
        // openEditor loads again each time.
        library_ = std::make_unique<ClueLibrary>(settingsFolder(main_->appDir().toStdString()));
        library_->load();
    }
    return *library_;
}

void ClueWindows::openEditor() {
    std::u32string project = DefaultUntitledName;
    // Without a lifecycle object, the editor gets the default untitled name.
    if (DocumentLifecycle* files = main_->lifecycle()) project = fileNameOf(files->state().CurrentPath);
    ClueLibrary* lib = &library();
    lib->load();  // another running copy may have added clues
    host_.inDialogState([&] {
        frmClue dialog(session_, lib, project, main_);
        // editor_ points at the stack dialog only while exec runs, and is cleared before the
        // dialog is destroyed.
        editor_ = &dialog;
        connect(&dialog, &frmClue::lookUpRequested, this, &ClueWindows::lookUp);
        emit editorOpened(&dialog);
        dialog.exec();
        // Called after exec returns, while the dialog still exists.
        dialog.editor().closed();
        editor_ = nullptr;
        return 0;
    });
    // Clue edits may have moved the main grid's selection, so the view is told to scroll to it.
    emit mainViewChanged(true);
}

void ClueWindows::lookUp(const QString& word) {
    LookUpWord(word.toStdU32String(), session_.settings().searchOption, host_);
}

ListWindow* ClueWindows::ensure(bool words) {
    // A reference to the member, so the assignment below stores the new window in word_ or moji_.
    QPointer<ListWindow>& w = words ? word_ : moji_;
    if (w) return w;
    // The main window is the parent, so the list is deleted with it; QPointer nulls the member if
    // that happens first.
    w = new ListWindow(words ? ListWindow::Kind::Words : ListWindow::Kind::Letters, session_, main_);
    ListWindow* window = w;
    const QString key = words ? QStringLiteral("Word") : QStringLiteral("Moji");
    connect(window, &ListWindow::closedByUser, this, [this, key] { commands_->toolWindowChanged(key, false); });
    connect(window, &ListWindow::gridSelectionChanged, this, [this] {
        commands_->refreshEnabling();
        emit mainViewChanged(true);
    });
    connect(window, &ListWindow::activated, this, [this] {
        // Activating a list closes the input bar and refreshes the main view without scrolling.
        session_.CloseInputBar();
        emit mainViewChanged(false);
    });
    connect(window, &ListWindow::escapePressed, this, [this] {
        main_->activateWindow();
        main_->inputBar()->setFocus();
    });
    connect(window, &ListWindow::lookUpRequested, this, &ClueWindows::lookUp);
    // Placed and styled once, at creation; later shows keep the window's own place and size.
    window->placeFromSettings();
    window->applyGridLines(session_.settings().settings.ListGrid);
    return window;
}

void ClueWindows::setListVisible(bool words, bool visible) {
    ListWindow* window = words ? word_.data() : moji_.data();
    if (!visible) {
        if (window) window->hide();
        return;
    }
    window = ensure(words);
    window->rebuild();  // out of date while it was hidden
    window->show();
    // Showing a list hands the focus straight back to the main window's input bar.
    main_->activateWindow();
    main_->inputBar()->setFocus();
}

void ClueWindows::refresh() {
    // Hidden lists are skipped; setListVisible rebuilds them when they are shown.
    for (ListWindow* w : {word_.data(), moji_.data()})
        if (w && w->isVisible()) w->rebuild();
}

void ClueWindows::applyGridLines() {
    for (ListWindow* w : {word_.data(), moji_.data()})
        if (w) w->applyGridLines(session_.settings().settings.ListGrid);
}

void ClueWindows::storeSettings() {
    for (ListWindow* w : {word_.data(), moji_.data()})
        if (w) w->storeSettings();
}

void ClueWindows::closeAll() {
    // closeForReal bypasses the hide-on-close, so the windows really close.
    for (ListWindow* w : {word_.data(), moji_.data()})
        if (w) w->closeForReal();
}

}  // namespace kelvane::app
