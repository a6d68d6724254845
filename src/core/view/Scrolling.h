#pragma once
// The work area's scroll bars and the rules that keep the cursor in view.

#include "view/GridGeometry.h"

namespace kelvane::view {

// One scroll bar. Its value v puts the grid picture at −v inside the view, so the minimum
// −12 shows the margin before the grid.
struct ScrollAxis {
    bool needed = false;
    int minimum = -GridMargin;
    int maximum = -GridMargin;
    int largeChange = 1;
    int smallChange = 1;
    bool operator==(const ScrollAxis&) const = default;
};

struct ScrollLayout {
    Size view;  // the inside of the work area less the bars that are needed
    ScrollAxis horizontal, vertical;
    bool corner = false;  // the corner box shows when both bars are needed
};

// inside: the work area's inside size; grid: the grid picture's size; the bars' thickness.
ScrollLayout LayoutScrollBars(Size inside, Size grid, int verticalBarWidth, int horizontalBarHeight, int cellSize);

// A value clamped to an axis (an axis that is not needed always stands at its minimum).
int ClampScroll(int value, const ScrollAxis& axis);

// The new value of one axis after a cursor move. The range start..end (cells) is what
// must be seen: the cursor's column, or a selection's extent. cells is Width (Height).
int ScrollToCursor(int value, const ScrollAxis& axis, int viewSize, int cellSize, int cells, int start, int end);

// Ctrl+Backspace: the value that centres cell `cursor` in the view, clamped to 0..maximum.
int CenterOnCell(int cursor, int cellSize, int viewSize, const ScrollAxis& axis);

// Page Up/Down (and Alt with them): one large change, clamped to minimum..maximum.
int ScrollBy(int value, int pages, const ScrollAxis& axis);

}  // namespace kelvane::view
