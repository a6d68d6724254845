/*
 * Turns a PuzzleDocument into the sectioned key text of a project file and back again, and builds
 * the messages shown when a file is refused. Writing goes through BuildProjectText, which emits
 * the sections Version, Puzzle, Cross, Property, Clue and Numbering, with the clues shuffled from
 * a seed. Reading goes from parseProjectText to a ProjectData, then loadProjectText checks the
 * version and the size and may ask the user, and only then does applyProjectData fill the
 * document. The document is untouched on every refusal or decline.
 */
#include "files/ProjectFile.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

#include "files/SectionKeyText.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

// numbered(U"Line", 3) gives "Line3", the key form used for rows, markup rows and clues.
std::u32string numbered(std::u32string_view prefix, long long n) {
    std::u32string key(prefix);
    key += toU32(n);
    return key;
}

// Calls f(item) for the first `limit` items of a ","-separated list, and returns how
// many there were. A list of a million commas costs no memory.
template <typename F>
int forEachItem(std::u32string_view list, int limit, F&& f) {
    // Example: "a,,b" with limit 5 calls f for "a", "" and "b" and returns 3; with limit 2 it
    // stops after "a" and "", returning 2. An empty list still yields one empty item.
    int count = 0;
    std::size_t start = 0;
    while (count < limit) {
        const std::size_t comma = list.find(U',', start);
        const std::u32string_view item =
            list.substr(start, comma == std::u32string_view::npos ? std::u32string_view::npos : comma - start);
        f(count, item);
        ++count;
        if (comma == std::u32string_view::npos) break;
        start = comma + 1;
    }
    return count;
}

// Splits at the first colon, so a clue text may itself contain colons. A value with no colon gives
// an empty entry. A word before the colon is kept only when it has two or more characters, so both
// "A:x" and ":x" give an empty Word and the text "x".
ClueEntry parseClue(std::u32string_view value) {
    ClueEntry clue;
    const std::size_t colon = value.find(U':');
    if (colon == std::u32string_view::npos) return clue;
    if (colon >= 2) clue.Word = std::u32string(value.substr(0, colon));
    clue.ClueText = std::u32string(value.substr(colon + 1));
    return clue;
}

// The names are looked up by index 0..5, and any name that matches none of them reads as SymNone.
int16_t symmetryFromName(std::u32string_view name) {
    for (int16_t i = 0; i < 6; ++i)
        if (name == SymmetryNames[i]) return i;
    return SymNone;
}

// The nanosecond count is folded to 32 bits by xoring its high half into its low half.
uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace

std::u32string BuildProjectText(const PuzzleDocument& doc, uint32_t seed) {
    SectionKeyWriter w;
    w.section(U"Version");
    w.entry(U"Ver", ProjectFileVersion);

    w.section(U"Puzzle");
    w.entry(U"Puzzle", doc.PuzzleKind);

    w.section(U"Cross");
    w.entry(U"Width", doc.Width);
    w.entry(U"Height", doc.Height);
    for (int y = 0; y < doc.Height; ++y) {
        std::u32string row;
        row.reserve(static_cast<std::size_t>(doc.Width) * 2);
        for (int x = 0; x < doc.Width; ++x) {
            if (x > 0) row.push_back(U',');
            // Each cell is written as the single character returned by doc.cell, with commas
            // between cells; parseProjectText reads these rows back with forEachItem.
            row.push_back(doc.cell(x, y));
        }
        w.entry(numbered(U"Line", y + 1), row);
    }
    for (int y = 0; y < doc.Height; ++y) {
        std::u32string row;
        for (int x = 0; x < doc.Width; ++x) {
            if (x > 0) row.push_back(U',');
            row += toU32(doc.mark(x, y));
        }
        w.entry(numbered(U"MarkUpLine", y + 1), row);
    }

    w.section(U"Property");
    // A symmetry outside 0..5 is written under the name at index 0.
    const int sym = (doc.Symmetry >= 0 && doc.Symmetry < 6) ? static_cast<int>(doc.Symmetry) : 0;
    w.entry(U"Symmetry", SymmetryNames[sym]);

    w.section(U"Clue");
    const auto m = static_cast<uint32_t>(doc.Clues.size());
    w.entry(U"Count", static_cast<long long>(m));
    if (m > 0) {
        // Every position swapped with one drawn from the whole range; mt19937 and the
        // multiply-shift draw give the same order for a seed on every platform.
        std::vector<uint32_t> order(m);
        std::iota(order.begin(), order.end(), 0u);
        std::mt19937 generator(seed);
        for (uint32_t i = 0; i < m; ++i) {
            // The multiply-shift maps a 32-bit draw into 0..m-1: with m = 4, a draw of 0x80000000
            // gives (0x80000000 * 4) >> 32 = 2.
            const auto c = static_cast<uint32_t>((static_cast<uint64_t>(generator()) * m) >> 32);
            std::swap(order[i], order[c]);
        }
        for (uint32_t i = 0; i < m; ++i) {
            const ClueEntry& clue = doc.Clues[order[i]];
            // Written as word:text, which parseClue splits at the first colon on reading.
            std::u32string value = clue.Word;
            value.push_back(U':');
            value += clue.ClueText;
            w.entry(numbered(U"Clue", i + 1), value);
        }
    }

    w.section(U"Numbering");
    w.entry(U"Hint", doc.Hint);
    w.entry(U"Answer", doc.Answer);
    w.entry(U"Theme", doc.Theme);
    w.entry(U"CantUseChar", doc.CantUseChar);
    return w.take();
}

