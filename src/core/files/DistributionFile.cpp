/*
 * Turns a puzzle document into distribution data and its section/key text, and reads such text
 * back with checks. PrepareForPublishing fills Cells and CellNumbers. For a number puzzle it also
 * builds the letter tables Taiou/TaiouAny and the answer and hint numbers; for a crossword it
 * builds numbered cells with down and across clues. BuildDistributionText serialises that data,
 * and readDistributionText reverses it, refusing newer versions, unusable sizes and numbers
 * without letters. Both directions end in MarkHintWords, which derives HintCells from Cells and
 * HintOriginal. WriteDistributionFile and OpenDistributionFile wrap the work in host.setBusy and
 * report failures through host messages.
 */
#include "files/DistributionFile.h"

#include <algorithm>
#include <unordered_map>

#include "files/AtomicFile.h"
#include "files/ProjectFile.h"
#include "files/SectionKeyText.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"

namespace kelvane {

namespace {

constexpr const char32_t* SaveFailed = U"このファイルの保存に失敗しました。";

std::u32string numbered(std::u32string_view prefix, long long n) {
    std::u32string key(prefix);
    key += toU32(n);
    return key;
}

// Calls f(index, item) for the first `limit` items of a ","-separated list.
template <typename F>
void forEachItem(std::u32string_view list, std::size_t limit, F&& f) {
    // When limit is above zero, f runs at least once, even for an empty list, which yields one
    // empty item. Example: "1,,3" with limit 2 calls f(0, "1") and f(1, "").
    std::size_t count = 0, start = 0;
    while (count < limit) {
        const std::size_t comma = list.find(U',', start);
        f(count, list.substr(start, comma == std::u32string_view::npos ? std::u32string_view::npos : comma - start));
        ++count;
        if (comma == std::u32string_view::npos) break;
        start = comma + 1;
    }
}

// An integer list as written ("" when there are none, items joined by ",").
std::vector<int16_t> readNumberList(std::u32string_view list) {
    std::vector<int16_t> numbers;
    // A list of n characters holds at most n + 1 items, so the limit list.size() + 1 drops none.
    if (list.empty()) return numbers;
    forEachItem(list, list.size() + 1,
                [&](std::size_t, std::u32string_view item) { numbers.push_back(readInt16(item)); });
    return numbers;
}

std::u32string joinNumbers(const std::vector<int16_t>& numbers) {
    // Example: {3, -1, 0} gives "3,-1,0".
    std::u32string s;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) s.push_back(U',');
        s += toU32(numbers[i]);
    }
    return s;
}

