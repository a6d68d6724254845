/*
 * Routes the session's dictionary commands to search windows and manages the word database they
 * search. Handlers registered in the constructor call search, close, focus, wildcard, registration
 * and web look-up actions. The search manager keeps the records, and each open slot in windows_
 * holds the frmDic that shows one. The database is either taken from a build started earlier by
 * prepareInBackground on a worker thread, or built under a modal loader window by
 * OpenDictionaries. Either way it is loaded before any search opens a window. The destructor
 * undoes the constructor: it cancels any build, detaches from the manager, removes the handlers
 * and closes the windows.
 */
#include "dictionary/DictionaryController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <thread>

#include "QtHost.h"
#include "SessionSignals.h"
#include "commands/CommandNames.h"
#include "commands/CommandSet.h"
#include "dictionary/DictionaryList.h"
#include "dictionary/WebLookup.h"
#include "dictionary/frmAddDic.h"
#include "dictionary/frmDic.h"
#include "dictionary/frmOpenDic.h"
#include "dictionary/frmSearch.h"
#include "files/DataFolder.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

// The commands carried out here.
constexpr std::string_view DictionaryCommands[] = {
    cmd::SearchSearch, cmd::RightSearch, cmd::DragDic,          cmd::SearchXSearch,      cmd::RightXSearch,
    cmd::SearchKushi,  cmd::RightKushi,  cmd::SeachWindowFocus, cmd::SearchCloseAlready, cmd::SearchCloseAll,
    cmd::SearchSeiki,  cmd::SearchAdd,   cmd::SearchWeb,        cmd::RightWeb,           cmd::DragWeb};

// Shown in the Info status panel only while StartSearch runs. HelpHintText replaces it right
// after.
constexpr const char32_t* SearchingText = U"検索しています...";
constexpr const char32_t* HelpHintText = U"ヘルプを表示するには F1 キーを押してください。";

// Thrown from the progress of a background build that is no longer wanted.
struct BuildCancelled {};

}  // namespace

// A database built on a worker thread from a fixed list of files. Only the worker touches
// the database until done is set; the controller reads it only after joining the worker.
struct DictionaryController::Prepared {
    // Files the job builds from. takePrepared discards the job unless this list equals the current
    // one exactly.
    std::vector<std::string> open;
    // Overwritten from the settings before the worker starts. Like open, it must match the current
    // value for the result to be used.
    int maxLen = 8;
    kelvane::WordDatabase database;
    bool built = false;  // written by the worker before done
    // Checked in the build's progress callback. Once it is set, the next callback throws
    // BuildCancelled.
    std::atomic<bool> cancel{false};
    // Polled from the GUI thread by preparedReady. The database and built are read only after the
    // worker is also joined.
    std::atomic<bool> done{false};
    std::thread worker;

    // A build nobody waits for any more stops at its next phase.
    ~Prepared() {
        // Setting cancel before the join makes a running build stop at its next progress call
        // instead of running to the end. The join ensures the worker no longer touches this object
        // when it is freed.
        cancel = true;
        if (worker.joinable()) worker.join();
    }
};

// With no parent given, the main window owns the controller, so it goes when the main window does.
DictionaryController::DictionaryController(Session& session, QtHost& host, QWidget* mainWindow, QObject* parent)
    : QObject(parent ? parent : mainWindow), session_(session), host_(host), main_(mainWindow) {
    setObjectName(QStringLiteral("DictionaryController"));
    // The controller becomes the search manager's view. The destructor clears this again.
    searches_.setView(this);
    installHooks();
    // Closing the program is refused while a dictionary loads or a wildcard search runs.
    if (main_) main_->installEventFilter(this);
}

// The order matters. prepared_.reset stops the worker; the view is cleared and the handlers are
// removed because both would call back into this object; the windows are closed last.
DictionaryController::~DictionaryController() {
    if (beforeDatabaseChange) beforeDatabaseChange();
    prepared_.reset();
    searches_.setView(nullptr);
    // Every handler captures this, so each one is removed before the controller goes.
    for (std::string_view name : DictionaryCommands) session_.commands().removeHandler(name);
    for (auto& w : windows_)
        if (w) w->closeQuietly();
}

