// The script's dump: the session, the file state, the searches, the clue windows and the game
// as one JSON object.

#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#include "ScriptParse.h"
#include "ScriptRunner.h"
#include "clues/ListWindows.h"
#include "game/GameView.h"
#include "numcro/PublishWizard.h"
#include "session/DocumentJson.h"
#include "session/Json.h"
#include "text/Utf8.h"

namespace kelvane::cli {

namespace {

// The top-level fields of a JSON object as written by the dump ("name": value), in order.
std::vector<std::pair<std::string, std::string>> topLevelFields(const std::string& json) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t i = json.find('{');
    if (i == std::string::npos) return fields;
    ++i;
    while (i < json.size()) {
        const std::size_t nameStart = json.find('"', i);
        if (nameStart == std::string::npos) break;
        const std::size_t nameEnd = json.find('"', nameStart + 1);  // field names hold no quotes
        const std::size_t valueStart = json.find(':', nameEnd) + 2;
        // The value runs to the next comma outside strings, brackets and braces.
        int depth = 0;
        bool inString = false;
        std::size_t j = valueStart;
        for (; j < json.size(); ++j) {
            const char c = json[j];
            if (inString) {
                if (c == '\\')
                    ++j;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (depth == 0) break;  // the object's own closing brace
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        fields.emplace_back(json.substr(nameStart + 1, nameEnd - nameStart - 1),
                            json.substr(valueStart, j - valueStart));
        i = j + 1;
    }
    return fields;
}

}  // namespace

// dump: the whole state as one JSON object; dump FIELD…: only the named fields, in the
// order named, so that a test shows what it checks and a new field changes no other test.
void ScriptRunner::cmdDump(const std::vector<std::string>& words) {
    std::string json = sessionJson(session_);
    // The file state of the document beside the editing state.
    std::string extra = ", \"path\": " + jsonQuote(files_.state().CurrentPath) +
                        ", \"hasFile\": " + (files_.state().HasFile ? "true" : "false") + ", \"recentFiles\": [";
    const auto& recent = files_.recentFiles().entries();
    for (std::size_t i = 0; i < recent.size(); ++i) extra += (i ? ", " : "") + jsonQuote(recent[i]);
    extra += "]";
    extra += searchesJson();
    extra += clueJson();
    extra += gameJson();
    if (numcro_.lastPublish() && numcro_.lastPublish()->status == PublishStatus::Published)
        extra += ", \"taiouOrder\": " + jsonQuote(numcro_.lastPublish()->choices.TaiouOrder);
    if (!json.empty() && json.back() == '}') json.insert(json.size() - 1, extra);
    if (words.size() == 1) {
        std::cout << json << "\n";
        return;
    }
    const auto fields = topLevelFields(json);
    std::string out = "{";
    for (std::size_t k = 1; k < words.size(); ++k) {
        const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == words[k]; });
        if (it == fields.end()) throw ScriptError{"the dump has no field " + words[k] + " here"};
        out += (k > 1 ? ", \"" : "\"") + it->first + "\": " + it->second;
    }
    std::cout << out << "}\n";
}

std::string ScriptRunner::searchesJson() const {
    std::string out = ", \"searches\": [";
    bool first = true;
    for (int slot : searches_.order()) {
        if (slot < 0) continue;
        const SearchRecord& r = searches_.record(slot);
        if (!r.InUse) continue;
        out += first ? "" : ", ";
        first = false;
        out += "{\"caption\": " + jsonQuote(r.Caption) + ", \"runs\": [";
        for (int i = 0; i < r.RunCount; ++i) {
            const SearchRun& run = r.Runs[i];
            out += i ? ", " : "";
            out += "{\"pattern\": " + jsonQuote(run.Pattern) + ", \"status\": " + jsonQuote(run.Caption) +
                   ", \"count\": " + std::to_string(run.Count) + ", \"candidates\": [";
            for (std::size_t k = 0; k < run.Candidates.size(); ++k)
                out += (k ? ", " : "") + jsonQuote(run.Candidates[k]);
            out += "]}";
        }
        out += "]}";
    }
    return out + "]";
}

std::string ScriptRunner::clueJson() const {
    std::string out;
    if (clueEditor_) {
        out += ", \"clueEditor\": [";
        bool first = true;
        for (const ClueRow& row : clueEditor_->rows()) {
            if (row.isHeader()) continue;
            out += first ? "" : ", ";
            first = false;
            out += "{\"word\": " + jsonQuote(row.text) + ", \"direction\": \"" +
                   (row.direction == 1 ? "down" : "across") + "\", \"text\": " + jsonQuote(row.clue) + "}";
        }
        out += "]";
    }
    // The lists in the order their windows show them as filled (before any sorting).
    out += ", \"wordList\": [";
    bool first = true;
    for (const ListItem& item : wordListItems(session_.document(), session_.wordStatistics())) {
        out += first ? "" : ", ";
        first = false;
        out += "{\"word\": " + jsonQuote(item.texts[0]) + ", \"count\": " + std::to_string(item.count) +
               ", \"theme\": " + (item.theme ? "true" : "false") + ", \"duplicate\": " + (item.red ? "true" : "false") +
               "}";
    }
    out += "], \"letterList\": [";
    first = true;
    for (const ListItem& item : charListItems(session_.document())) {
        out += first ? "" : ", ";
        first = false;
        out += "{\"letter\": " + jsonQuote(item.texts[0]) + ", \"count\": " + std::to_string(item.count) + "}";
    }
    return out + "]";
}

std::string ScriptRunner::gameJson() const {
    // Only a game adds to the dump, so the dumps of editing scripts stay as they are.
    if (!session_.document().GameMode) return {};
    std::string out = ", \"gameMode\": true";
    const Game& g = game_.game();
    std::u32string answer;
    const BoxLayout answerLayout = AnswerFieldLayout(g, 10);
    for (std::size_t i = 0; i < answerLayout.values.size(); ++i) {
        const auto box = BoxView(g, session_.settings(), answerLayout, static_cast<int>(i), 0);
        answer += box.kind == view::CellView::Letter ? box.letter : U'＿';
    }
    out += ", \"game\": {\"playHistory\": " + jsonQuote(g.PlayHistory()) +
           ", \"historyIndex\": " + std::to_string(g.HistoryIndex()) +
           ", \"historyLast\": " + std::to_string(g.HistoryLast()) +
           ", \"wrongLetters\": " + jsonQuote(g.WrongLetters()) + ", \"answerField\": " + jsonQuote(answer) +
           ", \"checkTable\": [";
    const BoxLayout check = CheckTableLayout(g, 10);
    for (int n = 1; n <= g.count(); ++n) {
        const auto box = BoxView(g, session_.settings(), check, n - 1, 0);
        const std::u32string letter =
            box.kind == view::CellView::Letter ? std::u32string(1, box.letter) : std::u32string(U"＿");
        out += (n > 1 ? ", " : "") + std::string("{\"n\": ") + std::to_string(n) +
               ", \"letter\": " + jsonQuote(letter) + "}";
    }
    out += std::string("], \"restartEnabled\": ") + (game_.canRestart() ? "true" : "false") +
           ", \"goalEnabled\": " + (game_.canShowSolution() ? "true" : "false") + "}";
    return out;
}

}  // namespace kelvane::cli
