#pragma once
// The exported picture of the board (and the number-crossword tables) in pixels: a fixed cell
// pitch, a white margin, no paging, header or footer.

#include "files/Settings.h"
#include "print/Canvas.h"
#include "print/PrintBoard.h"

namespace kelvane::print {

struct BitmapLayout {
    int pitch = 30;  // cell pitch P in pixels
    double letterPoints = 12, numberPoints = 9, headingPoints = 10;
    int origin = 5;  // O: where the board's top-left corner sits
    int checkRows = 0, checkCols = 0, answerRows = 0, answerCols = 0;
    int width = 0, height = 0;  // the picture's size
};

// With a canvas to measure on, the picture is also made wide enough for the table headings
// (a board of two or three columns is narrower than "数字→文字対応表").
BitmapLayout ComputeBitmapLayout(const PrintBoard& board, const ExportOptionSettings& options,
                                 Canvas* measure = nullptr);

// Draws the picture; the canvas is cleared to white beforehand by the caller and is at least
// layout.width x layout.height pixels. The canvas unit is the pixel; fonts are in points at 96 dpi.
void RenderBitmap(Canvas& canvas, const PrintBoard& board, const ExportOptionSettings& options, PageKind kind,
                  const BitmapLayout& layout);

}  // namespace kelvane::print