void DictionaryController::installHooks() {
    // The session's notices arrive as signals; they stop when either side goes.
    auto* notices = new SessionSignals(session_, this);
    connect(notices, &SessionSignals::reevaluateSearches, this, &DictionaryController::reevaluate);
    connect(notices, &SessionSignals::closeSearchWindowsOutside, this, &DictionaryController::closeWindowsOutside);
    connect(notices, &SessionSignals::closeAllSearchWindows, this, &DictionaryController::closeAllWindows);
    connect(notices, &SessionSignals::transposeSearches, this, &DictionaryController::transposeRuns);
    connect(notices, &SessionSignals::cursorMoved, this, &DictionaryController::markCursorRuns);
    commands::CommandRegistry& registry = session_.commands();
    // Wraps a plain action as a registry handler. The index the registry passes is ignored by
    // every handler installed here.
    const auto on = [&registry](std::string_view name, std::function<void()> action) {
        registry.setHandler(name, [action](int) { action(); });
    };
    // The menu, right-click and drag forms of a command share one action.
    for (std::string_view name : {cmd::SearchSearch, cmd::RightSearch, cmd::DragDic})
        on(name, [this] { search(SearchCommand::Search); });
    for (std::string_view name : {cmd::SearchXSearch, cmd::RightXSearch})
        on(name, [this] { search(SearchCommand::CrossSearch); });
    for (std::string_view name : {cmd::SearchKushi, cmd::RightKushi})
        on(name, [this] { search(SearchCommand::SkewerSearch); });
    on(cmd::SeachWindowFocus, [this] { focusSearchWindow(); });
    on(cmd::SearchCloseAlready, [this] { closeFilledWindows(); });
    on(cmd::SearchCloseAll, [this] { closeAllWindows(); });
    on(cmd::SearchSeiki, [this] { wildcardSearch(); });
    on(cmd::SearchAdd, [this] { registerDictionaries(); });
    for (std::string_view name : {cmd::SearchWeb, cmd::RightWeb, cmd::DragWeb}) on(name, [this] { lookUpMainWord(); });
}

// A Close on the main window is swallowed while loading_ is set. OpenDictionaries sets loading_
// around its loader window.
bool DictionaryController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_ && event->type() == QEvent::Close && loading_) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// A configured AppDir wins. Otherwise the data folder is derived from the executable's folder.
std::string DictionaryController::appDir() const {
    if (!session_.AppDir.empty()) return session_.AppDir;
    return DataFolder(QCoreApplication::applicationDirPath().toStdString());
}

bool DictionaryController::playSound(std::u32string_view name) { return session_.PlaySoundEvent(name); }

int DictionaryController::searchFontSize() const {
    // The stored size is kept to 9..13, so a stored 20 reads as 13.
    return std::clamp<int>(session_.settings().searchOption.FontSize, 9, 13);
}

frmDic* DictionaryController::window(int slot) const {
    // Any slot outside 0..MaxSearchWindows-1 yields nullptr. Callers such as runSearching
    // therefore need no range check.
    if (slot < 0 || slot >= MaxSearchWindows) return nullptr;
    return windows_[static_cast<std::size_t>(slot)].data();
}

int DictionaryController::openWindowCount() const { return searches_.openCount(); }

// ---- Commands ------------------------------------------------------------------------------

bool DictionaryController::runCommand(std::string_view name, int index) {
    // Only names in DictionaryCommands run here. Any other name returns false, and nothing is run.
    if (std::find(std::begin(DictionaryCommands), std::end(DictionaryCommands), name) == std::end(DictionaryCommands))
        return false;
    session_.commands().run(name, index);
    return true;
}

void DictionaryController::setInfoText(const QString& text) {
    if (!main_) return;
    // The Info label is found by a child search on the main window. repaint, not a queued update,
    // makes the text show while the search that follows runs on this thread.
    if (auto* commands = main_->findChild<CommandSet*>()) {
        if (QLabel* info = commands->statusPanel(QStringLiteral("Info"))) {
            info->setText(text);
            info->repaint();
        }
    }
}

void DictionaryController::updateCommands() {
    session_.commands().setSearchWindows(searches_.anyOpen(), searches_.canCloseFilled());
    // The registry gets 0 as the maximum length while no database is loaded.
    session_.commands().setSearchMaxLen(database_.IsLoaded() ? database_.maxLen() : 0);
    if (main_) {
        if (auto* commands = main_->findChild<CommandSet*>())
            commands->setSearchWindows(searches_.anyOpen(), searches_.canCloseFilled());
    }
}

