/*
 * Keeps the table of open search windows and evaluates their runs against the word database.
 * StartSearch gathers one run, two crossing runs, or a main run with its crossings, and stores
 * them in a free slot. EvaluateSearch then lists candidates, layoutLabels sets their labels, and a
 * sound reports the counts. EvaluateSearch first narrows crossing searches: letters each crossing
 * run can take at its crossing, then letters main-run words actually give there. Each run is then
 * searched against those sets. ReevaluateAfterEdit, RefreshAllSearches and the close functions
 * keep SearchSlots, SearchOrder, OpenSearchCount, LastInsertion and WritingRun consistent. Cached
 * per-run results let an unchanged run skip its search.
 */
#include "dictionary/SearchManager.h"

#include <algorithm>
#include <cstdlib>

#include "edit/Cursor.h"
#include "text/Fold.h"
#include "text/NumberFormat.h"

namespace kelvane {

namespace {

constexpr char32_t Unknown = U'？';

bool hasUnknown(std::u32string_view pattern) { return pattern.find(Unknown) != std::u32string_view::npos; }

bool contains(std::u32string_view text, char32_t c) { return text.find(c) != std::u32string_view::npos; }

bool containsAnyOf(std::u32string_view text, std::u32string_view letters) {
    for (char32_t c : letters)
        if (contains(text, c)) return true;
    return false;
}

// A run that can never have a candidate: ン or ー first, a black square inside, or a
// malformed pattern.
bool neverFits(std::u32string_view pattern) {
    // Beside the listed cases, an empty pattern is only rejected by the validity check if the
    // matcher rejects it.
    return (!pattern.empty() && (pattern[0] == U'ン' || pattern[0] == U'ー')) || contains(pattern, BlackCell) ||
           !IsValidPattern(pattern);
}

void setResult(SearchRun& run, int count) {
    run.Count = count;
    run.Bold = false;
    // Cases are tested in order, so zero wins over everything and a count at the limit shows
    // "Over" even for a fully known pattern. For example, 42 words for "ア？" gives "<42>" in blue,
    // and 150 words gives "<150>" in black.
    if (count == 0) {
        run.Caption = U"<0>";
        run.Colour = CaptionColour::Red;
        run.Status = StatusNothing;
    } else if (count >= MaxCandidates) {
        run.Caption = U"Over";
        run.Colour = CaptionColour::Black;
        run.Status = StatusOver;
    } else if (hasUnknown(run.Pattern)) {
        run.Caption = U"<" + toU32(count) + U">";
        run.Colour = count <= 100 ? CaptionColour::Blue : CaptionColour::Black;
        run.Status = StatusSelect;
    } else {
        // A count of 1 or more with no unknown letter means the run's word exists: the run counts
        // as filled.
        run.Caption = U"Complete";
        run.Colour = CaptionColour::Green;
        run.Status = StatusInput;
    }
}

// Distinct letters in order of first appearance; the index's letter codes make the
// membership test one bit.
class LetterSet {
public:
    explicit LetterSet(const WordIndex& index) : index_(&index) {}
    // True when c was new.
    bool add(char32_t c) {
        // Codes index the 256 bits of seen_. Code 70 lands in seen_[1], bit 6.
        const uint8_t code = index_->codeOf(c);
        if (code != WordIndex::OtherCode) {
            uint64_t& word = seen_[code >> 6];
            const uint64_t bit = uint64_t{1} << (code & 63);
            if (word & bit) return false;
            word |= bit;
        } else if (letters_.find(c) != std::u32string::npos) {
            return false;
        }
        letters_.push_back(c);
        return true;
    }
    // A letter given by its index code; the text is read only for the shared rare code.
    bool addCode(uint8_t code, const WordDatabase& db, uint32_t position, int place) {
        // OtherCode stands for many characters, so the real character is read from the word at
        // that place.
        if (code == WordIndex::OtherCode) return add(db.WordAt(position)[place]);
        uint64_t& word = seen_[code >> 6];
        const uint64_t bit = uint64_t{1} << (code & 63);
        if (word & bit) return false;
        word |= bit;
        letters_.push_back(index_->charOf(code));
        return true;
    }
    std::size_t size() const { return letters_.size(); }
    std::u32string& letters() { return letters_; }

private:
    const WordIndex* index_;
    std::array<uint64_t, 4> seen_{};
    std::u32string letters_;
};

}  // namespace

// Empty for a command value outside the three cases.
std::u32string searchCommandName(SearchCommand command) {
    switch (command) {
        case SearchCommand::Search:
            return U"検索";
        case SearchCommand::CrossSearch:
            return U"交差検索";
        case SearchCommand::SkewerSearch:
            return U"くしざし検索";
    }
    return {};
}

std::u32string windowLimitMessage(SearchCommand command) {
    return U"ウインドウが " + toU32(MaxSearchWindows) + U" 個を超えてしまうため、" + searchCommandName(command) +
           U"を実行できません。\r\n\r\nヒント :\r\n辞書メニューの "
           U"「既入力のウインドウを閉じる」「すべてのウインドウを閉じる」"
           U"から、検索ウインドウを一括で閉じることができます。";
}

RunCells readRunCells(const PuzzleDocument& doc, int x, int y, int direction, bool isMain) {
    const RunRead read = ReadRun(doc, x, y, direction, isMain);
    RunCells run;
    run.pattern = read.pattern;
    run.startX = read.startX;
    run.startY = read.startY;
    // Clamped at 0 so an empty run keeps its end on its start.
    const int last = std::max(0, run.length() - 1);
    run.endX = run.startX + (direction == 0 ? last : 0);
    run.endY = run.startY + (direction == 0 ? 0 : last);
    return run;
}

std::u32string RunPattern(const PuzzleDocument& doc, int startX, int startY, int endX, int endY) {
    const int x0 = std::min(startX, endX), x1 = std::max(startX, endX);
    const int y0 = std::min(startY, endY), y1 = std::max(startY, endY);
    // A rectangle wider and taller than one cell is not a run, so it gives an empty pattern.
    if (x0 != x1 && y0 != y1) return {};
    std::u32string pattern;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Cells past the grid read as black, so such a pattern never fits.
            const char32_t c = doc.inside(x, y) ? doc.cell(x, y) : BlackCell;
            // Empty cells become "？", the matcher's any-character token.
            pattern.push_back(c == EmptyCell ? Unknown : c);
        }
    return pattern;
}

