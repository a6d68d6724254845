#pragma once
// Board-wide rules: the resize dialog's arithmetic and checks, the loss test, and the
// document transformations of resize and transpose.

#include <optional>
#include <string>

#include "host/Host.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

// What the resize dialog (frmResize) starts with and returns: ResizeDialogState and
// ResizeResult in host/Host.h.

// Up/Down in a size box: ±1, with Shift to the next multiple of 5 above or below;
// limited to 2..200.
int resizeSpin(int value, bool up, bool shift);
// The "マスの合計 :" text (#,##0) and whether it is shown in red.
std::u32string resizeTotalText(int width, int height);
bool resizeTotalInvalid(int width, int height);
// The leading number of a box's text, as the dialog reads it.
int resizeBoxValue(const std::u32string& text);

enum class ResizeField { None, Width, Height };
struct ResizeCheck {
    ResizeField focus = ResizeField::None;  // the box to focus when refused
    std::u32string message;                 // empty when accepted
};
// The OK checks: 2..200 for each side, at most 3000 cells.
ResizeCheck checkResize(int width, int height);

// Whether shrinking to w x h loses content (a non-empty cell, or a crossword mark).
bool resizeLosesContent(const PuzzleDocument& doc, int width, int height);
std::u32string resizeLossQuestion(int kind, int width, int height);

// Resizes the document keeping the common part (cells through SetCell without palette
// refresh, marks kept); new cells are empty.
void resizeDocument(PuzzleDocument& doc, int width, int height);
// Swaps across and down: cells, marks and theme marks move to the mirrored place.
void transposeDocument(PuzzleDocument& doc);

}  // namespace kelvane
