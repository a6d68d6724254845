#pragma once
// The board as an automatic fill sees it: black squares, fixed letters, empty cells, and
// which empty cells the fill may write (the whole board or a selected region). Its slots
// are the maximal across and down runs of two or more cells.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class PuzzleDocument;

struct FillGrid {
    int width = 0;
    int height = 0;
    std::vector<char32_t> cells;    // row by row: "■", "＿" or a letter
    std::vector<uint8_t> writable;  // 1: an empty cell the fill may write

    char32_t at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
    bool canWrite(int x, int y) const { return writable[static_cast<std::size_t>(y) * width + x] != 0; }
    // Limits the writable cells to the rectangle (inclusive corners, clipped to the grid).
    void restrictTo(int x0, int y0, int x1, int y1);
};

// The whole board, every empty cell writable.
FillGrid fillGridFrom(const PuzzleDocument& doc);

struct FillSlot {
    int x = 0, y = 0;
    int dir = 0;  // 0 across, 1 down
    int length = 0;
    int cellX(int i) const { return x + (dir == 0 ? i : 0); }
    int cellY(int i) const { return y + (dir == 0 ? 0 : i); }
};

// Across runs (rows top to bottom) then down runs (columns left to right).
std::vector<FillSlot> findSlots(const FillGrid& grid);

}  // namespace kelvane
