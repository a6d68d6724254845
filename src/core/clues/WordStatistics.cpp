/*
 * Computes a PuzzleDocument's word statistics from its across and down texts: the distinct words
 * with their counts, the outlines of repeated words, the marks on their cells and on theme words'
 * cells, and whether a forbidden letter is used. Words are split from both texts and counted.
 * findPlaces then locates them again as whole runs, turning each match position in the texts back
 * into a cell. RebuildWordStatistics updates both the statistics and the document (DuplicateWords
 * and the word marks). RedrawDuplicateOutlines only redoes the outlines and the duplicate marks.
 */
#include "clues/WordStatistics.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "text/Split.h"

namespace kelvane {

namespace {

void splitWords(const std::u32string& text, std::vector<std::u32string>& out) {
    PuzzleDocument::appendCompleteWords(text, out);
}

// Whole-run places of word in the across and down texts.
void findPlaces(const PuzzleDocument& doc, const std::u32string& across, const std::u32string& down,
                const std::u32string& word, std::vector<DuplicateOutline>& out) {
    // Wrapping the word in black cells lets only whole runs match.
    const std::u32string needle = std::u32string(1, BlackCell) + word + BlackCell;
    const int n = static_cast<int>(word.size());
    // The arithmetic takes the across text as rows of Width + 2 cells, with one black border on
    // each side, and the down text as columns of Height + 2 cells. With Width 5, a match at 8 puts
    // the first letter at 9: x = 9 % 7 − 1 = 1, y = 9 / 7 = 1.
    const std::size_t rowLength = static_cast<std::size_t>(doc.Width) + 2;
    const std::size_t columnLength = static_cast<std::size_t>(doc.Height) + 2;
    for (std::size_t pos = across.find(needle); pos != std::u32string::npos;
         pos = across.find(needle, pos + word.size() + 1)) {
        const std::size_t first = pos + 1;
        out.push_back({static_cast<int>(first % rowLength) - 1, static_cast<int>(first / rowLength), 0, n});
    }
    for (std::size_t pos = down.find(needle); pos != std::u32string::npos;
         pos = down.find(needle, pos + word.size() + 1)) {
        const std::size_t first = pos + 1;
        // Same arithmetic along columns: the quotient is x, and the remainder less the border is
        // y.
        out.push_back({static_cast<int>(first / columnLength), static_cast<int>(first % columnLength) - 1, 1, n});
    }
}

// Marks the cells of an outline as a duplicate word's (1) or a theme word's (-1).
void markOutline(PuzzleDocument& doc, const DuplicateOutline& o, bool theme) {
    for (int i = 0; i < o.length; ++i) {
        const int x = o.x + (o.dir == 0 ? i : 0), y = o.y + (o.dir == 0 ? 0 : i);
        if (!doc.inside(x, y)) continue;
        if (theme)
            doc.setThemeMark(x, y, -1);
        else
            doc.setDuplicateMark(x, y, 1);
    }
}

// The repeated words in order of first occurrence.
std::vector<std::u32string> repeatedWords(const std::vector<std::u32string>& words,
                                          std::unordered_map<std::u32string, int>& counts) {
    // Fills the caller's counts as a side effect; RebuildWordStatistics reuses them for the word
    // list.
    for (const auto& w : words) ++counts[w];
    std::vector<std::u32string> repeated;
    std::unordered_set<std::u32string> seen;
    for (const auto& w : words)
        if (counts[w] > 1 && seen.insert(w).second) repeated.push_back(w);
    return repeated;
}

bool inSlashSet(const std::u32string& set, const std::u32string& word) {
    // The set is written as /w1/w2/, so slashes on both sides match a whole entry only: "AB" is
    // not found in "/ABC/".
    return set.find(U"/" + word + U"/") != std::u32string::npos;
}

}  // namespace

std::vector<std::u32string> GridWords(const PuzzleDocument& doc) {
    std::vector<std::u32string> words;
    splitWords(doc.AcrossText(), words);
    splitWords(doc.DownText(), words);
    return words;
}

std::vector<DuplicateOutline> wordPlaces(const PuzzleDocument& doc, const std::u32string& word) {
    std::vector<DuplicateOutline> out;
    findPlaces(doc, doc.AcrossText(), doc.DownText(), word, out);
    return out;
}

std::u32string RebuildWordStatistics(PuzzleDocument& doc, WordStatistics& stats) {
    const std::u32string across = doc.AcrossText();
    const std::u32string down = doc.DownText();
    std::vector<std::u32string> words;
    splitWords(across, words);
    splitWords(down, words);

    // Each distinct word once, with its count; the newly repeated ones reported.
    std::unordered_map<std::u32string, int> counts;
    const std::vector<std::u32string> repeated = repeatedWords(words, counts);
    stats.wordList.clear();
    std::unordered_set<std::u32string> listed;
    for (const auto& w : words)
        if (listed.insert(w).second) stats.wordList.push_back({w, counts[w]});

    std::u32string result;
    std::u32string duplicates = U"/";
    for (const auto& w : repeated) {
        duplicates += w + U"/";
        // Only words that were not repeated at the previous rebuild are reported, each as 「word」.
        // DuplicateWords is replaced after this loop, so a word is reported again only after it
        // stops repeating and then repeats anew.
        if (!inSlashSet(doc.DuplicateWords, w)) result += U"「" + w + U"」";
    }

    // Number crossword: the hint and theme words not yet on the board are listed with 0.
    if (doc.PuzzleKind == NumCro && (!doc.Hint.empty() || !doc.Theme.empty())) {
        for (const auto& target : splitText(FoldText(doc.Hint + U";" + doc.Theme), U';')) {
            // Targets are skipped when they are shorter than two letters, hold an empty cell, are
            // already on the board (counted), or appeared earlier in the hint and theme.
            if (target.size() < 2 || target.find(EmptyCell) != std::u32string::npos) continue;
            if (counts.count(target) || !listed.insert(target).second) continue;
            stats.wordList.push_back({target, 0});
        }
    }
    doc.DuplicateWords = duplicates;

    // Old marks are cleared first, so cells of words that no longer repeat lose their mark.
    doc.clearWordMarks();
    stats.outlines.clear();
    for (const auto& w : repeated) findPlaces(doc, across, down, w, stats.outlines);
    for (const auto& o : stats.outlines) markOutline(doc, o, false);

    if (!doc.Theme.empty()) {
        std::vector<DuplicateOutline> places;
        // Every place of a theme word is marked, whether repeated or not, after the duplicate
        // marks are set.
        for (const auto& theme : splitText(FoldText(doc.Theme), U';'))
            if (theme.size() >= 2) findPlaces(doc, across, down, theme, places);
        for (const auto& p : places) markOutline(doc, p, true);
    }

    stats.crossAddEnabled = false;
    if (doc.PuzzleKind == NumCro)
        for (char32_t c : doc.CantUseChar) {
            const int i = letterIndexOf(c);
            // Number crossword only: true when a letter from CantUseChar that is in the table
            // (index 0–100, not KeepCell) is used on the board.
            if (i >= 0 && i <= 100 && c != KeepCell && doc.useCount(i) > 0) stats.crossAddEnabled = true;
        }
    return result;
}

void RedrawDuplicateOutlines(PuzzleDocument& doc, WordStatistics& stats) {
    const std::u32string across = doc.AcrossText();
    const std::u32string down = doc.DownText();
    std::vector<std::u32string> words;
    splitWords(across, words);
    splitWords(down, words);
    std::unordered_map<std::u32string, int> counts;
    stats.outlines.clear();
    // Unlike the rebuild, this does not clear the marks first and does not update the word list or
    // DuplicateWords; it only finds and marks the outlines of the words repeated now.
    for (const auto& w : repeatedWords(words, counts)) findPlaces(doc, across, down, w, stats.outlines);
    for (const auto& o : stats.outlines) markOutline(doc, o, false);
}

}  // namespace kelvane
