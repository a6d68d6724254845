#include <gtest/gtest.h>

#include "files/Settings.h"
#include "view/Frame.h"
#include "view/Scrolling.h"

using namespace kelvane;
using namespace kelvane::view;

TEST(LayoutScrollBars, GridThatFitsNeedsNoBars) {
    const auto layout = LayoutScrollBars({600, 500}, {451, 451}, 17, 17, 30);
    EXPECT_FALSE(layout.horizontal.needed);
    EXPECT_FALSE(layout.vertical.needed);
    EXPECT_FALSE(layout.corner);
    EXPECT_EQ(layout.view, (Size{600, 500}));
}

TEST(LayoutScrollBars, WideGridNeedsHorizontalBarAndMaybeVertical) {
    // Too wide only: the horizontal bar.
    auto layout = LayoutScrollBars({400, 600}, {451, 451}, 17, 17, 30);
    EXPECT_TRUE(layout.horizontal.needed);
    EXPECT_FALSE(layout.vertical.needed);
    EXPECT_EQ(layout.horizontal.minimum, -12);
    EXPECT_EQ(layout.horizontal.maximum, 51);
    EXPECT_EQ(layout.horizontal.largeChange, 400);
    EXPECT_EQ(layout.horizontal.smallChange, 30);
    // The bar takes 17 pixels of height and the grid no longer fits beside it.
    layout = LayoutScrollBars({400, 470}, {451, 451}, 17, 17, 30);
    EXPECT_TRUE(layout.vertical.needed);
    EXPECT_TRUE(layout.corner);
    EXPECT_EQ(layout.view, (Size{383, 453}));
    EXPECT_EQ(layout.vertical.maximum, -2);
}

TEST(ScrollToCursor, KeepsTheCursorInView) {
    // 200 columns of 30 pixels, view 300 pixels: maximum 6001 − 300.
    const auto layout = LayoutScrollBars({300, 600}, {6001, 451}, 17, 17, 30);
    const auto& h = layout.horizontal;
    const int view = layout.view.width;
    ASSERT_EQ(h.maximum, 6001 - view);
    EXPECT_EQ(ScrollToCursor(500, h, view, 30, 200, 0, 0), -12);            // first column
    EXPECT_EQ(ScrollToCursor(-12, h, view, 30, 200, 199, 199), h.maximum);  // last column
    EXPECT_EQ(ScrollToCursor(-12, h, view, 30, 200, 5, 5), -12);            // visible: stays
    // Beyond the right edge: the cell and half a cell more come into view.
    EXPECT_EQ(ScrollToCursor(-12, h, view, 30, 200, 20, 20), 21 * 30 + 15 - view);
    // Before the first fully visible column: the view begins half a cell before it.
    EXPECT_EQ(ScrollToCursor(900, h, view, 30, 200, 10, 10), 10 * 30 - 15 + 1);
    // A selection wider than the view shrinks to its start.
    EXPECT_EQ(ScrollToCursor(900, h, view, 30, 200, 10, 40), 10 * 30 - 15 + 1);
}

TEST(ScrollToCursor, AxisThatFitsStaysAtMinimum) {
    const auto layout = LayoutScrollBars({600, 600}, {451, 451}, 17, 17, 30);
    EXPECT_EQ(ScrollToCursor(-12, layout.vertical, 600, 30, 15, 14, 14), -12);
}

TEST(ScrollBy, PagesAndCentring) {
    const auto layout = LayoutScrollBars({300, 600}, {6001, 451}, 17, 17, 30);
    const auto& h = layout.horizontal;
    EXPECT_EQ(ScrollBy(-12, 1, h), -12 + h.largeChange);
    EXPECT_EQ(ScrollBy(-12, -1, h), -12);
    EXPECT_EQ(ScrollBy(h.maximum - 5, 1, h), h.maximum);
    EXPECT_EQ(CenterOnCell(100, 30, 300, h), 100 * 30 + (30 - 300) / 2 + 1);
    EXPECT_EQ(CenterOnCell(0, 30, 300, h), 0);
    EXPECT_EQ(CenterOnCell(199, 30, 300, h), h.maximum);
}

TEST(WindowPlacement, CutToTheScreenAndMovedBackOnIt) {
    WindowSettings w;
    w.MainLeft = 1800 * 15;
    w.MainTop = -50 * 15;
    w.MainWidth = 500 * 15;
    w.MainHeight = 2000 * 15;
    auto p = PlaceMainWindow(w, {1920, 1080});
    EXPECT_EQ(p, (WindowPlacement{1420, 0, 500, 1080, false}));
    w.MainState = 2;
    EXPECT_TRUE(PlaceMainWindow(w, {1920, 1080}).maximized);
}

TEST(WindowPlacement, StoredInTwips) {
    WindowSettings w;
    StoreMainWindow(w, {10, 20, 500, 610, false}, 2);
    EXPECT_EQ(w.MainLeft, 150);
    EXPECT_EQ(w.MainTop, 300);
    EXPECT_EQ(w.MainWidth, 7500);
    EXPECT_EQ(w.MainHeight, 9150);
    EXPECT_EQ(w.MainState, 2);
}
