/*
 * Tests copying, cutting and pasting through host.clipboard, the board resize rules and dialog,
 * transposing with undo and redo, and the two clear commands. Boards filled with setRow are
 * followed by documentReplaced before the session is driven.
 */
#include "SessionTestSupport.h"

namespace kelvane::test {
namespace {

// With no selection, copy takes the whole run under the cursor up to the black square at column 3,
// blanks included. Cut blanks that run and leaves the cursor on the black square.
TEST_F(SessionTest, CopyAndCutTheRunUnderTheCursor) {
    newBoard(5, 2);
    setRow(0, U"ア＿ウ■＿");
    session.documentReplaced();
    session.runCommand("mnuEditCopy");
    EXPECT_EQ(host.clipboard, U"ア＿ウ");

    moveTo(2, 0);
    session.runCommand("mnuEditCut");
    EXPECT_EQ(host.clipboard, U"ア＿ウ");
    EXPECT_EQ(row(0), U"＿＿＿■＿");
    EXPECT_EQ(cursor(), std::make_pair(3, 0));
    session.Undo();
    EXPECT_EQ(row(0), U"ア＿ウ■＿");
}

// Half-width letters are pasted as full-width capitals. The paste stops before the black square at
// column 4, so only ＡＢＣ go in.
TEST_F(SessionTest, PasteStopsAtABlackSquareAndTakesTheFirstLine) {
    newBoard(8, 2);
    doc().SetCell(4, 0, U"■", false);
    moveTo(1, 0);
    host.clipboard = U"abcde";
    session.runCommand("mnuEditPaste");
    EXPECT_EQ(row(0), U"＿ＡＢＣ■＿＿＿");
    EXPECT_EQ(cursor(), std::make_pair(4, 0));

    moveTo(0, 1);
    // Only the text before the first line break is pasted.
    host.clipboard = U"カキ\r\nクケ";
    session.runCommand("mnuEditPaste");
    EXPECT_EQ(row(1), U"カキ＿＿＿＿＿＿");
}

// Half-width katakana from another program: a voiced or semi-voiced mark joins its letter, so
// the letters and the room they take are counted as they go into the cells.
TEST_F(SessionTest, PasteJoinsHalfWidthVoicedMarks) {
    newBoard(6, 2);
    // ﾊﾟｽﾞﾙ is five characters but only three cells, so it fits before the black square at column
    // 3 of row 1.
    doc().SetCell(3, 1, U"■", false);
    host.clipboard = U"ﾊﾟｽﾞﾙ";
    session.runCommand("mnuEditPaste");
    EXPECT_EQ(row(0), U"パズル＿＿＿");
    moveTo(0, 1);
    session.runCommand("mnuEditPaste");
    EXPECT_EQ(row(1), U"パズル■＿＿");
}

// Text from a Mac (file names, some web pages) spells ガ as カ and a combining mark.
TEST_F(SessionTest, PasteJoinsCombiningVoicedMarks) {
    newBoard(8, 1);
    // カ and ハ take their marks as ガ and パ, and か stays hiragana as が. ア has no voiced form, so its
    // mark takes a cell of its own.
    host.clipboard = U"カ\u3099ラハ\u309Aか\u3099ア\u3099";
    session.runCommand("mnuEditPaste");
    EXPECT_EQ(row(0), U"ガラパがア゛＿＿");  // a mark no letter takes shows as the spacing mark
}

// A refused character stops the whole paste: the message names it and no cell is written.
TEST_F(SessionTest, PasteRefusesUnknownMarks) {
    newBoard(8, 2);
    host.clipboard = U"ア？イ";
    session.runCommand("mnuEditPaste");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, U"？ は使用できません。");
    EXPECT_EQ(row(0), std::u32string(8, U'＿'));
}

// Shift and two Right presses from column 1 select イウエ. Paste is disabled while a selection
// exists, and delete blanks only the selected cells.
TEST_F(SessionTest, SelectionCopyCutAndDelete) {
    newBoard(6, 2);
    setRow(0, U"アイウエオ＿");
    session.documentReplaced();
    moveTo(1, 0);
    press(Key::Shift, shift());
    press(Key::Right, shift());
    press(Key::Right, shift());
    session.runCommand("mnuEditCopy");
    EXPECT_EQ(host.clipboard, U"イウエ");
    EXPECT_FALSE(session.isCommandEnabled("mnuEditPaste"));
    session.runCommand("mnuEditDelete");
    EXPECT_EQ(row(0), U"ア＿＿＿オ＿");
    EXPECT_TRUE(session.selection().SelectionActive) << "the selection stays";
    session.Undo();
    EXPECT_EQ(row(0), U"アイウエオ＿");
}

// Backspace blanks the selected cells (3, 0) and (2, 0), ends the selection and leaves the cursor
// on the lower end.
TEST_F(SessionTest, BackspaceWithASelectionBlanksIt) {
    newBoard(6, 2);
    setRow(0, U"アイウエオ＿");
    session.documentReplaced();
    moveTo(3, 0);
    press(Key::Shift, shift());
    press(Key::Left, shift());
    press(Key::Backspace);
    EXPECT_EQ(row(0), U"アイ＿＿オ＿");
    EXPECT_FALSE(session.selection().SelectionActive);
    EXPECT_EQ(cursor(), std::make_pair(2, 0));
}

// Spinning up from 12 gives 15 and down gives 10, while from 15 up gives 20 and down gives 10. 200
// with the last flag false, and 2 spun down, are unchanged. 60 x 60 = 3600 cells is over the 3000
// limit, while 60 x 50 = 3000 passes. A side outside 2..200 moves the focus to that side's field.
TEST(ResizeRules, SpinAndChecks) {
    EXPECT_EQ(resizeSpin(12, true, true), 15);
    EXPECT_EQ(resizeSpin(12, false, true), 10);
    EXPECT_EQ(resizeSpin(15, true, true), 20);
    EXPECT_EQ(resizeSpin(15, false, true), 10);
    EXPECT_EQ(resizeSpin(200, true, false), 200);
    EXPECT_EQ(resizeSpin(2, false, true), 2);
    EXPECT_EQ(checkResize(60, 60).message, U"マスの総数は 3000 以下でなければなりません。");
    EXPECT_EQ(checkResize(60, 60).focus, ResizeField::Width);
    EXPECT_TRUE(checkResize(60, 50).message.empty());
    EXPECT_EQ(checkResize(1, 10).focus, ResizeField::Width);
    EXPECT_EQ(checkResize(10, 201).focus, ResizeField::Height);
    EXPECT_EQ(checkResize(10, 201).message, U"数値は 2 から 200 の範囲でなければなりません。");
    EXPECT_TRUE(resizeTotalInvalid(0, 5));
    EXPECT_TRUE(resizeTotalInvalid(60, 51));
    EXPECT_EQ(resizeTotalText(60, 50), U"3,000");
}

// Cutting columns 10..14 that hold only empty cells needs no question. Once (12, 3) is black, the
// dialog asks first and makes the second button the default.
TEST_F(SessionTest, ResizeWithoutAndWithLoss) {
    newBoard(15, 15);
    setRow(0, U"アイウ");
    auto result = session.resizeDialogOk(10, 15);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->width, 10);
    EXPECT_TRUE(host.messages.empty()) << "only empty cells are cut";