bool canSearch(const PuzzleDocument& doc, int cursorX, int cursorY, int direction, const Selection& selection,
               int maxLen) {
    if (selection.letterHighlight()) return false;
    int length;
    if (selection.runActive()) {
        const int width = std::abs(selection.EndX - selection.AnchorX) + 1;
        const int height = std::abs(selection.EndY - selection.AnchorY) + 1;
        // A single-cell selection counts as length 1 and is refused.
        length = width == 1 ? height : width;
    } else {
        if (!doc.inside(cursorX, cursorY)) return false;
        length = readRunCells(doc, cursorX, cursorY, direction, true).length();
    }
    return length >= 2 && length <= maxLen;
}

bool canCrossSearch(const PuzzleDocument& doc, int cursorX, int cursorY, const Selection& selection, int maxLen) {
    if (selection.SelectionActive || !doc.inside(cursorX, cursorY) || doc.isBlack(cursorX, cursorY)) return false;
    const int across = readRunCells(doc, cursorX, cursorY, 0, true).length();
    const int down = readRunCells(doc, cursorX, cursorY, 1, true).length();
    return across >= 2 && across <= maxLen && down >= 2 && down <= maxLen;
}

bool canSkewerSearch(const PuzzleDocument& doc, int cursorX, int cursorY, int direction, const Selection& selection,
                     int maxLen) {
    if (selection.SelectionActive || !doc.inside(cursorX, cursorY) || doc.isBlack(cursorX, cursorY)) return false;
    const RunCells main = readRunCells(doc, cursorX, cursorY, direction, true);
    if (main.length() < 2 || main.length() > MaxSkewerRun) return false;
    bool anyCrossing = false;
    for (int i = 0; i < main.length(); ++i) {
        const int x = main.startX + (direction == 0 ? i : 0);
        const int y = main.startY + (direction == 0 ? 0 : i);
        // Crossing runs are read with isMain false, and one cell long counts as no crossing.
        const int length = readRunCells(doc, x, y, 1 - direction, false).length();
        // One over-long crossing rules the whole skewer out, even if others are fine.
        if (length > maxLen) return false;
        if (length >= 2) anyCrossing = true;
    }
    return anyCrossing;
}

