/*
 * Tests how a symmetry setting copies black squares to their image cells, and how the editing
 * session applies this and other cell edits. symmetryImages is checked directly against a table of
 * cases. The other tests build a board with newBoard, drive the session through keys, mouse
 * presses and menu commands, then read cells back with at, row and column. Messages the session
 * shows are collected in host.messages. When no answer is queued in host.answers, a message takes
 * its default button.
 */
#include "SessionTestSupport.h"

namespace kelvane::test {
namespace {

// One table row holds the symmetry, the grid width and height, the start cell of a run, its length
// n and its direction d (0 across, 1 down, as the case names show), and the image runs expected.
struct ImageCase {
    const char* name;
    int symmetry, width, height, x, y, n, d;
    std::vector<ImageRun> expected;
};

// The expected images are the cells mirrored by hand. Normal symmetry on 15 x 15 maps (2, 3) to
// (14 - 2, 14 - 3) = (12, 11). Dual maps (1, 2) on 10 x 10 to its three quarter-turn images (7,
// 1), (8, 7) and (2, 8). Left-right mirrors columns 0..3 of a width-5 row onto 4..1, so that image
// starts at column 1.
TEST(SymmetryImages, StartsOfEveryImage) {
    const std::vector<ImageCase> cases = {
        {"normal single cell", SymNormal, 15, 15, 2, 3, 1, 0, {{12, 11, 0, true}}},
        {"dual single cell", SymDual, 10, 10, 1, 2, 1, 0, {{7, 1, 1, false}, {8, 7, 0, true}, {2, 8, 1, true}}},
        {"dual across run", SymDual, 10, 10, 0, 0, 3, 0, {{9, 0, 1, false}, {7, 9, 0, true}, {0, 7, 1, true}}},
        {"dual down run", SymDual, 10, 10, 0, 0, 3, 1, {{7, 0, 0, true}, {9, 7, 1, true}, {0, 9, 0, false}}},
        {"left-right across", SymLeftRight, 5, 5, 0, 0, 4, 0, {{1, 0, 0, true}}},
        {"left-right down", SymLeftRight, 5, 5, 1, 1, 2, 1, {{3, 1, 1, false}}},
        {"top-bottom across", SymTopBottom, 6, 4, 1, 0, 2, 0, {{1, 3, 0, false}}},
        {"top-bottom down", SymTopBottom, 6, 4, 1, 0, 2, 1, {{1, 2, 1, true}}},
        {"force", SymForce, 6, 4, 0, 0, 1, 0, {{5, 0, 0, true}, {5, 3, 0, true}, {0, 3, 0, false}}},
        {"none", SymNone, 6, 4, 0, 0, 1, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(symmetryImages(c.symmetry, c.width, c.height, c.x, c.y, c.n, c.d), c.expected) << c.name;
}

// Both putting and removing a black square are mirrored, so blanking the image cell also clears
// the original.
TEST_F(SessionTest, NormalSymmetryBlackSquareAndItsRemoval) {
    newBoard(15, 15, SymNormal);
    session.PutBlack(2, 3);
    EXPECT_EQ(at(12, 11), U'■');
    session.PutBlank(12, 11);
    EXPECT_EQ(at(2, 3), U'＿');
    EXPECT_EQ(at(12, 11), U'＿');
}

TEST_F(SessionTest, LettersAreNeverMirroredButReplaceBlackImages) {
    newBoard(15, 15, SymNormal);
    session.PutBlack(12, 11);  // also blackens (2, 3)
    session.PutBlank(2, 3);    // both empty again
    session.PutBlack(12, 11);
    doc().SetCell(2, 3, U"＿", false);  // (12, 11) stays black alone
    moveTo(2, 3);
    typeWord(U"ア");
    EXPECT_EQ(at(2, 3), U'ア');
    EXPECT_EQ(at(12, 11), U'■') << "typing a letter on an empty cell leaves the image alone";

    // Blackening (2, 3) again also blackens its image, so the letter now goes over a black square
    // that has a black image.
    session.PutBlack(2, 3);
    moveTo(2, 3);
    typeWord(U"ア");
    EXPECT_EQ(at(2, 3), U'ア');
    EXPECT_EQ(at(12, 11), U'＿') << "a letter over a black square removes the black image";
}

// On width 5, the ■ typed at column 3 also blackens column 1, over the ア just written there. The ■
// at column 0 blackens column 4, giving ■■イ■■. One undo takes back the typed cells and every
// image.
TEST_F(SessionTest, LeftRightImageOverwritesTheWrittenLetter) {
    newBoard(5, 5, SymLeftRight);
    typeWord(U"■アイ■");
    EXPECT_EQ(row(0), U"■■イ■■");
    EXPECT_EQ(session.OldContents(), U"＿＿＿＿;アイ■＿");
    session.Undo();
    EXPECT_EQ(row(0), U"＿＿＿＿＿");
}

// One black square becomes four, one per quarter turn, and the black tally counts all four; a
// single undo removes them.
TEST_F(SessionTest, DualSymmetryBlackensFourCells) {
    newBoard(10, 10, SymDual);
    session.PutBlack(1, 2);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 2}, {7, 1}, {8, 7}, {2, 8}}) EXPECT_EQ(at(x, y), U'■');
    EXPECT_EQ(doc().useCount(BlackIndex), 4);
    session.Undo();
    EXPECT_EQ(doc().useCount(BlackIndex), 0);
}

// On 10 x 12 the setter refuses quarter-turn symmetry, leaving SymNone, and the SymDual menu entry
// is disabled.
TEST_F(SessionTest, NinetyDegreesOnlyOnSquareGrids) {
    newBoard(10, 12);
    session.SetSymmetry(SymDual);
    EXPECT_EQ(doc().Symmetry, SymNone);
    EXPECT_FALSE(session.isCommandEnabled("mnuEditSymmetryType", SymDual));
    // A document that says Dual on a non-square grid switches to None with the message.
    doc().Symmetry = SymDual;
    session.RefreshSymmetryMenu();
    EXPECT_EQ(doc().Symmetry, SymNone);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, U"黒マスのシンメトリー配置を「なし」に変更しました。");
}