    doc().SetCell(12, 3, U"■", false);
    host.answers.push_back(MessageAnswer::No);
    result = session.resizeDialogOk(10, 15);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              U"一部の文字、黒マスまたはマークアップが削除されてしまいます。10 x 15 にサイズを変更しますか？");
    EXPECT_EQ(host.messages[0].defaultButton, DefaultButton::Second);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->width, 15) << "No keeps the size";
    host.answers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(session.resizeDialogOk(10, 15)) << "Cancel keeps the dialog open";

    // ResizeBoardTo clamps the cursor from (14, 14) to (9, 11) and clears the history. It also
    // recounts the tallies: 10 x 12 = 120 cells, less the three letters カイウ, leaves 117 empty.
    typeWord(U"カ");
    moveTo(14, 14);
    session.ResizeBoardTo(10, 12);
    EXPECT_EQ(doc().Width, 10);
    EXPECT_EQ(doc().Height, 12);
    EXPECT_EQ(row(0), U"カイウ＿＿＿＿＿＿＿");
    EXPECT_EQ(cursor(), std::make_pair(9, 11));
    EXPECT_FALSE(session.canUndo()) << "resizing empties the history";
    EXPECT_EQ(doc().useCount(BlackIndex), 0);
    EXPECT_EQ(doc().useCount(EmptyIndex), 117);
    EXPECT_EQ(session.settings().settings.DefaultSizeX, 10);
}

