/*
 * Converts puzzles to and from ipuz JSON text. On export, a distribution's data (or a project
 * document first prepared for publishing) becomes either a plain crossword or a coded crossword
 * document. layout prints it with one grid row or clue per line, and it is written atomically. On
 * import, parseIpuzText checks the size and nesting depth before parsing, accepts a crossword or
 * coded kind, and checks that the dimensions match both grids. It then builds the project's cells:
 * a coded grid gets letters filled in by number, while a crossword gets its clues tied to words
 * through the numbers printed in the grid, with notices counting anything that could not be read.
 * readIpuzFile reads a regular file up to the same size limit before parsing.
 */
#include "interchange/Ipuz.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "files/AtomicFile.h"
#include "files/RegularFile.h"
#include "numcro/PublishWizard.h"
#include "text/Fold.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

using json = nlohmann::ordered_json;

// Full-width braces around a clue value mark a word that has no clue yet.
constexpr std::u32string_view NoClueOpen = U"｛";
constexpr std::u32string_view NoClueClose = U"｝";
// Written as the ipuz block character, and also the default block string on import when a file
// names none.
constexpr const char* Block = "#";
constexpr const char* Empty = "0";

// ---- Export ------------------------------------------------------------------------------------

// A clue value as a clue text: a word without a clue (shown "｛word｝" to the solver) or a word
// not yet complete has an empty clue. ipuz texts are HTML, so &, < and > are written as references.
std::string clueText(const std::u32string& value) {
    // At least two characters are required, so a lone brace is never taken as both the opening and
    // the closing mark; U"｛ねこ｝" gives an empty clue.
    if (value.size() >= 2 && value.substr(0, 1) == NoClueOpen && value.substr(value.size() - 1) == NoClueClose)
        return {};
    std::string text;
    // Escaping works on UTF-8 bytes, which is sound because multibyte UTF-8 sequences never
    // contain the ASCII bytes &, < or >.
    for (const char c : toUtf8(value)) {
        if (c == '&')
            text += "&amp;";
        else if (c == '<')
            text += "&lt;";
        else if (c == '>')
            text += "&gt;";
        else
            text += c;
    }
    return text;
}

json solutionCell(const std::u32string& cell) {
    // An empty or unfilled cell becomes JSON null, meaning an unknown letter; otherwise only the
    // cell's first character is written.
    if (cell.empty() || cell[0] == EmptyCell) return nullptr;
    if (cell[0] == BlackCell) return Block;
    return toUtf8(cell.substr(0, 1));
}

// One grid row a line keeps the file readable and a diff of two exports short.
std::string layout(const json& doc) {
    // ordered_json keeps keys in insertion order, so the header's key order is the order in the
    // file. Grids and clue lists are expanded line by line and every other value is dumped
    // compactly.
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : doc.items()) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + json(key).dump() + ": ";
        // Only array-valued grids are expanded; "clues" is expanded whether it is an object or an
        // array.
        const bool grid = (key == "puzzle" || key == "solution") && value.is_array();
        if (grid || key == "clues") {
            const bool object = value.is_object();
            out += object ? "{" : "[";
            bool firstRow = true;
            // For a grid the key k is just the row index and is ignored; only clue objects print
            // their keys.
            for (const auto& [k, row] : value.items()) {
                out += firstRow ? "\n" : ",\n";
                firstRow = false;
                out += "    ";
                if (object) {
                    // clues: one list per direction, one clue a line
                    out += json(k).dump() + ": [";
                    bool firstClue = true;
                    for (const auto& clue : row) {
                        out += firstClue ? "\n" : ",\n";
                        firstClue = false;
                        // The replace error handler substitutes invalid UTF-8 instead of throwing,
                        // so a bad byte in a clue cannot abort the export.
                        out += "      " + clue.dump(-1, ' ', false, json::error_handler_t::replace);
                    }
                    // A direction with no clues prints as "[]" on the same line.
                    out += row.empty() ? "]" : "\n    ]";
                } else {
                    out += row.dump(-1, ' ', false, json::error_handler_t::replace);
                }
            }
            // An empty grid or clue object closes directly, giving "[]" or "{}".
            out += value.empty() ? "" : "\n  ";
            out += object ? "}" : "]";
        } else {
            out += value.dump(-1, ' ', false, json::error_handler_t::replace);
        }
    }
    out += "\n}\n";
    return out;
}

