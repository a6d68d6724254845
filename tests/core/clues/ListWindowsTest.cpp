/*
 * Tests the word and letter tool lists. wordListItems and charListItems turn the document and its
 * WordStatistics into ListItems, each with text columns, red and theme flags and an icon.
 * ListSorting, driven by header clicks and the sort menus, orders those items in place.
 * selectListWord and selectListLetter act on the session, and placeSavedWindow fits a saved
 * tool-window rectangle to the screen.
 */
#include <gtest/gtest.h>

#include "ClueSessionSupport.h"
#include "clues/ListWindows.h"

namespace kelvane::test {
namespace {

class ListWindowsTest : public ClueSessionTest {
protected:
    WordStatistics stats;

    // Statistics are rebuilt first, so the items reflect any board edits the test made.
    std::vector<ListItem> wordItems() {
        RebuildWordStatistics(doc(), stats);
        return wordListItems(doc(), stats);
    }
    // Collects column c of every item, in list order, for comparing orders.
    static std::vector<std::u32string> column(const std::vector<ListItem>& items, std::size_t c = 0) {
        std::vector<std::u32string> out;
        for (const auto& item : items) out.push_back(item.texts[c]);
        return out;
    }
};

// The ＿ rows are empty cells and hold no words. アイス runs across row 0 and down column 4, and カイ
// runs across row 3.
TEST_F(ListWindowsTest, WordItemsWithPaddedLengthsAndCounts) {
    // アイス across and down: one red item counted twice.
    board({U"アイス■■", U"＿＿＿■ア", U"＿＿＿■イ", U"カイ■■ス", U"■■■■■"});
    const auto items = wordItems();
    ASSERT_EQ(items.size(), 2u);
    // The length and count columns are right-aligned in three characters, and a word used more
    // than once is red.
    EXPECT_EQ(items[0].texts, (std::vector<std::u32string>{U"アイス", U"  3", U"  2"}));
    EXPECT_TRUE(items[0].red);
    EXPECT_EQ(items[1].texts, (std::vector<std::u32string>{U"カイ", U"  2", U"  1"}));
    EXPECT_FALSE(items[1].red);
    EXPECT_EQ(items[1].icon, ListIcon::None);
    EXPECT_EQ(wordListStatus(items.size()), U"ワード総数 : 2");
    // copyAllText joins the first column with CRLF and ends with one more CRLF.
    EXPECT_EQ(copyAllText(items), U"アイス\r\nカイ\r\n");
}

TEST_F(ListWindowsTest, NumberCrosswordThemeWordsAndLetterIcons) {
    board({U"サク■", U"＿＿■", U"■■■"}, NumCro);
    doc().Theme = U"サクラ";
    doc().CantUseChar = U"ク";
    const auto items = wordItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].texts, (std::vector<std::u32string>{U"サクラ", U"  3", U"  0"}));
    EXPECT_EQ(items[1].icon, ListIcon::ToDo);
    EXPECT_TRUE(items[1].theme);
    EXPECT_FALSE(items[0].theme);

    doc().Answer = U"ｘ";  // folds to Ｘ, in the table
    doc().Hint = U"漢";    // outside the table
    const auto letters = charListItems(doc());
    ASSERT_EQ(letters.size(), 5u);
    EXPECT_EQ(letters[0].texts, (std::vector<std::u32string>{U"ク", U"   1"}));
    EXPECT_EQ(letters[0].icon, ListIcon::Batsu);
    EXPECT_EQ(letters[1].texts[0], U"サ");
    EXPECT_EQ(letters[1].icon, ListIcon::None);
    EXPECT_EQ(letters[2].texts, (std::vector<std::u32string>{U"ラ", U"   0"}));
    EXPECT_EQ(letters[2].icon, ListIcon::ToDo);
    EXPECT_EQ(letters[3].texts[0], U"Ｘ");
    EXPECT_EQ(letters[4].texts, (std::vector<std::u32string>{U"漢", U"   0"}));
    EXPECT_EQ(letters[4].icon, ListIcon::ToDo);
    EXPECT_EQ(charListStatus(letters.size()), U"文字総数 : 5");
}

TEST_F(ListWindowsTest, CrosswordLettersAreOnlyTheUsedOnes) {
    board({U"アア■", U"＿漢■", U"■■■"});
    doc().Theme = U"サクラ";  // not needed in a crossword
    const auto letters = charListItems(doc());
    // In a crossword, only letters on the board are listed; ア, used twice, has count 2, and the
    // theme adds nothing.
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[0].texts, (std::vector<std::u32string>{U"ア", U"   2"}));
    EXPECT_EQ(letters[1].texts, (std::vector<std::u32string>{U"漢", U"   1"}));
}

