/*
 * Turns zoom and cell coordinates into pixel rectangles of the grid picture, and maps a pixel back
 * to a cell. Cell x spans pixels x·s to x·s + s, with the shared grid line on x·s, so a cell's
 * inside starts one pixel in and is s − 1 wide.
 */
#include "view/GridGeometry.h"

#include <cmath>

namespace kelvane::view {

int CellSize(int zoom) {
    // zoom·3/10 with round-half-to-even, in integers so 55 % gives 16 and 65 % gives 20.
    const int tenths = zoom * 3;
    int whole = tenths / 10;
    const int rest = tenths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 != 0)) ++whole;
    return whole;
}

int LetterPointSize(int cellSize, int fontSizeStep) {
    // With a 30-pixel cell and step 2: 30·6·15/10 = 270 twips, and integer division gives 13
    // points.
    if (fontSizeStep < 0 || fontSizeStep > 4) fontSizeStep = 2;
    // s · (step + 4) · 0.1 · 15 twips, whole part, then twips to points (÷ 20).
    const int twips = cellSize * (fontSizeStep + 4) * 15 / 10;
    return twips / 20;
}

double NumberPointSize(int cellSize, double numberFontSize) {
    // With a 30-pixel cell and step 2: 30·4·1.5 = 180 twips, which is 9 points.
    const double twips = std::round(cellSize * (numberFontSize / 2 + 3) * 0.1 * 15);
    return twips / 20;
}

Size GridPictureSize(int width, int height, int cellSize) { return {width * cellSize + 1, height * cellSize + 1}; }

Rect CellInside(int x, int y, int cellSize) { return {x * cellSize + 1, y * cellSize + 1, cellSize - 1, cellSize - 1}; }

Rect BlackSquare(int x, int y, int cellSize, bool edge) {
    const Rect inside = CellInside(x, y, cellSize);
    if (!edge) return inside;
    // A 2-pixel background margin stays on each side: 2 + (s − 5) + 2 = s − 1, the inside's width.
    return {inside.x + 2, inside.y + 2, cellSize - 5, cellSize - 5};
}

Rect CursorBar(int x, int y, int direction, int cellSize) {
    if (direction == 0) return {x * cellSize + 1, y * cellSize + 1, 2, cellSize - 1};
    return {x * cellSize + 1, y * cellSize + 1, cellSize - 1, 2};
}

Rect OutlineRect(int x, int y, int direction, int length, int cellSize) {
    if (direction == 0) return {x * cellSize, y * cellSize, length * cellSize, cellSize};
    return {x * cellSize, y * cellSize, cellSize, length * cellSize};
}

bool CellAt(int px, int py, int cellSize, int width, int height, int& x, int& y) {
    // Negative pixels are refused before dividing, because integer division would round −1 into
    // cell 0.
    if (px < 0 || py < 0 || cellSize <= 0) return false;
    x = px / cellSize;
    y = py / cellSize;
    return x < width && y < height;
}

}  // namespace kelvane::view
