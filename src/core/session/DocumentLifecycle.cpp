/*
 * Manages the one document's life on disk. It opens project, distribution and ipuz files, saves
 * with an encoding check and a check for changes made by other programs, creates new puzzles, and
 * keeps a crash backup in the settings folder. DocumentLifecycle subscribes to the Session so that
 * edits reach BackupScheduler, and backupTick, called with the current time, writes the backup
 * once the scheduler says it is due. Opening and creating new documents ask about unsaved changes
 * before replacing the document. A successful open or save updates the file state, the recent list
 * kept in settings and the caption. Game-mode documents are never backed up.
 */
#include "session/DocumentLifecycle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "commands/CommandNames.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "files/ProjectFile.h"
#include "files/RegularFile.h"
#include "interchange/Ipuz.h"
#include "numcro/NumCroCommands.h"
#include "text/Cp932.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {
constexpr const char32_t* NotFound = U"このファイルは見つかりませんでした。";
constexpr const char32_t* Unsupported = U"対応していないファイル形式です。";
constexpr const char32_t* SaveFailed = U"このファイルの保存に失敗しました。";

// Where the file dialogs start when the document has no folder: the program's folder
// when it is writable (a portable install), else the user's home. An installed program's data
// folder is never offered, even when it is writable (root, or a prefix such as ~/.local).
std::u32string defaultFolder(const std::string& appDir) {
    // The program's folder is offered only if it is non-empty, is not an installed data folder and
    // is writable by this process.
    if (!appDir.empty() && !IsInstalledDataFolder(appDir) && ::access(appDir.c_str(), W_OK) == 0)
        return fromUtf8(appDir);
    const char* home = std::getenv("HOME");
    // Without a usable HOME, the program's folder is returned even when it is not writable.
    return home && *home ? fromUtf8(home) : fromUtf8(appDir);
}

// Why a save failed, in words the author can act on; empty when the reason says nothing useful.
std::u32string saveFailureReason(int err) {
    // Only these error numbers get a message. Any other leaves the reason empty, and the dialog
    // then shows just the path.
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return U"ディスクの空き容量が足りません。";
        case EACCES:
        case EPERM:
        case EROFS:
            return U"書き込みが許可されていません。";
        case ENOENT:
        case ENOTDIR:
            return U"保存先のフォルダーが見つかりません。";
        case ENAMETOOLONG:
            return U"ファイル名が長すぎます。";
        case EFBIG:
            return U"ファイルが大きすぎます。";
        case EIO:
            return U"書き込み中にエラーが発生しました。";
        default:
            return {};
    }
}

bool fileExists(const std::u32string& path) {
    std::error_code ec;
    // Returns false for an empty path, for a folder or other non-regular file, and on any file
    // system error.
    return !path.empty() && fs::is_regular_file(fs::u8path(toUtf8(path)), ec);
}
}  // namespace

// ---------------------------------------------------------------------------------------------

void BackupScheduler::edited(Clock::time_point now) {
    // firstEdit_ is set only by the first edit after a write, so a run of edits keeps its starting
    // time.
    if (!pending_) firstEdit_ = now;
    pending_ = true;
    lastEdit_ = now;
}

bool BackupScheduler::due(Clock::time_point now) const {
    // Due once edits have paused for IdleDelay, or have gone on for MaxDelay since the first
    // unsaved edit, so steady typing still gets backed up.
    return pending_ && (now - lastEdit_ >= IdleDelay || now - firstEdit_ >= MaxDelay);
}

// Clears pending_, so the next edit starts a new interval.
void BackupScheduler::written() { pending_ = false; }

// ---------------------------------------------------------------------------------------------

DocumentLifecycle::DocumentLifecycle(Session& session, std::string settingsFolder)
    : session_(session), folder_(std::move(settingsFolder)) {
    // Registers for session notifications, which the destructor undoes. The recent list is loaded
    // from settings at once.
    session_.subscribe(this);
    loadRecentFromSettings();
}