void playCountSound(int count, const SoundPlayer& play) {
    // The player reports whether a sound played, which drives the fallbacks: SearchLow30 falls
    // back to SearchLow100, and any miss falls back to "Search". Counts 101 up to the limit play
    // only "Search".
    if (!play) return;
    bool played = false;
    if (count >= MaxCandidates) {
        played = play(U"SearchOver");
    } else if (count == 0) {
        played = play(U"SearchZero");
    } else if (count <= 30) {
        played = play(U"SearchLow30");
        if (!played) played = play(U"SearchLow100");
    } else if (count <= 100) {
        played = play(U"SearchLow100");
    }
    if (!played) play(U"Search");
}

void playNewSearchSound(const SearchRecord& record, const SoundPlayer& play) {
    if (!play) return;
    const int n = record.RunCount;
    if (n <= 0) return;
    if (n == 1) return playCountSound(record.Runs[0].Count, play);
    // Two runs report the smaller count, so a crossing with no words sounds like zero.
    if (n == 2) return playCountSound(std::min(record.Runs[0].Count, record.Runs[1].Count), play);
    bool listed = false, over = false, allZero = true;
    for (int j = 0; j < n; ++j) {
        const int c = record.Runs[j].Count;
        if (c >= 1 && c < MaxCandidates) listed = true;
        if (c >= MaxCandidates) over = true;
        if (c != 0) allZero = false;
    }
    // With three or more runs, any listable run gives the plain sound. Only if none can be listed
    // does all-zero, then over, pick a sound.
    if (listed) {
        play(U"Search");
    } else if (allZero) {
        playCountSound(0, play);
    } else if (over) {
        playCountSound(MaxCandidates, play);
    } else {
        play(U"Search");
    }
}

int SearchManager::allocateSlot() {
    int slot = -1;
    // With no window open, slot 0 is reused without scanning.
    if (OpenSearchCount == 0) {
        slot = 0;
    } else {
        for (int s = 0; s < MaxSearchWindows; ++s)
            if (!SearchSlots[s].InUse) {
                slot = s;
                break;
            }
    }
    if (slot < 0) return -1;
    ++OpenSearchCount;
    // The slot goes to the first free place in SearchOrder, keeping it in opening order.
    for (auto& entry : SearchOrder)
        if (entry < 0) {
            entry = slot;
            break;
        }
    // The record is reset before use, so no results from an earlier window remain.
    SearchSlots[slot] = SearchRecord{};
    SearchSlots[slot].InUse = true;
    return slot;
}