void DictionaryController::syncMain(bool scroll) {
    if (mainViewChanged) mainViewChanged(scroll);
}

bool DictionaryController::ensureDatabase() {
    // If opening fails, the user is told and the registration dialog opens. The result reflects
    // whatever that dialog led to.
    if (database_.IsLoaded()) return true;
    if (!OpenDictionaries()) {
        session_.ShowMessage(NoDictionaryMessage, MessageButtons::OK, MessageIcon::Information);
        registerDictionaries();
    }
    return database_.IsLoaded();
}

void DictionaryController::prepareInBackground() {
    // Nothing is started while a job exists or a database is already loaded.
    if (prepared_ || database_.IsLoaded()) return;
    const auto& settings = session_.settings();
    auto job = std::make_unique<Prepared>();
    job->open = BuildOpenList(settings.dictionary, appDir());
    // An empty file list starts no thread, and the job is dropped here.
    if (job->open.empty()) return;
    job->maxLen = settings.searchOption.MaxLen;
    // The background build uses the same byte limit as the live database.
    job->database.byteLimit = database_.byteLimit;
    // The raw pointer stays valid for the worker because the job owns the thread and joins it
    // before it is freed.
    Prepared* p = job.get();
    try {
        // beforeBackgroundBuild is copied when the thread starts, and it runs on the worker before
        // the build.
        job->worker = std::thread([p, hold = beforeBackgroundBuild] {
            if (hold) hold();
            try {
                // The progress text is ignored. The callback only serves as a point where
                // cancellation is checked.
                p->database.Build(p->open, p->maxLen, [p](const std::u32string&) {
                    if (p->cancel) throw BuildCancelled{};
                });
                p->built = true;
            } catch (...) {
                // Memory running out, or cancelled: the first search builds in the loader
                // window instead and reports what goes wrong there.
                p->database.Release();
                p->built = false;
            }
            // done is set last, after both success and failure paths have set built.
            p->done = true;
        });
    } catch (const std::system_error&) {
        // std::thread throws std::system_error when no thread can start. The job is then dropped
        // with a worker that is not joinable.
        return;  // no thread to be had: the first search builds as usual
    }
    prepared_ = std::move(job);
}

// With no job at all this is true, so waitForPrepared returns at once.
bool DictionaryController::preparedReady() const { return !prepared_ || prepared_->done; }

void DictionaryController::waitForPrepared() {
    if (preparedReady()) return;
    // A nested event loop is checked every 20 ms. Excluding user input keeps painting and timers
    // going while clicks and keys wait.
    QEventLoop wait;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, &wait, [this, &wait] {
        if (preparedReady()) wait.quit();
    });
    poll.start();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

bool DictionaryController::takePrepared(const std::vector<std::string>& open, int maxLen) {
    if (!prepared_) return false;
    // prepared_ is empty after this line, whichever way the function returns.
    const std::unique_ptr<Prepared> job = std::move(prepared_);
    if (job->open != open || job->maxLen != maxLen) return false;  // cancelled and joined as job goes
    // Joining before built and the database are read makes every write of the worker visible here.
    if (job->worker.joinable()) job->worker.join();
    if (!job->built) return false;
    // A file saved since the worker read it is read again.
    const auto& stamps = job->database.DictionaryStamps;
    // Stamps are compared by index with the current files. With 3 files and 2 stamps, i = 2
    // rejects the job.
    for (std::size_t i = 0; i < open.size(); ++i)
        if (i >= stamps.size() || fileStamp(open[i]) != stamps[i]) return false;
    // A job that passes every check replaces the live database as a whole.
    database_ = std::move(job->database);
    return true;
}

