#include "SessionTestSupport.h"

namespace kelvane::test {
namespace {

TEST_F(SessionTest, TypingAdvancesAndEnterReturnsToTheRunStart) {
    newBoard(15, 15);
    moveTo(10, 0);
    typeWord(U"アイウ");
    EXPECT_EQ(row(0).substr(10, 3), U"アイウ");
    EXPECT_EQ(cursor(), std::make_pair(13, 0));
    press(Key::Enter);
    EXPECT_EQ(cursor(), std::make_pair(10, 1));

    moveTo(12, 2);
    typeWord(U"カキクケコ");
    EXPECT_EQ(row(2).substr(12), U"カキク");
    EXPECT_EQ(cursor(), std::make_pair(14, 2));
}

TEST_F(SessionTest, TabThenTypingGoesDownAndEnterGoesRight) {
    newBoard(15, 15);
    moveTo(4, 5);
    press(Key::Tab);
    EXPECT_EQ(session.Direction(), 1);
    typeWord(U"サク");
    EXPECT_EQ(at(4, 5), U'サ');
    EXPECT_EQ(at(4, 6), U'ク');
    EXPECT_EQ(cursor(), std::make_pair(4, 7));
    press(Key::Enter);
    EXPECT_EQ(cursor(), std::make_pair(5, 5));
    press(Key::Enter, shift());
    EXPECT_EQ(cursor(), std::make_pair(4, 5));
}

TEST_F(SessionTest, EntriesAndSpacesMakeOneTypingRun) {
    newBoard(10, 4);
    moveTo(2, 0);
    press(Key::Space);
    EXPECT_EQ(at(2, 0), U'■');
    EXPECT_EQ(cursor(), std::make_pair(3, 0));
    press(Key::Enter);
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
    // Letter by letter in the alphanumeric mode, with a space between: Enter goes back to
    // where the first letter was typed, not to the last entry.
    session.SetInputMode(InputAlphanumeric);
    session.textTyped(U"ab cd");
    EXPECT_EQ(row(1).substr(2, 5), U"ＡＢ■ＣＤ");
    press(Key::Enter);
    EXPECT_EQ(cursor(), std::make_pair(2, 2));
    // Any other move ends the run.
    session.textTyped(U"ab");
    press(Key::Left);
    press(Key::Enter);
    EXPECT_EQ(cursor(), std::make_pair(3, 3));
}

TEST_F(SessionTest, ArrowKeysStopAtTheEdge) {
    newBoard(4, 4);
    press(Key::Left);
    press(Key::Up);
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    EXPECT_TRUE(host.sounds.empty());
    press(Key::Right);
    press(Key::Down);
    EXPECT_EQ(cursor(), std::make_pair(1, 1));
    press(Key::End, ctrl());
    EXPECT_EQ(cursor(), std::make_pair(3, 3));
    press(Key::Home, ctrl());
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
}

TEST_F(SessionTest, HomeAndEndFollowTheRun) {
    newBoard(10, 2);
    setRow(0, U"■アイウ■カキ＿＿■");
    session.documentReplaced();
    moveTo(2, 0);
    press(Key::End);
    EXPECT_EQ(cursor(), std::make_pair(4, 0));
    press(Key::Home);  // on the black square after the word: its run is the word
    EXPECT_EQ(cursor(), std::make_pair(1, 0));
    moveTo(6, 0);
    press(Key::End);
    EXPECT_EQ(cursor(), std::make_pair(9, 0));
    moveTo(8, 1);
    press(Key::End);
    EXPECT_EQ(cursor(), std::make_pair(9, 1)) << "past the edge: the run's last cell";
}

struct WordJumpCase {
    std::u32string rowText;
    int from;
    int back;
    int forward;
};

TEST(WordJumps, AlongARow) {
    PuzzleDocument doc;
    doc.initialise(Crossword, 10, 1);
    const std::vector<WordJumpCase> cases = {
        {U"アイ■■ウエオ■カキ", 5, 4, 8},     // inside a word
        {U"アイ■■ウエオ■カキ", 4, 0, 8},     // at a word's start: back to the previous word
        {U"アイ■■ウエオ■カキ", 3, 0, 4},     // on a black square
        {U"■■■アイ■ウエオカ", 3, 0, 6},      // only black squares before: lands on column 0
        {U"アイウエオカキクケコ", 4, 0, 9},  // no black squares: the edges
        {U"アイ■ウエ■■■■■", 3, 0, 9},        // forward through black squares to the edge
    };
    for (const auto& c : cases) {
        for (int x = 0; x < 10; ++x) doc.SetCell(x, 0, std::u32string(1, c.rowText[x]), false);
        EXPECT_EQ(wordBackTarget(doc, c.from, 0, 0).x, c.back) << c.from;
        EXPECT_EQ(wordForwardTarget(doc, c.from, 0, 0).x, c.forward) << c.from;
    }
}

TEST_F(SessionTest, ShiftArrowSelection) {
    newBoard(6, 3);
    setRow(0, U"アイ■エオ＿");
    session.documentReplaced();
    press(Key::Shift, shift());
    press(Key::Right, shift());
    EXPECT_TRUE(session.selection().SelectionActive);
    EXPECT_EQ(session.SelectionText(), U"アイ");
    EXPECT_EQ(cursor(), std::make_pair(1, 0));
    EXPECT_EQ(session.positionLabel(), U"2 文字");
    press(Key::Right, shift());  // onto the black square: refused
    EXPECT_EQ(session.SelectionText(), U"アイ");
    press(Key::Left, shift());  // back onto the anchor: ends, stays armed
    EXPECT_FALSE(session.selection().SelectionActive);
    EXPECT_TRUE(session.selection().DragArmed);
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    session.keyReleased(KeyInput(Key::Shift));
    EXPECT_FALSE(session.selection().DragArmed);

    moveTo(1, 0);
    press(Key::Shift, shift());
    press(Key::Right, shift());  // the right neighbour is black: nothing selected
    EXPECT_FALSE(session.selection().SelectionActive);
}

TEST_F(SessionTest, MouseDragSelectsAlongTheCloserAxis) {
    newBoard(8, 8);
    doc().SetCell(2, 5, U"■", false);
    session.mousePressed(2, 2, MouseButton::Left, {});
    EXPECT_TRUE(session.selection().DragArmed);
    // Diagonal, but farther across than down: a row selection.
    session.mouseMoved(5, 3, 0.5, 0.2, true, {});
    EXPECT_EQ(session.selection().EndX, 5);
    EXPECT_EQ(session.selection().EndY, 2);
    EXPECT_EQ(session.Direction(), 0);
    // Farther down: a column, stopping before the black square at row 5.
    session.mouseMoved(3, 7, 0.5, 0.5, true, {});
    EXPECT_EQ(session.selection().EndX, 2);
    EXPECT_EQ(session.selection().EndY, 4);
    EXPECT_EQ(session.Direction(), 1);
    EXPECT_EQ(session.selection().length(), 3);
    session.mouseReleased(3, 7, MouseButton::Left, {});
    EXPECT_FALSE(session.selection().DragArmed);
    EXPECT_TRUE(session.selection().SelectionActive);
    // A right release with a selection asks for the drag menu.
    session.mouseReleased(2, 3, MouseButton::Right, {});
    EXPECT_EQ(session.takePopupRequest().kind, PopupKind::DragMenu);
}

TEST_F(SessionTest, ClicksMoveToggleAndDoubleClick) {
    newBoard(8, 8);
    session.mousePressed(3, 4, MouseButton::Left, {});
    EXPECT_EQ(cursor(), std::make_pair(3, 4));
    EXPECT_EQ(session.Direction(), 0);
    session.mousePressed(3, 4, MouseButton::Left, {});
    EXPECT_EQ(session.Direction(), 1) << "a click on the cursor cell toggles the direction";
    session.mousePressed(3, 4, MouseButton::Left, {}, true);
    EXPECT_EQ(session.Direction(), 0) << "the double click toggles again";
    session.mousePressed(5, 5, MouseButton::Right, {});
    EXPECT_EQ(cursor(), std::make_pair(5, 5)) << "a right press moves when EditorLike is off";
    session.mouseReleased(5, 5, MouseButton::Right, {});
    EXPECT_EQ(session.takePopupRequest().kind, PopupKind::RightMenu);

    session.settings().option.EditorLike = true;
    session.mousePressed(1, 1, MouseButton::Right, {});
    EXPECT_EQ(cursor(), std::make_pair(5, 5)) << "with EditorLike the press only prepares the menu";
}

TEST_F(SessionTest, CtrlEnterHighlightsEveryCellOfTheLetter) {
    newBoard(5, 3);
    setRow(0, U"アイ＿ア＿");
    setRow(2, U"＿ア＿＿＿");
    session.documentReplaced();
    press(Key::Enter, ctrl());
    EXPECT_EQ(session.HighlightLetters(), U"ア");
    EXPECT_TRUE(session.isSelected(3, 0));
    EXPECT_TRUE(session.isSelected(1, 2));
    EXPECT_FALSE(session.isSelected(1, 0));
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    EXPECT_EQ(session.positionLabel(), U"");
    EXPECT_FALSE(session.isCommandEnabled("mnuEditCopy"));
    // A Ctrl+left click on another letter adds it.
    session.mousePressed(1, 0, MouseButton::Left, ctrl());
    EXPECT_EQ(session.HighlightLetters(), U"アイ");
    EXPECT_EQ(cursor(), std::make_pair(1, 0));
    press(Key::Right);
    EXPECT_TRUE(session.HighlightLetters().empty());
}

TEST_F(SessionTest, InputModes) {
    newBoard(6, 2);
    session.SetInputMode(InputAlphanumeric);
    session.keyPressed(KeyInput::character(U"a"));
    EXPECT_EQ(at(0, 0), U'Ａ');
    EXPECT_EQ(cursor(), std::make_pair(1, 0));
    EXPECT_FALSE(session.InputBarOpen());

    session.SetInputMode(InputKatakana);
    session.keyPressed(KeyInput::character(U"k"));
    EXPECT_TRUE(session.InputBarOpen());
    session.keyPressed(KeyInput::character(U"a"));
    EXPECT_EQ(session.inputBarText(), U"カ");
    session.textTyped(U"nn");
    press(Key::Enter);
    EXPECT_EQ(row(0).substr(1, 2), U"カン");
    EXPECT_EQ(cursor(), std::make_pair(3, 0));

    session.SetInputMode(InputHiragana);
    session.textTyped(U"sa");
    press(Key::Enter);
    EXPECT_EQ(at(3, 0), U'さ') << "hiragana stay hiragana in cells";

    // An empty Space closes the bar; a Space on a closed bar is a black square.
    press(Key::F2);
    press(Key::Space);
    EXPECT_FALSE(session.InputBarOpen());
    EXPECT_EQ(at(4, 0), U'＿');
}

TEST_F(SessionTest, PositionLabel) {
    newBoard(6, 6);
    moveTo(2, 4);
    EXPECT_EQ(session.positionLabel(), U"3, 5  ヨコ");
    press(Key::Tab);
    EXPECT_EQ(session.positionLabel(), U"3, 5  タテ");
}

}  // namespace
}  // namespace kelvane::test