// Because the seed comes from the clock, two saves of the same document usually list the clues in
// different orders.
std::u32string BuildProjectText(const PuzzleDocument& doc) { return BuildProjectText(doc, clockSeed()); }

bool projectSizeUsable(int width, int height) {
    // The product is taken only after both sides have passed their range checks, which keeps it
    // small.
    return width >= MinSide && width <= MaxSide && height >= MinSide && height <= MaxSide && width * height <= MaxCells;
}

ProjectData parseProjectText(const std::u32string& text) {
    const SectionKeyText file(text);
    ProjectData data;
    // A missing Ver reads as the current version.
    data.version = VersionNumber(file.read(U"Version", U"Ver", ProjectFileVersion));
    // The default kind depends on age: files older than OldestProjectVersion default to "1" and
    // newer ones to "0". Any other kind value becomes Crossword.
    data.kind = readInt16(file.read(U"Puzzle", U"Puzzle", data.version < OldestProjectVersion ? U"1" : U"0"));
    if (data.kind != Crossword && data.kind != NumCro) data.kind = Crossword;
    // The raw texts are kept so that the size message can show what the file actually says.
    data.widthText = file.read(U"Cross", U"Width", U"15");
    data.heightText = file.read(U"Cross", U"Height", U"15");
    data.width = readInt16(data.widthText);
    data.height = readInt16(data.heightText);

    data.hint = file.read(U"Numbering", U"Hint", U"");
    data.answer = file.read(U"Numbering", U"Answer", U"");
    data.theme = file.read(U"Numbering", U"Theme", U"");
    data.cantUseChar = file.read(U"Numbering", U"CantUseChar", U"");

    // Grids are built only for a usable size; otherwise cells and markUp stay empty, and
    // applyProjectData rejects that.
    if (projectSizeUsable(data.width, data.height)) {
        const auto w = static_cast<std::size_t>(data.width);
        const auto h = static_cast<std::size_t>(data.height);
        // A missing row reads as all empty cells with no markup, as do missing items.
        data.cells.assign(h, std::vector<std::u32string>(w, std::u32string(1, EmptyCell)));
        data.markUp.assign(h, std::vector<int16_t>(w, 0));
        for (std::size_t y = 0; y < h; ++y) {
            // Items past the width are never visited because of the limit, and a row with fewer
            // items keeps its defaults for the cells at its end.
            if (const auto line = file.find(U"Cross", numbered(U"Line", static_cast<long long>(y + 1))))
                forEachItem(*line, data.width,
                            [&](int x, std::u32string_view item) { data.cells[y][x] = std::u32string(item); });
            if (const auto line = file.find(U"Cross", numbered(U"MarkUpLine", static_cast<long long>(y + 1))))
                forEachItem(*line, data.width,
                            [&](int x, std::u32string_view item) { data.markUp[y][x] = readInt16(item); });
        }
    }

    // Count is clamped to 0..MaxClues. A missing ClueN entry reads as ":", which gives an empty
    // clue, so the clue list always has exactly the clamped count of entries.
    const int count = std::clamp<int>(readInt16(file.read(U"Clue", U"Count", U"0")), 0, MaxClues);
    data.clues.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const auto value = file.find(U"Clue", numbered(U"Clue", i));
        data.clues.push_back(parseClue(value ? *value : std::u32string_view(U":")));
    }

    // A file with no Symmetry key gets "None".
    data.symmetry = symmetryFromName(file.read(U"Property", U"Symmetry", U"None"));
    return data;
}