bool DictionaryController::OpenDictionaries() {
    // The hook runs before the database can be replaced, whichever path loads it.
    if (beforeDatabaseChange) beforeDatabaseChange();
    const auto& settings = session_.settings();
    const std::vector<std::string> open = BuildOpenList(settings.dictionary, appDir());
    // An empty list drops any job. If a database is still loaded, the load below then runs with
    // the empty list.
    if (open.empty()) prepared_.reset();
    if (open.empty() && !database_.IsLoaded()) return false;
    const int maxLen = settings.searchOption.MaxLen;
    bool loaded = false;
    bool failed = false;
    // The job is taken here only if it is already done, so this path never blocks.
    if (prepared_ && prepared_->done) {
        // Built in the background and ready: no loader window at all.
        loaded = takePrepared(open, maxLen);
    }
    if (!loaded) {
        // loading_ blocks closing the main window until the loader ends.
        loading_ = true;
        host_.setBusy(true);
        host_.inDialogState([&] {
            // The loader calls this lambda with a progress callback, and the lambda does the whole
            // load.
            frmOpenDic loader(main_, [&](const LoadProgress& progress) {
                // Still being built in the background: wait for it under the loader window.
                if (prepared_) {
                    // The progress callback can be empty, so it is checked before every call.
                    if (progress) progress(LoadPhaseReading);
                    // Waited for in an event loop, not a join: a big build still running keeps
                    // the windows painting instead of freezing them until it ends.
                    if (prepared_->open == open && prepared_->maxLen == maxLen) waitForPrepared();
                    if (takePrepared(open, maxLen)) {
                        if (progress) progress(LoadPhaseReady);
                        loaded = true;
                        return;
                    }
                }
                // Nothing a dictionary holds may end the program: a load that fails (memory
                // running out, or any other fault) leaves no database and says so.
                try {
                    // The regular build runs if there was no job, or if the job was rejected or
                    // failed.
                    loaded = kelvane::OpenDictionaries(database_, settings.dictionary, appDir(), maxLen, progress);
                } catch (...) {
                    database_.Release();
                    loaded = false;
                    failed = true;
                }
            });
            loader.exec();
            return 0;
        });
        host_.setBusy(false);
        loading_ = false;
    }
    // Warnings are read from whichever database ended up in database_.
    for (const auto& warning : database_.loadWarnings)
        session_.ShowMessage(warning, MessageButtons::OK, MessageIcon::Exclamation);
    if (failed) session_.ShowMessage(DictionaryLoadFailedMessage, MessageButtons::OK, MessageIcon::Critical);
    // A successful load re-runs every open search against the new database. A failed one closes
    // all windows.
    if (loaded) {
        host_.setBusy(true);
        searches_.RefreshAllSearches(session_.document());
        host_.setBusy(false);
    } else {
        closeAllWindows();
    }
    updateCommands();
    syncMain(false);
    return loaded;
}

int DictionaryController::search(SearchCommand command) {
    Session& s = session_;
    // No search runs in game or preview mode, and -1 means no window opened.
    if (s.document().GameMode || s.PreviewMode) return -1;
    SearchManager::Request request;
    request.command = command;
    request.cursorX = s.CursorX();
    request.cursorY = s.CursorY();
    request.direction = s.Direction();
    request.selection = s.selection();
    // These callbacks let the manager open dictionaries or show registration while the search
    // starts.
    request.openDictionaries = [this] { return OpenDictionaries(); };
    request.showRegistration = [this] { registerDictionaries(); };
    request.playSound = [this](std::u32string_view name) { return playSound(name); };
    setInfoText(QString::fromStdU32String(SearchingText));
    const SearchManager::Started started = searches_.StartSearch(s.document(), host_, request);
    setInfoText(QString::fromStdU32String(HelpHintText));
    // A negative slot means no search started. The main view is still synced.
    if (started.slot < 0) {
        syncMain(false);
        return -1;
    }
    if (started.selectionSet)
        s.SelectRun(started.selectionStartX, started.selectionStartY, started.selectionEndX, started.selectionEndY);

    // Each new window is parented to the main window and stored in its slot.
    auto* w = new frmDic(*this, started.slot, main_);
    windows_[static_cast<std::size_t>(started.slot)] = w;
    // Cascade steps go 0..7 and wrap, so after step 7 the next window gets 0. They restart at 0
    // once all windows are closed.
    const int step = CascadeStep;
    CascadeStep = (CascadeStep + 1) % 8;
    w->OpenSearchWindow(step);
    w->markCursorRuns(s.CursorX(), s.CursorY());
    // The first list's run becomes the selection even where the window system keeps the focus.
    listFocused(started.slot, 0);
    updateCommands();
    return started.slot;
}

