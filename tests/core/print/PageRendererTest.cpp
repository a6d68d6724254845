#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingCanvas.h"
#include "print/PageRenderer.h"
#include "text/Utf8.h"

namespace kelvane::print {
namespace {

using test::RecordingCanvas;
constexpr double MmPerPoint = 25.4 / 72;

PrintBoard grid(std::vector<std::u32string> rows) {
    PrintBoard b;
    b.Height = static_cast<int>(rows.size());
    b.Width = static_cast<int>(rows[0].size());
    for (const auto& row : rows) {
        std::vector<std::u32string> cells;
        for (char32_t c : row) cells.emplace_back(1, c);
        b.Cells.push_back(cells);
    }
    return b;
}

// アイ■ / ウ＿エ with the numbers a number crossword gives them; ア and ウ are hints.
PrintBoard playedNumCro() {
    PrintBoard b = grid({U"アイ■", U"ウ＿エ"});
    b.Kind = NumCro;
    b.GameMode = true;
    b.Taiou = U"アイウ";
    b.TaiouAny = U"エ？";
    b.CellNumbers = {{1, 2, -1}, {3, 0, -2}};
    b.HintNumbers = {1};
    b.HintCells = {{0, 0, 0}, {0, 0, 0}};
    b.AnswerNumbers = {2, 3, -3};
    return b;
}

struct Drawn {
    RecordingCanvas canvas{MmPerPoint};
    PageLayout layout;
};

Drawn render(const PrintBoard& b, PageKind kind, PageSettings page = {}, ExportOptionSettings options = {},
             int pageIndex = 0) {
    Drawn d;
    d.layout = *ComputeLayout(b, page, kind, 210, 297);
    RenderPage(d.canvas, b, page, options, d.layout, pageIndex, {U"/tmp/問題.crx", U"2026/12/13", U"12:00"});
    return d;
}

bool contains(const std::vector<std::u32string>& v, const std::u32string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(RenderPage, WorkPageShowsLettersAndBlackSquares) {
    ExportOptionSettings options;
    options.Monochrome = 128;
    Drawn d = render(grid({U"アイ■", U"ウ＿エ"}), PageKind::Work, {}, options);
    const auto texts = d.canvas.allTexts();
    for (auto letter : {U"ア", U"イ", U"ウ", U"エ"}) EXPECT_TRUE(contains(texts, letter)) << "missing letter";
    EXPECT_FALSE(contains(texts, U"＿"));
    EXPECT_FALSE(contains(texts, U"■"));
    ASSERT_EQ(std::count_if(d.canvas.rects.begin(), d.canvas.rects.end(), [](auto& r) { return r.filled; }), 1);
    EXPECT_EQ(d.canvas.rects[0].color, (Rgb{128, 128, 128}));
    EXPECT_DOUBLE_EQ(d.canvas.rects[0].w, 8);
    // Header: file name left, date right; footer page number centred.
    EXPECT_EQ(d.canvas.find(U"問題.crx")->x, 20);
    const test::DrawnText* date = d.canvas.find(U"2026/12/13");
    EXPECT_NEAR(date->x + 10 * 3.5 * 74 / 25 * MmPerPoint, 190, 1e-9);
    const test::DrawnText* footer = d.canvas.find(U"- 1 -");
    ASSERT_TRUE(footer);
    EXPECT_NEAR(footer->x + 5 * 10.36 * MmPerPoint / 2, 105, 1e-6);
}

TEST(RenderPage, QuestionPageShowsNumbersAndOnlyTheHintLetters) {
    Drawn d = render(playedNumCro(), PageKind::Question);
    const auto texts = d.canvas.allTexts();
    // Grid: numbers 1, 2, 3 and the given letter エ; the check table shows only ア (hint 1).
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"1"), 2);  // cell and check table
    EXPECT_TRUE(contains(texts, U"エ"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"ア"), 1);
    EXPECT_FALSE(contains(texts, U"イ"));
    EXPECT_TRUE(contains(texts, U"チェック表"));
    // The answer field ends with the given letter ？: it is a question.
    EXPECT_TRUE(contains(texts, U"質問文"));
    EXPECT_TRUE(contains(texts, U"？"));
}

TEST(RenderPage, AnswerPageShowsEveryLetter) {
    Drawn d = render(playedNumCro(), PageKind::Answer);
    const auto texts = d.canvas.allTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"1"), 1);  // only the check table numbers its box
    for (auto letter : {U"ア", U"イ", U"ウ", U"エ"}) EXPECT_TRUE(contains(texts, letter));
    // ア in the grid and in the check table; イ in the grid, the table and the answer field.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"イ"), 3);
}

