#pragma once
// The selection (a straight run of cells between an anchor and an end) and the
// letter highlight (every cell holding one of some letters).

#include <string>
#include <vector>

#include "edit/Cursor.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

struct Selection {
    bool SelectionActive = false;
    int AnchorX = 0, AnchorY = 0, EndX = 0, EndY = 0;
    bool DragArmed = false;
    std::u32string HighlightLetters;

    bool letterHighlight() const { return !HighlightLetters.empty(); }
    // A run selection (not a letter highlight) is active.
    bool runActive() const { return SelectionActive && HighlightLetters.empty(); }
    // The selected cells of a run selection, from the smaller to the larger coordinate.
    std::vector<CellPos> cells() const;
    int length() const;
    CellPos firstCell() const;
    bool contains(const PuzzleDocument& doc, int x, int y) const;
};

// The selected cells' characters in order; empty when no run selection is active.
std::u32string SelectionText(const PuzzleDocument& doc, const Selection& selection);

}  // namespace kelvane
