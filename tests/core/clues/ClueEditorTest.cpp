/*
 * Tests the clue editor through a session whose board and clue table each test sets up itself.
 * Each test builds a ClueEditor over the session, drives it with select, setText, moves and key
 * presses, and then reads its rows, counters and panels. After ok, cancel or closed, it also
 * checks the document's clue table, the session's selection and cursor, and the beeps and messages
 * the test host recorded. The editor's rows are a down header, the down words, an across header
 * and the across words. A typed clue reaches its row when the selection moves or on ok.
 */
#include <gtest/gtest.h>

#include "ClueSessionSupport.h"
#include "clues/ClueEditor.h"
#include "clues/ClueTable.h"

namespace kelvane::test {
namespace {

class ClueEditorTest : public ClueSessionTest {
protected:
    // Flattens the rows to their texts and wraps header rows in brackets, so one vector comparison
    // also checks where each header stands.
    std::vector<std::u32string> words(const ClueEditor& editor) {
        std::vector<std::u32string> out;
        for (const auto& row : editor.rows()) out.push_back(row.isHeader() ? U"[" + row.text + U"]" : row.text);
        return out;
    }
};

TEST_F(ClueEditorTest, WordsByDirectionInScanOrder) {
    smallBoard();
    // Down and across words are listed separately, each in the order the grid scan finds them.
    EXPECT_EQ(DownWords(doc()), (std::vector<std::u32string>{U"アサ", U"スイカ", U"ネリ"}));
    EXPECT_EQ(AcrossWords(doc()), (std::vector<std::u32string>{U"アイス", U"イヌキ", U"ネカ", U"トリ", U"ネコ"}));
    // A word that stands twice in one direction is listed once.
    board({U"アイ■アイ", U"■■■■■"});
    // Both across runs read アイ and give one entry; no down run reaches two letters, so the down
    // list is empty.
    EXPECT_EQ(AcrossWords(doc()), (std::vector<std::u32string>{U"アイ"}));
    EXPECT_TRUE(DownWords(doc()).empty());
}

TEST_F(ClueEditorTest, RowsWithHeadersAndClues) {
    smallBoard();
    // ネコ has two entries; row 9 below shows the first one's text, "ニャー".
    doc().Clues = {{U"スイカ", U"夏の果物"}, {U"ネコ", U"ニャー"}, {U"ネコ", U"second entry is not used"}};
    ClueEditor editor(session);
    EXPECT_EQ(words(editor), (std::vector<std::u32string>{U"[タテのカギ]", U"アサ", U"スイカ", U"ネリ", U"[ヨコのカギ]",
                                                          U"アイス", U"イヌキ", U"ネカ", U"トリ", U"ネコ"}));
    EXPECT_EQ(editor.rows()[0].key, U"Down");
    EXPECT_EQ(editor.rows()[4].key, U"Across");
    EXPECT_EQ(editor.rows()[5].key, U"Data4");
    EXPECT_EQ(editor.rows()[2].clue, U"夏の果物");
    EXPECT_EQ(editor.rows()[9].clue, U"ニャー");
    // Eight word rows, three down and five across, with the two headers not counted; two are
    // clued, スイカ and ネコ, so the info panel reports 8 − 2 = 6 unset.
    EXPECT_EQ(editor.WordItemCount, 8);
    EXPECT_EQ(editor.CluedCount, 2);
    EXPECT_EQ(editor.DownHeaderIndex, 0);
    EXPECT_EQ(editor.AcrossHeaderIndex, 4);
    // Editing starts on the first word, which is selected in the grid.
    EXPECT_EQ(editor.selected(), 1);
    EXPECT_TRUE(editor.editing());
    EXPECT_TRUE(session.selection().SelectionActive);
    EXPECT_EQ(session.SelectionText(), U"アサ");
    EXPECT_EQ(editor.infoPanel(), U"8 語中 6 語が未設定です。");
    EXPECT_EQ(editor.modifiedPanel(), U"");
}

TEST_F(ClueEditorTest, NoWords) {
    // No run of two or more letters gives no rows, so nothing can be selected and moving does
    // nothing.
    board({U"ア＿", U"＿＿"});
    ClueEditor editor(session);
    EXPECT_TRUE(editor.rows().empty());
    EXPECT_EQ(editor.selected(), -1);
    EXPECT_FALSE(editor.editing());
    EXPECT_EQ(editor.infoPanel(), U"ワードがありません。");
    editor.moveNext();
    EXPECT_EQ(editor.selected(), -1);
    doc().Clues = {{U"アイ", U"kept"}};
    // Committing from an empty editor succeeds and leaves the table's existing entry in place.
    EXPECT_TRUE(editor.CommitClues(doc()));
    EXPECT_EQ(doc().ClueCount(), 1);
}

// Rows: 0 [タテ] 1 アサ 2 スイカ 3 ネリ 4 [ヨコ] 5 アイス 6 イヌキ 7 ネカ 8 トリ 9 ネコ.
// Clued: スイカ, ネリ, イヌキ, トリ.
struct MoveCase {
    const char* name;
    int start;
    // Modifiers here read as {shift, ctrl, third flag}, going by the constants in MovesAndKeys.
    KeyInput key;
    // First visible row and page length; with {0, 4}, rows 0 to 3 form the page.
    ClueListView view;
    int expected;
    int beeps;
};

TEST_F(ClueEditorTest, MovesAndKeys) {
    // Every case is checked against the ten-row list above, whose blank word rows are 1, 5, 7 and
    // 9.
    const Modifiers none{}, ctrl{false, true, false}, shift{true, false, false}, ctrlShift{true, true, false};
    const ClueListView top{0, 4};
    // Example for "page up from the first visible row": from row 6 at the top of a four-row page,
    // 6 − 4 = 2. Below a header at the top (view {4, 4}), row 5 counts as the top and goes to 5 −
    // 4 = 1.
    const MoveCase cases[] = {
        {"next skips a header", 3, {Key::Down, none}, top, 5, 0},
        {"enter is next", 1, {Key::Enter, none}, top, 2, 0},
        {"tab is next", 1, {Key::Tab, none}, top, 2, 0},
        {"next wraps to the first word", 9, {Key::Down, none}, top, 1, 0},
        {"prev onto a header goes one further", 5, {Key::Up, none}, top, 3, 0},
        {"prev from the first wraps to the last", 1, {Key::Up, none}, top, 9, 0},
        {"shift+enter is prev", 2, {Key::Enter, shift}, top, 1, 0},
        {"shift+tab is prev", 2, {Key::Tab, shift}, top, 1, 0},
        {"next blank", 1, {Key::Down, ctrl}, top, 5, 0},
        {"ctrl+enter is next blank", 5, {Key::Enter, ctrl}, top, 7, 0},
        {"next blank wraps", 9, {Key::Tab, ctrl}, top, 1, 0},
        {"prev blank", 7, {Key::Up, ctrl}, top, 5, 0},
        {"shift+ctrl+enter is prev blank", 5, {Key::Enter, ctrlShift}, top, 1, 0},
        {"prev blank wraps", 1, {Key::Tab, ctrlShift}, top, 9, 0},
        {"page down to the page's last row", 1, {Key::PageDown, none}, top, 3, 0},
        {"page down from the page's end", 3, {Key::PageDown, none}, top, 7, 0},
        {"page down past the end is clamped", 9, {Key::PageDown, none}, {5, 4}, 9, 0},
        {"page up to the first visible row", 7, {Key::PageUp, none}, {5, 4}, 5, 0},
        {"page up from the first visible row", 6, {Key::PageUp, none}, {6, 4}, 2, 0},
        {"page up below a header at the top", 5, {Key::PageUp, none}, {4, 4}, 1, 0},
        {"page up before the start is clamped", 1, {Key::PageUp, none}, top, 1, 0},
        {"F2 down clues", 7, {Key::F2, none}, top, 1, 0},
        {"F3 across clues", 2, {Key::F3, none}, top, 5, 0},
        {"ctrl+end the last", 2, {Key::End, ctrl}, top, 9, 0},
        {"ctrl+home the first word", 8, {Key::Home, ctrl}, top, 1, 0},
        {"ctrl+home on the first word stays", 1, {Key::Home, ctrl}, top, 1, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Board, table and editor are rebuilt per case so no case starts from the previous case's
        // selection or edits.
        smallBoard();
        doc().Clues = {{U"スイカ", U"a"}, {U"ネリ", U"b"}, {U"イヌキ", U"c"}, {U"トリ", U"d"}};
        ClueEditor editor(session);
        editor.select(c.start);
        // Reset after select so only beeps from the key press are counted.
        host.beeps = 0;
        const ClueKeyResult result = editor.keyPressed(c.key, c.view);
        EXPECT_TRUE(result.used);
        EXPECT_EQ(editor.selected(), c.expected);
        EXPECT_EQ(host.beeps, c.beeps);
        // After a move, the text field holds the clue of the newly selected row.
        EXPECT_EQ(editor.text(), editor.rows()[static_cast<std::size_t>(c.expected)].clue);
    }
}

TEST_F(ClueEditorTest, HeaderMovesScrollTheGroupToTheTop) {
    smallBoard();
    ClueEditor editor(session);
    // Selects the first across word (row 5) and leaves a one-shot request to scroll the across
    // header, row 4, to the top; takeScrollToTop hands it out once, then returns nullopt.
    editor.moveAcrossClues();
    EXPECT_EQ(editor.takeScrollToTop(), 4);
    EXPECT_EQ(editor.selected(), 5);
    editor.moveAcrossClues();  // already there: only scrolls
    EXPECT_EQ(editor.takeScrollToTop(), 4);
    EXPECT_EQ(editor.takeScrollToTop(), std::nullopt);
    editor.select(4);  // a click on a header selects the word below it
    EXPECT_EQ(editor.selected(), 5);
}

TEST_F(ClueEditorTest, NextBlankWithEveryClueSetBeepsAndStays) {
    // Four words, アウ and イエ down and アイ and ウエ across, all clued, so no blank exists to move to.
    board({U"アイ", U"ウエ"});
    doc().Clues = {{U"アイ", U"1"}, {U"ウエ", U"2"}, {U"アウ", U"3"}, {U"イエ", U"4"}};
    ClueEditor editor(session);
    editor.select(2);
    EXPECT_FALSE(editor.moveNextBlank());
    EXPECT_EQ(editor.selected(), 2);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(ClueEditorTest, EditKeys) {
    smallBoard();
    ClueEditor editor(session);
    editor.select(2);  // スイカ
    // F5 on スイカ inserts one ○ per letter, three in all.
    EXPECT_EQ(editor.keyPressed({Key::F5, {}}, {}).insert, U"○○○");
    EXPECT_EQ(editor.keyPressed({Key::F5, {true, false, false}}, {}).insert, U"──");
    // Ctrl+D asks for a lookup, while plain characters and Left are not used, so the text field
    // handles them.
    EXPECT_TRUE(editor.keyPressed(KeyInput::character(U"d", {false, true, false}), {}).lookUp);
    EXPECT_FALSE(editor.keyPressed(KeyInput::character(U"a", {}), {}).used);
    EXPECT_FALSE(editor.keyPressed({Key::Left, {}}, {}).used);
}

TEST_F(ClueEditorTest, TypingCommitsTrimmedTextOnMove) {
    smallBoard();
    ClueEditor editor(session);
    // Both the ASCII space and the full-width space are trimmed on commit.
    editor.setText(U"  朝の反対 　");
    editor.moveNext();
    EXPECT_EQ(editor.rows()[1].clue, U"朝の反対");
    EXPECT_TRUE(editor.Modified);
    EXPECT_EQ(editor.CluedCount, 1);
    EXPECT_EQ(editor.modifiedPanel(), U"変更あり");
    EXPECT_EQ(editor.infoPanel(), U"8 語中 7 語が未設定です。");
    // Only blanks: no clue.
    editor.select(1);
    // Blanks alone trim to nothing, which clears the clue and drops the count back to 0.
    editor.setText(U"　 ");
    editor.moveNext();
    EXPECT_EQ(editor.rows()[1].clue, U"");
    EXPECT_EQ(editor.CluedCount, 0);
}

TEST_F(ClueEditorTest, OkWritesTableInListOrderAndKeepsCluesOfWordsNotInTheGrid) {
    smallBoard();
    // ヤマ is not in the grid, ネコ gets new text and スイカ is emptied.
    doc().Clues = {{U"ヤマ", U"off the grid"}, {U"ネコ", U"old"}, {U"スイカ", U"emptied"}};
    ClueEditor editor(session);
    editor.select(9);
    editor.setText(U"ペット");
    editor.select(5);
    editor.setText(U"冷たい");
    editor.select(2);
    editor.setText(U"");
    editor.ok();
    // The rebuilt table follows list order, アイス (row 5) before ネコ (row 9). The emptied スイカ is
    // dropped, and ヤマ, a word off the grid, comes after the grid's words.
    EXPECT_EQ(doc().Clues,
              (std::vector<ClueEntry>{{U"アイス", U"冷たい"}, {U"ネコ", U"ペット"}, {U"ヤマ", U"off the grid"}}));
    EXPECT_TRUE(session.Modified);
    editor.closed();
    EXPECT_FALSE(session.selection().SelectionActive);
}

TEST_F(ClueEditorTest, OkWithoutChangesLeavesTableAndDocument) {
    smallBoard();
    doc().Clues = {{U"ヤマ", U"x"}, {U"ネコ", U"y"}};
    ClueEditor editor(session);
    // Moving without typing is not a change, so ok keeps the old order (ヤマ first) and does not
    // mark the session modified.
    editor.moveNext();
    editor.ok();
    EXPECT_EQ(doc().ClueCount(), 2);
    EXPECT_EQ(doc().Clues[0].Word, U"ヤマ");
    EXPECT_FALSE(session.Modified);
}

TEST_F(ClueEditorTest, WordInBothDirectionsSharesItsClue) {
    // アイ across in row 0 and down in column 0.
    board({U"アイ", U"イ■"});
    ClueEditor editor(session);
    // Row 1 is the down アイ and row 3 the across one, after the across header at row 2.
    ASSERT_EQ(editor.rows()[1].text, U"アイ");
    ASSERT_EQ(editor.rows()[3].text, U"アイ");
    editor.select(3);
    editor.setText(U"愛");
    editor.moveNext();
    EXPECT_EQ(editor.rows()[1].clue, U"愛");
    // Both rows now show the clue, and CluedCount counts rows, so it is 2.
    EXPECT_EQ(editor.CluedCount, 2);
    editor.ok();
    // The table holds the word twice, both with the text written last.
    EXPECT_EQ(doc().Clues, (std::vector<ClueEntry>{{U"アイ", U"愛"}, {U"アイ", U"愛"}}));
}

TEST_F(ClueEditorTest, CancelAsksOnlyAfterChanges) {
    smallBoard();
    {
        ClueEditor editor(session);
        // Moving without typing leaves nothing to discard, so cancel closes without asking.
        editor.moveNext();
        EXPECT_TRUE(editor.cancel());
        EXPECT_TRUE(host.messages.empty());
    }
    doc().Clues = {{U"ネコ", U"y"}};
    ClueEditor editor(session);
    editor.setText(U"changed");
    host.answers = {MessageAnswer::No};
    // Answering No keeps the editor open and cancel returns false; Yes then discards the edit and
    // leaves the table as it was.
    EXPECT_FALSE(editor.cancel());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, U"カギの編集を破棄します。よろしいですか？");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(host.messages[0].defaultButton, DefaultButton::Second);
    EXPECT_TRUE(editor.editing());
    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(editor.cancel());
    EXPECT_EQ(doc().Clues, (std::vector<ClueEntry>{{U"ネコ", U"y"}}));
}

TEST_F(ClueEditorTest, ClosingPutsTheCursorBack) {
    smallBoard();
    session.placeCursor(3, 3, 1);
    ClueEditor editor(session);
    editor.select(7);
    // Selecting a word row moves the session cursor onto that word; closed restores the cursor's
    // position and direction saved at construction.
    EXPECT_NE(session.CursorX(), 3);
    editor.cancel();
    editor.closed();
    EXPECT_EQ(session.CursorX(), 3);
    EXPECT_EQ(session.CursorY(), 3);
    EXPECT_EQ(session.Direction(), 1);
}

TEST_F(ClueEditorTest, CommitAboveTheTableLimitKeepsWhatFitsAndSaysSo) {
    smallBoard();
    // 2998 clues of words not in the grid, then three new clues: one does not fit.
    doc().Clues.assign(2998, ClueEntry{U"ヤマ", U"c"});
    ClueEditor editor(session);
    editor.select(1);
    editor.setText(U"one");
    editor.select(2);
    editor.setText(U"two");
    editor.select(3);
    editor.setText(U"three");
    editor.ok();
    EXPECT_EQ(doc().ClueCount(), 3000);
    EXPECT_EQ(doc().Clues[0], (ClueEntry{U"アサ", U"one"}));
    EXPECT_EQ(doc().Clues[2], (ClueEntry{U"ネリ", U"three"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(
        host.messages[0].text,
        U"一部のカギを保存することができませんでした。\n不都合がある場合、ソフトウェアの開発者に問い合わせて下さい。");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(session.Modified);
}

TEST_F(ClueEditorTest, ClueFollowsItsWordAcrossGridEdits) {
    smallBoard();
    {
        ClueEditor editor(session);
        editor.select(9);  // ネコ
        editor.setText(U"ペット");
        editor.ok();
    }
    // An edit elsewhere keeps the word: its clue stays.
    doc().SetCell(4, 0, U"ロ", false);
    {
        ClueEditor editor(session);
        EXPECT_EQ(editor.rows().back().text, U"ネコ");
        EXPECT_EQ(editor.rows().back().clue, U"ペット");
    }
    // The word changes: the new word has no clue, the old clue is kept by OK ...
    doc().SetCell(4, 3, U"ギ", false);
    {
        ClueEditor editor(session);
        EXPECT_EQ(editor.rows().back().text, U"ネギ");
        EXPECT_EQ(editor.rows().back().clue, U"");
        editor.select(1);
        editor.setText(U"朝");
        editor.ok();
        EXPECT_EQ(doc().Clues.back(), (ClueEntry{U"ネコ", U"ペット"}));
    }
    // ... and shows again when the word is typed back.
    doc().SetCell(4, 3, U"コ", false);
    ClueEditor editor(session);
    EXPECT_EQ(editor.rows().back().clue, U"ペット");
}

}  // namespace
}  // namespace kelvane::test
