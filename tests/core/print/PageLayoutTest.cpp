/*
 * Tests print layout. ComputeLayout fits a PrintBoard onto sheets measured in millimetres for a
 * page kind, or returns nothing with an error text when margins and cell size leave no room.
 * pageRegion maps a page index to the cells or tables it prints, and gridOrigin places the grid on
 * the sheet. tableShape splits a table into even rows, while expandHeaderCodes and numberText
 * format header text and numbers.
 */
#include <gtest/gtest.h>

#include "print/PageLayout.h"
#include "print/PageRenderer.h"

namespace kelvane::print {
namespace {

// Every cell is the empty-cell character.
PrintBoard board(int w, int h) {
    PrintBoard b;
    b.Width = w;
    b.Height = h;
    b.Cells.assign(h, std::vector<std::u32string>(w, U"＿"));
    return b;
}

// A number crossword being played, with n numbers and an answer of m letters.
PrintBoard playedNumCro(int w, int h, int n, int m) {
    PrintBoard b = board(w, h);
    b.Kind = NumCro;
    b.GameMode = true;
    b.CellNumbers.assign(h, std::vector<int16_t>(w, 1));
    // Stepping by two code points from ア skips the small kana, so three numbers give アイウ.
    for (int i = 0; i < n; ++i) b.Taiou += static_cast<char32_t>(U'ア' + 2 * i);
    // Answer numbers cycle through 1..n.
    for (int i = 0; i < m; ++i) b.AnswerNumbers.push_back(static_cast<int16_t>(i % n + 1));
    return b;
}

// An A4 sheet in millimetres.
constexpr double A4W = 210, A4H = 297;

// The default margins are 20 left and right, 25 top and 20 bottom, leaving 170 × 252 mm. At 8 mm
// that is 21 columns and 31 rows. At 20 mm it is 8 × 12, so a 15 × 15 board needs 2 × 2 sheets. A
// 200-cell strip at 5 mm needs 200 / 34, rounded up to 6 sheets across.
TEST(PageLayout, SheetsForBoardAndCellSize) {
    struct Case {
        int w, h, g;
        int cols, rows, across, down, total;
    };
    const Case cases[] = {
        {15, 15, 8, 21, 31, 1, 1, 1},   // fits one sheet
        {15, 15, 20, 8, 12, 2, 2, 4},   // spreads over four sheets
        {200, 15, 5, 34, 50, 6, 1, 6},  // a long strip
        {2, 2, 20, 8, 12, 1, 1, 1},
    };
    for (const Case& c : cases) {
        PageSettings page;
        page.GridSize = static_cast<int16_t>(c.g);
        auto layout = ComputeLayout(board(c.w, c.h), page, PageKind::Work, A4W, A4H);
        ASSERT_TRUE(layout) << c.w << "x" << c.h << " G" << c.g;
        EXPECT_EQ(layout->ColsPerPage, c.cols);
        EXPECT_EQ(layout->RowsPerPage, c.rows);
        EXPECT_EQ(layout->PagesAcross, c.across);
        EXPECT_EQ(layout->PagesDown, c.down);
        EXPECT_EQ(layout->TotalPages, c.total);
    }
}

TEST(PageLayout, AnswerPagesUseTheirOwnCellSizeOnlyWhenEnabled) {
    PageSettings page;
    page.AnswerGridSize = 12;
    // The default cell size is 8 mm, and AnswerGridSize is ignored until it is enabled.
    EXPECT_EQ(ComputeLayout(board(5, 5), page, PageKind::Answer, A4W, A4H)->G, 8);
    page.AnswerGridSizeEnabled = true;
    EXPECT_EQ(ComputeLayout(board(5, 5), page, PageKind::Answer, A4W, A4H)->G, 12);
    EXPECT_EQ(ComputeLayout(board(5, 5), page, PageKind::Question, A4W, A4H)->G, 8);
}

TEST(PageLayout, MarginsThatLeaveNoRoomAreRefused) {
    struct Case {
        int16_t left, right, top, bottom, g;
    };
    const Case cases[] = {
        {100, 105, 25, 20, 8}, {20, 20, 150, 150, 8}, {20, 20, 25, 20, 0}, {20, 20, 25, 20, -3}, {0, 0, 0, 0, 300}};
    for (const Case& c : cases) {
        PageSettings page;
        page.MarginLeft = c.left;
        page.MarginRight = c.right;
        page.MarginTop = c.top;
        page.MarginBottom = c.bottom;
        page.GridSize = c.g;
        std::u32string error;
        EXPECT_FALSE(ComputeLayout(board(15, 15), page, PageKind::Work, A4W, A4H, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PageLayout, TablesThatDoNotFitGetAnExtraPage) {
    PageSettings page;
    // 15 rows of 8 mm leave 132 mm; 30 numbers and 5 answer letters need far less.
    auto fits = ComputeLayout(playedNumCro(15, 15, 30, 5), page, PageKind::Question, A4W, A4H);
    ASSERT_TRUE(fits);
    // 30 numbers in rows of at most 15 give 2 rows, and 5 answer letters give 1.
    EXPECT_EQ(fits->CheckRows, 2);
    EXPECT_EQ(fits->CheckCols, 15);
    EXPECT_EQ(fits->AnswerRows, 1);
    EXPECT_FALSE(fits->ExtraPage);
    EXPECT_EQ(fits->TotalPages, 1);
    // 31 rows fill the sheet: the tables go to a page of their own.
    auto extra = ComputeLayout(playedNumCro(15, 31, 30, 5), page, PageKind::Question, A4W, A4H);
    ASSERT_TRUE(extra);
    EXPECT_TRUE(extra->ExtraPage);
    EXPECT_EQ(extra->TotalPages, 2);
    // Page index 1 is the second page, which holds only the tables.
    EXPECT_TRUE(pageRegion(playedNumCro(15, 31, 30, 5), *extra, 1).tablesOnly);
}

TEST(PageLayout, TableRowsAreEvenedOut) {
    int rows = 0, cols = 0;
    tableShape(16, 15, rows, cols);  // 15 + 1 would be lopsided: 8 + 8
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 8);
    tableShape(15, 15, rows, cols);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(cols, 15);
    // No numbers means no table rows.
    tableShape(0, 15, rows, cols);
    EXPECT_EQ(rows, 0);
}

TEST(PageLayout, PagesRunLeftToRightThenDown) {
    PageSettings page;
    page.GridSize = 20;
    auto b = board(15, 15);
    auto layout = ComputeLayout(b, page, PageKind::Work, A4W, A4H);
    ASSERT_TRUE(layout);
    const PageRegion p1 = pageRegion(b, *layout, 1);
    // At 20 mm a sheet holds 8 columns and 12 rows. Index 1, the second sheet, prints columns 8–14
    // of the top rows.
    EXPECT_EQ(p1.c0, 8);
    EXPECT_EQ(p1.c1, 14);
    EXPECT_EQ(p1.r0, 0);
    const PageRegion p2 = pageRegion(b, *layout, 2);
    EXPECT_EQ(p2.c0, 0);
    // Index 2 wraps to the left edge and prints rows 12–14.
    EXPECT_EQ(p2.r0, 12);
    EXPECT_EQ(p2.r1, 14);
}

TEST(PageLayout, OneSheetIsCentredHorizontally) {
    PageSettings page;
    auto b = board(15, 15);
    auto layout = ComputeLayout(b, page, PageKind::Work, A4W, A4H);
    double x0 = 0, y0 = 0;
    gridOrigin(b, page, *layout, pageRegion(b, *layout, 0), x0, y0);
    // The 120 mm grid is centred in the 170 mm between the side margins: 20 + 25 = 45.
    EXPECT_DOUBLE_EQ(x0, (210 + 20 - 20 - 120) / 2.0);
    EXPECT_DOUBLE_EQ(y0, 25);
    page.CenterVertical = true;
    gridOrigin(b, page, *layout, pageRegion(b, *layout, 0), x0, y0);
    // Centred vertically, the grid starts at 25 + (252 − 120) / 2 = 91.
    EXPECT_DOUBLE_EQ(y0, (297 + 25 - 20 - 120) / 2.0);
}

TEST(HeaderCodes, Expanded) {
    HeaderContext ctx{U"/home/a/パズル/問題1.crx", U"2026/12/13", U"10:20:30"};
    struct Case {
        std::u32string text, expected;
        PageKind kind;
    };
    const Case cases[] = {
        {U"&f&b&d", U"問題1.crx&b2026/12/13", PageKind::Question},
        {U"&b- &p -&b", U"&b- 3 -&b", PageKind::Work},
        {U"&F (&n) &p/&P &t", U"/home/a/パズル/問題1.crx (問題1) 3/7 10:20:30", PageKind::Work},
        {U"&m&a&u", U"解答", PageKind::Answer},
        {U"&m", U"作成中", PageKind::Work},
    };
    // Index 2 of 7 pages prints as 3/7. &f is the file name, &F the full path, &n the name without
    // extension, &d the date and &t the time. &m names the page kind, &b passes through unchanged,
    // and &a and &u add nothing on an answer page.
    for (const Case& c : cases) EXPECT_EQ(expandHeaderCodes(c.text, ctx, 2, 7, c.kind), c.expected);
}

TEST(NumberText, WideDigitsOnlyBelowTen) {
    EXPECT_EQ(numberText(7, true), U"７");
    // Only single digits become wide; 10 keeps narrow digits.
    EXPECT_EQ(numberText(10, true), U"10");
    EXPECT_EQ(numberText(7, false), U"7");
}

}  // namespace
}  // namespace kelvane::print