// Transposing moves each (x, y) to (y, x). Row 1 becomes column 1, the mark at (2, 1) moves to (1,
// 2), the cursor at (7, 2) moves to (2, 7), and across becomes down. Undo and redo swap all of
// these back and forth.
TEST_F(SessionTest, TransposeAndUndo) {
    newBoard(10, 6);
    setRow(1, U"アイウ■");
    doc().SetMark(2, 1, true);
    session.documentReplaced();
    moveTo(7, 2);
    session.runCommand("mnuCrossTurn");
    EXPECT_EQ(doc().Width, 6);
    EXPECT_EQ(doc().Height, 10);
    EXPECT_EQ(column(1).substr(0, 4), U"アイウ■");
    EXPECT_EQ(doc().mark(1, 2), 1);
    EXPECT_EQ(cursor(), std::make_pair(2, 7));
    EXPECT_EQ(session.Direction(), 1);
    session.Undo();
    EXPECT_EQ(doc().Width, 10);
    EXPECT_EQ(doc().Height, 6);
    EXPECT_EQ(row(1).substr(0, 4), U"アイウ■");
    EXPECT_EQ(doc().mark(2, 1), 1);
    EXPECT_EQ(cursor(), std::make_pair(7, 2));
    EXPECT_EQ(session.Direction(), 0);
    session.Redo();
    EXPECT_EQ(doc().Width, 6);
    EXPECT_EQ(cursor(), std::make_pair(2, 7));
    EXPECT_EQ(session.Direction(), 1);
}

TEST_F(SessionTest, ClearLettersKeepsBlackSquaresAndMarks) {
    newBoard(5, 2);
    setRow(0, U"アイ■ウエ");
    doc().SetMark(1, 0, true);
    // Typing ア first puts an entry in the history, which clearing is then shown to empty.
    typeWord(U"ア");
    host.answers.push_back(MessageAnswer::No);
    session.runCommand("mnuCrossClearMoji");
    EXPECT_EQ(row(0), U"アイ■ウエ") << "No stops";
    // Clearing letters keeps the black square and the mark, leaving 1 black and 9 empty cells out
    // of 10. Clearing all also removes black squares and marks.
    host.answers.push_back(MessageAnswer::Yes);
    session.runCommand("mnuCrossClearMoji");
    EXPECT_EQ(host.messages.back().title, U"文字を消去");
    EXPECT_EQ(row(0), U"＿＿■＿＿");
    EXPECT_EQ(doc().mark(1, 0), 1);
    EXPECT_EQ(doc().useCount(BlackIndex), 1);
    EXPECT_EQ(doc().useCount(EmptyIndex), 9);
    EXPECT_EQ(doc().useCount(0), 0);
    EXPECT_FALSE(session.canUndo());

    host.answers.push_back(MessageAnswer::Yes);
    session.runCommand("mnuCrossClearAll");
    EXPECT_EQ(row(0), U"＿＿＿＿＿");
    EXPECT_EQ(doc().mark(1, 0), 0);
}

}  // namespace
}  // namespace kelvane::test
