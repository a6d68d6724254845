/*
 * Builds the fill's view of a document and cuts it into slots. fillGridFrom copies the cells and
 * marks each empty one writable, restrictTo can then clear writability outside a rectangle, and
 * findSlots scans rows, then columns, for runs of non-black cells.
 */
#include "fill/FillGrid.h"

#include <algorithm>

#include "model/PuzzleDocument.h"
#include "text/Fold.h"

namespace kelvane {

void FillGrid::restrictTo(int x0, int y0, int x1, int y1) {
    // Corners may come in any order; cells are only ever cleared, so a second call keeps the
    // intersection of both rectangles.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < x0 || x > x1 || y < y0 || y > y1) writable[static_cast<std::size_t>(y) * width + x] = 0;
}

FillGrid fillGridFrom(const PuzzleDocument& doc) {
    FillGrid g;
    g.width = doc.Width;
    g.height = doc.Height;
    g.cells.resize(static_cast<std::size_t>(g.width) * g.height);
    g.writable.resize(g.cells.size());
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const char32_t c = doc.cell(x, y);
            g.cells[static_cast<std::size_t>(y) * g.width + x] = c;
            g.writable[static_cast<std::size_t>(y) * g.width + x] = c == EmptyCell ? 1 : 0;
        }
    return g;
}

std::vector<FillSlot> findSlots(const FillGrid& grid) {
    std::vector<FillSlot> slots;
    for (int dir = 0; dir < 2; ++dir) {
        const int lines = dir == 0 ? grid.height : grid.width;
        const int along = dir == 0 ? grid.width : grid.height;
        for (int line = 0; line < lines; ++line) {
            int start = -1;
            // i runs one past the end so that a run touching the edge is closed; cells with
            // letters count as open, e.g. a row "A＿■＿" gives one slot of length 2 and nothing for
            // the lone last cell.
            for (int i = 0; i <= along; ++i) {
                const bool open = i < along && (dir == 0 ? grid.at(i, line) : grid.at(line, i)) != BlackCell;
                if (open && start < 0) start = i;
                if (!open && start >= 0) {
                    if (i - start >= 2) {
                        FillSlot s;
                        s.dir = dir;
                        s.length = i - start;
                        s.x = dir == 0 ? start : line;
                        s.y = dir == 0 ? line : start;
                        slots.push_back(s);
                    }
                    start = -1;
                }
            }
        }
    }
    return slots;
}

}  // namespace kelvane