SearchManager::Started SearchManager::StartSearch(const PuzzleDocument& doc, Host& host, const Request& request) {
    Started started;
    // Checked before anything else, so no dictionary is opened for a search that could not be
    // shown.
    if (OpenSearchCount >= MaxSearchWindows) {
        host.showMessage(windowLimitMessage(request.command), MessageButtons::OK, MessageIcon::Exclamation);
        return started;
    }
    int cursorX = request.cursorX, cursorY = request.cursorY, direction = request.direction;

    if (!database_.IsLoaded()) {
        // The callback may load the dictionaries. The message shows only when it reports failure,
        // and the loaded state is checked again either way.
        const bool opened = request.openDictionaries && request.openDictionaries();
        if (!opened) {
            host.showMessage(NoDictionaryMessage, MessageButtons::OK, MessageIcon::Information);
            if (request.showRegistration) request.showRegistration();
        }
        if (!database_.IsLoaded()) return started;
    }

    std::vector<RunCells> runs;
    if (request.command == SearchCommand::Search) {
        int sx, sy, ex, ey;
        if (request.selection.runActive()) {
            sx = std::min(request.selection.AnchorX, request.selection.EndX);
            sy = std::min(request.selection.AnchorY, request.selection.EndY);
            ex = std::max(request.selection.AnchorX, request.selection.EndX);
            ey = std::max(request.selection.AnchorY, request.selection.EndY);
        } else {
            const RunCells run = readRunCells(doc, cursorX, cursorY, direction, true);
            sx = run.startX;
            sy = run.startY;
            ex = run.endX;
            ey = run.endY;
            // Only a run taken from the cursor is passed back, so the caller can select what was
            // searched.
            started.selectionSet = true;
            started.selectionStartX = sx;
            started.selectionStartY = sy;
            started.selectionEndX = ex;
            started.selectionEndY = ey;
        }
        std::u32string pattern = RunPattern(doc, sx, sy, ex, ey);
        // A selection one cell wide or tall fixes the direction, whatever the request said; a
        // single cell leaves it as requested.
        if (sx == ex && sy != ey) direction = 1;
        if (sy == ey && sx != ex) direction = 0;
        started.direction = direction;
        // A pattern through a black square, or a database whose lineCount() is 1, ends the search
        // with no slot.
        if (contains(pattern, BlackCell) || database_.lineCount() == 1) return started;
        pattern = FoldText(pattern);
        if (pattern.empty()) return started;
        runs.push_back({pattern, sx, sy, ex, ey});
    } else if (request.command == SearchCommand::CrossSearch) {
        // Cross search reads both runs through the cursor, the requested direction first as the
        // main run.
        runs.push_back(readRunCells(doc, cursorX, cursorY, direction, true));
        runs.push_back(readRunCells(doc, cursorX, cursorY, 1 - direction, true));
    } else {
        const RunCells main = readRunCells(doc, cursorX, cursorY, direction, true);
        runs.push_back(main);
        // Only crossing runs of two or more cells are kept, and the total stays within
        // MaxSearchRuns.
        for (int i = 0; i < main.length() && static_cast<int>(runs.size()) < MaxSearchRuns; ++i) {
            const int x = main.startX + (direction == 0 ? i : 0);
            const int y = main.startY + (direction == 0 ? 0 : i);
            const RunCells crossing = readRunCells(doc, x, y, 1 - direction, false);
            if (crossing.length() >= 2) runs.push_back(crossing);
        }
    }

    const int slot = allocateSlot();
    if (slot < 0) return started;
    SearchRecord& record = SearchSlots[slot];
    // The request's cursor and direction are saved, not the direction derived from the selection.
    record.SavedCursorX = static_cast<int16_t>(request.cursorX);
    record.SavedCursorY = static_cast<int16_t>(request.cursorY);
    record.SavedDirection = static_cast<int16_t>(request.direction);
    record.RunCount = static_cast<int16_t>(runs.size());
    for (std::size_t j = 0; j < runs.size(); ++j) {
        SearchRun& run = record.Runs[j];
        run.StartX = static_cast<int16_t>(runs[j].startX);
        run.StartY = static_cast<int16_t>(runs[j].startY);
        run.EndX = static_cast<int16_t>(runs[j].endX);
        run.EndY = static_cast<int16_t>(runs[j].endY);
        run.Pattern = runs[j].pattern;
    }
    started.slot = slot;
    // The busy state is set only for multi-run searches.
    host.setBusy(record.RunCount >= 2);
    EvaluateSearch(slot, doc);
    host.setBusy(false);
    layoutLabels(slot);
    if (view_) view_->closeFilledEnabling(canCloseFilled());
    playNewSearchSound(record, request.playSound);
    return started;
}

std::u32string SearchManager::ruleRLetters(const PuzzleDocument& doc) const {
    if (doc.PuzzleKind != NumCro) return {};
    // ヲ is always refused in this puzzle kind, together with the document's unusable characters.
    return U"ヲ" + doc.CantUseChar;
}