DocumentLifecycle::~DocumentLifecycle() { session_.unsubscribe(this); }

void DocumentLifecycle::documentEdited() { scheduler_.edited(BackupScheduler::Clock::now()); }

std::u32string DocumentLifecycle::caption() const {
    // Uses the session's current modified flag. The stored copy is refreshed only by
    // refreshCaption.
    DocumentFileState shown = state_;
    shown.Modified = session_.Modified;
    return windowCaption(shown, session_.document().PuzzleKind);
}

std::u32string DocumentLifecycle::BackupPath() const { return backupPath(fromUtf8(folder_), state_.CurrentPath); }

void DocumentLifecycle::refreshCaption() {
    // Syncs the stored flag, then has the host redraw the caption and update which commands are
    // enabled.
    state_.Modified = session_.Modified;
    session_.host().captionChanged();
    session_.host().enablingChanged();
}

void DocumentLifecycle::MarkModified() {
    session_.MarkModified();
    refreshCaption();
}

void DocumentLifecycle::MarkUnmodified() {
    // Clears the flag directly and resets the backup timer, since the work just saved needs no
    // backup.
    session_.Modified = false;
    scheduler_.written();
    refreshCaption();
}

MessageAnswer DocumentLifecycle::SaveChangesPrompt() {
    // An unmodified document answers No, so callers carry on without a dialog.
    if (!session_.Modified) return MessageAnswer::No;
    return session_.ShowMessage(fileNameOf(state_.CurrentPath) + U" への変更を保存しますか？",
                                MessageButtons::YesNoCancel, MessageIcon::Exclamation);
}

bool DocumentLifecycle::Save() {
    // A document bound to a file is saved there without a dialog. Otherwise a name is asked for.
    if (state_.HasFile) return WriteProjectFile(state_.CurrentPath);
    return SaveAs();
}

bool DocumentLifecycle::SaveAs() {
    FileDialogRequest request;
    request.save = true;
    request.title = U"名前を付けて保存";
    request.filters = {{std::u32string(AppTitle) + U" プロジェクト (*.crp)", U"*.crp"}};
    request.presetName = fileNameOf(state_.CurrentPath);
    request.folder = folderOf(state_.CurrentPath);
    // An untitled name has no folder, so the dialog starts in the default folder.
    if (request.folder.empty()) request.folder = defaultFolder(session_.AppDir);
    const auto chosen = session_.host().askFilePath(request);
    // A cancelled or empty choice writes nothing and returns false.
    if (!chosen || chosen->empty()) return false;
    return WriteProjectFile(fromUtf8(*chosen));
}

std::u32string DocumentLifecycle::projectText() const {
    // When a shuffle seed is set, the project text is built with it.
    return shuffleSeed_ ? BuildProjectText(session_.document(), *shuffleSeed_) : BuildProjectText(session_.document());
}

bool DocumentLifecycle::WriteProjectFile(const std::u32string& path) {
    session_.host().setBusy(true);
    // Converts the text to CP932 bytes. Characters it cannot hold are replaced, and they are
    // listed in encoded.replaced.
    const auto encoded = encodeCp932(projectText());
    session_.host().setBusy(false);
    if (!encoded.replaced.empty()) {
        // Nothing changes silently: the author sees which characters the file cannot hold.
        const auto answer =
            session_.ShowMessage(U"次の文字はファイルに保存できないため、「？」に置き換えて保存されます。\n\n" +
                                     encoded.replaced + U"\n\n保存してよろしいですか？",
                                 MessageButtons::OKCancel, MessageIcon::Exclamation);
        if (answer != MessageAnswer::OK) return false;
    }
    // The overwrite check comes after the encoding question, so cancelling the replacement never
    // asks about outside changes.
    if (!mayWriteOver(path)) return false;
    std::string error;
    // On failure, errno is read straight after the call to pick the reason shown.
    if (!writeFileAtomically(toUtf8(path), encoded.bytes, &error)) {
        const std::u32string reason = saveFailureReason(errno);
        session_.ShowMessage(std::u32string(SaveFailed) + U"\n\n" + path + (reason.empty() ? U"" : U"\n" + reason),
                             MessageButtons::OK, MessageIcon::Critical);
        return false;
    }
    DeleteBackup();  // the backup of the name the document had before this save
    // The stamp taken after this program's own write lets the next save tell whether another
    // program has changed the file.
    rememberDiskStamp(path);
    MarkUnmodified();
    // File state changes only after a successful write. A failure leaves the old path, the flags
    // and the backup as they were.
    state_.HasFile = true;
    AddRecentFile(path);
    state_.CurrentPath = path;
    refreshCaption();
    return true;
}

