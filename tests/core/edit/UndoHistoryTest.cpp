/*
 * Tests the undo history through a Session, and then the UndoHistory type on its own. The session
 * tests cover symmetry kept per entry, restoring all mirrored cells, the 1024-entry ring and its
 * overwritten slots, and cursor placement after undo and redo. They also check that redo is
 * dropped on a new edit and that undo is blocked while the input bar is open. The last test
 * records entries directly and reads them back with stepBack, newest first.
 */
#include "SessionTestSupport.h"
#include "edit/UndoHistory.h"

namespace kelvane::test {
namespace {

// On a 15x15 board with point symmetry, (2,3) maps to (14-2, 14-3) = (12,11). Redo still writes
// both cells after the document's symmetry is switched off, and it leaves the document's symmetry
// as SymNone.
TEST_F(SessionTest, UndoAndRedoUseTheEntrysOwnSymmetry) {
    newBoard(15, 15, SymNormal);
    session.PutBlack(2, 3);
    session.Undo();
    EXPECT_EQ(at(2, 3), U'＿');
    EXPECT_EQ(at(12, 11), U'＿');
    session.SetSymmetry(SymNone);
    session.Redo();
    EXPECT_EQ(at(2, 3), U'■');
    EXPECT_EQ(at(12, 11), U'■');
    EXPECT_EQ(doc().Symmetry, SymNone);
}

// Each symmetry mirrors the two typed black squares, so more than two blacks appear. One undo must
// clear all of them, leaving 64 empty cells on the 8x8 board.
TEST_F(SessionTest, UndoRestoresEveryImageOfForceAndDual) {
    for (int sym : {SymForce, SymDual, SymLeftRight, SymTopBottom}) {
        newBoard(8, 8, sym);
        moveTo(1, 2);
        press(Key::Tab);
        typeWord(U"■ア■");
        int blacks = doc().useCount(BlackIndex);
        EXPECT_GT(blacks, 2) << sym;
        session.Undo();
        EXPECT_EQ(doc().useCount(BlackIndex), 0) << sym;
        EXPECT_EQ(doc().useCount(EmptyIndex), 64) << sym;
        session.Redo();
        EXPECT_EQ(doc().useCount(BlackIndex), blacks) << sym;
    }
}

// 1030 black squares fill rows 0 to 5 of a 200-wide board (1029 / 200 = 5). The ring keeps 1024
// entries, so 1030 - 1024 = 6 edits, the blacks at (0..5, 0), can no longer be undone. Redo then
// replays all 1024 and brings back every one of the 1030 blacks.
TEST_F(SessionTest, TheRingKeeps1024Entries) {
    newBoard(200, 15);
    for (int i = 0; i < 1030; ++i) session.PutBlack(i % 200, i / 200);
    int undone = 0;
    // The 2000 cap stops the loop if canUndo never turns false.
    while (session.canUndo() && undone < 2000) {
        session.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 1024);
    const auto position = session.history().UndoPosition;
    session.Undo();
    EXPECT_EQ(session.history().UndoPosition, position) << "the 1025th undo does nothing";
    EXPECT_EQ(doc().useCount(BlackIndex), 6) << "the six oldest black squares stay";
    int redone = 0;
    while (session.canRedo()) {
        session.Redo();
        ++redone;
    }
    EXPECT_EQ(redone, 1024);
    EXPECT_EQ(doc().useCount(BlackIndex), 1030);
}

TEST_F(SessionTest, OverwrittenEntriesAreNotReachedAfterUndoAndNewEdits) {
    // 1030 edits fill slots 0..5 a second time; after undoing back to 30 and one new edit,
    // entries 0..5 are gone and undo must stop at 6 instead of replaying foreign entries.
    newBoard(200, 15);
    // After 1030 edits the reachable positions run from 6 to 1030, and 1000 undos bring the
    // position to 30.
    for (int i = 0; i < 1030; ++i) session.PutBlack(i % 200, i / 200);
    for (int i = 0; i < 1000; ++i) session.Undo();
    ASSERT_EQ(session.history().UndoPosition, 30);
    moveTo(0, 14);
    // This edit becomes position 31, and positions above it are dropped. Undo from 31 down to the
    // floor at 6 takes 31 - 6 = 25 steps.
    typeWord(U"ア");
    int undone = 0;
    while (session.canUndo()) {
        session.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 25);
    EXPECT_EQ(at(0, 14), U'＿');
    EXPECT_EQ(doc().useCount(BlackIndex), 6);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(at(x, 0), U'■');
}

// Typing three letters at (3,4) leaves the cursor at (6,4). Undo puts it back at the start of the
// word, and redo returns it to the end.
TEST_F(SessionTest, UndoAndRedoOfTypedTextPlaceTheCursor) {
    newBoard(15, 15);
    moveTo(3, 4);
    typeWord(U"アイウ");
    EXPECT_EQ(cursor(), std::make_pair(6, 4));
    session.Undo();
    EXPECT_EQ(row(4), std::u32string(15, U'＿'));
    EXPECT_EQ(cursor(), std::make_pair(3, 4));
    session.Redo();
    EXPECT_EQ(row(4).substr(3, 3), U"アイウ");
    EXPECT_EQ(cursor(), std::make_pair(6, 4));
}

// Backspace at (4,2) clears (3,2) and moves the cursor there. Undo restores both the black square
// and the cursor's earlier position, which differs from the cell that was written.
TEST_F(SessionTest, BackspaceAndItsUndo) {
    newBoard(10, 5);
    session.keyPressed(KeyInput(Key::Backspace));
    EXPECT_EQ(session.history().UndoTop, 0) << "Backspace at column 0 does nothing";
    session.PutBlack(3, 2);
    moveTo(4, 2);
    press(Key::Backspace);
    EXPECT_EQ(at(3, 2), U'＿');
    EXPECT_EQ(cursor(), std::make_pair(3, 2));
    session.Undo();
    EXPECT_EQ(at(3, 2), U'■');
    EXPECT_EQ(cursor(), std::make_pair(4, 2)) << "back where it stood before the Backspace";
    session.Redo();
    EXPECT_EQ(at(3, 2), U'＿');
    EXPECT_EQ(cursor(), std::make_pair(3, 2));
}

// After two undos only ア remains. Typing カ takes the second cell and removes the redo branch that
// held イ and ウ.
TEST_F(SessionTest, NewEditAfterUndosDropsRedo) {
    newBoard(10, 5);
    typeWord(U"ア");
    typeWord(U"イ");
    typeWord(U"ウ");
    session.Undo();
    session.Undo();
    EXPECT_TRUE(session.canRedo());
    typeWord(U"カ");
    EXPECT_FALSE(session.canRedo());
    EXPECT_EQ(row(0).substr(0, 3), U"アカ＿");
}

// F2 opens the input bar. While it is open, both canUndo and the menu command report disabled, and
// a call to Undo leaves ア in place.
TEST_F(SessionTest, UndoIsDisabledWhileTheInputBarIsOpen) {
    newBoard(10, 5);
    typeWord(U"ア");
    press(Key::F2);
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.isCommandEnabled("mnuEditUndo"));
    session.Undo();
    EXPECT_EQ(at(0, 0), U'ア');
    press(Key::Escape);
    EXPECT_TRUE(session.canUndo());
}

}  // namespace
}  // namespace kelvane::test