std::u32string SearchManager::crossLettersOf(const std::u32string& pattern, int position,
                                             const std::u32string& refused) const {
    const int length = static_cast<int>(pattern.size());
    std::u32string letters;
    if (length < 2 || length > database_.maxLen()) return letters;
    // A known letter at that place admits only itself, so the scan can stop at the first word.
    const bool stopAtFirst = pattern[position] != Unknown;
    const bool indexed = engine_ == SearchEngine::Indexed;
    const WordIndex::Group& group = database_.index().group(length);
    // With every place unknown and nothing refused, every word of the length matches, so the
    // index's per-place letter list is the answer.
    if (indexed && !stopAtFirst && refused.empty() &&
        std::all_of(pattern.begin(), pattern.end(), [](char32_t c) { return c == Unknown; }))
        return group.distinct[position];  // every word of the length fits
    // A set can hold no more letters than the length group has at that place.
    // (less the refused letters, which no accepted word holds).
    std::size_t saturated = std::u32string::npos;
    // saturated holds the most letters the set can reach: the group's letters at that place that
    // are not refused. The indexed scan stops once that many are found.
    if (indexed) {
        saturated = 0;
        for (char32_t c : group.distinct[position])
            if (!contains(refused, c)) ++saturated;
    }
    WordQuery query{CompiledPattern(pattern), {}, refused};
    LetterSet set(database_.index());
    if (indexed) {
        forEachRow(database_, query, [&](uint32_t p, const uint8_t* codes) {
            // Each scan callback returns whether to go on. The scan stops on a new letter once the
            // first is enough or the set is full.
            return !(set.addCode(codes[position], database_, p, position) && (stopAtFirst || set.size() >= saturated));
        });
    } else {
        // This scan has no saturation count, so without a known letter it reads every matching
        // word.
        forEachWord(database_, query, engine_,
                    [&](uint32_t, std::u32string_view word) { return !(set.add(word[position]) && stopAtFirst); });
    }
    return std::move(set.letters());
}

