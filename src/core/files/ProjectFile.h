#pragma once
// The project file (.crp): one PuzzleDocument while it is being made.
//
// Reading is in two stages: parseProjectText() turns the text into a ProjectData
// without touching any document; only a file that was accepted (version questions
// answered, size usable) is applied to the document. A declined or refused file
// leaves the current document, its cells, tallies and clues exactly as they were.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

// The maker's homepage, offered when a file is newer than this program.
inline constexpr const char* kHomepageUrl = "https://kelvane.example.org/";

inline constexpr const char32_t* ProjectFileVersion = U"0.3.0";
// Versions this program reads without a question; older ones come from ルベリオ.
inline constexpr int OldestProjectVersion = 20;
inline constexpr int NewestProjectVersion = 30;

// The whole file text, CR LF after every line. The clue lines are written in an
// order shuffled by a generator seeded with seed; the document is not changed.
std::u32string BuildProjectText(const PuzzleDocument& doc, uint32_t seed);
// Same, seeded from the clock.
std::u32string BuildProjectText(const PuzzleDocument& doc);

// Everything a project file says, as read (before any check of the sizes).
struct ProjectData {
    int version = 30;  // VersionNumber of Ver
    int16_t kind = Crossword;
    int16_t width = 15;
    int16_t height = 15;
    // The two values as written in the file, for a refusal that names them.
    std::u32string widthText = U"15", heightText = U"15";
    // [row][column]: the raw item of each cell (not yet folded) and its markup.
    // Filled only when the size is usable; rows hold exactly width items.
    std::vector<std::vector<std::u32string>> cells;
    std::vector<std::vector<int16_t>> markUp;
    std::vector<ClueEntry> clues;
    std::u32string hint, answer, theme, cantUseChar;
    int16_t symmetry = SymNone;
};

// True when the size fits the grids the program handles: 2..200 a side, at most 3000 cells.
bool projectSizeUsable(int width, int height);

// Reads the file text. The grid rows and clues are read only when the size is usable,
// so no value in the file can make this allocate more than the text's own size.
ProjectData parseProjectText(const std::u32string& text);

// Stores data into the document (which must already be accepted): kind, size, every
// cell through SetCell with palette refresh off, markup, clues, planning fields and
// symmetry; game mode ends. Per-cell drawing is held back and the views get one
// gridReset at the end. Does not apply the square-grid rule for the Dual symmetry.
// Returns false, changing nothing, when the data's size is not usable.
bool applyProjectData(const ProjectData& data, PuzzleDocument& doc);

enum class ProjectLoadStatus {
    Loaded,    // the document now holds the file
    Declined,  // the user answered Cancel to the old-format question
    Refused,   // newer version, or a size the program cannot handle
    FileError  // the file could not be read (missing, unreadable, too large)
};

struct ProjectLoadOutcome {
    ProjectLoadStatus status = ProjectLoadStatus::FileError;
    int version = 0;
    // Why the file was refused or could not be read (also shown through the host for a
    // refusal; a FileError is not shown, the caller decides what to tell).
    std::u32string message;
    // The grid was not square and its Dual symmetry was changed to None (the user was told).
    bool symmetryChanged = false;

    bool loaded() const { return status == ProjectLoadStatus::Loaded; }
};

// The messages of the version questions and refusals, for the path as shown.
std::u32string olderFormatQuestion(const std::u32string& path);
std::u32string newerVersionMessage(const std::u32string& path);
std::u32string unusableSizeMessage(const std::u32string& path, int width, int height);
// The same naming the size as the file writes it (Width=65536 is shown as 65536, not as
// the 16-bit value it reads as).
std::u32string unusableSizeMessage(const std::u32string& path, std::u32string_view width, std::u32string_view height);
inline constexpr const char32_t* SymmetryChangedMessage = U"黒マスのシンメトリー配置を「なし」に変更しました。";

// Opens a project file's text into doc:
//  - not a backup, version below 20: asks the ルベリオ question (OK/Cancel, warning);
//    Cancel gives Declined;
//  - not a backup, version above 30: tells that the file is too new (Yes/No, warning);
//    Yes opens kHomepageUrl through host.openUrl; gives Refused;
//  - a size outside 2..200 a side or above 3000 cells: refused with a message;
//  - otherwise the document takes the file (applyProjectData); when the grid is not
//    square and the symmetry is Dual it becomes None with an information message;
//    DuplicateWords is reset to "/".
// Path, recent files, cursor, undo history, backups and caption are the caller's.
ProjectLoadOutcome loadProjectText(const std::u32string& text, const std::u32string& path, bool isBackup, Host& host,
                                   PuzzleDocument& doc);
// Same from a file (LoadTextFile). A file that cannot be read gives FileError with the
// reason in message; nothing is shown and the document is unchanged.
ProjectLoadOutcome loadProjectFile(const std::string& path, bool isBackup, Host& host, PuzzleDocument& doc);

ProjectLoadOutcome loadProjectFile(const std::u32string& path, bool isBackup, Host& host, PuzzleDocument& doc);

// The automatic backup of a project: its lower-cased name ends in ".crp.bak".
bool isProjectBackupPath(std::u32string_view path);

}  // namespace kelvane
