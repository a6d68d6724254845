/*
 * Answers queries about the cells between an anchor and an end, in either order, and about a
 * letter highlight that matches cells by their content.
 */
#include "edit/Selection.h"

#include <algorithm>
#include <cstdlib>

namespace kelvane {

// Cells are listed row by row, left to right within each row.
std::vector<CellPos> Selection::cells() const {
    std::vector<CellPos> out;
    if (!runActive()) return out;
    const int x0 = std::min(AnchorX, EndX), x1 = std::max(AnchorX, EndX);
    const int y0 = std::min(AnchorY, EndY), y1 = std::max(AnchorY, EndY);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.push_back({x, y});
    return out;
}

// Example: anchor (2, 1) and end (4, 1) give 3 × 1 = 3 cells.
int Selection::length() const {
    if (!runActive()) return 0;
    return (std::abs(AnchorX - EndX) + 1) * (std::abs(AnchorY - EndY) + 1);
}

CellPos Selection::firstCell() const { return {std::min(AnchorX, EndX), std::min(AnchorY, EndY)}; }

// A letter highlight ignores the anchor and end and matches any cell that holds one of its
// letters.
bool Selection::contains(const PuzzleDocument& doc, int x, int y) const {
    if (!SelectionActive) return false;
    if (!HighlightLetters.empty()) return HighlightLetters.find(doc.cell(x, y)) != std::u32string::npos;
    return x >= std::min(AnchorX, EndX) && x <= std::max(AnchorX, EndX) && y >= std::min(AnchorY, EndY) &&
           y <= std::max(AnchorY, EndY);
}

std::u32string SelectionText(const PuzzleDocument& doc, const Selection& selection) {
    std::u32string text;
    for (const CellPos& c : selection.cells()) text.push_back(doc.cell(c.x, c.y));
    return text;
}

}  // namespace kelvane