bool SearchManager::EvaluateSearch(int slot, const PuzzleDocument& doc) {
    // A missing or closed slot counts as nothing lost.
    if (slot < 0 || slot >= MaxSearchWindows || !SearchSlots[slot].InUse) return true;
    SearchRecord& record = SearchSlots[slot];
    const int n = std::clamp<int>(record.RunCount, 0, MaxSearchRuns);
    if (n == 0) return true;
    auto& runs = record.Runs;

    record.Caption = n == 1 ? U"検索" : n == 2 ? U"交差検索" : U"くしざし検索";
    if (view_) view_->recordChanged(slot);

    // While a run is being written, any black square in a pattern drops the writing marker and the
    // pending word.
    if (WritingRun.first >= 0) {
        for (int j = 0; j < n; ++j)
            if (contains(runs[j].Pattern, BlackCell)) {
                WritingRun = {-1, -1};
                LastInsertion.word.clear();
                break;
            }
    }

    const std::u32string refused = ruleRLetters(doc);
    bool impossible = false;
    for (int j = 0; j < n && !impossible; ++j) {
        const std::u32string& p = runs[j].Pattern;
        const auto [first, end] = database_.LengthRange(static_cast<int>(p.size()));
        // A run that cannot fit, holds a refused letter, or has no words of its length makes the
        // whole record impossible, and every run then gets zero.
        if (neverFits(p) || containsAnyOf(p, refused) || first == end) impossible = true;
    }

    // Crossing geometry: 0-based places of each crossing cell in the main run and in run k.
    std::array<int, MaxSearchRuns> mainPlace{}, ownPlace{};
    // For a down run k crossing the across main run, mainPlace is the column offset and ownPlace
    // the row offset. Main at (2,5) and k at (4,3) give mainPlace 2 and ownPlace 2.
    for (int k = 1; k < n; ++k) {
        if (runs[k].isDown()) {
            mainPlace[k] = runs[k].StartX - runs[0].StartX;
            ownPlace[k] = runs[0].StartY - runs[k].StartY;
        } else {
            mainPlace[k] = runs[k].StartY - runs[0].StartY;
            ownPlace[k] = runs[0].StartX - runs[k].StartX;
        }
        // A crossing outside either run means the runs no longer meet, so nothing can fit.
        if (mainPlace[k] < 0 || mainPlace[k] >= static_cast<int>(runs[0].Pattern.size()) || ownPlace[k] < 0 ||
            ownPlace[k] >= static_cast<int>(runs[k].Pattern.size()))
            impossible = true;
    }

    std::array<std::u32string, MaxSearchRuns> cross, agreed;
    if (n > 1 && !impossible) {
        for (int k = 1; k < n; ++k) {
            // An unchanged crossing pattern reuses its cached letters without a scan.
            if (runs[k].Pattern == runs[k].LastPattern)
                cross[k] = runs[k].CrossLetters;
            else
                cross[k] = crossLettersOf(runs[k].Pattern, ownPlace[k], refused);
            if (cross[k].empty()) {
                impossible = true;
                break;
            }
        }
    }
    if (n > 1 && !impossible) {
        // The main run is scanned with each crossing place limited to its cross letters. The
        // letters its words actually have there become the agreed letters of each crossing.
        WordQuery query{CompiledPattern(runs[0].Pattern), {}, refused};
        for (int k = 1; k < n; ++k) query.allowed.emplace_back(mainPlace[k], cross[k]);
        const bool indexed = engine_ == SearchEngine::Indexed;
        std::vector<LetterSet> sets(static_cast<std::size_t>(n), LetterSet(database_.index()));
        if (indexed) {
            forEachRow(database_, query, [&](uint32_t p, const uint8_t* codes) {
                bool complete = true;
                for (int k = 1; k < n; ++k) {
                    sets[k].addCode(codes[mainPlace[k]], database_, p, mainPlace[k]);
                    if (sets[k].size() < cross[k].size()) complete = false;
                }
                // Every crossing letter agreed already: the sets can grow no further.
                return !complete;
            });
        } else {
            forEachWord(database_, query, engine_, [&](uint32_t, std::u32string_view word) {
                for (int k = 1; k < n; ++k) sets[k].add(word[mainPlace[k]]);
                return true;
            });
        }
        for (int k = 1; k < n; ++k) agreed[k] = std::move(sets[k].letters());
        // agreed[0] joins every crossing's set between slashes, for example "/アイ/ウ/". A change in
        // any set then differs from the main run's cached value and forces its search.
        agreed[0] = U"/";
        for (int k = 1; k < n; ++k) {
            agreed[0] += agreed[k] + U"/";
            if (agreed[k].empty()) impossible = true;
        }
    }

    bool result = true;
    for (int j = 0; j < n; ++j) {
        // The run being written is left alone until the write ends.
        if (WritingRun.first == slot && WritingRun.second == j) continue;
        SearchRun& run = runs[j];
        // Only runs whose pattern or agreed letters changed are searched again.
        if (run.Pattern == run.LastPattern && agreed[j] == run.AgreedLetters) continue;

        run.Caption = U"Search";
        run.Colour = CaptionColour::Black;
        run.Bold = true;
        run.Candidates.clear();
        if (view_) view_->runSearching(slot, j);

        const std::u32string previousStatus = run.Status;
        const std::u32string& p = run.Pattern;
        std::vector<std::u32string_view> found;
        // ヲ is never a candidate letter, so a pattern holding it has no words; the query below
        // also refuses it.
        const bool zero = impossible || neverFits(p) || contains(p, U'ヲ') || p.size() < 2 ||
                          p.size() > static_cast<std::size_t>(database_.maxLen());
        if (!zero) {
            WordQuery query{CompiledPattern(p), {}, U"ヲ" + refused};
            if (n > 1) {
                if (j == 0) {
                    // The main run is limited at every crossing, and each crossing run only at its
                    // own meeting place.
                    for (int k = 1; k < n; ++k) query.allowed.emplace_back(mainPlace[k], agreed[k]);
                } else {
                    query.allowed.emplace_back(ownPlace[j], agreed[j]);
                }
            }
            const bool stopAtFirst = !hasUnknown(p);
            // A fully known pattern needs only one word to show it exists.
            const std::size_t limit = stopAtFirst ? 1 : static_cast<std::size_t>(MaxCandidates);
            // Positions first: a list of 1000 is never shown, so its words are never read.
            std::vector<uint32_t> positions;
            positions.reserve(stopAtFirst ? 1 : 64);
            auto take = [&](uint32_t position) {
                positions.push_back(position);
                return positions.size() < limit;
            };
            if (engine_ == SearchEngine::Indexed)
                forEachRow(database_, query, [&](uint32_t position, const uint8_t*) { return take(position); });
            else
                forEachWord(database_, query, engine_,
                            [&](uint32_t position, std::u32string_view) { return take(position); });
            if (positions.size() < static_cast<std::size_t>(MaxCandidates)) {
                found.reserve(positions.size());
                for (uint32_t position : positions) found.push_back(database_.WordAt(position));
            } else {
                // A full list is reported only by its count, as MaxCandidates empty entries.
                found.resize(positions.size());
            }
        }
        const int count = static_cast<int>(found.size());
        if (count >= 1 && count < MaxCandidates) {
            // Only a list that is shown is copied out of the database.
            std::sort(found.begin(), found.end());
            run.Candidates.assign(found.begin(), found.end());
        }
        setResult(run, count);
        if (view_) view_->runEvaluated(slot, j);
        // Only a run that had a non-zero result and now has none counts as lost; a new run
        // reaching zero does not.
        if (count == 0 && !previousStatus.empty() && previousStatus != StatusNothing) result = false;
    }

    for (int j = 0; j < n; ++j) {
        SearchRun& run = runs[j];
        // Impossible results are not cached, so the next evaluation searches every run afresh.
        if (impossible) {
            run.LastPattern.clear();
            run.CrossLetters.clear();
            run.AgreedLetters.clear();
        } else {
            run.LastPattern = run.Pattern;
            run.CrossLetters = cross[j];
            run.AgreedLetters = agreed[j];
        }
    }
    return result;
}