TEST(RenderPage, WideNumbersEverywhere) {
    ExportOptionSettings options;
    options.WideNumber = true;
    Drawn d = render(playedNumCro(), PageKind::Question, {}, options);
    const auto texts = d.canvas.allTexts();
    EXPECT_TRUE(contains(texts, U"１"));
    EXPECT_FALSE(contains(texts, U"1"));
}

TEST(RenderPage, OnlyOuterSheetsCarryTheThickFrame) {
    PageSettings page;
    page.GridSize = 20;
    ExportOptionSettings options;
    options.OutlineBold = true;
    PrintBoard b = grid(std::vector<std::u32string>(15, std::u32string(15, U'ア')));
    for (int p = 0; p < 4; ++p) {
        Drawn d = render(b, PageKind::Work, page, options, p);
        int thick = 0;
        for (const auto& l : d.canvas.lines) thick += l.width > 0.02 * 20 + 1e-9;
        EXPECT_EQ(thick, 2) << "page " << p;  // each quarter holds one corner of the frame
    }
}

TEST(RenderPage, TablesTallerThanASheetRunOnOverMorePages) {
    // 45 numbers and an answer of 6 on a landscape A6 sheet (141 x 98 mm printable): the
    // tables need 3 + 8 rows' worth of 8 mm cells, the sheet has 53 mm between its margins.
    PrintBoard b = grid(std::vector<std::u32string>(20, std::u32string(20, U'ア')));
    b.Kind = NumCro;
    b.GameMode = true;
    for (int i = 0; i < 45; ++i) b.Taiou += static_cast<char32_t>(U'ア' + i);
    b.CellNumbers.assign(20, std::vector<int16_t>(20, 1));
    b.AnswerNumbers = {1, 2, 9, 26, 30, 3};
    const PageSettings page;
    const auto layout = *ComputeLayout(b, page, PageKind::Answer, 141, 98);
    const int gridPages = layout.PagesAcross * layout.PagesDown;
    ASSERT_TRUE(layout.ExtraPage);
    EXPECT_GT(layout.TotalPages - gridPages, 1);  // more than one page of tables

    std::vector<std::u32string> boxes;  // every letter written into a table box, page after page
    for (int p = gridPages; p < layout.TotalPages; ++p) {
        RecordingCanvas canvas{MmPerPoint};
        RenderPage(canvas, b, page, {}, layout, p, {U"/tmp/n.crx", U"2026/12/13", U"12:00"});
        for (const auto& r : canvas.rects) {
            EXPECT_GE(r.y, page.MarginTop - 1e-9) << "page " << p + 1;
            EXPECT_LE(r.y + r.h, 98 - page.MarginBottom + 1e-9) << "page " << p + 1;
        }
        for (const auto& t : canvas.texts)
            if (t.text.size() == 1 && t.text[0] >= U'ア') boxes.push_back(t.text);
    }
    // The check table's 45 letters and the answer's 6, each once, in order.
    std::u32string expected = b.Taiou;
    for (int n : b.AnswerNumbers) expected += b.Taiou[static_cast<std::size_t>(n - 1)];
    std::u32string written;
    for (const auto& t : boxes) written += t;
    EXPECT_EQ(toUtf8(written), toUtf8(expected));
}

TEST(RenderPage, PreviewDrawsMarginGuides) {
    PrintBoard b = grid({U"アイ", U"ウエ"});
    PageLayout layout = *ComputeLayout(b, {}, PageKind::Work, 210, 297);
    RecordingCanvas canvas(MmPerPoint);
    RenderPage(canvas, b, {}, {}, layout, 0, {}, PageOptions{true});
    EXPECT_EQ(std::count_if(canvas.lines.begin(), canvas.lines.end(), [](auto& l) { return l.dotted; }), 4);
}

}  // namespace
}  // namespace kelvane::print
