#pragma once
// The run write with black-square symmetry that every cell edit goes through.

#include <string>
#include <vector>

#include "model/PuzzleDocument.h"

namespace kelvane {

// The kinds of grid edit that undo and redo treat each in their own way; an Entry is
// written text. The history tells entries apart by kind, never by their shown name.
enum class EditKind { Entry, Blank, Black, Backspace, Transpose, Fill };

// The names the history shows for the kinds other than Entry.
inline constexpr const char32_t* OpBlank = U"空白";
inline constexpr const char32_t* OpBlack = U"黒マス";
inline constexpr const char32_t* OpBackspace = U"バックスペース";
inline constexpr const char32_t* OpTranspose = U"タテヨコ入れ替え";

// One straight write: first cell, direction (0 across, 1 down) and text.
struct RunWrite {
    int x = 0;
    int y = 0;
    int dir = 0;
    std::u32string text;
    bool operator==(const RunWrite&) const = default;
};

// The image runs of a run of n cells at (x, y) in direction d under a symmetry, in the
// order they are written. The text of each image is its pattern: "q" or "r" (reversed).
struct ImageRun {
    int x = 0;
    int y = 0;
    int dir = 0;
    bool reversed = false;
    bool operator==(const ImageRun&) const = default;
};
std::vector<ImageRun> symmetryImages(int symmetry, int width, int height, int x, int y, int n, int d);

class CellEdits {
public:
    explicit CellEdits(PuzzleDocument& doc) : doc_(doc) {}

    // The characters the last write's runs held before it: primary;image1;…
    std::u32string OldContents;

    // Characters of the run of n cells from (x, y) in direction d.
    std::u32string runText(int x, int y, int n, int d) const;
    void WriteRun(int x, int y, const std::u32string& t, bool refreshPalette, int d);
    bool WriteRunIfChanged(int x, int y, std::u32string t, bool refreshPalette, int d, bool primary);
    bool WriteSymmetric(int x, int y, const std::u32string& t, bool refreshPalette, int d);

private:
    PuzzleDocument& doc_;
};

// The operation name recorded for an entered (folded) text: "空白", "黒マス", or the text
// in double quotes (outer "■" removed when longer than one character, cut to 8 + "...").
std::u32string entryOperationName(const std::u32string& folded);

// An edit as the history records it: its kind and the name it shows.
struct EditOperation {
    EditKind kind = EditKind::Entry;
    std::u32string name;
};
// A Blank, Black, Backspace or Transpose edit with its name.
EditOperation editOperation(EditKind kind);
// The edit of an entered (folded) text: Blank or Black for a lone "＿" or "■", else an Entry
// named by entryOperationName.
EditOperation entryOperation(const std::u32string& folded);

}  // namespace kelvane