json header(const std::u32string& title, bool coded) {
    json doc;
    doc["version"] = IpuzVersion;
    // A coded puzzle lists both the crossword kind and the coded kind; on import the coded kind
    // alone is enough to choose a coded puzzle.
    doc["kind"] = coded ? json::array({IpuzCrosswordKind, IpuzCodedKind}) : json::array({IpuzCrosswordKind});
    doc["title"] = toUtf8(title);
    doc["origin"] = "Kelvane";
    doc["block"] = Block;
    doc["empty"] = Empty;
    return doc;
}

// A negative cell number marks a black square. Any other number, including 0 for an unnumbered
// cell, is printed in the puzzle grid, with the letter placed in the solution grid.
std::string buildCrossword(const DistributionData& data, const std::u32string& title) {
    json doc = header(title, false);
    doc["dimensions"] = {{"width", data.Width}, {"height", data.Height}};
    json puzzle = json::array();
    json solution = json::array();
    for (int y = 0; y < data.Height; ++y) {
        json row = json::array();
        json answer = json::array();
        for (int x = 0; x < data.Width; ++x) {
            const int n = data.CellNumbers[y][x];
            row.push_back(n < 0 ? json(Block) : json(n));
            answer.push_back(n < 0 ? json(Block) : solutionCell(data.Cells[y][x]));
        }
        puzzle.push_back(row);
        solution.push_back(answer);
    }
    doc["puzzle"] = puzzle;
    doc["solution"] = solution;
    json across = json::array();
    json down = json::array();
    // Each clue's number is the numbered cell's index plus one. A direction whose clue equals
    // NoWordClue has no word and is skipped, whereas an empty clue text is still listed.
    for (int i = 0; i < data.NumberedCount(); ++i) {
        const NumberedCell& cell = data.NumberedCells[static_cast<std::size_t>(i)];
        if (cell.AcrossClue != NoWordClue) across.push_back(json::array({i + 1, clueText(cell.AcrossClue)}));
        if (cell.DownClue != NoWordClue) down.push_back(json::array({i + 1, clueText(cell.DownClue)}));
    }
    doc["clues"] = {{"Across", across}, {"Down", down}};
    return layout(doc);
}

std::string buildCoded(const DistributionData& data, const std::u32string& title) {
    json doc = header(title, true);
    doc["dimensions"] = {{"width", data.Width}, {"height", data.Height}};
    // Letters with a positive number keep it; the letters printed from the start follow them.
    const int numbered = static_cast<int>(data.Taiou.size());
    // Positive numbers keep their value, and n ≤ -2 counts on after them: with 26 numbered
    // letters, -2 becomes 27 and -3 becomes 28.
    auto code = [&](int n) { return n > 0 ? n : numbered + (-n - 1); };
    // Index 0 is unused, so codes run from 1 up to numbered plus the count of TaiouAny; the q-th
    // TaiouAny entry is code numbered+q, matching code(-q-1).
    std::vector<bool> given(static_cast<std::size_t>(numbered + data.TaiouAny.size() + 1), false);
    // Hint numbers outside 1..numbered are ignored rather than indexing past the vector.
    for (int n : data.HintNumbers)
        if (n > 0 && n <= numbered) given[static_cast<std::size_t>(n)] = true;
    for (std::size_t q = 1; q <= data.TaiouAny.size(); ++q) given[static_cast<std::size_t>(numbered) + q] = true;

    json puzzle = json::array();
    json solution = json::array();
    for (int y = 0; y < data.Height; ++y) {
        json row = json::array();
        json answer = json::array();
        for (int x = 0; x < data.Width; ++x) {
            const int n = data.CellNumbers[y][x];
            // The letter is looked up for every cell, but for a black cell (-1) it is never used.
            const std::u32string letter = LetterForNumber(data, n);
            if (n == -1) {
                row.push_back(Block);
                answer.push_back(Block);
            } else if (n == 0 || letter.empty()) {
                row.push_back(0);
                answer.push_back(nullptr);
            } else {
                const int c = code(n);
                // A given letter is written as a {cell, value} object so the solver sees it
                // printed; puzzleCell reads this shape back on import.
                if (given[static_cast<std::size_t>(c)])
                    row.push_back({{"cell", c}, {"value", toUtf8(letter)}});
                else
                    row.push_back(c);
                answer.push_back(toUtf8(letter));
            }
        }
        puzzle.push_back(row);
        solution.push_back(answer);
    }
    doc["puzzle"] = puzzle;
    doc["solution"] = solution;
    std::u32string answerWord;
    // The answer word is the letters of AnswerNumbers joined together, and the key is left out
    // when that word is empty.
    for (int n : data.AnswerNumbers) answerWord += LetterForNumber(data, n);
    if (!answerWord.empty()) doc["answer"] = toUtf8(answerWord);
    return layout(doc);
}

