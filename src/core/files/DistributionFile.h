#pragma once
// The distribution file (.crx): a finished puzzle as the solver gets it, and the
// numbering that publishing gives its cells.
//
// Publishing builds a DistributionData from the document (PrepareForPublishing) and
// writes it (WriteDistributionFile). Reading turns a file back into a DistributionData
// without touching any document; the game takes it from there. A file that is too new,
// of a size the program cannot handle or inconsistent in itself is refused with a
// message and changes nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

inline constexpr const char32_t* DistributionFileVersion = U"0.2.0";
// Files of version 0.2.1 and later come from a newer program.
inline constexpr int NewestDistributionVersion = 20;

// "{N/A}": no word in that direction starts at the cell.
inline constexpr const char32_t* NoWordClue = U"{N/A}";

// One word-start cell of a crossword, in number order.
struct NumberedCell {
    int16_t X = 0;
    int16_t Y = 0;
    std::u32string DownClue;
    std::u32string AcrossClue;
    bool operator==(const NumberedCell&) const = default;
};

// What publishing chose.
struct PublishChoices {
    // Number crossword: the numbering targets in number order (letter n gets number n).
    std::u32string TaiouOrder;
    // Crossword: number the word starts column by column.
    bool ColumnFirstNumbering = false;
};

// Everything a distribution file holds.
struct DistributionData {
    int version = 20;  // VersionNumber of Ver
    int16_t PuzzleKind = Crossword;
    int16_t Width = 15;
    int16_t Height = 15;
    // [row][column]. Crossword: the solution letters as stored. Number crossword: the
    // letter of each cell's number (empty for a number without a letter).
    std::vector<std::vector<std::u32string>> Cells;
    // Crossword: word-start number, 0 for other open cells, -1 for black squares.
    // Number crossword: the letter's number, 0 empty, -1 black.
    std::vector<std::vector<int16_t>> CellNumbers;
    std::vector<NumberedCell> NumberedCells;  // crossword only
    std::u32string Taiou, TaiouAny;           // number crossword only
    std::vector<int16_t> HintNumbers;
    std::u32string HintOriginal;
    std::vector<int16_t> AnswerNumbers;
    // [row][column] 1 for the cells of whole runs that spell a hint word.
    std::vector<std::vector<int16_t>> HintCells;

    int NumberedCount() const { return static_cast<int>(NumberedCells.size()); }
    bool operator==(const DistributionData&) const = default;
};

// ---- Numbering -------------------------------------------------------------------------------

// Word-start numbers of a grid of Height x Width cells (cell(x, y) gives a cell's
// character): -1 for "■", a number for a cell that starts an across or a down word of
// two or more cells, 0 for any other cell. Row by row, or column by column when
// columnFirst. Empty cells count as open. Returns the count of numbered cells.
int NumberCells(const PuzzleDocument& doc, bool columnFirst, std::vector<std::vector<int16_t>>& cellNumbers);

// The clue value of a word read from a cell: "" when it holds "＿", the text of the first
// clue entry for it, or "｛" word "｝" when there is none or its text is empty.
std::u32string ClueValue(const std::vector<ClueEntry>& clues, const std::u32string& word);

// The normalised hint or answer: folded, then spaces, "■", "＿", "←" and "＠" removed.
std::u32string normalisePlanningText(std::u32string_view text);

// Fills every field of the file from the document and the publishing choices. The
// document is not changed.
DistributionData PrepareForPublishing(const PuzzleDocument& doc, const PublishChoices& choices);

// HintCells from HintOriginal and Cells: every whole across or down run that spells one
// of the hint words (split at ";"). All 0 for a crossword.
void MarkHintWords(DistributionData& data);

// The letter of a number crossword's number: 0 "＿", -1 "■", n > 0 the n-th letter of
// Taiou, n < -1 the (-n - 1)-th letter of TaiouAny; empty when there is no such letter.
std::u32string LetterForNumber(const DistributionData& data, int n);
// Same; for a crossword it tells the user that this is a number-crossword operation and
// gives "＿".
std::u32string LetterForNumber(const DistributionData& data, int n, Host& host);

// ---- Writing ---------------------------------------------------------------------------------

// The file text, CR LF after every line.
std::u32string BuildDistributionText(const DistributionData& data);

// The distribution file beside a project: the text after the file name's last "."
// becomes "crx"; a name without "." gets ".crx" appended.
std::u32string distributionPathFor(const std::u32string& projectPath);
// The game-progress file of a distribution file: "x.crx" gives "x.ans".
std::u32string progressPathFor(const std::u32string& distributionPath);

struct DistributionWriteResult {
    bool ok = false;
    std::string error;        // why the write failed
    std::u32string replaced;  // characters CP932 cannot hold, written as "？"
    DistributionData data;    // what was written
};

// Prepares the puzzle, builds the text and replaces the file atomically. On a failure
// the old file is left as it was and "このファイルの保存に失敗しました。" with the path is
// shown (stop icon). The document is never changed; switching to the game is the caller's.
DistributionWriteResult WriteDistributionFile(const std::u32string& path, const PuzzleDocument& doc,
                                              const PublishChoices& choices, Host& host);

// ---- Reading ---------------------------------------------------------------------------------

enum class DistributionReadStatus {
    Read,      // data holds the file
    Newer,     // a version this program cannot read
    BadSize,   // a board size outside 2..200 a side or above 3000 cells
    Damaged,   // numbers or places that do not fit the board or the letter tables
    FileError  // the file could not be read
};

struct DistributionReadResult {
    DistributionReadStatus status = DistributionReadStatus::FileError;
    DistributionData data;
    std::u32string message;  // for everything but Read: what to tell the user (with the path)

    bool ok() const { return status == DistributionReadStatus::Read; }
};

// Reads a file's text. Missing keys take their defaults; short rows are padded.
DistributionReadResult readDistributionText(const std::u32string& text, const std::u32string& path);
DistributionReadResult readDistributionFile(const std::string& path);

// OpenDistributionFile's reading: reads the file and tells the user why it cannot be
// played — the homepage question for a newer file (Yes opens it), a message for the
// rest. The caller sets up the game from a result that is ok().
DistributionReadResult OpenDistributionFile(const std::u32string& path, Host& host);

}  // namespace kelvane