// 1-based position of c in text, 0 when absent.
int positionIn(std::u32string_view text, char32_t c) {
    // The result can serve directly as a condition, as the callers below use it.
    const auto p = text.find(c);
    return p == std::u32string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool opens(const PuzzleDocument& doc, int x, int y) { return doc.inside(x, y) && !doc.isBlack(x, y); }

// The word read from (x, y) in one direction up to the next "■" or the edge.
std::u32string readWord(const PuzzleDocument& doc, int x, int y, int dx, int dy) {
    std::u32string word;
    while (opens(doc, x, y)) {
        word.push_back(doc.cell(x, y));
        x += dx;
        y += dy;
    }
    return word;
}

// The clue value of the word in one direction from a numbered cell.
std::u32string clueFrom(const PuzzleDocument& doc, int x, int y, int dx, int dy) {
    // NumberCells numbers a cell when either direction starts there, so the other direction can
    // get NoWordClue here.
    const bool starts = !opens(doc, x - dx, y - dy);
    if (!starts) return NoWordClue;
    const std::u32string word = readWord(doc, x, y, dx, dy);
    if (word.size() < 2) return NoWordClue;
    return ClueValue(doc.Clues, word);
}

std::u32string distributionMessage(const std::u32string& path, std::u32string_view why) {
    return path + U"\n\n" + std::u32string(why);
}

DistributionReadResult refused(DistributionReadStatus status, std::u32string message) {
    DistributionReadResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

}  // namespace

// ---- Numbering -------------------------------------------------------------------------------

int NumberCells(const PuzzleDocument& doc, bool columnFirst, std::vector<std::vector<int16_t>>& cellNumbers) {
    const int w = doc.Width, h = doc.Height;
    cellNumbers.assign(static_cast<std::size_t>(h), std::vector<int16_t>(static_cast<std::size_t>(w), 0));
    int count = 0;
    // With columnFirst the outer loop walks columns, so numbers increase down each column before
    // moving right.
    const int outer = columnFirst ? w : h, inner = columnFirst ? h : w;
    for (int a = 0; a < outer; ++a) {
        for (int b = 0; b < inner; ++b) {
            const int x = columnFirst ? a : b, y = columnFirst ? b : a;
            if (doc.isBlack(x, y)) {
                cellNumbers[y][x] = -1;
                continue;
            }
            // A cell is numbered when a word of two or more cells starts there: the next cell is
            // open and the previous one is black or past the edge. Example: in a fully open 3×1
            // row only (0,0) is numbered, since the other cells have an open cell to their left
            // and none below.
            const bool down = y < h - 1 && !doc.isBlack(x, y + 1) && (y == 0 || doc.isBlack(x, y - 1));
            const bool across = x < w - 1 && !doc.isBlack(x + 1, y) && (x == 0 || doc.isBlack(x - 1, y));
            // Black cells get -1, unnumbered open cells 0, numbered ones 1, 2, ... in scan order;
            // the last number given is returned.
            cellNumbers[y][x] = (down || across) ? static_cast<int16_t>(++count) : 0;
        }
    }
    return count;
}

std::u32string ClueValue(const std::vector<ClueEntry>& clues, const std::u32string& word) {
    // A word with an unfilled cell has no clue and gets an empty string.
    if (word.find(EmptyCell) != std::u32string::npos) return {};
    for (const auto& clue : clues) {
        if (clue.Word != word) continue;
        // Only the first entry with this word counts: an empty text there stops the search and
        // gives the braced word, even if a later entry has text.
        if (clue.ClueText.empty()) break;
        return clue.ClueText;
    }
    return U"｛" + word + U"｝";
}

std::u32string normalisePlanningText(std::u32string_view text) {
    std::u32string folded = FoldText(text);
    // Drops ASCII and ideographic spaces, the black, empty and keep markers, and "←", after
    // folding.
    std::erase_if(folded, [](char32_t c) {
        return c == U' ' || c == U'　' || c == BlackCell || c == EmptyCell || c == U'←' || c == KeepCell;
    });
    return folded;
}

DistributionData PrepareForPublishing(const PuzzleDocument& doc, const PublishChoices& choices) {
    DistributionData data;
    data.version = NewestDistributionVersion;
    // Any kind other than NumCro is published as a crossword.
    data.PuzzleKind = doc.PuzzleKind == NumCro ? NumCro : Crossword;
    data.Width = doc.Width;
    data.Height = doc.Height;
    const auto w = static_cast<std::size_t>(doc.Width), h = static_cast<std::size_t>(doc.Height);
    data.Cells.assign(h, std::vector<std::u32string>(w));
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x)
            data.Cells[y][x] = std::u32string(1, doc.cell(static_cast<int>(x), static_cast<int>(y)));
    data.CellNumbers.assign(h, std::vector<int16_t>(w, 0));

    if (data.PuzzleKind == NumCro) {
        const std::u32string hint = normalisePlanningText(doc.Hint);
        const std::u32string answer = normalisePlanningText(doc.Answer);
        data.HintOriginal = hint;

        // Taiou fixes letters to positive numbers by position. TaiouAny gathers, without
        // duplicates, every other letter the board uses, from the letter table (minus the keep
        // marker) and from the extra letters.
        data.Taiou = choices.TaiouOrder;
        for (int i = 0; i <= 100; ++i) {
            const char32_t c = LetterTable[static_cast<std::size_t>(i)];
            if (c != KeepCell && doc.useCount(i) > 0 && !positionIn(data.Taiou, c)) data.TaiouAny.push_back(c);
        }
        for (std::size_t k = 0; k < doc.extraLetters().size() && k < doc.extraUseCounts().size(); ++k) {
            const char32_t c = doc.extraLetters()[k];
            if (doc.extraUseCounts()[k] > 0 && !positionIn(data.Taiou, c) && !positionIn(data.TaiouAny, c))
                data.TaiouAny.push_back(c);
        }
        // Taiou letters get their 1-based position, and TaiouAny letters get -(position + 1),
        // starting at -2 so they never meet -1 for black. Example: Taiou "AB" and TaiouAny "C"
        // give A=1, B=2, C=-2; a letter in neither gives 0.
        const auto numberOf = [&](char32_t c) -> int {
            if (const int n = positionIn(data.Taiou, c)) return n;
            if (const int q = positionIn(data.TaiouAny, c)) return -(q + 1);
            return 0;
        };
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const char32_t c = data.Cells[y][x][0];
                // Empty cells become 0 and black cells -1; a letter in neither table also becomes
                // 0.
                data.CellNumbers[y][x] = c == EmptyCell ? 0 : c == BlackCell ? -1 : static_cast<int16_t>(numberOf(c));
            }
        }
        for (const char32_t c : answer) {
            int n = numberOf(c);
            // An answer letter the board never uses is appended to TaiouAny. Its number is taken
            // after the append, so it equals what numberOf now returns.
            if (n == 0) {
                data.TaiouAny.push_back(c);
                n = -(static_cast<int>(data.TaiouAny.size()) + 1);
            }
            data.AnswerNumbers.push_back(static_cast<int16_t>(n));
        }
        std::u32string seen;
        // ";" only separates hint words. Each letter is taken once, in order of first appearance,
        // and letters outside Taiou give no hint number.
        for (const char32_t c : hint) {
            if (c == U';' || positionIn(seen, c)) continue;
            seen.push_back(c);
            if (const int n = positionIn(data.Taiou, c)) data.HintNumbers.push_back(static_cast<int16_t>(n));
        }
    } else {
        // NumberCells reassigns CellNumbers, replacing the zeros set above.
        const int count = NumberCells(doc, choices.ColumnFirstNumbering, data.CellNumbers);
        data.NumberedCells.resize(static_cast<std::size_t>(count));
        for (std::size_t y = 0; y < h; ++y) {
            for (std::size_t x = 0; x < w; ++x) {
                const int n = data.CellNumbers[y][x];
                if (n <= 0) continue;
                // Numbers are dense from 1, so number n fills slot n - 1.
                NumberedCell& cell = data.NumberedCells[static_cast<std::size_t>(n - 1)];
                cell.X = static_cast<int16_t>(x);
                cell.Y = static_cast<int16_t>(y);
                cell.DownClue = clueFrom(doc, static_cast<int>(x), static_cast<int>(y), 0, 1);
                cell.AcrossClue = clueFrom(doc, static_cast<int>(x), static_cast<int>(y), 1, 0);
            }
        }
    }
    // Both kinds end here, so HintCells is always sized to the board; for a crossword it stays all
    // zero.
    MarkHintWords(data);
    return data;
}

