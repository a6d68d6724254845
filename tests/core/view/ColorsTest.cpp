/*
 * Checks the colours and letter styles the board view picks for a cell from the puzzle kind, cell
 * content, marks, theme marks, game mode and settings. Crosswords show only mark-up. NumCro
 * puzzles show theme and one-use highlighting instead. Game mode hides one-use highlighting.
 */
#include <gtest/gtest.h>

#include "model/PuzzleDocument.h"
#include "view/Colors.h"

using namespace kelvane;
using namespace kelvane::view;

namespace {

// Four different background colours let each expectation tell which rule chose the colour.
struct ColorsFixture : ::testing::Test {
    PuzzleDocument doc;
    Settings settings;
    void SetUp() override {
        settings.color.Back = fromRgb(255, 255, 255);
        settings.color.MarkUp = fromRgb(255, 192, 192);
        settings.color.Used1 = fromRgb(192, 255, 192);
        settings.color.Theme = fromRgb(192, 192, 255);
    }
    void numcro() { doc.initialise(NumCro, 5, 5); }
};

}  // namespace

TEST(ColorValue, SplitsRedGreenBlue) {
    // Red sits in the low byte: 4210943 is 0x4040FF, so red is 255 and green and blue are 64.
    EXPECT_EQ(toRgb(4210943), (Rgb{255, 64, 64}));
    EXPECT_EQ(toRgb(16728128), (Rgb{64, 64, 255}));
    EXPECT_TRUE(isSystemColor(SystemColorAppWorkspace));
    EXPECT_EQ(fromRgb(255, 64, 64), 4210943);
}

TEST_F(ColorsFixture, CrosswordMarkedCellShowsMarkUpUntilItTurnsBlack) {
    doc.initialise(Crossword, 5, 5);
    doc.SetMark(1, 1, true);
    EXPECT_EQ(CellBackground(doc, settings, 1, 1), settings.color.MarkUp);
    doc.SetCell(1, 1, U"■", false);
    EXPECT_EQ(CellBackground(doc, settings, 1, 1), settings.color.Back);
}

TEST_F(ColorsFixture, CrosswordIgnoresOneUseAndThemeHighlighting) {
    doc.initialise(Crossword, 5, 5);
    settings.settings.MarkUp1Used = settings.settings.MarkUpTheme = true;
    doc.SetCell(0, 0, U"ア", false);
    doc.setThemeMark(1, 0, -1);
    EXPECT_EQ(CellBackground(doc, settings, 0, 0), settings.color.Back);
    EXPECT_EQ(CellBackground(doc, settings, 1, 0), settings.color.Back);
}

TEST_F(ColorsFixture, NumcroLetterUsedOnceIsHighlightedUntilUsedTwice) {
    numcro();
    settings.settings.MarkUp1Used = true;
    // Counting spans the whole board. With one ア the cell shows Used1, a second ア returns both
    // cells to Back, and the empty cell shows Back.
    doc.SetCell(0, 0, U"ア", false);
    EXPECT_EQ(CellBackground(doc, settings, 0, 0), settings.color.Used1);
    EXPECT_EQ(CellBackground(doc, settings, 1, 0), settings.color.Back);  // empty cell
    doc.SetCell(1, 0, U"ア", false);
    EXPECT_EQ(CellBackground(doc, settings, 0, 0), settings.color.Back);
    EXPECT_EQ(CellBackground(doc, settings, 1, 0), settings.color.Back);
    settings.settings.MarkUp1Used = false;
    doc.SetCell(2, 2, U"イ", false);
    EXPECT_EQ(CellBackground(doc, settings, 2, 2), settings.color.Back);
}

TEST_F(ColorsFixture, NumcroExtraLetterUsedOnceCountsToo) {
    numcro();
    settings.settings.MarkUp1Used = true;
    // A letter such as 漢 is counted like the others.
    doc.SetCell(3, 3, U"漢", false);
    EXPECT_EQ(CellBackground(doc, settings, 3, 3), settings.color.Used1);
}

TEST_F(ColorsFixture, NumcroThemeComesBeforeOneUseAndMarkUpIsIgnored) {
    numcro();
    settings.settings.MarkUp1Used = settings.settings.MarkUpTheme = true;
    doc.SetCell(0, 0, U"ア", false);
    doc.setThemeMark(0, 0, -1);
    doc.SetMark(0, 0, true);
    // With both highlights on, the theme mark wins over one-use, and the mark set by SetMark has
    // no effect in NumCro.
    EXPECT_EQ(CellBackground(doc, settings, 0, 0), settings.color.Theme);
    settings.settings.MarkUpTheme = false;
    EXPECT_EQ(CellBackground(doc, settings, 0, 0), settings.color.Used1);
}

TEST_F(ColorsFixture, GameModeShowsPlainBackground) {
    numcro();
    settings.settings.MarkUp1Used = true;
    doc.SetCell(0, 0, U"ア", false);
    doc.GameMode = true;
    EXPECT_EQ(CellBackground(doc, settings, 0, 0), settings.color.Back);
}

TEST_F(ColorsFixture, HighlightedCellsUseHilight) {
    doc.initialise(Crossword, 5, 5);
    doc.SetMark(0, 0, true);
    // Highlighting overrides the mark-up colour.
    EXPECT_EQ(CellPaintBackground(doc, settings, 0, 0, true), settings.color.Hilight);
    EXPECT_EQ(CellPaintBackground(doc, settings, 0, 0, false), settings.color.MarkUp);
}

TEST_F(ColorsFixture, CursorColourByPhase) {
    doc.initialise(Crossword, 5, 5);
    doc.SetCell(1, 0, U"■", false);
    settings.color.Black = fromRgb(10, 10, 10);
    // Phases 0 and 2 show the two cursor colours. Phase 1 shows the colour underneath, which is
    // Black for the black cell unless Edge is set, when it is Back.
    EXPECT_EQ(CursorColor(doc, settings, 0, 0, 0), settings.color.Cursor1);
    EXPECT_EQ(CursorColor(doc, settings, 0, 0, 2), settings.color.Cursor2);
    EXPECT_EQ(CursorColor(doc, settings, 0, 0, 1), settings.color.Back);
    EXPECT_EQ(CursorColor(doc, settings, 1, 0, 1), settings.color.Black);
    settings.color.Edge = true;  // the bar sits on the background margin
    EXPECT_EQ(CursorColor(doc, settings, 1, 0, 1), settings.color.Back);
}

TEST_F(ColorsFixture, ForbiddenLettersAreBoldRed) {
    numcro();
    // CantUseChar letters are bold PureRed only in NumCro; once PuzzleKind becomes Crossword they
    // use Moji. Yet in game mode, the call with a fourth argument gives PureRed for ア, which is
    // not forbidden.
    doc.CantUseChar.assign(1, U'ヲ');
    EXPECT_EQ(CellLetterStyle(doc, settings, U'ヲ').color, PureRed);
    EXPECT_TRUE(CellLetterStyle(doc, settings, U'ヲ').bold);
    EXPECT_EQ(CellLetterStyle(doc, settings, U'ア').color, settings.color.Moji);
    doc.PuzzleKind = Crossword;
    EXPECT_EQ(CellLetterStyle(doc, settings, U'ヲ').color, settings.color.Moji);
    doc.GameMode = true;
    EXPECT_EQ(CellLetterStyle(doc, settings, U'ア', U"ア").color, PureRed);
}
