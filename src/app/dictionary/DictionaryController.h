#pragma once
// The dictionary side of the main window: the word database, the open searches and their
// result windows, the wildcard search, the dictionary list and the web look-up. It installs
// itself on the session's search hooks and takes the dictionary commands the session passes
// on; the search rules themselves live in the core.

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/SearchEditor.h"
#include "dictionary/SearchManager.h"
#include "dictionary/WordDatabase.h"

class QWidget;

namespace kelvane {
class Session;
}

namespace kelvane::app {

class QtHost;
class frmDic;

class DictionaryController : public QObject, private kelvane::SearchView {
    Q_OBJECT
public:
    // mainWindow: the owner of the result windows and of the dialogs.
    DictionaryController(kelvane::Session& session, QtHost& host, QWidget* mainWindow, QObject* parent = nullptr);
    ~DictionaryController() override;

    kelvane::Session& session() { return session_; }
    QtHost& host() { return host_; }
    QWidget* mainWindow() const { return main_; }
    kelvane::WordDatabase& database() { return database_; }
    kelvane::SearchManager& searches() { return searches_; }

    // Runs one of the dictionary commands through the session's registry (disabled ones do
    // nothing); false for a name that is not one of them.
    bool runCommand(std::string_view controlName, int index = -1);

    // The three grid searches. Returns the slot of the new window, or -1.
    int search(kelvane::SearchCommand command);
    void focusSearchWindow();     // mnuSeachWindowFocus
    void closeFilledWindows();    // mnuSearchCloseAlready
    void closeAllWindows();       // mnuSearchCloseAll, and whenever the document is replaced
    void wildcardSearch();        // mnuSearchSeiki
    void registerDictionaries();  // mnuSearchAdd
    void lookUpMainWord();        // mnuSearchWeb and its twins
    // The web look-up of one word, as every window offers it.
    bool lookUp(const std::u32string& word);

    // Builds (or releases) the database with the loader window; true when one is loaded.
    // A database prepared in the background for the same files is taken instead of a build:
    // at once when it is ready, else the loader window waits for it.
    bool OpenDictionaries();
    // Starts building the database of the checked dictionaries on a worker thread, so the
    // first search finds it ready (called once the main window is up). Nothing happens
    // when a database is loaded, a build is under way or no dictionary is checked.
    void prepareInBackground();
    // True while a database prepared in the background waits to be taken (or is still
    // being built).
    bool hasPrepared() const { return prepared_ != nullptr; }
    // Runs on the worker thread just before a background build starts (tests hold it there).
    std::function<void()> beforeBackgroundBuild;
    // Runs before the loaded database is rebuilt, released or destroyed: whoever reads it on
    // another thread stops doing so.
    std::function<void()> beforeDatabaseChange;
    // True when the background build has finished (or none was started).
    bool preparedReady() const;
    // True while a wildcard search runs: closing the program is refused with a message then.
    bool busy() const { return busy_ > 0; }
    void setBusy(bool busy) { busy_ += busy ? 1 : -1; }
    // True while the database loads: a close request is refused without a word.
    bool loading() const { return loading_; }

    // The result window of a slot (nullptr when none).
    frmDic* window(int slot) const;
    int openWindowCount() const;

    // ---- Used by the result windows -------------------------------------------------------
    void insertCandidate(int slot, int run, const std::u32string& item);
    // The run's cells differ from the pattern its list was built for.
    bool canTakeBack(int slot, int run) const;
    void takeBack(int slot, int run);
    void listFocused(int slot, int run);
    void windowClosed(int slot);
    // Ctrl+Tab in a window: the next (or previous) open window in opening order.
    void focusNeighbourWindow(int slot, bool backward);
    void setSearchFontSize(int size);
    int searchFontSize() const;
    // Shift+Esc and after closing: the main window to the front with the focus.
    void activateMain(bool clearSelection);

    int LastFocusedSearch = -1;
    int CascadeStep = 0;
    std::u32string LastWildcardPattern;

    // Set by the main window: bring the frame in step after the windows changed the grid or
    // the selection (scroll: show the cursor), and show the cursor inactive.
    std::function<void(bool scroll)> mainViewChanged;
    std::function<void()> mainCursorInactive;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SearchView
    void runSearching(int slot, int run) override;
    void runEvaluated(int slot, int run) override;
    void recordChanged(int slot) override;
    void closeFilledEnabling(bool enabled) override;

    void installHooks();
    void reevaluate(bool undoing);
    void closeWindowsOutside(int width, int height);
    void transposeRuns();
    void markCursorRuns();
    void closeWindow(int slot);
    // True when the text is still in the run afterwards.
    void updateCommands();
    void setInfoText(const QString& text);
    bool ensureDatabase();
    // Takes the database prepared in the background when it was built from the open list
    // with this MaxLen and no file changed since; waits for it when it is still building.
    // The prepared build is gone afterwards either way.
    bool takePrepared(const std::vector<std::string>& open, int maxLen);
    // Lets the loader window paint (and the timers run) until the background build is done.
    void waitForPrepared();
    bool playSound(std::u32string_view name);
    void syncMain(bool scroll);
    std::string appDir() const;

    kelvane::Session& session_;
    QtHost& host_;
    QPointer<QWidget> main_;
    kelvane::WordDatabase database_;
    kelvane::SearchManager searches_{database_};
    kelvane::SearchEditor editor_{session_, searches_};
    std::array<QPointer<frmDic>, kelvane::MaxSearchWindows> windows_{};
    struct Prepared;
    std::unique_ptr<Prepared> prepared_;
    int busy_ = 0;
    bool loading_ = false;
    bool closingAll_ = false;
};

}  // namespace kelvane::app