void MarkHintWords(DistributionData& data) {
    const auto w = static_cast<std::size_t>(std::max<int>(data.Width, 0));
    const auto h = static_cast<std::size_t>(std::max<int>(data.Height, 0));
    data.HintCells.assign(h, std::vector<int16_t>(w, 0));
    if (data.PuzzleKind != NumCro || data.HintOriginal.empty()) return;

    // A hint word marks every whole run (between black squares or the edges) that spells
    // it. The board's runs are gathered first and each word is looked up among them: a
    // file of millions of hint words costs one pass over them and memory for the runs only.
    const auto cellChar = [&](std::size_t x, std::size_t y) -> char32_t {
        const auto& c = data.Cells[y][x];
        // A one-character cell reads as itself, an empty one as the empty marker, and a longer one
        // as U+FFFF.
        return c.size() == 1 ? c[0] : (c.empty() ? EmptyCell : U'\uFFFF');
    };
    struct Run {
        std::size_t line, begin, end;  // line < h: row `line`; else column `line - h`
    };
    std::vector<std::u32string> lines;
    const std::size_t rows = std::min(h, data.Cells.size());
    for (std::size_t y = 0; y < rows; ++y) {
        std::u32string line;
        for (std::size_t x = 0; x < w; ++x) line.push_back(cellChar(x, y));
        lines.push_back(std::move(line));
    }
    // lines holds the h rows and then the w columns, so index k < h is row k and k ≥ h is column k
    // - h. The resize pads missing rows with empty strings to keep that split when Cells has fewer
    // than h rows.
    lines.resize(h);
    for (std::size_t x = 0; x < w; ++x) {
        std::u32string line;
        for (std::size_t y = 0; y < rows; ++y) line.push_back(cellChar(x, y));
        lines.push_back(std::move(line));
    }
    // The keys are views into lines, which is complete before the first view is taken and
    // unchanged afterwards, so the views stay valid.
    std::unordered_map<std::u32string_view, std::vector<Run>> runs;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::u32string_view line(lines[k]);
        std::size_t begin = 0;
        // i runs one past the end, so the last run is closed as if by a black cell, and empty runs
        // between adjacent black cells are skipped. Example: the row "A■BC" yields "A" over [0,1)
        // and "BC" over [2,4).
        for (std::size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] != BlackCell) continue;
            if (i > begin) runs[line.substr(begin, i - begin)].push_back({k, begin, i});
            begin = i + 1;
        }
    }

    const std::u32string_view all(data.HintOriginal);
    std::size_t start = 0;
    // The <= also looks up the piece after a trailing ";"; an empty piece matches nothing, since
    // no run is empty.
    while (start <= all.size()) {
        std::size_t end = all.find(U';', start);
        if (end == std::u32string_view::npos) end = all.size();
        const auto found = runs.find(all.substr(start, end - start));
        if (found != runs.end()) {
            for (const Run& run : found->second)
                for (std::size_t i = run.begin; i < run.end; ++i) {
                    // Row runs mark along their row; column runs mark rows begin..end-1 of their
                    // column.
                    if (run.line < h)
                        data.HintCells[run.line][i] = 1;
                    else
                        data.HintCells[i][run.line - h] = 1;
                }
            runs.erase(found);  // marked once is enough
        }
        start = end + 1;
    }
}

