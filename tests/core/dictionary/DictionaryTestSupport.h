#pragma once
// Small helpers for the dictionary tests: databases from word lists, grids from rows.

#include <string>
#include <vector>

#include "dictionary/WordDatabase.h"
#include "model/PuzzleDocument.h"

namespace kelvane::test {

// A database built from the lines of one dictionary text (joined with CR LF).
inline void buildWords(WordDatabase& db, const std::vector<std::u32string>& lines, int maxLen = 8) {
    std::u32string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += U"\r\n";
        text += lines[i];
    }
    db.buildFromTexts({text}, maxLen);
    db.LoadedDictionaries = {"memory"};
}

// A grid from rows of equal length; "＿" empty, "■" black.
inline PuzzleDocument makeGrid(const std::vector<std::u32string>& rows, int kind = Crossword) {
    PuzzleDocument doc;
    const int width = static_cast<int>(rows[0].size());
    const int height = static_cast<int>(rows.size());
    doc.initialise(kind, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) doc.SetCell(x, y, std::u32string(1, rows[y][x]), false);
    return doc;
}

}  // namespace kelvane::test
