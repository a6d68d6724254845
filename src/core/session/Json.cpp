/*
 * Builds the one-line JSON the command-line tool prints, by string concatenation. sessionJson
 * starts from documentJsonFields and appends the editing state it reads from Session, using
 * jsonPoint for coordinates, jsonQuote for strings and jsonStringArray for the enabled commands.
 */
#include "session/Json.h"

#include "session/Session.h"
#include "text/Utf8.h"

namespace kelvane {

// Items arrive as UTF-8 and are widened with fromUtf8 before jsonQuote. Separators go only between
// items, so an empty vector gives "[]".
std::string jsonStringArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += jsonQuote(fromUtf8(items[i]));
    }
    return out + "]";
}

std::string jsonPoint(int x, int y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; }

std::string sessionJson(const Session& session) {
    const Selection& sel = session.selection();
    // documentJsonFields supplies bare fields; the brace here and the one in the return wrap them
    // into one object, so every appended field starts with ", ".
    std::string out = "{" + documentJsonFields(session.document());
    out += ", \"cursor\": " + jsonPoint(session.CursorX(), session.CursorY());
    out += ", \"direction\": " + std::to_string(session.Direction());
    out += ", \"selection\": {\"active\": " + std::string(sel.SelectionActive ? "true" : "false");
    out += ", \"anchor\": " + jsonPoint(sel.AnchorX, sel.AnchorY) + ", \"end\": " + jsonPoint(sel.EndX, sel.EndY) + "}";
    out += ", \"highlightLetters\": " + jsonQuote(sel.HighlightLetters);
    out += ", \"inputBar\": {\"open\": " + std::string(session.InputBarOpen() ? "true" : "false");
    // The shown text is the committed bar text followed by the composer's unfinished text.
    out += ", \"text\": " + jsonQuote(session.inputBarText() + session.composingText()) + "}";
    out += ", \"label\": " + jsonQuote(session.positionLabel());
    out += ", \"undoPosition\": " + std::to_string(session.history().UndoPosition);
    out += ", \"undoTop\": " + std::to_string(session.history().UndoTop);
    out += ", \"modified\": " + std::string(session.Modified ? "true" : "false");
    out += ", \"duplicates\": " + jsonQuote(session.document().DuplicateWords);
    out += ", \"enabled\": " + jsonStringArray(session.enabledEditCommands());
    return out + "}";
}

}  // namespace kelvane