std::u32string LetterForNumber(const DistributionData& data, int n) {
    // 0 and -1 give the empty and black markers. A number with no letter in the tables gives an
    // empty string, which the reader treats as damage.
    if (n == 0) return std::u32string(1, EmptyCell);
    if (n == -1) return std::u32string(1, BlackCell);
    if (n > 0) {
        if (static_cast<std::size_t>(n) <= data.Taiou.size())
            return std::u32string(1, data.Taiou[static_cast<std::size_t>(n) - 1]);
        return {};
    }
    // Any n ≤ -2 maps to TaiouAny position -n - 1, so -2 is its first letter and q is at least 1.
    const auto q = static_cast<std::size_t>(-static_cast<long>(n) - 1);
    if (q <= data.TaiouAny.size()) return std::u32string(1, data.TaiouAny[q - 1]);
    return {};
}

std::u32string LetterForNumber(const DistributionData& data, int n, Host& host) {
    // Only number-puzzle data has letter tables; for any other kind an error is shown and the
    // empty marker returned.
    if (data.PuzzleKind != NumCro) {
        host.showMessage(U"ナンクロの処理が発生しました。", MessageButtons::OK, MessageIcon::Critical, U"Error");
        return std::u32string(1, EmptyCell);
    }
    return LetterForNumber(data, n);
}

// ---- Writing ---------------------------------------------------------------------------------