void SearchManager::layoutLabels(int slot) {
    if (slot < 0 || slot >= MaxSearchWindows) return;
    SearchRecord& record = SearchSlots[slot];
    for (int j = 0; j < record.RunCount && j < MaxSearchRuns; ++j) {
        if (WritingRun.first == slot && WritingRun.second == j) continue;
        SearchRun& run = record.Runs[j];
        // With more than two runs, a run without candidates shows "..." instead of its pattern.
        run.Label = (run.Candidates.empty() && record.RunCount > 2) ? std::u32string(U"...") : run.Pattern;
        // LabelTag is what takeBack writes back and what canTakeBack compares the cells to.
        run.LabelTag = run.Pattern;
    }
}

void SearchManager::FinishInsertion(const PuzzleDocument& doc) {
    if (LastInsertion.exists() && LastInsertion.slot < MaxSearchWindows && SearchSlots[LastInsertion.slot].InUse &&
        LastInsertion.run >= 0 && LastInsertion.run < SearchSlots[LastInsertion.slot].RunCount) {
        SearchRecord& record = SearchSlots[LastInsertion.slot];
        SearchRun& run = record.Runs[LastInsertion.run];
        // The insertion is made final only if the run still holds its current pattern and had
        // candidates. Its word then becomes the label, the take-back tag and the only candidate.
        if (RunPattern(doc, run.StartX, run.StartY, run.EndX, run.EndY) == run.Pattern && run.Status != StatusNothing) {
            run.Status = StatusInput;
            run.Label = run.LabelTag = LastInsertion.word;
            run.Caption = U"Complete";
            run.Colour = CaptionColour::Green;
            run.Bold = false;
            run.Candidates = {LastInsertion.word};
            if (view_) view_->runEvaluated(LastInsertion.slot, LastInsertion.run);
        }
    }
    // The pending insertion is cleared whether or not it was applied.
    LastInsertion = InsertionRecord{};
}

bool SearchManager::ReevaluateAfterEdit(const PuzzleDocument& doc, bool undoing, const SoundPlayer& play) {
    if (OpenSearchCount == 0) return false;
    // Finishing comes before the patterns are re-read from the grid.
    FinishInsertion(doc);
    bool lost = false;
    for (int slot = 0; slot < MaxSearchWindows; ++slot) {
        SearchRecord& record = SearchSlots[slot];
        if (!record.InUse) continue;
        bool changed = false;
        for (int j = 0; j < record.RunCount && j < MaxSearchRuns; ++j) {
            SearchRun& run = record.Runs[j];
            std::u32string pattern = RunPattern(doc, run.StartX, run.StartY, run.EndX, run.EndY);
            // Only slots with at least one changed run are evaluated again.
            if (pattern != run.Pattern) {
                run.Pattern = std::move(pattern);
                changed = true;
            }
        }
        if (!changed) continue;
        if (!EvaluateSearch(slot, doc)) lost = true;
        layoutLabels(slot);
        if (view_) view_->recordChanged(slot);
    }
    // One zero sound covers all lost runs, and none plays while undoing.
    if (lost && !undoing && play) play(U"SearchZero");
    if (view_) view_->closeFilledEnabling(canCloseFilled());
    return lost;
}

void SearchManager::RefreshAllSearches(const PuzzleDocument& doc) {
    if (doc.GameMode) return;
    // The pending insertion is dropped, not finished, and every cache is cleared so each run is
    // searched again.
    LastInsertion = InsertionRecord{};
    for (int slot = 0; slot < MaxSearchWindows; ++slot) {
        SearchRecord& record = SearchSlots[slot];
        if (!record.InUse) continue;
        for (auto& run : record.Runs) {
            run.LastPattern.clear();
            run.CrossLetters.clear();
            run.AgreedLetters.clear();
        }
        EvaluateSearch(slot, doc);
        layoutLabels(slot);
        if (view_) view_->recordChanged(slot);
    }
}

