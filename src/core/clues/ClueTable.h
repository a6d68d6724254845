#pragma once
// The clue table's rules: the complete words of the grid by direction, where a word
// stands, and deleting (and bringing back) all clues.

#include <optional>
#include <string>
#include <vector>

#include "model/PuzzleDocument.h"

namespace kelvane {

class Session;

// Every complete down (across) word, each once, in the order of its first cell scanning
// rows from the top and each row from the left. A word has at least two cells, runs
// between black squares or the edge, and holds no empty cell.
std::vector<std::u32string> DownWords(const PuzzleDocument& doc);
std::vector<std::u32string> AcrossWords(const PuzzleDocument& doc);

// The clue of a word: the first entry with exactly that text; null when there is none.
const ClueEntry* findClue(const PuzzleDocument& doc, const std::u32string& word);

// A clue as it is kept: blanks (half- and full-width) trimmed at both ends and line
// breaks and other control characters dropped, since the table keeps one line a clue.
std::u32string normaliseClueText(const std::u32string& text);

// Where a word stands as a whole run: the last row that holds it (its first place in
// that row) or, when no row does, the last column. Null when the word is not there.
struct WordPlace {
    int x = 0, y = 0, dir = 0, length = 0;
    bool operator==(const WordPlace&) const = default;
};
std::optional<WordPlace> findWordInGrid(const PuzzleDocument& doc, const std::u32string& word);

// Selects the cells of a word in the main grid (nothing when it is not there).
// Returns true when the word was found.
bool HighlightWordInGrid(Session& session, const std::u32string& word);

inline constexpr const char32_t* ClueDeleteTitle = U"カギの削除";
inline constexpr const char32_t* ClueRestoreQuestion = U"削除したカギを復元します。続けますか？";
inline constexpr const char32_t* ClueDeleteQuestion = U"すべてのカギを削除します。続けますか？";

// "カギの削除": with clues held back by the last deletion, offers to bring them back;
// otherwise offers to delete (hold back) every clue. True when something changed.
bool DeleteOrRestoreClues(Session& session);
// The command is enabled while there are clues or held-back clues.
bool canDeleteOrRestoreClues(const PuzzleDocument& doc);

}  // namespace kelvane
