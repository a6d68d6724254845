/*
 * Decides which scroll bars the work area needs and their ranges, and computes new scroll values
 * for cursor moves, centring and paging. Every value is judged against an axis from
 * LayoutScrollBars. Its range runs from −GridMargin to the grid size less the view size, so the
 * margin shows before the grid at the start.
 */
#include "view/Scrolling.h"

#include <algorithm>

namespace kelvane::view {

ScrollLayout LayoutScrollBars(Size inside, Size grid, int verticalBarWidth, int horizontalBarHeight, int cellSize) {
    // The margin counts on the far side too: a grid 400 wide needs a bar in a view narrower than
    // 412.
    bool needH = grid.width + GridMargin > inside.width;
    bool needV = grid.height + GridMargin > inside.height;
    // One bar takes room from the other direction and may make the second necessary.
    if (needH && !needV) needV = grid.height + GridMargin > inside.height - horizontalBarHeight;
    if (needV && !needH) needH = grid.width + GridMargin > inside.width - verticalBarWidth;

    ScrollLayout layout;
    layout.view = {inside.width - (needV ? verticalBarWidth : 0), inside.height - (needH ? horizontalBarHeight : 0)};
    layout.view.width = std::max(layout.view.width, 1);
    layout.view.height = std::max(layout.view.height, 1);
    auto axis = [&](bool needed, int gridSize, int viewSize) {
        ScrollAxis a;
        a.needed = needed;
        a.maximum = needed ? std::max(gridSize - viewSize, a.minimum) : a.minimum;
        a.largeChange = std::max(viewSize, 1);
        a.smallChange = std::max(cellSize, 1);
        return a;
    };
    layout.horizontal = axis(needH, grid.width, layout.view.width);
    layout.vertical = axis(needV, grid.height, layout.view.height);
    layout.corner = needH && needV;
    return layout;
}

int ClampScroll(int value, const ScrollAxis& axis) {
    if (!axis.needed) return axis.minimum;
    return std::clamp(value, axis.minimum, axis.maximum);
}

int ScrollToCursor(int value, const ScrollAxis& axis, int viewSize, int cellSize, int cells, int start, int end) {
    if (!axis.needed || cellSize <= 0) return ClampScroll(value, axis);
    if (start > end) std::swap(start, end);
    // A range that cannot fit with one spare cell on each side is reduced to its start.
    if (end - start + 1 + 2 > viewSize / cellSize) end = start;

    // firstVisible is the last cell that begins left of the view's edge, or −1 at value 0 when
    // none does, so a start at or before it is partly hidden. A later end is scrolled to only when
    // its cell begins past the last visible pixel.
    const int firstVisible = value == 0 ? -1 : (value - 1) / cellSize;
    const int lastVisible = (value + viewSize - 1) / cellSize;
    int result = value;
    // Scrolling back leaves half a cell of the previous column in view: with s = 30 and start 4,
    // the value is 120 − 15 + 1 = 106.
    if (start == 0)
        result = axis.minimum;
    else if (start <= firstVisible)
        result = std::max(axis.minimum, start * cellSize - cellSize / 2 + 1);
    // The end is checked after the start, so when both lie outside the view the end decides.
    if (end == cells - 1)
        result = axis.maximum;
    else if (end > lastVisible)
        result = std::min(axis.maximum, axis.maximum - cellSize * (cells - 1 - end) + cellSize / 2 - 1);
    return ClampScroll(result, axis);
}

int CenterOnCell(int cursor, int cellSize, int viewSize, const ScrollAxis& axis) {
    if (!axis.needed) return axis.minimum;
    // With cursor 5, s = 30 and view 300: 150 − 135 + 1 = 16.
    const int value = cursor * cellSize + (cellSize - viewSize) / 2 + 1;
    // The clamp is to 0 rather than the minimum, so centring never scrolls the margin into view.
    return std::clamp(value, 0, std::max(axis.maximum, 0));
}

int ScrollBy(int value, int pages, const ScrollAxis& axis) {
    if (!axis.needed) return axis.minimum;
    return std::clamp(value + pages * axis.largeChange, axis.minimum, axis.maximum);
}

}  // namespace kelvane::view
