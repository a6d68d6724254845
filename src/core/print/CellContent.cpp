/*
 * Decides what one grid cell shows: black fill, a number, a letter and where the letter sits. Work
 * pages and boards outside game mode show the stored cell as it is; otherwise the cell's
 * CellNumbers value picks the case.
 */
#include "print/CellContent.h"

namespace kelvane::print {

namespace {

std::u32string letterOf(char32_t c) {
    if (c == EmptyCell || c == BlackCell) return {};
    return std::u32string(1, c);
}

int numberAt(const PrintBoard& board, int x, int y) {
    // Cells outside CellNumbers read as 0.
    if (y < 0 || y >= static_cast<int>(board.CellNumbers.size())) return 0;
    const auto& row = board.CellNumbers[y];
    return x >= 0 && x < static_cast<int>(row.size()) ? row[x] : 0;
}

}  // namespace

CellContent cellContent(const PrintBoard& board, int x, int y, PageKind kind, bool gridNumber) {
    CellContent content;
    const char32_t c = board.cell(x, y);
    if (kind == PageKind::Work || !board.GameMode) {
        content.black = c == BlackCell;
        content.letter = letterOf(c);
        return content;
    }
    const int v = numberAt(board, x, y);
    const bool answer = kind == PageKind::Answer;
    if (v == -1) {
        content.black = true;
    } else if (v >= 1) {
        // Numbers show on question pages always, and on answer pages only with gridNumber.
        if (!answer || gridNumber) content.number = v;
        if (answer) {
            content.letter = letterOf(c);
            content.letterInCorner = gridNumber;
        } else if (board.Kind == NumCro && board.isHintCell(x, y)) {
            content.letter = letterOf(c);
            content.letterInCorner = true;
        }
    } else if (v <= -2 || (v == 0 && board.Kind == Crossword && answer)) {
        content.letter = letterOf(c);
        content.letterInCorner = answer && gridNumber;
    }
    return content;
}

}  // namespace kelvane::print