std::u32string BuildDistributionText(const DistributionData& data) {
    SectionKeyWriter w;
    w.section(U"Version");
    // The version written is always DistributionFileVersion, whatever data.version holds.
    w.entry(U"Ver", DistributionFileVersion);
    w.section(U"Puzzle");
    w.entry(U"Puzzle", data.PuzzleKind == NumCro ? 1 : 0);
    w.section(U"Cross");
    w.entry(U"Width", data.Width);
    w.entry(U"Height", data.Height);
    // A number puzzle stores its board only as numbers in LineN and returns before the Number and
    // Clue sections, which only crosswords get.
    if (data.PuzzleKind == NumCro) {
        w.entry(U"Taiou", data.Taiou);
        w.entry(U"TaiouAny", data.TaiouAny);
        w.entry(U"Hint", joinNumbers(data.HintNumbers));
        w.entry(U"HintOriginal", data.HintOriginal);
        w.entry(U"Answer", joinNumbers(data.AnswerNumbers));
        for (std::size_t y = 0; y < data.CellNumbers.size(); ++y)
            w.entry(numbered(U"Line", static_cast<long long>(y + 1)), joinNumbers(data.CellNumbers[y]));
        return w.take();
    }
    // Crossword rows are the cells' texts joined by ",", one LineN per row from Line1.
    for (std::size_t y = 0; y < data.Cells.size(); ++y) {
        std::u32string row;
        for (std::size_t x = 0; x < data.Cells[y].size(); ++x) {
            if (x > 0) row.push_back(U',');
            row += data.Cells[y][x];
        }
        w.entry(numbered(U"Line", static_cast<long long>(y + 1)), row);
    }
    w.section(U"Number");
    w.entry(U"Count", data.NumberedCount());
    // Keys are 1-based: cell n is written as Xn and Yn, and its clues as Downn and Acrossn.
    for (int n = 1; n <= data.NumberedCount(); ++n) {
        const NumberedCell& cell = data.NumberedCells[static_cast<std::size_t>(n - 1)];
        w.entry(numbered(U"X", n), cell.X);
        w.entry(numbered(U"Y", n), cell.Y);
    }
    w.section(U"Clue");
    for (int n = 1; n <= data.NumberedCount(); ++n)
        w.entry(numbered(U"Down", n), data.NumberedCells[static_cast<std::size_t>(n - 1)].DownClue);
    for (int n = 1; n <= data.NumberedCount(); ++n)
        w.entry(numbered(U"Across", n), data.NumberedCells[static_cast<std::size_t>(n - 1)].AcrossClue);
    return w.take();
}

std::u32string distributionPathFor(const std::u32string& projectPath) {
    const std::size_t slash = projectPath.rfind(U'/');
    const std::size_t nameStart = slash == std::u32string::npos ? 0 : slash + 1;
    // Only a dot after the last "/" counts. Example: "/a.b/puzzle" becomes "/a.b/puzzle.crx",
    // "p.dat" becomes "p.crx", and "p." becomes "p.crx".
    const std::size_t dot = projectPath.rfind(U'.');
    // A dot in a folder name is no extension.
    if (dot == std::u32string::npos || dot < nameStart) return projectPath + U".crx";
    return projectPath.substr(0, dot + 1) + U"crx";
}

std::u32string progressPathFor(const std::u32string& distributionPath) {
    const std::size_t slash = distributionPath.rfind(U'/');
    const std::size_t nameStart = slash == std::u32string::npos ? 0 : slash + 1;
    const std::size_t dot = distributionPath.rfind(U'.');
    // The same rule as distributionPathFor, with "ans".
    if (dot == std::u32string::npos || dot < nameStart) return distributionPath + U".ans";
    return distributionPath.substr(0, dot + 1) + U"ans";
}

DistributionWriteResult WriteDistributionFile(const std::u32string& path, const PuzzleDocument& doc,
                                              const PublishChoices& choices, Host& host) {
    DistributionWriteResult result;
    // The busy state covers preparing and writing, and is cleared before any message appears.
    host.setBusy(true);
    result.data = PrepareForPublishing(doc, choices);
    const std::u32string text = BuildDistributionText(result.data);
    // Characters CP932 cannot hold land in result.replaced, and result.data is filled even when
    // the write fails.
    result.ok = writeTextFileAtomically(toUtf8(path), text, &result.replaced, &result.error);
    host.setBusy(false);
    if (!result.ok)
        host.showMessage(std::u32string(SaveFailed) + U"\n\n" + path, MessageButtons::OK, MessageIcon::Critical);
    return result;
}

