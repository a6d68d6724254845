/*
 * Checks the page-setup helpers directly with literal inputs, with no shared state. They cover
 * stepping a number typed in a field, mapping between the grey slider and a 0–255 grey level,
 * checking margins and cell size, and building the paper name, page captions, preview status line
 * and bitmap export name.
 */
#include <gtest/gtest.h>

#include "print/PageSetupRules.h"

namespace kelvane::print {
namespace {

TEST(PageSetupRules, ArrowKeysStepTheLeadingNumberWithinRange) {
    struct Case {
        std::u32string text;
        int delta, low, high;
        std::u32string expected;
    };
    // Results are clamped to [low, high]: "20"+1 stays "20" and "12345"+1 becomes "100". " 12mm"
    // stepped by -1 gives "11", so the space and the trailing unit are dropped. Text with no
    // digits ("abc") still gives a number.
    const Case cases[] = {
        {U"8", 1, 5, 20, U"9"},        {U"20", 1, 5, 20, U"20"},      {U"5", -1, 5, 20, U"5"},
        {U"100", 1, 0, 100, U"100"},   {U" 12mm", -1, 0, 100, U"11"}, {U"abc", 1, 0, 99, U"1"},
        {U"12345", 1, 0, 100, U"100"},
    };
    for (const Case& c : cases) EXPECT_EQ(stepNumberText(c.text, c.delta, c.low, c.high), c.expected);
}

TEST(PageSetupRules, SliderAndGrey) {
    // The slider's top step 16 gives white 255 and its middle step 8 gives 128; the reverse
    // mapping sends 0 and 255 back to the ends 0 and 16.
    EXPECT_EQ(greyForSlider(16), 255);
    EXPECT_EQ(greyForSlider(8), 128);
    EXPECT_EQ(sliderForGrey(0), 0);
    EXPECT_EQ(sliderForGrey(255), 16);
}

TEST(PageSetupRules, MarginsBelowFortyPercentOfThePaper) {
    // 200 mm printable width: 80 is refused, 79 accepted.
    EXPECT_EQ(invalidMargin({U"80", U"20", U"25", U"20"}, 200, 287), 0);
    EXPECT_EQ(invalidMargin({U"79", U"20", U"25", U"20"}, 200, 287), std::nullopt);
    // An empty field counts as invalid, and the result is the index of the offending field in the
    // order given.
    EXPECT_EQ(invalidMargin({U"20", U"", U"25", U"20"}, 200, 287), 1);
    EXPECT_EQ(invalidMargin({U"20", U"20", U"-1", U"20"}, 200, 287), 2);
    EXPECT_EQ(invalidMargin({U"20", U"20", U"25", U"200"}, 200, 287), 3);
}

TEST(PageSetupRules, CellSizeRange) {
    // Valid cell sizes are 5 to 20 inclusive; empty text is refused.
    EXPECT_FALSE(cellSizeValid(U"4"));
    EXPECT_TRUE(cellSizeValid(U"5"));
    EXPECT_TRUE(cellSizeValid(U"20"));
    EXPECT_FALSE(cellSizeValid(U"21"));
    EXPECT_FALSE(cellSizeValid(U""));
}

TEST(PageSetupRules, Texts) {
    EXPECT_EQ(paperName(9), U"A4");
    // Indexes outside the paper table give an empty name rather than failing.
    EXPECT_EQ(paperName(0), U"");
    EXPECT_EQ(paperName(39), U"");
    EXPECT_EQ(totalPagesCaption(3), U"トータル 3 ページ");
    EXPECT_EQ(previewStatusText(PageKind::Question, 0, 3, U"A4"), U"印刷プレビュー [問題ページ] : 1 / 3 , A4");
    // The page index is zero-based (1 shows as "2 / 2"), and an empty paper name drops the
    // trailing ", A4" part.
    EXPECT_EQ(previewStatusText(PageKind::Work, 1, 2, U""), U"印刷プレビュー [作成中ページ] : 2 / 2");
    // The name is the file's base name with its extension kept. An answer page with the flag set
    // adds "a" before ".bmp", and an empty path leaves only ".bmp".
    EXPECT_EQ(bitmapExportName(U"/a/x.crx", true, PageKind::Answer), U"x.crxa.bmp");
    EXPECT_EQ(bitmapExportName(U"", false, PageKind::Work), U".bmp");
}

}  // namespace
}  // namespace kelvane::print
