#pragma once
// The words on the board after an edit: repeated words with their red outlines and
// the cells of theme words.

#include <string>
#include <vector>

#include "model/PuzzleDocument.h"

namespace kelvane {

// A red rectangle around a repeated word's cells.
struct DuplicateOutline {
    int x = 0;
    int y = 0;
    int dir = 0;
    int length = 0;
    bool operator==(const DuplicateOutline&) const = default;
};

// One word list item.
struct WordListItem {
    std::u32string word;
    int count = 0;  // 0: a theme word not yet on the board ("ToDo")
};

struct WordStatistics {
    std::vector<DuplicateOutline> outlines;
    std::vector<WordListItem> wordList;  // each distinct word once, in grid order
    bool WordListStale = false;
    bool CharListStale = false;
    bool crossAddEnabled = false;  // mnuCrossAdd for a number crossword
};

// `GridWords`: the complete words, across then down.
std::vector<std::u32string> GridWords(const PuzzleDocument& doc);
// Whole-run places of a word (■word■) in the grid, across first then down.
std::vector<DuplicateOutline> wordPlaces(const PuzzleDocument& doc, const std::u32string& word);

// Rebuilds DuplicateWords, the duplicate and theme marks of the document and the word
// list; returns the newly repeated words as 「word」… (empty when none).
std::u32string RebuildWordStatistics(PuzzleDocument& doc, WordStatistics& stats);
// Recomputes the outlines from the grid without erasing the marks first.
void RedrawDuplicateOutlines(PuzzleDocument& doc, WordStatistics& stats);

}  // namespace kelvane