std::optional<DocumentLifecycle::DiskStamp> DocumentLifecycle::diskStampOf(const std::u32string& path) {
    struct stat st {};
    // A file that cannot be stat'ed has no stamp.
    if (::stat(toUtf8(path).c_str(), &st) != 0) return std::nullopt;
    DiskStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds combined into one count: 5 s and 200 ns gives 5000000200.
    stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

void DocumentLifecycle::rememberDiskStamp(const std::u32string& path) {
    stampedPath_ = path;
    diskStamp_ = diskStampOf(path);
}

bool DocumentLifecycle::mayWriteOver(const std::u32string& path) {
    // No check is made for a path other than the one last opened or saved, or when that file had
    // no stamp.
    if (path != stampedPath_ || !diskStamp_) return true;
    const auto now = diskStampOf(path);
    if (!now || *now == *diskStamp_) return true;  // gone (written anew) or as this program left it
    const auto answer =
        session_.ShowMessage(U"このファイルは、開いた後にほかのプログラムによって変更されています。\n\n" + path +
                                 U"\n\n上書きすると、その変更は失われます。上書きしますか？",
                             MessageButtons::YesNo, MessageIcon::Exclamation);
    // Only Yes allows the overwrite.
    return answer == MessageAnswer::Yes;
}

bool DocumentLifecycle::replaceDocumentQuestion() {
    // In game mode the optional saveProgressPrompt is asked instead, and only its Cancel stops the
    // replacement. Without that callback the document is replaced at once.
    if (session_.document().GameMode) return !saveProgressPrompt || saveProgressPrompt() != MessageAnswer::Cancel;
    const auto answer = SaveChangesPrompt();
    if (answer == MessageAnswer::Cancel) return false;
    // Continues only if the save succeeded, so a cancelled Save As also stops the replacement.
    if (answer == MessageAnswer::Yes) return Save();
    return true;
}

bool DocumentLifecycle::refuseUnusableFile(const std::u32string& path) {
    // Returns true when the file was refused and the user has been told why.
    switch (pathKind(toUtf8(path))) {
        case PathKind::Missing:
            session_.ShowMessage(std::u32string(NotFound) + U"\n\n" + path, MessageButtons::OK, MessageIcon::Critical,
                                 U"開く");
            // A vanished or non-regular path is dropped from the recent list. A regular file that
            // cannot be read keeps its entry.
            RemoveRecentFile(path);
            return true;
        case PathKind::Other:  // a folder, device or FIFO: never a document
            session_.ShowMessage(std::u32string(NotRegularFileMessage) + U"\n\n" + path, MessageButtons::OK,
                                 MessageIcon::Critical, U"開く");
            RemoveRecentFile(path);
            return true;
        case PathKind::Regular:
            break;
    }
    // Read access is checked with the effective user and group IDs.
    if (::faccessat(AT_FDCWD, toUtf8(path).c_str(), R_OK, AT_EACCESS) != 0) {
        session_.ShowMessage(U"このファイルを開くことができませんでした。\n\n" + path + U"\n" +
                                 readFailureMessage(ReadFailure::NoAccess),
                             MessageButtons::OK, MessageIcon::Critical, U"開く");
        return true;
    }
    return false;
}

bool DocumentLifecycle::OpenFile(const std::u32string& requested) {
    std::u32string path = requested;
    // Refused before the save question: asking first and refusing after would be pointless.
    if (!path.empty() && refuseUnusableFile(path)) return false;
    // An ipuz file that cannot be used is refused before the save question, like an unreadable file.
    std::optional<IpuzImport> ipuz;
    // readIpuz shows its own error. The parsed result is kept so the file is not read a second
    // time.
    if (!path.empty() && lowerExtension(path) == U".ipuz" && !(ipuz = readIpuz(path))) return false;
    if (!replaceDocumentQuestion()) return false;
    // An empty request means the file is chosen in a dialog, after the save question.
    const bool fromDialog = path.empty();
    if (fromDialog) {
        FileDialogRequest request;
        request.title = U"ファイルを開く";
        const std::u32string title = AppTitle;
        request.filters = {{title + U" プロジェクト (*.crp)", U"*.crp"},
                           {title + U" 配布ファイル (*.crx)", U"*.crx"},
                           {U"ゲーム進行ファイル (*.ans)", U"*.ans"},
                           {U"すべての " + title + U" ファイル", U"*.crp;*.crx;*.ans;*.ipuz"},
                           {U"ipuz ファイル (*.ipuz)", U"*.ipuz"},
                           {U"すべてのファイル (*.*)", U"*"}};
        request.selectedFilter = 3;
        // The dialog starts in the folder of the most recent file, or else in the default folder.
        request.folder = folderOf(recent_.slot(1));
        if (request.folder.empty()) request.folder = defaultFolder(session_.AppDir);
        const auto chosen = session_.host().askFilePath(request);
        if (!chosen || chosen->empty()) return false;
        path = fromUtf8(*chosen);
    }
    const std::u32string ext = lowerExtension(path);
    if (ext == U".ipuz") {
        // An ipuz file chosen in the dialog has not been read yet.
        if (!ipuz && !(ipuz = readIpuz(path))) return false;
        if (!applyIpuz(path, ipuz->project)) return false;
        // What the file held but the project cannot keep is said once the puzzle is on screen.
        if (!ipuz->notice.empty())
            session_.ShowMessage(ipuz->notice + U"\n\n" + path, MessageButtons::OK, MessageIcon::Exclamation, U"開く");
        return true;
    }
    // Checked again because a path from the dialog may come from the "all files" filter.
    if (ext != U".crp" && ext != U".crx" && ext != U".ans") {
        session_.ShowMessage(Unsupported, MessageButtons::OK, MessageIcon::Critical);
        return false;
    }
    if (ext == U".ans") {
        // For ".ans" the matching ".crx" must exist. ext still reads ".ans", so the file goes to
        // the distribution handler below.
        path = withoutLastExtension(path) + U".crx";
        if (!fileExists(path)) {
            session_.ShowMessage(std::u32string(NotFound) + U"\n\n" + path, MessageButtons::OK, MessageIcon::Critical,
                                 U"開く");
            return false;
        }
    }
    if (ext == U".crp") return OpenProjectFile(path);
    // ".crx" and ".ans" both go to openDistributionFile when it is set. Otherwise the user is told
    // these files cannot be opened.
    if (openDistributionFile) return openDistributionFile(path);
    session_.ShowMessage(
        U"配布ファイル（.crx）とゲーム進行ファイル（.ans）は、このバージョンではまだ開けません。\n\n" + path,
        MessageButtons::OK, MessageIcon::Exclamation);
    return false;
}

bool DocumentLifecycle::ExportIpuz() {
    FileDialogRequest request;
    request.save = true;
    request.title = U"ipuz ファイルのエクスポート";
    request.filters = {{U"ipuz ファイル (*.ipuz)", U"*.ipuz"}};
    // Both the ipuz title and the preset file name come from the current file name.
    const std::u32string title = ipuzTitleFor(fileNameOf(state_.CurrentPath));
    request.presetName = title + U".ipuz";
    request.folder = folderOf(state_.CurrentPath);
    if (request.folder.empty()) request.folder = defaultFolder(session_.AppDir);
    const auto chosen = session_.host().askFilePath(request);
    if (!chosen || chosen->empty()) return false;
    std::string path = *chosen;
    // Appends ".ipuz" when isIpuzPath does not accept the chosen name.
    if (!isIpuzPath(fromUtf8(path))) path += ".ipuz";
    session_.host().setBusy(true);
    const IpuzExportResult written = WriteIpuzFile(path, BuildIpuzText(session_.document(), title));
    session_.host().setBusy(false);
    // Exporting changes neither the document's file state nor its modified flag.
    if (!written.ok) session_.ShowMessage(written.message, MessageButtons::OK, MessageIcon::Critical);
    return written.ok;
}

std::optional<IpuzImport> DocumentLifecycle::readIpuz(const std::u32string& path) {
    session_.host().setBusy(true);
    IpuzImport read = readIpuzFile(toUtf8(path));
    session_.host().setBusy(false);
    // The message is shown here, so callers only return false.
    if (!read.ok) {
        session_.ShowMessage(read.message + U"\n\n" + path, MessageButtons::OK, MessageIcon::Critical, U"開く");
        return std::nullopt;
    }
    return read;
}

bool DocumentLifecycle::applyIpuz(const std::u32string& path, const ProjectData& project) {
    // The puzzle becomes a new project, untitled after the file, that the next Save asks a place for.
    session_.ClearSelection();
    session_.closeAllSearchWindows();
    // Runs while CurrentPath still names the old document, so it removes that document's backup.
    DeleteBackup();
    PuzzleDocument& doc = session_.document();
    doc.GameMode = false;
    if (!applyProjectData(project, doc)) return false;
    doc.DuplicateWords = U"/";
    session_.documentReplaced();
    state_.UntitledName = ipuzTitleFor(path) + U".crp";
    state_.CurrentPath = state_.UntitledName;
    state_.HasFile = false;
    // Marked modified so that closing the document asks to save it.
    MarkModified();
    refreshCaption();
    return true;
}

bool DocumentLifecycle::OpenProjectFile(const std::u32string& path) {
    session_.ClearSelection();
    session_.closeAllSearchWindows();
    // A backup file opens as untitled work, named after the file it backs up.
    const bool isBackup = isProjectBackupPath(path);
    session_.host().setBusy(true);
    // The current document's backup goes only once the new file is in: a refused or
    // unreadable file leaves everything, backup included, as it was.
    const std::u32string oldBackup = BackupPath();
    const auto outcome = loadProjectFile(toUtf8(path), isBackup, session_.host(), session_.document());
    session_.host().setBusy(false);
    // Only FileError gets a message here. Other failures return without one.
    if (!outcome.loaded()) {
        if (outcome.status == ProjectLoadStatus::FileError) {
            session_.ShowMessage(U"このファイルを開くことができませんでした。\n\n" + path +
                                     (outcome.message.empty() ? U"" : U"\n" + outcome.message),
                                 MessageButtons::OK, MessageIcon::Critical, U"開く");
        }
        return false;
    }
    // Checked on the newly loaded document: a game-mode load leaves the old backup in place.
    if (!session_.document().GameMode) {
        std::error_code ec;
        fs::remove(fs::u8path(toUtf8(oldBackup)), ec);
    }
    session_.documentReplaced();
    if (isBackup) {
        // "x.crp.bak" becomes the untitled name "x.crp". It is marked modified, so Save asks where
        // it goes.
        state_.CurrentPath = withoutLastExtension(fileNameOf(path));
        state_.HasFile = false;
        MarkModified();
    } else {
        state_.CurrentPath = path;
        state_.HasFile = true;
        // The stamp is remembered so a later save can detect changes made by other programs.
        rememberDiskStamp(path);
        MarkUnmodified();
        AddRecentFile(path);
    }
    refreshCaption();
    return true;
}

void DocumentLifecycle::NewDocument() {
    if (!replaceDocumentQuestion()) return;
    NewPuzzleChoice preset;
    preset.name = state_.UntitledName;
    // Any default other than NumCro presets a crossword.
    preset.kind = session_.settings().settings.DefaultPuzzle == NumCro ? NumCro : Crossword;
    preset.width = session_.settings().settings.DefaultSizeX;
    preset.height = session_.settings().settings.DefaultSizeY;
    const auto choice = session_.host().askNewPuzzle(preset);
    // With a cancelled dialog the current document stays, though any save made during the question
    // is kept.
    if (!choice) return;
    createDocument(*choice);
    // A number crossword is planned first: the letter selection wizard opens once.
    if (choice->kind == NumCro) session_.commands().run(cmd::CrossSelect, LetterSelectionFromNew);
}

void DocumentLifecycle::createDocument(const NewPuzzleChoice& choice) {
    auto& general = session_.settings().settings;
    // The chosen kind and size become the defaults for the next new puzzle.
    general.DefaultPuzzle = static_cast<int16_t>(choice.kind);
    general.DefaultSizeX = static_cast<int16_t>(choice.width);
    general.DefaultSizeY = static_cast<int16_t>(choice.height);
    state_.UntitledName = choice.name;
    // Runs before CurrentPath changes, so it removes the old document's backup.
    DeleteBackup();
    session_.ClearSelection();
    session_.closeAllSearchWindows();
    session_.document().GameMode = false;
    session_.newDocument(choice.kind, choice.width, choice.height, choice.symmetry);
    state_.CurrentPath = state_.UntitledName;
    state_.HasFile = false;
    // A fresh puzzle starts unmodified, so closing it asks nothing.
    MarkUnmodified();
}

void DocumentLifecycle::AddRecentFile(const std::u32string& path) {
    recent_.add(path);
    storeRecentInSettings();
    // Settings are updated first, then the optional callback lets the menu rebuild.
    if (recentFilesChanged) recentFilesChanged();
}

void DocumentLifecycle::RemoveRecentFile(const std::u32string& path) {
    recent_.remove(path);
    storeRecentInSettings();
    if (recentFilesChanged) recentFilesChanged();
}

void DocumentLifecycle::DeleteBackup() {
    // Game mode keeps no backup: nothing is removed, and the scheduler is left as it is.
    if (session_.document().GameMode) return;
    std::error_code ec;
    fs::remove(fs::u8path(toUtf8(BackupPath())), ec);
    scheduler_.written();
}

bool DocumentLifecycle::writeBackup() {
    // Only a modified, non-game document is backed up. It uses the same CP932 text as a save, with
    // replaced characters written without asking.
    if (!session_.Modified || session_.document().GameMode) return false;
    const auto encoded = encodeCp932(projectText());
    std::error_code ec;
    // The settings folder may not exist yet. An error here shows up only as a failed write.
    fs::create_directories(fs::u8path(folder_), ec);
    const bool ok = writeFileAtomically(toUtf8(BackupPath()), encoded.bytes);
    // Reset even when the write failed, so the next attempt waits for another edit.
    scheduler_.written();
    return ok;
}

void DocumentLifecycle::backupTick(BackupScheduler::Clock::time_point now) {
    // When there is nothing to back up, the scheduler is kept idle, so an old edit cannot make a
    // backup due later.
    if (!session_.Modified || session_.document().GameMode) {
        scheduler_.written();
        return;
    }
    if (scheduler_.due(now)) writeBackup();
}

std::u32string DocumentLifecycle::findBackup() const {
    std::error_code ec;
    std::vector<std::u32string> found;
    // Stops quietly on any iteration error, so a missing folder yields no backup.
    for (fs::directory_iterator it(fs::u8path(folder_), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::u32string name = fromUtf8(it->path().filename().string());
        if (isProjectBackupPath(name)) found.push_back(name);
    }
    if (found.empty()) return {};
    // With several backups, the name that sorts first by code point is chosen.
    std::sort(found.begin(), found.end());
    std::u32string folder = fromUtf8(folder_);
    if (!folder.empty() && folder.back() != U'/') folder += U'/';
    return folder + found.front();
}

bool DocumentLifecycle::offerRecovery(const std::u32string& backup) {
    // Shows the original file name, such as "x.crp" for "x.crp.bak".
    const std::u32string name = withoutLastExtension(fileNameOf(backup));
    const auto answer = session_.ShowMessage(
        U"前回、アプリケーションは正常に終了されませんでした。\n\n作業が中断されたファイル :\n" + name + U"\n\n" +
            AppTitle + U" は このファイルをできる限り最新の状態に復元します。\n続けますか？",
        MessageButtons::YesNo, MessageIcon::Question, U"ファイルの復元");
    bool loaded = false;
    if (answer == MessageAnswer::Yes) {
        state_.CurrentPath = fileNameOf(backup);
        loaded = OpenProjectFile(backup);
    }
    std::error_code ec;
    // The backup is removed whatever the answer or outcome, so it is offered only once.
    fs::remove(fs::u8path(toUtf8(backup)), ec);
    return loaded;
}

void DocumentLifecycle::startupOpening(const std::u32string& commandLine, bool firstInstance) {
    const StartupChoice choice =
        chooseStartupFile(commandLine, session_.settings().option.Recovery, recent_.slot(1),
                          // Anything there is opened, so that a folder or FIFO is named as such.
                          [](const std::u32string& p) { return pathKind(toUtf8(p)) != PathKind::Missing; });
    // A project opened at start may be the one a killed run was editing: its own backup is offered
    // first, since the next edit would write over it. The recovered work opens like any backup,
    // untitled, and Save asks where it goes: a backup is named by the file name only, so it may
    // come from a namesake in another folder.
    bool recovered = false;
    // Only the first instance looks for a backup, and only when a ".crp" project was named.
    if (firstInstance && !choice.path.empty() && lowerExtension(choice.path) == U".crp") {
        const std::u32string own = backupPath(fromUtf8(folder_), choice.path);
        // The named file is skipped only when the user agrees and the backup loads.
        recovered = fileExists(own) && offerRecovery(own);
    }
    // If recovery was declined or failed, the named file opens as usual.
    if (!recovered && !choice.path.empty()) OpenFile(choice.path);

    // When no file was named, any leftover backup in the settings folder is offered. This is
    // skipped when a missing-file message is about to be shown.
    if (firstInstance && choice.path.empty() && !choice.missing) {
        const std::u32string backup = findBackup();
        if (!backup.empty()) offerRecovery(backup);
    }
    // Missing and unsupported names are reported last, after any recovery question.
    if (choice.missing) {
        session_.ShowMessage(std::u32string(NotFound) + U"\n\n" + choice.named, MessageButtons::OK,
                             MessageIcon::Critical);
    } else if (choice.unsupported) {
        session_.ShowMessage(Unsupported, MessageButtons::OK, MessageIcon::Critical);
    }
}

bool DocumentLifecycle::ConfirmClose() {
    // Same decision as replaceDocumentQuestion: in game mode only the progress prompt's Cancel
    // stops, otherwise the save question decides.
    if (session_.document().GameMode) return !saveProgressPrompt || saveProgressPrompt() != MessageAnswer::Cancel;
    const auto answer = SaveChangesPrompt();
    if (answer == MessageAnswer::Cancel) return false;
    if (answer == MessageAnswer::Yes) return Save();
    return true;
}

// By the time the program closes, the document has been saved or its changes deliberately
// discarded, so the backup goes.
void DocumentLifecycle::closing() { DeleteBackup(); }

// Rebuilds the list from settings, so empty entries and any past the eighth are dropped.
void DocumentLifecycle::loadRecentFromSettings() { recent_ = RecentFileList(session_.settings().RecentFiles); }

// Writes the list back to settings in slot order.
void DocumentLifecycle::storeRecentInSettings() { session_.settings().RecentFiles = recent_.entries(); }

}  // namespace kelvane