namespace kelvane::test {
namespace {

// Undo and redo follow an entry's kind: an entry whose shown name reads like another kind's
// is still undone as what it is.
TEST(UndoHistoryKinds, EntriesAreToldApartByKindNotByName) {
    // Entries are built as aggregates, with the kind in the seventh field and the operation name
    // in the eighth.
    UndoHistory history;
    history.record(UndoEntry{1, 0, 0, U"ア", U"カ", EditKind::Entry, OpFill, 0});
    history.record(UndoEntry{0, 0, 0, U"＿", U"■", EditKind::Black, OpBlack, 0});
    // stepBack returns the most recent entry first, so the black square comes out before the
    // letter entry.
    const UndoEntry black = history.stepBack();
    EXPECT_EQ(black.Name, OpBlack);  // the kinds' own names get nothing added
    const UndoEntry entry = history.stepBack();
    EXPECT_EQ(entry.Name, std::u32string(OpFill) + U"の入力");
    // Not undone as a fill (rows of Text's width) but as the one-cell run it is.
    EXPECT_EQ(undoWrites(entry, 3, 3), (std::vector<RunWrite>{{1, 0, 0, U"ア"}}));
    // entryOperation classifies text by content: a lone empty mark is Blank, a lone black mark is
    // Black, and anything else, letters included, is Entry.
    EXPECT_EQ(entryOperation(U"＿").kind, EditKind::Blank);
    EXPECT_EQ(entryOperation(U"■").kind, EditKind::Black);
    EXPECT_EQ(entryOperation(U"アイ").kind, EditKind::Entry);
}

}  // namespace
}  // namespace kelvane::test