void DictionaryController::focusSearchWindow() {
    if (!searches_.anyOpen()) return;
    int slot = -1;
    // The last focused window is preferred while it is open. Otherwise the lowest open slot is
    // used.
    if (window(LastFocusedSearch)) slot = LastFocusedSearch;
    for (int s = 0; slot < 0 && s < MaxSearchWindows; ++s)
        if (window(s)) slot = s;
    if (frmDic* w = window(slot)) {
        w->raise();
        w->activateWindow();
        w->focusList(w->SelectedList);
        listFocused(slot, w->SelectedList);
    }
}

void DictionaryController::focusNeighbourWindow(int slot, bool backward) {
    const auto& order = searches_.order();
    std::vector<int> open;
    for (int s : order)
        if (s >= 0) open.push_back(s);
    // With fewer than two open windows there is nowhere to move.
    if (open.size() < 2) return;
    const auto it = std::find(open.begin(), open.end(), slot);
    if (it == open.end()) return;
    const int n = static_cast<int>(open.size());
    int i = static_cast<int>(it - open.begin());
    // Moves around the open slots in the manager's order. With open slots {2, 0, 5} and slot 5,
    // forward gives (2+1)%3 = 0, which is slot 2. Backward from slot 2 gives (0+2)%3 = 2, which is
    // slot 5.
    i = (i + (backward ? n - 1 : 1)) % n;
    if (frmDic* w = window(open[static_cast<std::size_t>(i)])) {
        w->raise();
        w->activateWindow();
        w->focusList(w->SelectedList);
        listFocused(w->slot(), w->SelectedList);
    }
}

void DictionaryController::activateMain(bool clearSelection) {
    if (clearSelection) session_.ClearSelection();
    if (main_) {
        main_->raise();
        main_->activateWindow();
    }
    syncMain(false);
}

void DictionaryController::listFocused(int slot, int run) {
    if (session_.document().GameMode || session_.PreviewMode) return;
    const SearchRecord& record = searches_.record(slot);
    // A slot not in use or a run outside 0..RunCount-1 leaves the selection as it is.
    if (!record.InUse || run < 0 || run >= record.RunCount) return;
    const SearchRun& r = record.Runs[static_cast<std::size_t>(run)];
    // mainCursorInactive is called on both sides of the selection change.
    if (mainCursorInactive) mainCursorInactive();
    session_.ClearSelection();
    session_.SelectRun(r.StartX, r.StartY, r.EndX, r.EndY);
    LastFocusedSearch = slot;
    syncMain(true);
    if (mainCursorInactive) mainCursorInactive();
}

// ---- Closing -------------------------------------------------------------------------------

void DictionaryController::windowClosed(int slot) {
    // The window closes itself (Esc, its close box).
    searches_.CloseSearch(slot);
    // Once the last window closes, the focus memory and the cascade step reset.
    windows_[static_cast<std::size_t>(slot)] = nullptr;
    if (!searches_.anyOpen()) {
        LastFocusedSearch = -1;
        CascadeStep = 0;
    }
    updateCommands();
    // closingAll_ is set only during closeAllWindows' loop, so a window reporting its close from
    // there does not activate the main window each time. closeAllWindows activates it once
    // afterwards.
    if (!closingAll_) activateMain(true);
}

void DictionaryController::closeWindow(int slot) {
    frmDic* w = window(slot);
    // The record is closed and the slot cleared before the window is asked to close quietly.
    searches_.CloseSearch(slot);
    windows_[static_cast<std::size_t>(slot)] = nullptr;
    if (w) w->closeQuietly();
}

void DictionaryController::closeAllWindows() {
    // All records are closed before any window, and closingAll_ brackets the closing loop.
    searches_.CloseAllSearches();
    LastFocusedSearch = -1;
    closingAll_ = true;
    for (auto& w : windows_) {
        if (w) w->closeQuietly();
        w = nullptr;
    }
    closingAll_ = false;
    CascadeStep = 0;
    updateCommands();
    activateMain(false);
}

void DictionaryController::closeFilledWindows() {
    if (!searches_.canCloseFilled()) return;
    // Every search the manager reports as filled is closed, and the commands and main window are
    // refreshed once afterwards.
    for (int slot : searches_.FilledSearches()) closeWindow(slot);
    if (!searches_.anyOpen()) {
        CascadeStep = 0;
        LastFocusedSearch = -1;
    }
    updateCommands();
    activateMain(true);
}