TEST_F(ListWindowsTest, SortingByHeaderAndMenu) {
    // Words of one to ten-plus uses would sort as text; the padding makes them numbers.
    std::vector<ListItem> items;
    // Builds padded columns by hand. Counts of 10 or more become " 1" plus the last digit, so 12
    // gives " 12".
    auto item = [](std::u32string w, int len, int count) {
        ListItem i;
        i.texts = {
            w, std::u32string(3 - std::to_string(len).size(), U' ') + std::u32string(1, U'0' + len),
            count >= 10 ? U" 1" + std::u32string(1, U'0' + count - 10) : U"  " + std::u32string(1, U'0' + count)};
        i.count = count;
        return i;
    };
    items = {item(U"イカ", 2, 1), item(U"アイス", 3, 12), item(U"ウシ", 2, 2)};
    ListSorting sorting(3);
    sorting.apply(items);  // as filled: by word, ascending
    EXPECT_EQ(column(items), (std::vector<std::u32string>{U"アイス", U"イカ", U"ウシ"}));

    // Descending by count: 12, 2, 1.
    sorting.headerClicked(2);  // first click: descending
    sorting.apply(items);
    EXPECT_EQ(column(items), (std::vector<std::u32string>{U"アイス", U"ウシ", U"イカ"}));
    sorting.headerClicked(2);  // then alternating
    sorting.apply(items);
    EXPECT_EQ(column(items), (std::vector<std::u32string>{U"イカ", U"ウシ", U"アイス"}));
    // Column 0 gets its own first click, which sorts descending, so the words come out in reverse
    // order.
    sorting.headerClicked(0);  // each column remembers its own direction
    sorting.apply(items);
    EXPECT_EQ(column(items), (std::vector<std::u32string>{U"ウシ", U"イカ", U"アイス"}));

    // Length ascending is stable: ウシ and イカ (2) keep their order ahead of アイス (3).
    wordListSortMenu(sorting, 1);  // 文字長: ascending, ties keep their order
    sorting.apply(items);
    EXPECT_EQ(column(items), (std::vector<std::u32string>{U"ウシ", U"イカ", U"アイス"}));
    sorting.headerClicked(1);  // the toggle after the menu
    EXPECT_TRUE(sorting.descending());
    wordListSortMenu(sorting, 2);  // 使用数: descending
    sorting.apply(items);
    EXPECT_EQ(column(items), (std::vector<std::u32string>{U"アイス", U"ウシ", U"イカ"}));
    wordListSortMenu(sorting, 0);
    sorting.apply(items);
    EXPECT_EQ(column(items), (std::vector<std::u32string>{U"アイス", U"イカ", U"ウシ"}));

    ListSorting letters(2);
    // For the letter list, menu entry 1 sorts column 1 descending and entry 0 sorts ascending.
    charListSortMenu(letters, 1);
    EXPECT_EQ(letters.column(), 1);
    EXPECT_TRUE(letters.descending());
    charListSortMenu(letters, 0);
    EXPECT_FALSE(letters.descending());
}

TEST_F(ListWindowsTest, SelectCommands) {
    board({U"アイス■■", U"＿＿＿■ア", U"＿＿＿■イ", U"カイ■■ス", U"■■■■■"});
    auto items = wordItems();
    // カイ appears once, so its place is selected and SelectionText returns it.
    EXPECT_TRUE(selectListWord(session, items[1]));
    EXPECT_EQ(session.SelectionText(), U"カイ");
    // A word used twice: no place is chosen, the selection is cleared.
    EXPECT_FALSE(selectListWord(session, items[0]));
    EXPECT_FALSE(session.selection().SelectionActive);

    const auto letters = charListItems(doc());
    EXPECT_EQ(letters[1].texts[0], U"イ");
    // letters[1] is イ, which is on the board, so it becomes the highlighted letter. ラ, which is
    // not on the board, returns false and clears the highlight.
    EXPECT_TRUE(selectListLetter(session, letters[1]));
    EXPECT_EQ(session.HighlightLetters(), U"イ");
    ListItem unused;
    unused.texts = {U"ラ", U"   0"};
    EXPECT_FALSE(selectListLetter(session, unused));
    EXPECT_TRUE(session.HighlightLetters().empty());
}

TEST(ToolWindowPlaceTest, SavedPlaceDefaultsAndScreenLimits) {
    const ScreenSize screen{1280, 900};
    // -1: the default size; places in twips become pixels.
    EXPECT_EQ(placeSavedWindow(0, 0, -1, -1, WordListDefaultWidth, WordListDefaultHeight, screen),
              (WindowRect{0, 0, 260, 200}));
    // 15 twips make a pixel: 1500 becomes 100 and 3000 becomes 200.
    EXPECT_EQ(placeSavedWindow(1500, 3000, 3000, 1500, 1, 1, screen), (WindowRect{100, 200, 200, 100}));
    // Larger than the screen, or off it: cut down and moved back, never above or left of 0.
    EXPECT_EQ(placeSavedWindow(-600, 99999, 99999, 1500, 1, 1, screen), (WindowRect{0, 800, 1280, 100}));
}

}  // namespace
}  // namespace kelvane::test
