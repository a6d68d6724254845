#pragma once
// What the word list (ワードリスト) and the character list (文字リスト) show: their items,
// sorting, the copy-all text and the select command. The windows draw these items.

#include <array>
#include <string>
#include <vector>

#include "clues/WordStatistics.h"
#include "files/Settings.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

class Session;

enum class ListIcon { None, Uncheck, Check, Batsu, ToDo };
const char32_t* listIconName(ListIcon icon);  // "Uncheck", "Check", "Batsu", "ToDo"; empty for none

struct ListItem {
    std::vector<std::u32string> texts;  // one per column, as shown (counts right-aligned)
    ListIcon icon = ListIcon::None;
    bool red = false;    // a repeated word
    int count = 0;       // use count
    bool theme = false;  // a hint or theme word of a number crossword
};

inline constexpr const char32_t* WordListCaption = U"ワードリスト";
inline constexpr const char32_t* CharListCaption = U"文字リスト";
inline constexpr std::array<const char32_t*, 3> WordListHeaders = {U"ワード", U"文字長", U"使用数"};
inline constexpr std::array<const char32_t*, 2> CharListHeaders = {U"文字", U"使用数"};

// The word list: each distinct word once in grid order (length and count right-aligned
// in three characters, repeated words red), then, in a number crossword, the hint and
// theme words that are not on the board yet (count 0, "ToDo").
std::vector<ListItem> wordListItems(const PuzzleDocument& doc, const WordStatistics& stats);
// The character list: the letters of the letter table that are used (or, in a number
// crossword, needed by the hint, theme or answer), then other letters on the board, then
// needed letters outside the table; counts right-aligned in four characters.
std::vector<ListItem> charListItems(const PuzzleDocument& doc);
// "ワード総数 : n" / "文字総数 : n".
std::u32string wordListStatus(std::size_t items);
std::u32string charListStatus(std::size_t items);

// The sort order of a list: the column and direction in use, and each column's last
// direction, so that header clicks alternate per column (the first one descending).
class ListSorting {
public:
    explicit ListSorting(int columns) : descendingNext_(static_cast<std::size_t>(columns), true) {}
    int column() const { return column_; }
    bool descending() const { return descending_; }
    // A click on a column header.
    void headerClicked(int column);
    // The sort menu: the column in the given direction; the next header click reverses it.
    void sortBy(int column, bool descending);
    // Items ordered by the text of the sort column (ties keep their order).
    void apply(std::vector<ListItem>& items) const;

private:
    int column_ = 0;
    bool descending_ = false;
    std::vector<bool> descendingNext_;
};

// The sort menus: 五十音, 文字長, 使用数 for the word list; 五十音, 使用数 for the characters.
void wordListSortMenu(ListSorting& sorting, int entry);
void charListSortMenu(ListSorting& sorting, int entry);

// すべてコピー: every item's first column in the order shown, each followed by CR LF.
std::u32string copyAllText(const std::vector<ListItem>& items);

// 選択 in the word list: a word used once is selected in the grid; otherwise the selection
// is cleared. Returns true when the grid's selection now shows the word.
bool selectListWord(Session& session, const ListItem& item);
// 選択 in the character list: every cell holding the letter is highlighted when it is
// used; otherwise the selection is cleared.
bool selectListLetter(Session& session, const ListItem& item);

// A tool window's place and size in pixels from the values kept in the settings (twips):
// a negative width or height gives the default size; the window is no larger than the
// screen and is moved onto it, never above or left of 0.
struct WindowRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};
WindowRect placeSavedWindow(int32_t left, int32_t top, int32_t width, int32_t height, int defaultWidthTwips,
                            int defaultHeightTwips, ScreenSize screen);
// Default sizes in twips.
inline constexpr int WordListDefaultWidth = 3900, WordListDefaultHeight = 3000;
inline constexpr int CharListDefaultWidth = 1950, CharListDefaultHeight = 3000;
inline constexpr int ClueEditorDefaultWidth = 9375, ClueEditorDefaultHeight = 4425;

}  // namespace kelvane
