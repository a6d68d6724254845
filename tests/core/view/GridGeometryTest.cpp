/*
 * Checks the pixel geometry of the grid view: how a zoom percentage becomes a cell size, how a
 * cell size and a step become font point sizes, and where cells, black squares, the cursor bar and
 * word outlines fall in the grid picture. It also checks mapping a pixel back to a cell, stepping
 * the zoom within its range, and reading a typed zoom text. Each test calls the free functions
 * with small numbers and compares them with hand-worked results.
 */
#include <gtest/gtest.h>

#include "view/GridGeometry.h"
#include "view/Zoom.h"

using namespace kelvane::view;

TEST(CellSize, FollowsZoomWithHalvesToEven) {
    // Each pair is a zoom percentage and its cell size, 30 pixels at 100%. Halves round to even:
    // 55% gives 16.5 → 16, 85% gives 25.5 → 26, and 75% gives 22.5 → 22.
    const std::pair<int, int> cases[] = {{50, 15}, {55, 16},  {65, 20},  {75, 22},
                                         {85, 26}, {100, 30}, {145, 44}, {150, 45}};
    for (auto [zoom, size] : cases) EXPECT_EQ(CellSize(zoom), size) << "zoom " << zoom;
}

TEST(LetterPointSize, ThirteenPointsAtNormalZoomAndStepTwo) {
    EXPECT_EQ(LetterPointSize(30, 2), 13);
    // The point size is the twips divided by 20, so 180 twips gives 9 points.
    EXPECT_EQ(LetterPointSize(30, 0), 9);   // 30·4·1.5 = 180 twips
    EXPECT_EQ(LetterPointSize(45, 4), 27);  // 45·8·1.5 = 540
    EXPECT_EQ(LetterPointSize(16, 2), 7);   // 16·6·1.5 = 144 → 7
    EXPECT_EQ(LetterPointSize(30, 7), 13);  // out of range counts as step 2
}

TEST(NumberPointSize, FollowsCellSizeAndStep) {
    // The twips are rounded to a whole number before dividing by 20, so 168.75 becomes 169 and
    // gives 8.45 points rather than 8.4375.
    EXPECT_DOUBLE_EQ(NumberPointSize(30, 2), 9.0);     // 30·4·1.5 = 180 twips
    EXPECT_DOUBLE_EQ(NumberPointSize(44, 1), 11.55);   // 44·3.5·1.5 = 231
    EXPECT_DOUBLE_EQ(NumberPointSize(30, 1.5), 8.45);  // 30·3.75·1.5 = 168.75 → 169
}

TEST(GridPicture, SizeAndCellInside) {
    // The picture is one pixel wider than the cells, for the closing grid line: 15·30+1 = 451 and
    // 200·45+1 = 9001.
    EXPECT_EQ(GridPictureSize(15, 15, 30), (Size{451, 451}));
    EXPECT_EQ(GridPictureSize(200, 15, 45), (Size{9001, 676}));
    // Cell (2,3) starts one pixel past its grid lines, at 2·30+1 = 61 and 3·30+1 = 91, and is 29
    // pixels across.
    EXPECT_EQ(CellInside(2, 3, 30), (Rect{61, 91, 29, 29}));
}

TEST(BlackSquare, EdgeLeavesTwoPixelMargin) {
    EXPECT_EQ(BlackSquare(1, 1, 30, false), (Rect{31, 31, 29, 29}));
    // With the edge flag, the square shrinks by two pixels on each side: 31+2 = 33 and 29−4 = 25.
    EXPECT_EQ(BlackSquare(1, 1, 30, true), (Rect{33, 33, 25, 25}));
}

TEST(CursorBar, LeftEdgeAcrossTopEdgeDown) {
    // Direction 0 gives a bar 2 pixels wide down the cell's left side, and direction 1 gives one
    // across its top.
    EXPECT_EQ(CursorBar(2, 1, 0, 30), (Rect{61, 31, 2, 29}));
    EXPECT_EQ(CursorBar(2, 1, 1, 30), (Rect{61, 31, 29, 2}));
    EXPECT_EQ(CursorBar(0, 0, 0, 15), (Rect{1, 1, 2, 14}));
}

TEST(OutlineRect, LiesOnTheGridLinesAroundTheWord) {
    // Three cells across from (1,2) give an outline exactly on the grid lines, at 30,60 and 3·30 =
    // 90 long.
    EXPECT_EQ(OutlineRect(1, 2, 0, 3, 30), (Rect{30, 60, 90, 30}));
    EXPECT_EQ(OutlineRect(1, 2, 1, 3, 30), (Rect{30, 60, 30, 90}));
}

TEST(CellAt, MapsPixelsToCells) {
    int x = -1, y = -1;
    // 31/30 and 59/30 both fall in cell 1.
    EXPECT_TRUE(CellAt(31, 59, 30, 15, 15, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    // Pixel 450 would be column 15, one past the last of 15 columns, so it misses just like a
    // negative pixel.
    EXPECT_FALSE(CellAt(450, 10, 30, 15, 15, x, y));
    EXPECT_FALSE(CellAt(-1, 10, 30, 15, 15, x, y));
}

TEST(Zoom, StepsToMultiplesOfTenWithinRange) {
    // Zooming steps to the next or previous multiple of ten and stops at 150 and 50.
    EXPECT_EQ(ZoomIn(100), 110);
    EXPECT_EQ(ZoomIn(105), 110);
    EXPECT_EQ(ZoomIn(145), 150);
    EXPECT_EQ(ZoomIn(150), 150);
    EXPECT_EQ(ZoomOut(100), 90);
    EXPECT_EQ(ZoomOut(105), 100);
    EXPECT_EQ(ZoomOut(55), 50);
    EXPECT_EQ(ZoomOut(50), 50);
    EXPECT_FALSE(zoomInEnabled(ZoomIn(145)));
    EXPECT_FALSE(zoomOutEnabled(ZoomOut(55)));
}

TEST(ZoomText, ReadsTheLeadingNumber) {
    // Only the leading number counts; spaces and a trailing percent sign are skipped.
    EXPECT_EQ(ZoomTextValue(U"120%"), 120);
    EXPECT_EQ(ZoomTextValue(U" 75 "), 75);
    EXPECT_EQ(ZoomTextValue(U"200"), 200);     // read; the range check refuses it
    EXPECT_EQ(ZoomTextValue(U"10000"), 1000);  // all digits: only the first four
    // A fraction is rounded: 99.6 reads as 100.
    EXPECT_EQ(ZoomTextValue(U"99.6%"), 100);
    EXPECT_EQ(ZoomTextValue(U"%"), std::nullopt);
    EXPECT_EQ(ZoomTextValue(U""), std::nullopt);
    EXPECT_EQ(ZoomTextValue(U"abc"), std::nullopt);
}

TEST(ZoomText, EnterPutsTheCurrentZoomBackWhenOutOfRange) {
    // A value outside the range, or no value, puts back the current zoom.
    EXPECT_EQ(ZoomOnEnter(U"200", 100), 100);
    EXPECT_EQ(ZoomOnEnter(U"", 80), 80);
    EXPECT_EQ(ZoomOnEnter(U"70%", 100), 70);
    // Only the first three characters are read, so 1500 becomes 150.
    EXPECT_EQ(ZoomOnEnter(U"1500", 90), 150);  // first three characters
    EXPECT_EQ(ZoomText(120), U"120%");
}
