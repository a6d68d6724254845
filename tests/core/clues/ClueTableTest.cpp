/*
 * Tests the clue table helpers on a ClueSessionTest board. findWordInGrid and HighlightWordInGrid
 * locate a word. DeleteOrRestoreClues holds all clues back after a confirmation and later offers
 * to bring them back, and the clue editor and a new document each drop the held-back clues.
 * normaliseClueText is checked too. host.answers feeds the message replies in order, and
 * host.messages records every message shown.
 */
#include <gtest/gtest.h>

#include "ClueSessionSupport.h"
#include "clues/ClueEditor.h"
#include "clues/ClueTable.h"
#include "files/ProjectFile.h"

namespace kelvane::test {
namespace {

class ClueTableTest : public ClueSessionTest {};

TEST_F(ClueTableTest, FindWordInGridPrefersTheLastRowThenTheLastColumn) {
    board({U"アイ■アイ", U"■■■■■", U"ウアイ■■", U"■■■■■"});
    // Whole runs only: "ウアイ" does not hold アイ as a word; row 0 has it twice (first wins).
    EXPECT_EQ(findWordInGrid(doc(), U"アイ"), (WordPlace{0, 0, 0, 2}));
    board({U"ア■ア", U"イ■イ", U"■■■"});
    // The word is matched after trimming its spaces. Of the two down runs, the one at column 2 is
    // returned, and HighlightWordInGrid below puts the cursor at x 2 as well.
    EXPECT_EQ(findWordInGrid(doc(), U" アイ "), (WordPlace{2, 0, 1, 2}));
    EXPECT_EQ(findWordInGrid(doc(), U"アイウ"), std::nullopt);
    // A word of spaces only trims to nothing and finds no place.
    EXPECT_EQ(findWordInGrid(doc(), U"  "), std::nullopt);
    EXPECT_TRUE(HighlightWordInGrid(session, U"アイ"));
    EXPECT_EQ(session.SelectionText(), U"アイ");
    EXPECT_EQ(session.CursorX(), 2);
}

TEST_F(ClueTableTest, DeleteAllCluesThenRestore) {
    smallBoard();
    doc().Clues = {{U"ネコ", U"a"}, {U"ヤマ", U"b"}};
    // Enabled because clues exist; it stays enabled after the delete because the held-back clues
    // can be restored.
    EXPECT_TRUE(canDeleteOrRestoreClues(doc()));
    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(DeleteOrRestoreClues(session));
    EXPECT_EQ(host.messages.back().text, U"すべてのカギを削除します。続けますか？");
    EXPECT_EQ(host.messages.back().title, U"カギの削除");
    EXPECT_EQ(host.messages.back().icon, MessageIcon::Exclamation);
    EXPECT_EQ(host.messages.back().defaultButton, DefaultButton::Second);
    EXPECT_EQ(doc().ClueCount(), 0);
    EXPECT_EQ(doc().DeletedClueCount(), 2);
    EXPECT_TRUE(session.Modified);
    EXPECT_TRUE(canDeleteOrRestoreClues(doc()));
    // Saved meanwhile: the file holds no clues.
    EXPECT_NE(BuildProjectText(doc(), 1).find(U"[Clue]\r\nCount=0\r\n"), std::u32string::npos);

    // The same command again offers to bring them back; No keeps them held back.
    host.answers = {MessageAnswer::No};
    // When clues are held back, the same command asks to restore them. No returns false and keeps
    // both held back.
    EXPECT_FALSE(DeleteOrRestoreClues(session));
    EXPECT_EQ(host.messages.back().text, U"削除したカギを復元します。続けますか？");
    EXPECT_EQ(host.messages.back().icon, MessageIcon::Question);
    EXPECT_EQ(doc().DeletedClueCount(), 2);
    host.answers = {MessageAnswer::Yes};
    // Yes brings them back in their original order and leaves nothing held back.
    EXPECT_TRUE(DeleteOrRestoreClues(session));
    EXPECT_EQ(doc().Clues, (std::vector<ClueEntry>{{U"ネコ", U"a"}, {U"ヤマ", U"b"}}));
    EXPECT_EQ(doc().DeletedClueCount(), 0);
}

TEST_F(ClueTableTest, DeleteAnsweredNoChangesNothing) {
    smallBoard();
    doc().Clues = {{U"ネコ", U"a"}};
    EXPECT_FALSE(DeleteOrRestoreClues(session));  // the default button is No
    EXPECT_EQ(doc().ClueCount(), 1);
    EXPECT_FALSE(session.Modified);
    // With no clues and nothing held back, the command is disabled.
    doc().Clues.clear();
    EXPECT_FALSE(canDeleteOrRestoreClues(doc()));
}

// After a delete, committing the editor sets the first row's clue (アサ) and discards the held-back
// clue.
TEST_F(ClueTableTest, AnOkInTheEditorGivesUpTheRestore) {
    smallBoard();
    doc().Clues = {{U"ネコ", U"a"}};
    host.answers = {MessageAnswer::Yes};
    DeleteOrRestoreClues(session);
    {
        ClueEditor editor(session);
        editor.setText(U"朝");
        editor.ok();
    }
    EXPECT_EQ(doc().DeletedClueCount(), 0);
    EXPECT_EQ(doc().Clues, (std::vector<ClueEntry>{{U"アサ", U"朝"}}));
    // A cancelled editor keeps the restore.
    host.answers = {MessageAnswer::Yes};
    DeleteOrRestoreClues(session);
    {
        ClueEditor editor(session);
        editor.setText(U"夜");
        // Cancel is given a Yes for any message it shows. Cancelling keeps the one held-back clue.
        host.answers = {MessageAnswer::Yes};
        editor.cancel();
    }
    EXPECT_EQ(doc().DeletedClueCount(), 1);
}

TEST_F(ClueTableTest, ANewDocumentCannotRestoreTheOldOnesClues) {
    smallBoard();
    doc().Clues = {{U"ネコ", U"a"}};
    host.answers = {MessageAnswer::Yes};
    DeleteOrRestoreClues(session);
    // A new document starts with nothing held back, so the command is disabled there.
    session.newDocument(Crossword, 5, 5);
    EXPECT_EQ(doc().DeletedClueCount(), 0);
    EXPECT_FALSE(canDeleteOrRestoreClues(doc()));
}

TEST_F(ClueTableTest, ClueTextsAreOneLine) {
    // Leading and trailing spaces, including the ideographic space, are trimmed. CR, LF and tab
    // inside the text are removed, while ordinary punctuation such as ':' is kept.
    EXPECT_EQ(normaliseClueText(U" 赤い\r\n果物\t "), U"赤い果物");
    EXPECT_EQ(normaliseClueText(U"　"), U"");
    EXPECT_EQ(normaliseClueText(U"A:B"), U"A:B");
}

}  // namespace
}  // namespace kelvane::test
