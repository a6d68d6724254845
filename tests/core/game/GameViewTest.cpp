/*
 * These tests check what the view functions draw for a Game started with カ on number 3 and default
 * Settings. GameCellView describes one grid cell. CheckTableLayout and AnswerFieldLayout lay out
 * the two box areas, and BoxView and BoxValueAt turn a box index or a click into a cell
 * description or a number. The fixture game and settings are shared by every helper call in a
 * test.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/GameView.h"
#include "text/Utf8.h"

using namespace kelvane;
using kelvane::test::makeGame;
using kelvane::test::sampleGame;

namespace {

class GameViewTest : public ::testing::Test {
protected:
    void SetUp() override { game.start(sampleGame(), U"＿＿カ"); }
    // The cursor defaults to (0,1), which is number 3, and phase 0. The phase selects the blink
    // colour of the cursor cell.
    view::CellView cell(int x, int y, int cx = 0, int cy = 1, int phase = 0) {
        return GameCellView(game, settings, x, y, cx, cy, phase);
    }
    Game game;
    Settings settings;
};

}  // namespace

// A hint letter is drawn as a framed letter only inside the hint word; elsewhere its cell shows
// the number. A guessed number shows its letter unframed.
TEST_F(GameViewTest, CellValues) {
    using K = view::CellView;
    struct Case {
        const char* name;
        int x, y;
        K::Kind kind;
        char32_t letter;
        int number;
        bool frame;
    };
    const Case cases[] = {
        {"hint word cell shows its letter framed", 0, 0, K::Letter, U'ア', 0, true},
        {"hint letter outside the hint word shows the number", 2, 3, K::Number, 0, 1, false},
        {"black square", 2, 0, K::Black, 0, 0, false},
        {"given letter", 1, 3, K::Letter, U'ヲ', 0, false},
        {"guessed number", 0, 3, K::Letter, U'カ', 0, false},
        {"number without a guess", 2, 1, K::Number, 0, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = cell(c.x, c.y);
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.letter, c.letter);
        EXPECT_EQ(v.number, c.number);
        EXPECT_EQ(v.hintFrame, c.frame);
    }
}

// Phase 0 and 2 give the two cursor colours; phase 1 falls back to the Hilight colour of the
// cursor's number. The other cells of that number are Hilight too, other numbers are Back, and a
// black cell stays Back even with the cursor on one.
TEST_F(GameViewTest, BackgroundsFollowTheCursorNumber) {
    const auto& color = settings.color;
    EXPECT_EQ(cell(0, 1, 0, 1, 0).background, color.Cursor1);
    EXPECT_EQ(cell(0, 1, 0, 1, 2).background, color.Cursor2);
    EXPECT_EQ(cell(0, 1, 0, 1, 1).background, color.Hilight);  // blink off: its own colour
    EXPECT_EQ(cell(0, 3, 0, 1).background, color.Hilight);     // the same number elsewhere
    EXPECT_EQ(cell(2, 1, 0, 1).background, color.Back);
    EXPECT_EQ(cell(2, 0, 1, 1).background, color.Back);  // black squares are never highlighted
}

// After a check the wrong letters are drawn red until ClearWrongMarks is called.
TEST_F(GameViewTest, WrongLettersAreRed) {
    game.start(sampleGame(), U"アイウエキカケ");
    game.ShowSolution(0, 0);
    EXPECT_TRUE(cell(0, 2).red);   // カ was wrong
    EXPECT_FALSE(cell(0, 1).red);  // ウ was right
    game.ClearWrongMarks();
    EXPECT_FALSE(cell(0, 2).red);
}

// Twelve letters at five per row need three rows, so boxes 12 to 14 hold 0 and are drawn crossed.
// Each dimension is boxes × 30 + 3.
TEST_F(GameViewTest, CheckTableOfTwelveHasThreeRowsAndCrossedBoxes) {
    Game twelve;
    twelve.start(makeGame({U"アイウエオカキクケコサシ"}, U"アイウエオカキクケコサシ", U"", U"アイウエオカキクケコサシ"),
                 U"");
    const auto layout = CheckTableLayout(twelve, 30);
    EXPECT_EQ(layout.rows, 3);
    EXPECT_EQ(layout.areaWidth, 5 * 30 + 3);
    EXPECT_EQ(layout.areaHeight, 3 * 30 + 3);
    EXPECT_EQ(layout.values[11], 12);
    for (int i = 12; i < 15; ++i) EXPECT_EQ(layout.values[static_cast<std::size_t>(i)], 0);
    // Clicks: box values, the crossed boxes give nothing, a press beyond the table counts
    // as the last row and column.
    EXPECT_EQ(BoxValueAt(layout, 35, 5, 30), 2);
    EXPECT_EQ(BoxValueAt(layout, 95, 65, 30), 0);
    EXPECT_EQ(BoxValueAt(layout, 500, 5, 30), 5);
}

// In the check table an unplaced hint letter appears framed in its number's box, and a guessed
// number shows its letter on Hilight, because the cursor default sits on number 3.
TEST_F(GameViewTest, CheckTableShowsUnplacedHintLettersFramed) {
    const auto layout = CheckTableLayout(game, 30);
    const auto hint = BoxView(game, settings, layout, 0, 3);
    EXPECT_EQ(hint.kind, view::CellView::Letter);
    EXPECT_EQ(hint.letter, U'ア');
    EXPECT_TRUE(hint.hintFrame);
    const auto guessed = BoxView(game, settings, layout, 2, 3);
    EXPECT_EQ(guessed.letter, U'カ');
    EXPECT_EQ(guessed.background, settings.color.Hilight);
    EXPECT_EQ(BoxView(game, settings, layout, 3, 3).number, 4);
    // In the grid the unplaced hint letter still shows its number outside the hint word.
    EXPECT_EQ(cell(2, 3).kind, view::CellView::Number);
}

// The sample's answer field has two boxes, 2 × 30 + 3 by 30 + 3. Each box shows the current letter
// of its number, or the number when that number is empty.
TEST_F(GameViewTest, AnswerFieldTitleAndBoxes) {
    auto layout = AnswerFieldLayout(game, 30);
    EXPECT_EQ(layout.title, U"解答欄");
    EXPECT_EQ(layout.columns, 2);
    EXPECT_EQ(layout.areaWidth, 63);
    EXPECT_EQ(layout.areaHeight, 33);
    EXPECT_EQ(BoxView(game, settings, layout, 0, 0).number, 5);      // カ not found yet
    EXPECT_EQ(BoxView(game, settings, layout, 1, 0).letter, U'カ');  // ウ's number holds カ

    // A game built with a question string is titled 質問文 instead of 解答欄, and its menu caption
    // follows the title.
    Game question;
    question.start(makeGame({U"アイ？"}, U"アイ", U"？", U"", U"アイ？"), U"");
    layout = AnswerFieldLayout(question, 30);
    EXPECT_EQ(layout.title, U"質問文");
    EXPECT_EQ(AnswerMenuCaption(question), U"質問文(&A)");
    EXPECT_EQ(BoxView(question, settings, layout, 2, 0).letter, U'？');

    // A game with no answer set reports notSet. The not-set state can be enabled only for a
    // non-crossword; a crossword disables it in both layouts.
    Game none;
    none.start(makeGame({U"アイ"}, U"アイ"), U"");
    layout = AnswerFieldLayout(none, 30);
    EXPECT_TRUE(layout.notSet);
    EXPECT_TRUE(layout.notSetEnabled);
    GameData cross;
    cross.PuzzleKind = Crossword;
    none.start(cross, U"");
    EXPECT_FALSE(AnswerFieldLayout(none, 30).notSetEnabled);
    EXPECT_FALSE(CheckTableLayout(none, 30).notSetEnabled);
}