// ---- Reading ---------------------------------------------------------------------------------

DistributionReadResult readDistributionText(const std::u32string& text, const std::u32string& path) {
    const SectionKeyText file(text);
    DistributionReadResult result;
    DistributionData& data = result.data;
    // A missing Ver key reads as DistributionFileVersion.
    data.version = VersionNumber(file.read(U"Version", U"Ver", DistributionFileVersion));
    if (data.version > NewestDistributionVersion)
        return refused(DistributionReadStatus::Newer, newerVersionMessage(path));

    // Without a Puzzle key, files before version 20 default to "1", the value the writer uses for
    // NumCro, and later ones to "0"; any other number falls back to Crossword.
    data.PuzzleKind = readInt16(file.read(U"Puzzle", U"Puzzle", data.version < 20 ? U"1" : U"0"));
    if (data.PuzzleKind != Crossword && data.PuzzleKind != NumCro) data.PuzzleKind = Crossword;
    const std::u32string widthText = file.read(U"Cross", U"Width", U"15");
    const std::u32string heightText = file.read(U"Cross", U"Height", U"15");
    data.Width = readInt16(widthText);
    data.Height = readInt16(heightText);
    // The size is checked before w × h cells are allocated; the raw texts are kept for the
    // message.
    if (!projectSizeUsable(data.Width, data.Height))
        return refused(DistributionReadStatus::BadSize, unusableSizeMessage(path, widthText, heightText));

    const auto w = static_cast<std::size_t>(data.Width), h = static_cast<std::size_t>(data.Height);
    const auto damaged = [&](std::u32string_view why) {
        return refused(
            DistributionReadStatus::Damaged,
            distributionMessage(path, U"このファイルは壊れているため、開くことができません。\n" + std::u32string(why)));
    };

    if (data.PuzzleKind == NumCro) {
        data.Taiou = file.read(U"Cross", U"Taiou", U"");
        data.TaiouAny = file.read(U"Cross", U"TaiouAny", U"");
        const auto hasLetter = [&](int n) { return !LetterForNumber(data, n).empty(); };
        data.HintNumbers = readNumberList(file.read(U"Cross", U"Hint", U""));
        std::u32string hintText;
        for (const int n : data.HintNumbers) {
            // The game keeps one guess per positive number; a hint must be one of them.
            if (n < 1 || n > static_cast<int>(data.Taiou.size()))
                return damaged(U"ヒントの番号 " + toU32(n) + U" に対応する文字がありません。");
            hintText += LetterForNumber(data, n);
        }
        // Without a HintOriginal key the hint letters serve joined with no ";", so MarkHintWords
        // treats them as one word.
        data.HintOriginal = file.read(U"Cross", U"HintOriginal", hintText);
        data.AnswerNumbers = readNumberList(file.read(U"Cross", U"Answer", U""));
        // 0 and -1 are refused for answers, since they stand for the empty and black cells rather
        // than letters.
        for (const int n : data.AnswerNumbers)
            if (n == 0 || n == -1 || !hasLetter(n))
                return damaged(U"こたえの番号 " + toU32(n) + U" に対応する文字がありません。");
        data.CellNumbers.assign(h, std::vector<int16_t>(w, 0));
        data.Cells.assign(h, std::vector<std::u32string>(w));
        for (std::size_t y = 0; y < h; ++y) {
            // A missing LineN leaves its row at 0 (empty cells); items past w are ignored, and a
            // short line leaves its remaining cells at 0.
            if (const auto line = file.find(U"Cross", numbered(U"Line", static_cast<long long>(y + 1))))
                forEachItem(*line, w,
                            [&](std::size_t x, std::u32string_view item) { data.CellNumbers[y][x] = readInt16(item); });
            for (std::size_t x = 0; x < w; ++x) {
                const int n = data.CellNumbers[y][x];
                // 0 and -1 pass as the empty and black markers here; any number without a letter
                // stops the read.
                if (!hasLetter(n))
                    return damaged(U"マス (" + toU32(static_cast<long long>(x + 1)) + U", " +
                                   toU32(static_cast<long long>(y + 1)) + U") の番号 " + toU32(n) +
                                   U" に対応する文字がありません。");
                data.Cells[y][x] = LetterForNumber(data, n);
            }
        }
    } else {
        // Crossword cells are kept as text, so an item may be empty or longer than one character;
        // rows without a LineN stay empty markers.
        data.Cells.assign(h, std::vector<std::u32string>(w, std::u32string(1, EmptyCell)));
        data.CellNumbers.assign(h, std::vector<int16_t>(w, 0));
        for (std::size_t y = 0; y < h; ++y) {
            if (const auto line = file.find(U"Cross", numbered(U"Line", static_cast<long long>(y + 1))))
                forEachItem(*line, w,
                            [&](std::size_t x, std::u32string_view item) { data.Cells[y][x] = std::u32string(item); });
            for (std::size_t x = 0; x < w; ++x)
                data.CellNumbers[y][x] = data.Cells[y][x] == std::u32string(1, BlackCell) ? -1 : 0;
        }
        const int count = readInt16(file.read(U"Number", U"Count", U"0"));
        // The count is bounded by the board's cell count before NumberedCells is sized from it.
        if (count < 0 || count > static_cast<int>(w * h))
            return damaged(U"番号の数 " + toU32(count) + U" が盤面に合いません。");
        data.NumberedCells.resize(static_cast<std::size_t>(count));
        for (int n = 1; n <= count; ++n) {
            NumberedCell& cell = data.NumberedCells[static_cast<std::size_t>(n - 1)];
            cell.X = readInt16(file.read(U"Number", numbered(U"X", n), U"0"));
            cell.Y = readInt16(file.read(U"Number", numbered(U"Y", n), U"0"));
            // Each numbered cell must lie on the board; when two numbers name the same cell,
            // CellNumbers keeps the later one.
            if (cell.X < 0 || cell.Y < 0 || cell.X >= data.Width || cell.Y >= data.Height)
                return damaged(U"番号 " + toU32(n) + U" のマスが盤面の外にあります。");
            cell.DownClue = file.read(U"Clue", numbered(U"Down", n), U"");
            cell.AcrossClue = file.read(U"Clue", numbered(U"Across", n), U"");
            data.CellNumbers[static_cast<std::size_t>(cell.Y)][static_cast<std::size_t>(cell.X)] =
                static_cast<int16_t>(n);
        }
    }
    // HintCells is derived, never read. The status becomes Read only here, so every early return
    // keeps a refusal status.
    MarkHintWords(data);
    result.status = DistributionReadStatus::Read;
    return result;
}