bool applyProjectData(const ProjectData& data, PuzzleDocument& doc) {
    // Every shape is checked before the first write, so a false result leaves the document exactly
    // as it was.
    if (!projectSizeUsable(data.width, data.height) || data.cells.size() != static_cast<std::size_t>(data.height) ||
        data.markUp.size() != data.cells.size())
        return false;
    for (std::size_t y = 0; y < data.cells.size(); ++y)
        if (data.cells[y].size() != static_cast<std::size_t>(data.width) ||
            data.markUp[y].size() != data.cells[y].size())
            return false;
    doc.GameMode = false;
    doc.PuzzleKind = data.kind;
    doc.allocate(data.width, data.height);
    doc.ClearBoard();  // every cell empty, markup 0, tallies for an empty grid
    doc.Hint = data.hint;
    doc.Answer = data.answer;
    doc.Theme = data.theme;
    doc.CantUseChar = data.cantUseChar;

    // The views are told once, when the whole grid is set.
    DocumentObserver* observer = doc.observer();
    // With the observer detached, the SetCell call for each cell sends no notice. It is reattached
    // before gridReset, so the views get that single reset.
    doc.setObserver(nullptr);
    for (int y = 0; y < data.height; ++y) {
        for (int x = 0; x < data.width; ++x) {
            doc.setMarkValue(x, y, data.markUp[y][x]);
            // An item that folds to "＠" leaves the cell empty.
            doc.SetCell(x, y, data.cells[y][x], false);
        }
    }
    doc.setObserver(observer);

    doc.Clues = data.clues;
    // Deleted clues from the previous document do not carry over to the loaded one.
    doc.DeletedClues.clear();
    doc.Symmetry = data.symmetry;
    if (observer) observer->gridReset();
    return true;
}

std::u32string olderFormatQuestion(const std::u32string& path) {
    return path + U"\n\n" + U"このファイルは、「ルベリオ」 のファイル形式で作成されています。\n" +
           U"このファイルは形式の変更なしでロードできますが、保存時には新しい形式で保存されます。\n\n" +
           U"ファイルを開いてよろしいですか？";
}

std::u32string newerVersionMessage(const std::u32string& path) {
    return path + U"\n\n" + U"このファイルは、現在よりも新しいファイルバージョンであるため、開くことができません。\n" +
           U"アプリケーションの最新版をダウンロードする必要があります。\n\n" + U"作者のホームページに接続しますか？";
}

std::u32string unusableSizeMessage(const std::u32string& path, int width, int height) {
    // Forwards the numbers as text to the text-based overload below.
    return unusableSizeMessage(path, toU32(width), toU32(height));
}

namespace {
// A size value as the file writes it: its number when it begins with one (spaces before
// it dropped), else the value itself, shortened.
std::u32string writtenSize(std::u32string_view value) {
    // Examples: "  12abc" gives "12", "abc" gives "abc", "" gives "0", and "-" has no digit so it
    // comes back whole. Anything longer than 24 characters is cut and ends in "…".
    constexpr std::size_t Longest = 24;
    std::size_t begin = 0;
    while (begin < value.size() && (value[begin] == U' ' || value[begin] == U'\t' || value[begin] == U'\u3000'))
        ++begin;
    std::size_t end = begin;
    if (end < value.size() && (value[end] == U'-' || value[end] == U'+')) ++end;
    while (end < value.size() && ((value[end] >= U'0' && value[end] <= U'9') || value[end] == U'.')) ++end;
    const bool hasDigit = std::any_of(value.begin() + static_cast<std::ptrdiff_t>(begin),
                                      value.begin() + static_cast<std::ptrdiff_t>(end),
                                      [](char32_t c) { return c >= U'0' && c <= U'9'; });
    std::u32string_view shown = hasDigit ? value.substr(begin, end - begin) : value;
    if (shown.empty()) return U"0";
    if (shown.size() > Longest) return std::u32string(shown.substr(0, Longest)) + U"…";
    return std::u32string(shown);
}
}  // namespace