void DictionaryController::closeWindowsOutside(int width, int height) {
    // Closes the searches the manager reports as lying outside the given width and height.
    for (int slot : searches_.SearchesOutside(width, height)) closeWindow(slot);
    if (!searches_.anyOpen()) {
        CascadeStep = 0;
        LastFocusedSearch = -1;
    }
    updateCommands();
}

void DictionaryController::transposeRuns() { searches_.TransposeRuns(); }

// Each open window marks its runs at the current cursor.
void DictionaryController::markCursorRuns() {
    for (auto& w : windows_)
        if (w) w->markCursorRuns(session_.CursorX(), session_.CursorY());
}

// ---- Evaluation ----------------------------------------------------------------------------

void DictionaryController::reevaluate(bool undoing) {
    // With no window open there is nothing to re-evaluate, and the busy state is not touched.
    if (!searches_.anyOpen()) return;
    host_.setBusy(true);
    searches_.ReevaluateAfterEdit(session_.document(), undoing,
                                  [this](std::u32string_view name) { return playSound(name); });
    host_.setBusy(false);
    updateCommands();
}

void DictionaryController::runSearching(int slot, int run) {
    if (frmDic* w = window(slot)) w->showSearching(run);
}

void DictionaryController::runEvaluated(int slot, int run) {
    if (frmDic* w = window(slot)) w->showRun(run);
}

void DictionaryController::recordChanged(int slot) {
    if (frmDic* w = window(slot)) w->refreshAll();
}

// The flag is ignored, and the command state is recomputed from the manager.
void DictionaryController::closeFilledEnabling(bool) { updateCommands(); }

// ---- Insertion -----------------------------------------------------------------------------

void DictionaryController::insertCandidate(int slot, int run, const std::u32string& item) {
    // After the editor inserts, the command state and main view are refreshed.
    editor_.insertCandidate(slot, run, item);
    updateCommands();
    syncMain(false);
}

bool DictionaryController::canTakeBack(int slot, int run) const { return editor_.canTakeBack(slot, run); }

void DictionaryController::takeBack(int slot, int run) {
    // A take-back the editor refuses refreshes nothing.
    if (!editor_.takeBack(slot, run)) return;
    updateCommands();
    syncMain(false);
}

// ---- Font size -----------------------------------------------------------------------------

void DictionaryController::setSearchFontSize(int size) {
    // The size is kept to 9..13, so 14 becomes 13. If the result equals the current size, no
    // window is touched.
    size = std::clamp(size, 9, 13);
    if (size == searchFontSize()) return;
    session_.settings().searchOption.FontSize = static_cast<int16_t>(size);
    host_.setBusy(true);
    for (auto& w : windows_)
        if (w) w->applyFontSize();
    host_.setBusy(false);
}

// ---- Wildcard search, registration, look-up ----------------------------------------------

void DictionaryController::wildcardSearch() {
    // Wildcard search needs a database. ensureDatabase may first send the user to registration.
    if (!ensureDatabase()) return;
    host_.inDialogState([&] {
        frmSearch dialog(*this, main_);
        dialog.exec();
        return 0;
    });
    syncMain(false);
}

void DictionaryController::registerDictionaries() {
    bool changed = false;
    host_.inDialogState([&] {
        // The dialog edits the settings directly. When it reports a change, the dictionaries are
        // reopened after it closes.
        frmAddDic dialog(session_.settings(), database_, appDir(), host_, main_);
        dialog.exec();
        changed = dialog.changed();
        return 0;
    });
    syncMain(false);
    if (changed) OpenDictionaries();
}

bool DictionaryController::lookUp(const std::u32string& word) {
    return LookUpWord(word, session_.settings().searchOption, host_);
}

void DictionaryController::lookUpMainWord() {
    // An active selection's text is used; otherwise the cursor's run in the current direction.
    const std::u32string word =
        session_.selection().runActive() ? session_.SelectionText() : session_.cursor().RunInDirection;
    // Words canLookUp rejects are never passed to the look-up.
    if (!canLookUp(word)) return;
    lookUp(word);
}

}  // namespace kelvane::app
