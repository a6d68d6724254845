/*
 * Reads a PuzzleDocument's grid to find its complete words and where a word stands, and edits its
 * clue list through a Session. wordsOf scans every cell with wordStartingAt, which accepts only
 * cells that begin a run. findWordInGrid pads each row and column with a black cell at both ends,
 * so a run at an edge matches the same way as one inside. HighlightWordInGrid turns a found place
 * into a selection. DeleteOrRestoreClues asks the user, then moves the whole clue list to or from
 * the held-back list.
 */
#include "clues/ClueTable.h"

#include <unordered_set>

#include "session/Session.h"

namespace kelvane {

namespace {

// The word starting at (x, y) in direction dir when a complete one starts there.
std::optional<std::u32string> wordStartingAt(const PuzzleDocument& doc, int x, int y, int dir) {
    // dir 0 steps across (x + 1); any other value steps down (y + 1).
    const int dx = dir == 0 ? 1 : 0, dy = dir == 0 ? 0 : 1;
    const char32_t first = doc.cell(x, y);
    if (first == BlackCell || first == EmptyCell) return std::nullopt;
    // A letter that follows a non-black cell inside the grid is in the middle of a run, not at its
    // start; a position outside the grid counts as a boundary.
    if (doc.inside(x - dx, y - dy) && !doc.isBlack(x - dx, y - dy)) return std::nullopt;
    std::u32string word;
    for (int cx = x, cy = y; doc.inside(cx, cy) && !doc.isBlack(cx, cy); cx += dx, cy += dy) {
        const char32_t c = doc.cell(cx, cy);
        // A single empty cell makes the whole run incomplete, so no word is given for it.
        if (c == EmptyCell) return std::nullopt;
        word.push_back(c);
    }
    if (word.size() < 2) return std::nullopt;
    return word;
}

std::vector<std::u32string> wordsOf(const PuzzleDocument& doc, int dir) {
    std::vector<std::u32string> words;
    std::unordered_set<std::u32string> seen;
    // Rows are the outer loop and columns the inner, so words come in the order of their first
    // cells; the seen set keeps only the first of repeated words.
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x)
            if (auto word = wordStartingAt(doc, x, y, dir))
                if (seen.insert(*word).second) words.push_back(std::move(*word));
    return words;
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\u3000'; }

}  // namespace

std::vector<std::u32string> DownWords(const PuzzleDocument& doc) { return wordsOf(doc, 1); }
std::vector<std::u32string> AcrossWords(const PuzzleDocument& doc) { return wordsOf(doc, 0); }

const ClueEntry* findClue(const PuzzleDocument& doc, const std::u32string& word) {
    for (const ClueEntry& e : doc.Clues)
        if (e.Word == word) return &e;
    return nullptr;
}

std::u32string normaliseClueText(const std::u32string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text)
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029) out.push_back(c);
    std::size_t begin = 0, end = out.size();
    while (begin < end && isBlank(out[begin])) ++begin;
    while (end > begin && isBlank(out[end - 1])) --end;
    return out.substr(begin, end - begin);
}

std::optional<WordPlace> findWordInGrid(const PuzzleDocument& doc, const std::u32string& rawWord) {
    const std::u32string word = normaliseClueText(rawWord);
    if (word.empty()) return std::nullopt;
    // Wrapping the word in black cells and padding each line with one black at both ends lets only
    // whole runs match. In the padded line the black before the word sits at index x, so a word at
    // x 2 puts that black at 2 and its first letter at 3, and at is the word's x.
    const std::u32string needle = std::u32string(1, BlackCell) + word + BlackCell;
    const int n = static_cast<int>(word.size());
    std::optional<WordPlace> found;
    for (int y = 0; y < doc.Height; ++y) {
        std::u32string line(1, BlackCell);
        for (int x = 0; x < doc.Width; ++x) line.push_back(doc.cell(x, y));
        line.push_back(BlackCell);
        const auto at = line.find(needle);
        // Each row that holds the word overwrites the previous result, so the lowest such row
        // wins; find gives the leftmost place within it.
        if (at != std::u32string::npos) found = WordPlace{static_cast<int>(at), y, 0, n};
    }
    if (found) return found;
    // Columns are searched only when no row holds the word.
    for (int x = 0; x < doc.Width; ++x) {
        std::u32string line(1, BlackCell);
        for (int y = 0; y < doc.Height; ++y) line.push_back(doc.cell(x, y));
        line.push_back(BlackCell);
        const auto at = line.find(needle);
        if (at != std::u32string::npos) found = WordPlace{x, static_cast<int>(at), 1, n};
    }
    return found;
}

bool HighlightWordInGrid(Session& session, const std::u32string& word) {
    const auto place = findWordInGrid(session.document(), word);
    if (!place) return false;
    // The run's last cell: a word of length 4 across from (3,5) ends at (6,5).
    const int endX = place->x + (place->dir == 0 ? place->length - 1 : 0);
    const int endY = place->y + (place->dir == 0 ? 0 : place->length - 1);
    session.ClearSelection();
    session.SelectRun(place->x, place->y, endX, endY);
    return true;
}

bool canDeleteOrRestoreClues(const PuzzleDocument& doc) { return doc.ClueCount() > 0 || !doc.DeletedClues.empty(); }

bool DeleteOrRestoreClues(Session& session) {
    PuzzleDocument& doc = session.document();
    if (!doc.DeletedClues.empty()) {
        if (session.ShowMessage(ClueRestoreQuestion, MessageButtons::YesNo, MessageIcon::Question, ClueDeleteTitle) !=
            MessageAnswer::Yes)
            return false;
        // Clues written since the deletion come first; the restored ones follow them.
        std::vector<ClueEntry> restored = std::move(doc.Clues);
        // findClue returns the first entry for a word, so when a restored clue and a newer one
        // share a word, the newer one is the one found.
        restored.insert(restored.end(), doc.DeletedClues.begin(), doc.DeletedClues.end());
        // Entries past MaxClues are cut from the end, so the restored clues are the first to go.
        if (restored.size() > static_cast<std::size_t>(MaxClues)) restored.resize(MaxClues);
        doc.Clues = std::move(restored);
        doc.DeletedClues.clear();
        session.MarkModified();
        return true;
    }
    if (doc.Clues.empty()) return false;
    // DefaultButton::Second makes the second button of the Yes/No pair the default, so the default
    // answer is not Yes.
    if (session.ShowMessage(ClueDeleteQuestion, MessageButtons::YesNo, MessageIcon::Exclamation, ClueDeleteTitle,
                            DefaultButton::Second) != MessageAnswer::Yes)
        return false;
    // A deletion only happens while nothing is held back (the branch above returns otherwise), so
    // at most one deletion is kept to restore.
    doc.DeletedClues = std::move(doc.Clues);
    // A moved-from vector's contents are unspecified; clear() makes the clue list certainly empty.
    doc.Clues.clear();
    session.MarkModified();
    return true;
}

}  // namespace kelvane