DistributionReadResult readDistributionFile(const std::string& path) {
    std::u32string error;
    const auto text = LoadTextFile(path, &error);
    if (!text)
        return refused(DistributionReadStatus::FileError,
                       distributionMessage(fromUtf8(path), U"このファイルを開くことができませんでした。\n" + error));
    return readDistributionText(*text, fromUtf8(path));
}

DistributionReadResult OpenDistributionFile(const std::u32string& path, Host& host) {
    host.setBusy(true);
    DistributionReadResult result = readDistributionFile(toUtf8(path));
    host.setBusy(false);
    // Each refusal is shown here, but the caller still gets the result and must check its status;
    // for a newer file, Yes opens the homepage.
    switch (result.status) {
        case DistributionReadStatus::Read:
            break;
        case DistributionReadStatus::Newer:
            if (host.showMessage(result.message, MessageButtons::YesNo, MessageIcon::Exclamation) == MessageAnswer::Yes)
                host.openUrl(kHomepageUrl);
            break;
        case DistributionReadStatus::FileError:
            host.showMessage(result.message, MessageButtons::OK, MessageIcon::Critical, U"開く");
            break;
        case DistributionReadStatus::BadSize:
        case DistributionReadStatus::Damaged:
            host.showMessage(result.message, MessageButtons::OK, MessageIcon::Exclamation);
            break;
    }
    return result;
}

}  // namespace kelvane
