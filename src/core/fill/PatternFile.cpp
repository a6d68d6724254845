/*
 * Reads and writes grid patterns as text. parsePatternText splits the text on newlines, drops a
 * trailing carriage return and skips blank lines. It then checks that the rows are of equal length
 * and inside MinSide to MaxSide, and maps each character to a cell. Only empty cells are marked
 * writable, so letters given in the file stay fixed. patternText writes the cells back one row per
 * line.
 */
#include "fill/PatternFile.h"

#include <vector>

#include "model/PuzzleDocument.h"
#include "text/Fold.h"

namespace kelvane {

std::optional<FillGrid> parsePatternText(std::u32string_view text, std::u32string* error) {
    auto fail = [&](const char32_t* why) -> std::optional<FillGrid> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::vector<std::u32string> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string row(text.substr(start, end - start));
        if (!row.empty() && row.back() == U'\r') row.pop_back();
        // Blank lines are skipped, so they may separate or surround the rows.
        if (!row.empty()) rows.push_back(std::move(row));
        start = end + 1;
    }
    if (rows.empty()) return fail(U"no rows");
    const std::size_t width = rows[0].size();
    for (const auto& r : rows)
        if (r.size() != width) return fail(U"rows of different lengths");
    if (width < MinSide || width > MaxSide || rows.size() < MinSide || rows.size() > MaxSide)
        return fail(U"a side is outside 2 to 200 cells");
    FillGrid g;
    g.width = static_cast<int>(width);
    g.height = static_cast<int>(rows.size());
    for (const auto& r : rows)
        for (char32_t c : r) {
            char32_t cell;
            if (c == U'#' || c == U'■') {
                cell = BlackCell;
            } else if (c == U'.' || c == EmptyCell) {
                cell = EmptyCell;
            } else {
                // A character that folds to KeepCell becomes an empty cell; anything else is
                // stored folded as a fixed letter.
                cell = foldChar(c);
                if (cell == KeepCell) cell = EmptyCell;
            }
            g.cells.push_back(cell);
            g.writable.push_back(cell == EmptyCell ? 1 : 0);
        }
    return g;
}

std::u32string patternText(const FillGrid& grid) {
    std::u32string out;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const char32_t c = grid.at(x, y);
            // Full-width capitals go back by offset, e.g. Ｃ becomes C; other letters are written
            // as stored.
            if (c == BlackCell)
                out += U'#';
            else if (c == EmptyCell)
                out += U'.';
            else if (c >= U'Ａ' && c <= U'Ｚ')
                out += static_cast<char32_t>(c - U'Ａ' + U'A');
            else
                out += c;
        }
        out += U'\n';
    }
    return out;
}

}  // namespace kelvane