std::u32string unusableSizeMessage(const std::u32string& path, std::u32string_view width, std::u32string_view height) {
    return path + U"\n\n" + U"このファイルの盤面の大きさ（" + writtenSize(width) + U" x " + writtenSize(height) +
           U"）は扱えないため、開くことができません。\n" +
           U"盤面の縦横は 2 から 200 マス、マスの総数は 3000 以下でなければなりません。";
}

// The checks run in this order: newer version (skipped for backups), size, older format (skipped
// for backups), apply, then the symmetry adjustment. Busy is switched off before each dialog so
// the user can answer it.
ProjectLoadOutcome loadProjectText(const std::u32string& text, const std::u32string& path, bool isBackup, Host& host,
                                   PuzzleDocument& doc) {
    ProjectData data = parseProjectText(text);
    ProjectLoadOutcome outcome;
    outcome.version = data.version;

    if (!isBackup && data.version > NewestProjectVersion) {
        host.setBusy(false);
        outcome.status = ProjectLoadStatus::Refused;
        outcome.message = newerVersionMessage(path);
        // The outcome stays Refused whichever button is chosen; Yes only opens the homepage as
        // well.
        if (host.showMessage(outcome.message, MessageButtons::YesNo, MessageIcon::Exclamation) == MessageAnswer::Yes)
            host.openUrl(kHomepageUrl);
        return outcome;
    }
    // Refused before the old-format question: asking first and refusing after would be
    // a pointless question.
    if (!projectSizeUsable(data.width, data.height)) {
        host.setBusy(false);
        outcome.status = ProjectLoadStatus::Refused;
        outcome.message = unusableSizeMessage(path, data.widthText, data.heightText);
        host.showMessage(outcome.message, MessageButtons::OK, MessageIcon::Exclamation);
        return outcome;
    }
    if (!isBackup && data.version < OldestProjectVersion) {
        host.setBusy(false);
        if (host.showMessage(olderFormatQuestion(path), MessageButtons::OKCancel, MessageIcon::Exclamation) !=
            MessageAnswer::OK) {
            outcome.status = ProjectLoadStatus::Declined;
            return outcome;
        }
        // Busy is turned back on only after the user accepts the older format.
        host.setBusy(true);
    }

    if (!applyProjectData(data, doc)) {  // cannot happen: the size was checked above
        outcome.status = ProjectLoadStatus::Refused;
        outcome.message = unusableSizeMessage(path, data.widthText, data.heightText);
        return outcome;
    }
    // Dual symmetry is kept only on a square board; on any other board it falls back to none and
    // the user is told.
    if (doc.Width != doc.Height && doc.Symmetry == SymDual) {
        doc.Symmetry = SymNone;
        outcome.symmetryChanged = true;
        host.showMessage(SymmetryChangedMessage, MessageButtons::OK, MessageIcon::Information);
    }
    // The first edit after opening reports every repeated word already on the board.
    doc.DuplicateWords = U"/";
    outcome.status = ProjectLoadStatus::Loaded;
    return outcome;
}

ProjectLoadOutcome loadProjectFile(const std::string& path, bool isBackup, Host& host, PuzzleDocument& doc) {
    std::u32string error;
    // A read failure shows no dialog here; the message with the path and the error is left for the
    // caller.
    const auto text = LoadTextFile(path, &error);
    if (!text) {
        ProjectLoadOutcome outcome;
        outcome.status = ProjectLoadStatus::FileError;
        outcome.message = fromUtf8(path) + U"\n\n" + error;
        return outcome;
    }
    return loadProjectText(*text, fromUtf8(path), isBackup, host, doc);
}

ProjectLoadOutcome loadProjectFile(const std::u32string& path, bool isBackup, Host& host, PuzzleDocument& doc) {
    // Converts the path to UTF-8 and hands it to the narrow overload.
    return loadProjectFile(toUtf8(path), isBackup, host, doc);
}

bool isProjectBackupPath(std::u32string_view path) {
    constexpr std::u32string_view suffix = U".crp.bak";
    if (path.size() < suffix.size()) return false;
    // Only the tail is lowercased, so "X.CRP.BAK" matches too, and a path shorter than the suffix
    // is rejected before the cut.
    const std::u32string tail = toLower(path.substr(path.size() - suffix.size()));
    return tail == suffix;
}

}  // namespace kelvane
