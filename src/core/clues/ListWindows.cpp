/*
 * Builds the rows of the word list and the character list from a PuzzleDocument and its
 * WordStatistics, and carries out the lists' commands on a Session. Each row is a ListItem whose
 * texts are the shown columns, with the counts right-aligned text. ListSorting keeps the sort
 * column and direction and reorders items with a stable sort. The menu helpers call sortBy with
 * fixed directions, while header clicks alternate per column. placeSavedWindow turns the twips
 * kept in the settings into a pixel rectangle that lies on the screen.
 */
#include "clues/ListWindows.h"

#include <algorithm>
#include <unordered_set>

#include "clues/ClueTable.h"
#include "session/Session.h"
#include "text/NumberFormat.h"
#include "text/Split.h"

namespace kelvane {

namespace {

std::u32string counted(int n, std::size_t width) { return alignRight(toU32(n), width); }

}  // namespace

const char32_t* listIconName(ListIcon icon) {
    switch (icon) {
        case ListIcon::Uncheck:
            return U"Uncheck";
        case ListIcon::Check:
            return U"Check";
        case ListIcon::Batsu:
            return U"Batsu";
        case ListIcon::ToDo:
            return U"ToDo";
        case ListIcon::None:
            break;
    }
    return U"";
}

std::vector<ListItem> wordListItems(const PuzzleDocument& doc, const WordStatistics& stats) {
    std::unordered_set<std::u32string> targets;
    // Only a number crossword has hint and theme targets; entries shorter than two letters are not
    // words and are not flagged.
    if (doc.PuzzleKind == NumCro)
        for (const auto& t : splitText(FoldText(doc.Hint + U";" + doc.Theme), U';'))
            if (t.size() >= 2) targets.insert(t);
    std::vector<ListItem> items;
    items.reserve(stats.wordList.size());
    for (const WordListItem& w : stats.wordList) {
        ListItem item;
        item.texts = {w.word, counted(static_cast<int>(w.word.size()), 3), counted(w.count, 3)};
        item.count = w.count;
        item.red = w.count > 1;
        item.icon = w.count == 0 ? ListIcon::ToDo : ListIcon::None;
        item.theme = targets.count(w.word) > 0;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<ListItem> charListItems(const PuzzleDocument& doc) {
    std::u32string needed;
    // Hint, theme and answer are joined without a separator; any ';' in them is skipped in the
    // last loop below.
    if (doc.PuzzleKind == NumCro) needed = FoldText(doc.Hint + doc.Theme + doc.Answer);
    const bool numcro = doc.PuzzleKind == NumCro;
    std::vector<ListItem> items;
    std::unordered_set<char32_t> listed;
    auto add = [&](char32_t c, int count, ListIcon icon) {
        ListItem item;
        item.texts = {std::u32string(1, c), counted(count, 4)};
        item.count = count;
        item.icon = icon;
        items.push_back(std::move(item));
        listed.insert(c);
    };
    for (int i = 0; i <= 100; ++i) {
        const char32_t c = LetterTable[static_cast<std::size_t>(i)];
        if (c == KeepCell) continue;
        // A negative use count is shown as 0.
        const int count = std::max<int>(0, doc.useCount(i));
        const bool isNeeded = needed.find(c) != std::u32string::npos;
        if (count < 1 && !isNeeded) continue;
        ListIcon icon = ListIcon::None;
        if (numcro && doc.CantUseChar.find(c) != std::u32string::npos)
            icon = ListIcon::Batsu;
        else if (isNeeded && count == 0)
            icon = ListIcon::ToDo;
        add(c, count, icon);
    }
    // Letters outside the table come after it. Bounding k by both vectors keeps it in range when
    // their sizes differ, and listed skips a letter already shown.
    for (std::size_t k = 0; k < doc.extraLetters().size() && k < doc.extraUseCounts().size(); ++k) {
        const char32_t c = doc.extraLetters()[k];
        if (c != EmptyCell && doc.extraUseCounts()[k] > 0 && !listed.count(c))
            add(c, doc.extraUseCounts()[k], ListIcon::None);
    }
    for (char32_t c : needed) {
        if (c == U';' || c == U'？' || listed.count(c)) continue;
        const int i = letterIndexOf(c);
        if (i >= 0 && i <= 100) continue;
        add(c, 0, ListIcon::ToDo);
    }
    return items;
}

std::u32string wordListStatus(std::size_t items) { return U"ワード総数 : " + toU32(static_cast<long long>(items)); }
std::u32string charListStatus(std::size_t items) { return U"文字総数 : " + toU32(static_cast<long long>(items)); }

void ListSorting::headerClicked(int column) {
    if (column < 0 || column >= static_cast<int>(descendingNext_.size())) return;
    // descendingNext_ starts true for every column. The first click on a column therefore sorts it
    // descending, each later click on that column reverses it, and every other column keeps its
    // own next direction.
    const bool descending = descendingNext_[static_cast<std::size_t>(column)];
    column_ = column;
    descending_ = descending;
    descendingNext_[static_cast<std::size_t>(column)] = !descending;
}

void ListSorting::sortBy(int column, bool descending) {
    if (column < 0 || column >= static_cast<int>(descendingNext_.size())) return;
    column_ = column;
    descending_ = descending;
    descendingNext_[static_cast<std::size_t>(column)] = !descending;
}

void ListSorting::apply(std::vector<ListItem>& items) const {
    const auto c = static_cast<std::size_t>(column_);
    // Columns are compared as their shown text, counts included, not as numbers. An item with
    // fewer texts than the sort column is compared by its first text.
    std::stable_sort(items.begin(), items.end(), [&](const ListItem& a, const ListItem& b) {
        const std::u32string& x = c < a.texts.size() ? a.texts[c] : a.texts.front();
        const std::u32string& y = c < b.texts.size() ? b.texts[c] : b.texts.front();
        return descending_ ? y < x : x < y;
    });
}

void wordListSortMenu(ListSorting& sorting, int entry) {
    if (entry < 0 || entry > 2) return;
    // Entries 0 (word) and 1 (length) sort ascending; entry 2 (use count) sorts descending.
    sorting.sortBy(entry, entry == 2);
}

void charListSortMenu(ListSorting& sorting, int entry) {
    if (entry < 0 || entry > 1) return;
    // Entry 0 (the letter) sorts ascending; entry 1 (the use count) sorts descending.
    sorting.sortBy(entry, entry == 1);
}

std::u32string copyAllText(const std::vector<ListItem>& items) {
    std::u32string text;
    for (const ListItem& item : items) text += item.texts.front() + U"\r\n";
    return text;
}

bool selectListWord(Session& session, const ListItem& item) {
    // A word used more than once has several places, and findWordInGrid would show only one of
    // them, so only a count of 1 is highlighted. A failed search also ends in a cleared selection.
    if (item.count == 1 && HighlightWordInGrid(session, item.texts.front())) return true;
    session.ClearSelection();
    return false;
}

bool selectListLetter(Session& session, const ListItem& item) {
    if (item.count > 0) {
        session.SetHighlightLetters(item.texts.front());
        return true;
    }
    session.ClearSelection();
    return false;
}

WindowRect placeSavedWindow(int32_t left, int32_t top, int32_t width, int32_t height, int defaultWidthTwips,
                            int defaultHeightTwips, ScreenSize screen) {
    WindowRect r;
    // Integer division by TwipsPerPixel turns twips into pixels and drops any remainder.
    r.width = (width < 0 ? defaultWidthTwips : width) / TwipsPerPixel;
    r.height = (height < 0 ? defaultHeightTwips : height) / TwipsPerPixel;
    // max(1, …) keeps the clamp's upper bound from falling below its lower bound when the screen
    // size is zero or negative; std::clamp requires that order.
    r.width = std::clamp(r.width, 1, std::max(1, screen.width));
    r.height = std::clamp(r.height, 1, std::max(1, screen.height));
    // The window is moved so that its whole width fits: on a 1920-pixel screen, an 800-pixel
    // window gets a left between 0 and 1120, and a window as wide as the screen gets 0.
    r.left = std::clamp(left / TwipsPerPixel, 0, std::max(0, screen.width - r.width));
    r.top = std::clamp(top / TwipsPerPixel, 0, std::max(0, screen.height - r.height));
    return r;
}

}  // namespace kelvane