// ---- Import ------------------------------------------------------------------------------------

IpuzImport refuse(std::u32string message) {
    // Only the message is set; every other field keeps its default.
    IpuzImport r;
    r.message = std::move(message);
    return r;
}

// compare returns nonzero when s is shorter than the prefix, so a short string never matches.
bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The cell character of a solution or given value: its first character folded as typed letters
// are (a half-width or combining voiced mark joins its letter first); the block character is a black square.
// cut is set when the value held more than the one letter a cell takes.
std::u32string cellOf(const json& value, const std::string& block, bool* cut = nullptr) {
    // An object cell recurses into its "value"; this depth is bounded by the nesting check done
    // before parsing.
    if (value.is_object()) {
        if (value.contains("value")) return cellOf(value["value"], block, cut);
        return {};
    }
    // Numbers, null and other non-strings give no letter.
    if (!value.is_string()) return {};
    const std::string s = value.get<std::string>();
    if (s.empty()) return {};
    if (s == block) return std::u32string(1, BlackCell);
    const std::u32string letters = joinVoicedMarks(fromUtf8(s));
    std::u32string folded = FoldLetter(letters);
    // A letter that folds to KeepCell, or to nothing, is treated as no letter.
    if (folded.empty() || folded[0] == KeepCell) return {};
    // The length is checked after voiced marks are joined, so a kana plus its combining mark still
    // counts as one letter.
    if (cut && letters.size() > 1) *cut = true;
    return folded;
}

// The number a puzzle cell shows (0 for none), and whether it is a block or an omitted cell.
struct PuzzleCell {
    int number = 0;
    bool block = false;
    std::u32string given;  // a value printed in the grid
};

int numberOf(const json& v) {
    // Integers are clamped to 0..1048576, so negative numbers read as 0 and huge ones cannot
    // overflow int.
    if (v.is_number_integer()) return static_cast<int>(std::clamp<long long>(v.get<long long>(), 0, 1 << 20));
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Only strings of one to seven ASCII digits are read, which keeps stoi within int; "12"
        // gives 12, while "-3", "12a" and "" give 0.
        if (s.empty() || s.size() > 7 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return 0;
        return std::stoi(s);
    }
    return 0;
}

PuzzleCell puzzleCell(const json& v, const std::string& block) {
    PuzzleCell cell;
    if (v.is_null()) {
        // A null cell is an omitted cell, so it is treated like a block.
        cell.block = true;  // an omitted cell: nothing can be written there
        return cell;
    }
    if (v.is_object()) {
        // An object without "cell" counts as an unnumbered open cell; its "value" is read without
        // tracking whether letters were cut.
        const json inner = v.contains("cell") ? v["cell"] : json(0);
        cell = puzzleCell(inner, block);
        if (v.contains("value")) cell.given = cellOf(v["value"], block);
        return cell;
    }
    if (v.is_string() && v.get<std::string>() == block) {
        cell.block = true;
        return cell;
    }
    // Any other string, such as the empty marker "0" or a letter, reads as a number, which is 0
    // unless the string is all digits.
    cell.number = numberOf(v);
    return cell;
}

