#pragma once
// Pixel geometry of the grid picture: cell size by zoom, letter size, the cursor bar,
// black squares and the red outlines around repeated words.

namespace kelvane {

namespace view {

inline constexpr int MinZoom = 50;
inline constexpr int MaxZoom = 150;
inline constexpr int NormalZoom = 100;
// Distance of the grid picture from the work area's corner when scrolled to the start.
inline constexpr int GridMargin = 12;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Zoom x 0.3, rounded to the nearest pixel with halves going to the even neighbour.
int CellSize(int zoom);

// The letter size in points for cell size s and the size step 0..4 (out of range counts as 2).
int LetterPointSize(int cellSize, int fontSizeStep);

// The size in points of the cell numbers of game mode for the number size step (0..4,
// fractions allowed): cell size × (step ÷ 2 + 3) × 0.1 × 15 twips, rounded, in points.
double NumberPointSize(int cellSize, double numberFontSize);

// The grid picture: Width·s + 1 by Height·s + 1.
Size GridPictureSize(int width, int height, int cellSize);

// Top-left pixel of a cell's inside (the painter's px, py) and the inside square.
Rect CellInside(int x, int y, int cellSize);

// The filled part of a black square; with edge a margin of the background stays around it.
Rect BlackSquare(int x, int y, int cellSize, bool edge);

// The cursor bar: a 2-pixel bar on the left edge (across, direction 0) or the top edge (down).
Rect CursorBar(int x, int y, int direction, int cellSize);

// A rectangle outline on the grid lines around `length` cells from (x, y), across
// (direction 0) or down.
Rect OutlineRect(int x, int y, int direction, int length, int cellSize);

// The cell under a pixel of the grid picture; false outside the cells.
bool CellAt(int px, int py, int cellSize, int width, int height, int& x, int& y);

}  // namespace view
}  // namespace kelvane
