#pragma once
// New, open, save and close of the one document, the recent files, and the crash
// backup with its recovery at start-up.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "interchange/Ipuz.h"
#include "session/DocumentFiles.h"
#include "session/Session.h"
#include "session/SessionListener.h"

namespace kelvane {

// When the backup of a modified document is written: a short while after the last
// edit, and at least once a minute while edits keep coming.
class BackupScheduler {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds IdleDelay{3000};
    static constexpr std::chrono::milliseconds MaxDelay{60000};

    void edited(Clock::time_point now);
    bool due(Clock::time_point now) const;
    void written();
    bool pending() const { return pending_; }

private:
    bool pending_ = false;
    Clock::time_point firstEdit_{}, lastEdit_{};
};

class DocumentLifecycle : private SessionListener {
public:
    // settingsFolder holds the backups (the folder of the settings file).
    DocumentLifecycle(Session& session, std::string settingsFolder);
    ~DocumentLifecycle();

    DocumentFileState& state() { return state_; }
    const DocumentFileState& state() const { return state_; }
    RecentFileList& recentFiles() { return recent_; }
    // Told whenever the recent-file list changed (the window rebuilds its menu).
    std::function<void()> recentFilesChanged;
    // Opening a distribution or game-progress file; until the game arrives they are refused.
    std::function<bool(const std::u32string& path)> openDistributionFile;
    // In game mode, the question asked before the game is left: Yes, No or Cancel.
    std::function<MessageAnswer()> saveProgressPrompt;

    // The clue lines of a written file are shuffled from the clock; a fixed seed makes the
    // files of scripts and tests reproducible.
    void setShuffleSeed(std::optional<uint32_t> seed) { shuffleSeed_ = seed; }

    std::u32string caption() const;
    std::u32string BackupPath() const;

    void MarkModified();
    void MarkUnmodified();
    MessageAnswer SaveChangesPrompt();
    bool Save();
    bool SaveAs();
    // Saves without a dialog to path (the Save As of scripts and the dialog's result).
    bool WriteProjectFile(const std::u32string& path);
    // The program's Open: a path (empty: the file dialog), refused when unusable, after the
    // save-changes question. true when a document or game was opened.
    bool OpenFile(const std::u32string& path);
    // OpenProjectFile proper: true when the document was replaced.
    bool OpenProjectFile(const std::u32string& path);
    // An ipuz file (OpenFile) becomes a new untitled project named after it; nothing is bound to the
    // file. A file that cannot be used is refused with a message and the document stays.
    std::optional<IpuzImport> readIpuz(const std::u32string& path);
    // File > Export > ipuz: asks where, then writes the document as ipuz (named after the project).
    bool ExportIpuz();
    bool applyIpuz(const std::u32string& path, const ProjectData& project);
    void NewDocument();
    // A new document from the New dialog's accepted fields.
    void createDocument(const NewPuzzleChoice& choice);
    void AddRecentFile(const std::u32string& path);
    void RemoveRecentFile(const std::u32string& path);
    void DeleteBackup();
    // Writes the backup now when the document is modified in edit mode (errors ignored).
    bool writeBackup();
    BackupScheduler& backupScheduler() { return scheduler_; }
    // Writes the backup when the scheduler says it is due.
    void backupTick(BackupScheduler::Clock::time_point now);

    // Start-up: opens the file named on the command line (or the most recent one when the
    // option asks for it) — its own backup, left by a killed run, is offered first — then offers to
    // recover a backup when nothing was opened.
    void startupOpening(const std::u32string& commandLine, bool firstInstance);
    // The first "*.crp.bak" in the backup folder, or empty.
    std::u32string findBackup() const;
    // Asks whether to recover the backup; loads it on Yes and deletes it either way. True when loaded.
    bool offerRecovery(const std::u32string& backup);
    // true: the window may close. Dictionary-loading and print-preview checks are the window's.
    bool ConfirmClose();
    // After the close was allowed: the backup goes.
    void closing();

    // Recent files to and from the settings.
    void loadRecentFromSettings();
    void storeRecentInSettings();

private:
    // The backup writer follows the edits.
    void documentEdited() override;
    bool replaceDocumentQuestion();
    // Tells the user and returns true when path is missing, not a regular file or unreadable.
    bool refuseUnusableFile(const std::u32string& path);
    void afterOpen();
    void refreshCaption();
    std::u32string projectText() const;

    // What the file looked like when this program last read or wrote it, so that a save does
    // not silently write over changes another program (or another copy) made meanwhile.
    struct DiskStamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const DiskStamp&) const = default;
    };
    static std::optional<DiskStamp> diskStampOf(const std::u32string& path);
    void rememberDiskStamp(const std::u32string& path);
    // false: the file changed on disk since, and the user chose not to write over it.
    bool mayWriteOver(const std::u32string& path);

    Session& session_;
    std::string folder_;
    std::u32string stampedPath_;
    std::optional<DiskStamp> diskStamp_;
    DocumentFileState state_;
    RecentFileList recent_;
    BackupScheduler scheduler_;
    std::optional<uint32_t> shuffleSeed_;
};

}  // namespace kelvane