// A clue list's direction: "Across", "Down", or either followed by ":" and a label.
std::string direction(const std::string& key) {
    // Without a colon, find returns npos and the whole key is kept; "Across:Theme" gives "Across".
    const auto colon = key.find(':');
    return key.substr(0, colon);
}

// ipuz texts are HTML: the formatting tags it allows and character references. A tag is dropped (a
// line break becomes a space), a reference becomes its character; anything else stays as written.
std::u32string plainText(std::u32string_view html) {
    // A tag matches only by its bare name, so "<b class=x>" is kept as written. "</B>" becomes "b"
    // and is dropped, and "<br />" trims to "br" and becomes a space.
    static const char32_t* const tags[] = {U"b",   U"i",     U"s",   U"u",   U"em", U"strong",
                                           U"big", U"small", U"sup", U"sub", U"br"};
    static const std::pair<std::u32string_view, char32_t> named[] = {
        {U"amp", U'&'}, {U"lt", U'<'}, {U"gt", U'>'}, {U"quot", U'"'}, {U"apos", U'\''}, {U"nbsp", U' '}};
    std::u32string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char32_t c = html[i];
        if (c == U'<') {
            // A '<' with no '>' after it stays literal text.
            const std::size_t close = html.find(U'>', i);
            if (close != std::u32string_view::npos) {
                std::u32string name(html.substr(i + 1, close - i - 1));
                if (!name.empty() && name.front() == U'/') name.erase(0, 1);
                if (!name.empty() && name.back() == U'/') name.pop_back();
                while (!name.empty() && name.back() == U' ') name.pop_back();
                for (auto& ch : name)
                    if (ch >= U'A' && ch <= U'Z') ch = ch - U'A' + U'a';
                if (std::any_of(std::begin(tags), std::end(tags), [&](const char32_t* t) { return name == t; })) {
                    if (name == U"br") out += U' ';
                    i = close;
                    continue;
                }
            }
        } else if (c == U'&') {
            const std::size_t semi = html.find(U';', i);
            // The ';' must come within ten characters of the '&', which bounds the reference;
            // "&amp;" has its ';' four characters after the '&'.
            if (semi != std::u32string_view::npos && semi - i <= 10) {
                const std::u32string_view ref = html.substr(i + 1, semi - i - 1);
                char32_t decoded = 0;
                if (ref.size() >= 2 && ref[0] == U'#') {
                    const bool hex = ref[1] == U'x' || ref[1] == U'X';
                    uint32_t v = 0;
                    // At least one digit must follow "#" or "#x".
                    bool digits = ref.size() > (hex ? 2u : 1u);
                    for (std::size_t k = hex ? 2 : 1; k < ref.size() && digits; ++k) {
                        const char32_t d = ref[k];
                        int value = -1;
                        if (d >= U'0' && d <= U'9')
                            value = static_cast<int>(d - U'0');
                        else if (hex && d >= U'a' && d <= U'f')
                            value = static_cast<int>(d - U'a' + 10);
                        else if (hex && d >= U'A' && d <= U'F')
                            value = static_cast<int>(d - U'A' + 10);
                        // The bound is checked before each multiply, so v never exceeds 0x10FFFFF
                        // and cannot wrap uint32; any larger value is rejected after the loop.
                        digits = value >= 0 && v <= 0x10FFFF;
                        v = v * (hex ? 16 : 10) + static_cast<uint32_t>(value);
                    }
                    // Zero, values above U+10FFFF and surrogates are not decoded, so "&#xD800;"
                    // stays as written while "&#65;" becomes 'A'.
                    if (digits && v > 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) decoded = v;
                } else {
                    for (const auto& [n, ch] : named)
                        if (ref == n) decoded = ch;
                }
                // Unknown names such as "&copy;" fall through and are copied unchanged; "&nbsp;"
                // becomes an ordinary space.
                if (decoded) {
                    out += decoded;
                    i = semi;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// A clue text for the one-line clue table.
std::u32string oneLine(const std::string& text) {
    std::u32string s = plainText(fromUtf8(text));
    // Only CR, LF and tab become spaces; other control characters are kept.
    for (auto& c : s)
        if (c == U'\r' || c == U'\n' || c == U'\t') c = U' ';
    return s;
}

struct ClueItem {
    int number = 0;
    std::u32string text;
};

// The clues of one direction; unread counts those with a text but no number to place them by.
std::vector<ClueItem> clueItems(const json& list, int& unread) {
    std::vector<ClueItem> items;
    if (!list.is_array()) return items;
    for (const auto& item : list) {
        // A bare string clue has no number, so it can never be placed; it counts as unread only
        // when it has text.
        if (item.is_string()) {
            if (!item.get<std::string>().empty()) ++unread;
            continue;
        }
        ClueItem clue;
        // Clues come either as [number, text] arrays or as objects with "number" and "clue"; any
        // other shape, or an entry with an empty text, is dropped without being counted.
        if (item.is_array() && item.size() >= 2) {
            clue.number = numberOf(item[0]);
            if (item[1].is_string()) clue.text = oneLine(item[1].get<std::string>());
        } else if (item.is_object()) {
            if (item.contains("number")) clue.number = numberOf(item["number"]);
            if (item.contains("clue") && item["clue"].is_string()) clue.text = oneLine(item["clue"].get<std::string>());
        }
        if (clue.text.empty()) continue;
        // A missing or unreadable number gives 0, which counts as unread.
        if (clue.number > 0)
            items.push_back(std::move(clue));
        else
            ++unread;
    }
    return items;
}

// The word read from (x, y) in a direction: the cells up to a black square or the edge; empty when
// it is shorter than two cells or not complete.
std::u32string wordAt(const ProjectData& p, int x, int y, int dx, int dy) {
    // The word starts at (x, y) as given and does not check the cell before it. Any unfilled cell
    // makes the whole word incomplete, and a single letter is too short.
    std::u32string word;
    while (x < p.width && y < p.height) {
        const std::u32string& c = p.cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (c.empty() || c[0] == BlackCell) break;
        if (c[0] == EmptyCell) return {};
        word += c;
        x += dx;
        y += dy;
    }
    return word.size() >= 2 ? word : std::u32string();
}

}  // namespace

std::string BuildIpuzText(const DistributionData& data, const std::u32string& title) {
    // NumCro documents become coded puzzles and every other kind becomes a plain crossword.
    return data.PuzzleKind == NumCro ? buildCoded(data, title) : buildCrossword(data, title);
}

std::string BuildIpuzText(const PuzzleDocument& doc, const std::u32string& title) {
    PublishChoices choices;
    // For NumCro, the numbering candidates are passed as TaiouOrder, which fixes the letter
    // numbering used by PrepareForPublishing.
    if (doc.PuzzleKind == NumCro) choices.TaiouOrder = numberingCandidates(doc);
    return BuildIpuzText(PrepareForPublishing(doc, choices), title);
}

// The title is the last '/'-separated component with its extension removed, so "/a/b/puzzle.crx"
// gives "puzzle". Because dot must be above 0, a name like ".hidden" is kept whole.
std::u32string ipuzTitleFor(const std::u32string& path) {
    std::u32string name =
        path.substr(path.find_last_of(U'/') == std::u32string::npos ? 0 : path.find_last_of(U'/') + 1);
    const auto dot = name.find_last_of(U'.');
    if (dot != std::u32string::npos && dot > 0) name.resize(dot);
    return name;
}

IpuzExportResult WriteIpuzFile(const std::string& path, const std::string& text) {
    IpuzExportResult result;
    std::string error;
    // The message always includes the path, followed by the writer's error text when it has one.
    if (!writeFileAtomically(path, text, &error)) {
        result.message = U"このファイルの保存に失敗しました。\n\n" + fromUtf8(path);
        if (!error.empty()) result.message += U"\n" + fromUtf8(error);
        return result;
    }
    result.ok = true;
    return result;
}

IpuzExportResult ExportIpuzFile(const std::string& in, const std::string& out, Host& host) {
    IpuzExportResult result;
    std::string lower = in;
    // The extension is compared on lowercased ASCII bytes, so ".CRX" and ".crx" both match.
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::u32string title = ipuzTitleFor(fromUtf8(in));
    auto endsWith = [&](std::string_view tail) {
        return lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    // A distribution file is converted directly, a project file is loaded and prepared first, and
    // any other extension is refused.
    if (endsWith(".crx")) {
        const DistributionReadResult read = readDistributionFile(in);
        if (!read.ok()) {
            result.message = read.message.empty() ? U"このファイルは開けませんでした。" : read.message;
            return result;
        }
        return WriteIpuzFile(out, BuildIpuzText(read.data, title));
    }
    if (!endsWith(".crp")) {
        result.message = U"対応していないファイル形式です。";
        return result;
    }
    PuzzleDocument doc;
    const ProjectLoadOutcome loaded = loadProjectFile(in, false, host, doc);
    if (!loaded.loaded()) {
        result.message = loaded.message.empty() ? U"このファイルは開けませんでした。" : loaded.message;
        return result;
    }
    return WriteIpuzFile(out, BuildIpuzText(doc, title));
}

bool isIpuzPath(std::u32string_view path) {
    // Paths shorter than five characters cannot end in ".ipuz"; only ASCII letters are lowercased,
    // so "a.IPUZ" matches.
    if (path.size() < 5) return false;
    std::u32string tail(path.substr(path.size() - 5));
    for (auto& c : tail)
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
    return tail == U".ipuz";
}

namespace {

// How deep arrays and objects nest, strings left out. An ipuz file needs a few levels; a file of a
// million nested brackets would exhaust the stack of the JSON reader, so it is refused unread.
std::size_t nestingDepth(std::string_view text) {
    // Brackets inside strings are skipped, and a backslash escape keeps \" from ending a string.
    // Stray closing brackets at depth 0 are ignored, and unclosed ones still count, so {"a":[[1]]}
    // gives 3.
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

IpuzImport parseIpuzText(std::string_view text) {
    // Both limits are checked on the raw text before parsing, so the recursive JSON reader never
    // sees oversized or deeply nested input.
    if (text.size() > MaxIpuzBytes) return refuse(U"このファイルは大きすぎるため、読み込めません。");
    if (nestingDepth(text) > MaxIpuzNesting) return refuse(U"このファイルは ipuz 形式（JSON）として読み込めません。");
    // Some files wrap the JSON in a JavaScript call: ipuz({...}).
    std::string_view body = text;
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.front()))) body.remove_prefix(1);
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back()))) body.remove_suffix(1);
    // After whitespace is trimmed, "ipuz({...})" is reduced to "{...}".
    if (body.substr(0, 5) == "ipuz(" && !body.empty() && body.back() == ')') body = body.substr(5, body.size() - 6);
    // With exceptions disabled, invalid JSON yields a discarded value instead of throwing.
    const json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return refuse(U"このファイルは ipuz 形式（JSON）として読み込めません。");

    // The kind: a crossword, optionally coded.
    bool crossword = false;
    bool coded = false;
    std::string kinds;
    // Kinds are matched by prefix so that version suffixes are accepted; every string kind is
    // collected so the refusal message can name what the file declared.
    if (doc.contains("kind") && doc["kind"].is_array()) {
        for (const auto& k : doc["kind"]) {
            if (!k.is_string()) continue;
            const std::string kind = k.get<std::string>();
            if (!kinds.empty()) kinds += ", ";
            kinds += kind;
            if (startsWith(kind, "http://ipuz.org/crossword")) crossword = true;
            if (startsWith(kind, "http://crosswordnexus.com/ipuz/coded")) coded = true;
        }
    }
    if (!crossword && !coded)
        return refuse(U"この種類の ipuz パズルには対応していません。" +
                      (kinds.empty() ? std::u32string() : U"（" + fromUtf8(kinds) + U"）"));

    const json* dims = doc.contains("dimensions") ? &doc["dimensions"] : nullptr;
    // Width and height must be JSON integers; a value such as 15.0 is refused.
    if (!dims || !dims->is_object() || !dims->contains("width") || !dims->contains("height") ||
        !(*dims)["width"].is_number_integer() || !(*dims)["height"].is_number_integer())
        return refuse(U"盤面の大きさ（dimensions）がありません。");
    const long long width = (*dims)["width"].get<long long>();
    const long long height = (*dims)["height"].get<long long>();
    // The product is only reached after both sides pass MaxSide, so it cannot overflow long long.
    if (width < MinSide || height < MinSide || width > MaxSide || height > MaxSide || width * height > MaxCells)
        return refuse(U"盤面の大きさ " + fromUtf8(std::to_string(width)) + U" × " + fromUtf8(std::to_string(height)) +
                      U" には対応していません（1 辺 2～200 マス、3000 マス以内）。");

    std::string block = Block;
    // An empty block string would match every empty cell, so it is ignored and "#" is kept.
    if (doc.contains("block") && doc["block"].is_string() && !doc["block"].get<std::string>().empty())
        block = doc["block"].get<std::string>();

    const json* puzzle = doc.contains("puzzle") ? &doc["puzzle"] : nullptr;
    // A grid fits only with exactly height rows, each an array of exactly width entries.
    auto gridFits = [&](const json* grid) {
        if (!grid || !grid->is_array() || static_cast<long long>(grid->size()) != height) return false;
        return std::all_of(grid->begin(), grid->end(), [&](const json& row) {
            return row.is_array() && static_cast<long long>(row.size()) == width;
        });
    };
    if (!gridFits(puzzle)) return refuse(U"盤面（puzzle）が大きさ（dimensions）と合いません。");
    // The puzzle grid is required, while a null or missing solution is treated as no solution at
    // all.
    const json* solution = doc.contains("solution") && !doc["solution"].is_null() ? &doc["solution"] : nullptr;
    if (solution && !gridFits(solution)) return refuse(U"解答（solution）が大きさ（dimensions）と合いません。");

    IpuzImport result;
    ProjectData& p = result.project;
    p.kind = coded ? NumCro : Crossword;
    p.width = static_cast<int16_t>(width);
    p.height = static_cast<int16_t>(height);
    p.cells.assign(static_cast<std::size_t>(height), std::vector<std::u32string>(static_cast<std::size_t>(width)));
    p.markUp.assign(static_cast<std::size_t>(height), std::vector<int16_t>(static_cast<std::size_t>(width), 0));
    std::vector<std::vector<int>> numbers(static_cast<std::size_t>(height),
                                          std::vector<int>(static_cast<std::size_t>(width), 0));
    // letterOfNumber and givenLetters are only filled for coded puzzles.
    std::map<int, std::u32string> letterOfNumber;
    std::u32string givenLetters;
    int cutCells = 0;       // answers of more than one letter, of which the first was kept
    int unplacedClues = 0;  // clues with a text that found no complete word to belong to

    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const PuzzleCell cell = puzzleCell((*puzzle)[y][x], block);
            bool cut = false;
            // The solution letter wins, and a letter printed in the puzzle grid is the fallback;
            // only solution cells can be counted as cut.
            std::u32string letter = solution ? cellOf((*solution)[y][x], block, &cut) : std::u32string();
            cutCells += cut;
            if (letter.empty()) letter = cell.given;
            // A cell is black when the puzzle grid marks it as a block or the solution has a block
            // there.
            if (cell.block || (!letter.empty() && letter[0] == BlackCell)) {
                p.cells[y][x] = std::u32string(1, BlackCell);
                continue;
            }
            numbers[y][x] = cell.number;
            if (coded && cell.number > 0) {
                // Each distinct given letter is added once, joined by ';', so given あ then い gives
                // "あ;い".
                if (!cell.given.empty() && givenLetters.find(cell.given) == std::u32string::npos) {
                    if (!givenLetters.empty()) givenLetters += U';';
                    givenLetters += cell.given;
                }
                // The first letter seen for a number is kept, a later letter fills an entry that
                // was still empty, and two different letters refuse the whole import; for example
                // 3 → "A" and then 3 → "B" is refused.
                auto [it, added] = letterOfNumber.emplace(cell.number, letter);
                if (!added && !letter.empty()) {
                    if (it->second.empty())
                        it->second = letter;
                    else if (it->second != letter)
                        return refuse(U"番号 " + fromUtf8(std::to_string(cell.number)) +
                                      U" のマスに違う文字が入っています。");
                }
            }
            p.cells[y][x] = letter.empty() ? std::u32string(1, EmptyCell) : letter;
        }
    }
    if (coded) {
        // A coded grid without a full solution still tells the letter of every number it gives.
        for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                if (p.cells[y][x][0] == EmptyCell && numbers[y][x] > 0) {
                    const auto it = letterOfNumber.find(numbers[y][x]);
                    if (it != letterOfNumber.end() && !it->second.empty()) p.cells[y][x] = it->second;
                }
        p.hint = givenLetters;
        // The answer is folded like typed text, so it compares with the grid's letters.
        if (doc.contains("answer") && doc["answer"].is_string())
            p.answer = FoldText(fromUtf8(doc["answer"].get<std::string>()));
    } else if (doc.contains("clues") && doc["clues"].is_object()) {
        // Clues are tied to the grid by the numbers the file prints in its cells.
        std::map<int, std::pair<int, int>> place;
        // emplace keeps the first cell in row-major order for each printed number.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const int n = numbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; n > 0)
                    place.emplace(n, std::make_pair(x, y));
        for (const auto& [key, list] : doc["clues"].items()) {
            const std::string dir = direction(key);
            // Only the exact spellings "Across"/"across" and "Down"/"down" are recognised once the
            // label is removed.
            const bool across = dir == "Across" || dir == "across";
            const bool down = dir == "Down" || dir == "down";
            // Unread clues are counted through the reference for every direction, including ones
            // that are then skipped.
            const std::vector<ClueItem> items = clueItems(list, unplacedClues);
            if (!across && !down) {
                unplacedClues += static_cast<int>(items.size());  // diagonal and other directions
                continue;
            }
            for (const ClueItem& clue : items) {
                const auto at = place.find(clue.number);
                const std::u32string word = at == place.end() ? std::u32string()
                                            : across          ? wordAt(p, at->second.first, at->second.second, 1, 0)
                                                              : wordAt(p, at->second.first, at->second.second, 0, 1);
                // A clue is counted as unplaced when no cell shows its number, when its word is
                // incomplete or shorter than two cells, or when MaxClues clues are already stored.
                if (word.empty() || static_cast<int>(p.clues.size()) >= MaxClues) {
                    ++unplacedClues;
                    continue;
                }
                p.clues.push_back({word, clue.text});
            }
        }
    }
    if (unplacedClues > 0)
        result.notice += U"カギ " + fromUtf8(std::to_string(unplacedClues)) +
                         U" 個は、対応する単語が盤面にないか、まだ完成していないため、読み込めませんでした。\n";
    if (cutCells > 0)
        result.notice += U"2 文字以上の答えが入ったマス " + fromUtf8(std::to_string(cutCells)) +
                         U" 個は、最初の 1 文字だけを読み込みました。\n";
    // Each notice line ends with "\n", so the final one is removed.
    if (!result.notice.empty()) result.notice.pop_back();
    // The title goes through oneLine so that HTML tags and line breaks in it do not reach the
    // display.
    if (doc.contains("title") && doc["title"].is_string()) result.title = oneLine(doc["title"].get<std::string>());
    result.ok = true;
    return result;
}

IpuzImport readIpuzFile(const std::string& path) {
    // The size limit is applied while reading, and each failure kind is mapped to its own message,
    // with every other failure reported as a file that could not be opened.
    const FileBytes file = readRegularFile(path, MaxIpuzBytes);
    switch (file.failure) {
        case ReadFailure::None:
            return parseIpuzText(file.bytes);
        case ReadFailure::TooLarge:
            return refuse(U"このファイルは大きすぎるため、読み込めません。");
        case ReadFailure::NotRegular:
            return refuse(std::u32string(NotRegularFileMessage) + U"\n\n" + fromUtf8(path));
        default:
            return refuse(U"このファイルは開けませんでした。\n\n" + fromUtf8(path));
    }
}

}  // namespace kelvane