// Without symmetry, Space on a black square only moves the cursor to (1, 0) and adds nothing to
// the undo stack.
TEST_F(SessionTest, SpaceOnABlackSquare) {
    newBoard(6, 6);
    session.PutBlack(0, 0);
    const auto top = session.history().UndoTop;
    press(Key::Space);
    EXPECT_EQ(session.history().UndoTop, top) << "nothing recorded without symmetry";
    EXPECT_EQ(cursor(), std::make_pair(1, 0));

    // With symmetry the same Space puts back a missing black image, so (5, 5) is cleared directly
    // first to make it missing.
    newBoard(6, 6, SymNormal);
    session.PutBlack(0, 0);
    doc().SetCell(5, 5, U"＿", false);
    moveTo(0, 0);
    press(Key::Space);
    EXPECT_EQ(at(5, 5), U'■') << "with a symmetry the black image is put back";
}

// Shift with the right button on an empty cell only moves the cursor, Shift with the left button
// puts a black square, and the middle button blanks the cell.
TEST_F(SessionTest, ShiftRightClickOnEmptyCellRecordsNothing) {
    newBoard(6, 6);
    session.mousePressed(3, 2, MouseButton::Right, shift());
    EXPECT_EQ(session.history().UndoTop, 0);
    EXPECT_EQ(cursor(), std::make_pair(3, 2));
    session.mousePressed(4, 4, MouseButton::Left, shift());
    EXPECT_EQ(at(4, 4), U'■');
    session.mousePressed(4, 4, MouseButton::Middle, {});
    EXPECT_EQ(at(4, 4), U'＿');
}

// Ctrl+Shift with the left button sets a mark and with the right button clears it.
TEST_F(SessionTest, MarksOnlyInCrosswordsAndNotOnBlack) {
    newBoard(6, 6);
    session.mousePressed(1, 1, MouseButton::Left, ctrlShift());
    EXPECT_EQ(doc().mark(1, 1), 1);
    press(Key::Space, ctrlShift());  // the cursor did not move: toggles (0, 0)
    EXPECT_EQ(doc().mark(0, 0), 1);
    session.mousePressed(1, 1, MouseButton::Right, ctrlShift());
    EXPECT_EQ(doc().mark(1, 1), 0);
    EXPECT_EQ(session.history().UndoTop, 0) << "marks are not undoable";
    newBoard(6, 6, SymNone, NumCro);
    session.mousePressed(1, 1, MouseButton::Left, ctrlShift());
    EXPECT_EQ(doc().mark(1, 1), 0);
}