void SearchManager::DictionariesChanged(bool loaded, const PuzzleDocument& doc) {
    // Loading new dictionaries re-searches every window; unloading closes them all.
    if (loaded)
        RefreshAllSearches(doc);
    else
        CloseAllSearches();
}

void SearchManager::CloseSearch(int slot) {
    if (slot < 0 || slot >= MaxSearchWindows || !SearchSlots[slot].InUse) return;
    // The pending insertion goes with its window.
    if (LastInsertion.slot == slot) LastInsertion = InsertionRecord{};
    SearchSlots[slot].InUse = false;
    --OpenSearchCount;
    auto it = std::find(SearchOrder.begin(), SearchOrder.end(), slot);
    if (it != SearchOrder.end()) {
        // Later entries shift left to keep the order. Closing 0 in {3,0,5,-1} gives {3,5,-1,-1}.
        std::move(it + 1, SearchOrder.end(), it);
        SearchOrder.back() = -1;
    }
    if (view_) view_->closeFilledEnabling(canCloseFilled());
}

void SearchManager::CloseAllSearches() {
    LastInsertion = InsertionRecord{};
    WritingRun = {-1, -1};
    for (auto& record : SearchSlots) record.InUse = false;
    OpenSearchCount = 0;
    SearchOrder.fill(-1);
    if (view_) view_->closeFilledEnabling(false);
}

bool SearchManager::canCloseFilled() const {
    for (const auto& record : SearchSlots) {
        // A record counts as filled when every run is in StatusInput, meaning each run's word was
        // found or inserted.
        if (!record.InUse || record.RunCount == 0) continue;
        bool all = true;
        for (int j = 0; j < record.RunCount && j < MaxSearchRuns; ++j)
            if (record.Runs[j].Status != StatusInput) all = false;
        if (all) return true;
    }
    return false;
}

std::vector<int> SearchManager::FilledSearches() const {
    std::vector<int> filled;
    for (int slot = 0; slot < MaxSearchWindows; ++slot) {
        const SearchRecord& record = SearchSlots[slot];
        if (!record.InUse || record.RunCount == 0) continue;
        bool all = true;
        for (int j = 0; j < record.RunCount && j < MaxSearchRuns; ++j)
            if (record.Runs[j].Status != StatusInput) all = false;
        if (all) filled.push_back(slot);
    }
    return filled;
}

int SearchManager::CloseFilledSearches() {
    const std::vector<int> filled = FilledSearches();
    for (int slot : filled) CloseSearch(slot);
    return static_cast<int>(filled.size());
}

std::vector<int> SearchManager::SearchesOutside(int width, int height) const {
    std::vector<int> outside;
    for (int slot = 0; slot < MaxSearchWindows; ++slot) {
        const SearchRecord& record = SearchSlots[slot];
        if (!record.InUse) continue;
        for (int j = 0; j < record.RunCount && j < MaxSearchRuns; ++j) {
            const SearchRun& r = record.Runs[j];
            // A slot is listed once if any run reaches past the given width or height.
            if (std::max(r.StartX, r.EndX) >= width || std::max(r.StartY, r.EndY) >= height) {
                outside.push_back(slot);
                break;
            }
        }
    }
    return outside;
}

std::vector<int> SearchManager::CloseSearchesOutside(int width, int height) {
    const std::vector<int> outside = SearchesOutside(width, height);
    for (int slot : outside) CloseSearch(slot);
    return outside;
}

void SearchManager::TransposeRuns() {
    for (auto& record : SearchSlots) {
        if (!record.InUse) continue;
        std::swap(record.SavedCursorX, record.SavedCursorY);
        // Swapping x and y turns across into down, so the saved direction flips between 0 and 1.
        record.SavedDirection = static_cast<int16_t>(1 - record.SavedDirection);
        for (auto& run : record.Runs) {
            std::swap(run.StartX, run.StartY);
            std::swap(run.EndX, run.EndY);
        }
    }
}

}  // namespace kelvane
