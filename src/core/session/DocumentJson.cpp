/*
 * Writes a document's fields as comma-separated JSON members in a fixed order, leaving the
 * surrounding braces to the caller. Text values go through jsonQuote, and numbers are written with
 * std::to_string.
 */
#include "session/DocumentJson.h"

namespace kelvane {

std::string documentJsonFields(const PuzzleDocument& doc) {
    std::string out;
    out += "\"kind\": " + std::to_string(doc.PuzzleKind);
    out += ", \"width\": " + std::to_string(doc.Width);
    out += ", \"height\": " + std::to_string(doc.Height);
    // A symmetry outside 0 to 5 is written under the name at index 0, so the index into
    // SymmetryNames stays within 0 to 5.
    const int sym = doc.Symmetry >= 0 && doc.Symmetry <= 5 ? doc.Symmetry : 0;
    out += ", \"symmetry\": " + jsonQuote(SymmetryNames[sym]);
    out += ", \"cells\": [";
    for (int y = 0; y < doc.Height; ++y) {
        // Each row becomes one JSON string holding that row's characters.
        out += (y ? ", " : "") + jsonQuote(std::u32string(doc.row(y)));
    }
    out += "], \"marks\": [";
    for (int y = 0; y < doc.Height; ++y) {
        out += y ? ", [" : "[";
        // The marks form a nested array with one inner array per row, each holding Width numbers.
        for (int x = 0; x < doc.Width; ++x) out += (x ? ", " : "") + std::to_string(doc.mark(x, y));
        out += "]";
    }
    out += "], \"clues\": [";
    for (std::size_t i = 0; i < doc.Clues.size(); ++i) {
        out += (i ? ", " : "");
        out += "{\"word\": " + jsonQuote(doc.Clues[i].Word) + ", \"clue\": " + jsonQuote(doc.Clues[i].ClueText) + "}";
    }
    out += "]";
    out += ", \"hint\": " + jsonQuote(doc.Hint);
    out += ", \"answer\": " + jsonQuote(doc.Answer);
    out += ", \"theme\": " + jsonQuote(doc.Theme);
    out += ", \"cantUseChar\": " + jsonQuote(doc.CantUseChar);
    // The size and statistics are texts computed by the document, written as JSON strings.
    const auto stats = doc.Statistics();
    out += ", \"size\": " + jsonQuote(stats.size);
    out += ", \"statistics\": " + jsonQuote(stats.statistics);
    return out;
}

}  // namespace kelvane