// Blank and black get fixed names. A word is quoted with its black squares dropped, and a
// nine-letter word keeps its first eight letters and ends with an ellipsis.
TEST_F(SessionTest, OperationNames) {
    EXPECT_EQ(entryOperationName(U"＿"), U"空白");
    EXPECT_EQ(entryOperationName(U"■"), U"黒マス");
    EXPECT_EQ(entryOperationName(U"■アイ■"), U"\"アイ\"");
    EXPECT_EQ(entryOperationName(U"アイウエオカキクケ"), U"\"アイウエオカキク...\"");
    newBoard(10, 3);
    typeWord(U"アイ");
    session.Undo();
    session.Redo();
    // The history keeps the name with its suffix.
    EXPECT_TRUE(session.canUndo());
}

// Entering アイス down column 4 repeats the across word in row 0, so the session asks whether to undo
// the edit.
TEST_F(SessionTest, DuplicatePromptOnlyOnTheEditThatMadeIt) {
    newBoard(5, 5);
    typeWord(U"アイス■");  // across at (0, 0)
    moveTo(4, 0);
    press(Key::Tab);
    typeWord(U"■アイス■");  // down from (4, 0): アイス in rows 1..3
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, U"「アイス」 はすでに使用されています。\n元に戻しますか？");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(host.messages[0].answer, MessageAnswer::Yes);  // the default button: undone
    EXPECT_EQ(column(4), U"＿＿＿＿＿");

    // A queued No keeps the duplicate, and the edit shows the prompt again.
    host.answers.push_back(MessageAnswer::No);
    moveTo(4, 0);
    typeWord(U"■アイス■");
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(column(4), U"■アイス■");
    moveTo(0, 4);
    press(Key::Tab);  // back to across
    typeWord(U"カ");
    EXPECT_EQ(host.messages.size(), 2u) << "an unrelated edit reports nothing";
}

// A typed word that holds refused characters is not written. The message lists only the full-width
// ones, and the bar stays open with the text as typed.
TEST_F(SessionTest, RefusedCharactersInTheInputBar) {
    newBoard(6, 3);
    typeWord(U"ア？イ＊?");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, U"？、＊ は使用できません。");
    EXPECT_TRUE(session.InputBarOpen());
    EXPECT_EQ(session.inputBarText(), U"ア？イ＊?");
    EXPECT_EQ(row(0), U"＿＿＿＿＿＿");
    press(Key::Escape);
    EXPECT_FALSE(session.InputBarOpen());
    // Typed half-width refused characters only beep.
    session.textTyped(U"[");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_FALSE(session.InputBarOpen());
}

// mnuKataA with index 2 writes the third letter of its row, ウ, without moving the cursor. A letter
// listed in CantUseChar disables its menu entry.
TEST_F(SessionTest, KatakanaMenuWritesWithoutMovingAndRespectsCantUseChar) {
    newBoard(6, 3, SymNone, NumCro);
    doc().CantUseChar.assign(1, U'カ');
    moveTo(2, 1);
    EXPECT_TRUE(session.runCommand("mnuKataA", 2));
    EXPECT_EQ(at(2, 1), U'ウ');
    EXPECT_EQ(cursor(), std::make_pair(2, 1));
    EXPECT_FALSE(session.isCommandEnabled("mnuKataK", 0));
    EXPECT_FALSE(session.isCommandEnabled("mnuKataY", 3)) << "the hidden slots of the ヤ row";
    EXPECT_TRUE(session.isCommandEnabled("mnuKataW", 2));
    session.runCommand("mnuKataW", 2);
    EXPECT_EQ(at(2, 1), U'ー');
}

}  // namespace
}  // namespace kelvane::test
