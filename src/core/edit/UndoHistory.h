#pragma once
// The history of the last 1024 grid edits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/CellEdits.h"

namespace kelvane {

// The name of an automatic fill: one entry for the whole filled rectangle, Old and Text
// holding its rows joined by ";" ("＠" in Text for the cells the fill left alone).
inline constexpr const char32_t* OpFill = U"自動で埋める";

struct UndoEntry {
    int X = 0, Y = 0;
    int Dir = 0;
    std::u32string Old;
    std::u32string Text;
    EditKind Kind = EditKind::Entry;
    std::u32string Name;  // shown only
    int Sym = 0;
};

class UndoHistory {
public:
    static constexpr int Slots = 1024;

    // Counters since the history was last emptied. They are 64-bit so they never wrap.
    int64_t UndoPosition = 0;
    int64_t UndoTop = 0;

    bool canUndo() const;
    bool canRedo() const { return UndoPosition < UndoTop; }
    // Stores the entry at UndoPosition (the name of an Entry gets "の入力"), drops the
    // redo entries.
    void record(UndoEntry entry);
    // Steps back and returns the entry to undo; call only when canUndo().
    const UndoEntry& stepBack();
    // Returns the entry to redo and steps forward; call only when canRedo().
    const UndoEntry& stepForward();
    void reset();

private:
    std::vector<UndoEntry> ring_ = std::vector<UndoEntry>(Slots);
    // Entries below this index have been overwritten in the ring.
    int64_t floor_ = 0;
};

// The raw writes that restore an entry's old contents, images in reverse writing order
// and then the primary run.
std::vector<RunWrite> undoWrites(const UndoEntry& entry, int width, int height);
// The raw writes that redo an automatic fill (its rows of Text).
std::vector<RunWrite> fillRedoWrites(const UndoEntry& entry);

}  // namespace kelvane
