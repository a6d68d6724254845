/*
 * Builds a PrintBoard either from the document being edited or from a distribution file being
 * played, and answers the renderers' lookups on it. The lookups accept coordinates outside the
 * stored rows and columns, and answer an empty cell or "not a hint" instead of indexing out of
 * range. fromDocument fills in only the kind, the size and the cells. fromDistribution also copies
 * the game-mode tables.
 */
#include "print/PrintBoard.h"

#include <algorithm>

namespace kelvane::print {

std::u32string PrintBoard::letterForNumber(int n) const {
    if (n == 0) return std::u32string(1, EmptyCell);
    if (n == -1) return std::u32string(1, BlackCell);
    if (n > 0) {
        if (static_cast<std::size_t>(n) <= Taiou.size()) return std::u32string(1, Taiou[n - 1]);
        return {};
    }
    // For n = -2, q is 1, which selects the first letter of TaiouAny. Because n = -1 returned
    // above, q is at least 1 here.
    const std::size_t q = static_cast<std::size_t>(-n - 1);
    if (q >= 1 && q <= TaiouAny.size()) return std::u32string(1, TaiouAny[q - 1]);
    return {};
}

char32_t PrintBoard::cell(int x, int y) const {
    if (y < 0 || y >= static_cast<int>(Cells.size())) return EmptyCell;
    const auto& row = Cells[y];
    // Only the first character of a cell is used, and an empty string counts as an empty cell.
    if (x < 0 || x >= static_cast<int>(row.size()) || row[x].empty()) return EmptyCell;
    return row[x][0];
}

bool PrintBoard::isHintNumber(int n) const {
    // A linear search, so duplicate entries in HintNumbers make no difference.
    return std::find(HintNumbers.begin(), HintNumbers.end(), n) != HintNumbers.end();
}

bool PrintBoard::isHintCell(int x, int y) const {
    if (y < 0 || y >= static_cast<int>(HintCells.size())) return false;
    const auto& row = HintCells[y];
    return x >= 0 && x < static_cast<int>(row.size()) && row[x] != 0;
}

PrintBoard PrintBoard::fromDocument(const PuzzleDocument& doc) {
    PrintBoard board;
    board.Kind = doc.PuzzleKind;
    board.Width = doc.Width;
    board.Height = doc.Height;
    board.Cells.resize(static_cast<std::size_t>(doc.Height));
    for (int y = 0; y < doc.Height; ++y)
        for (char32_t c : doc.row(y)) board.Cells[static_cast<std::size_t>(y)].emplace_back(1, c);
    return board;
}

PrintBoard PrintBoard::fromDistribution(const DistributionData& data) {
    PrintBoard board;
    board.Kind = data.PuzzleKind;
    board.Width = data.Width;
    board.Height = data.Height;
    board.GameMode = true;
    board.Cells = data.Cells;
    board.CellNumbers = data.CellNumbers;
    // Copied row by row into uint8_t vectors, so any nonzero source value reads as a hint cell.
    for (const auto& row : data.HintCells) board.HintCells.emplace_back(row.begin(), row.end());
    board.Taiou = data.Taiou;
    board.TaiouAny = data.TaiouAny;
    board.HintNumbers = data.HintNumbers;
    board.AnswerNumbers = data.AnswerNumbers;
    // Kept in source order, since the header places number n at index n - 1.
    for (const auto& cell : data.NumberedCells)
        board.NumberedCells.push_back({cell.X, cell.Y, cell.DownClue, cell.AcrossClue});
    return board;
}

}  // namespace kelvane::print
