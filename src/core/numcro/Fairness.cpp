/*
 * Decides whether a number crossword's hint numbers let a solver work out every other number by
 * using the word dictionary. CheckFairness runs a Checker only for a number crossword with a
 * loaded dictionary; otherwise it reports every number open and leaves checked false. Checker::run
 * first learns the hint numbers, then collects each across and down run of two or more cells and
 * gives it the dictionary words that fit. Runs whose own solution word is missing from the
 * dictionary are skipped. It then repeats passes that filter the candidates and intersect each
 * open number's possible letters across its runs, deciding a number when only its solution letter
 * is left. known_ and used_ only grow, and fits reads both, so each learned number narrows every
 * run's list in the next pass.
 */
#include "numcro/Fairness.h"

#include <algorithm>
#include <array>

#include "dictionary/WordDatabase.h"
#include "text/Fold.h"
#include "text/NumberFormat.h"

namespace kelvane {

namespace {

// One run of two or more cells, as the numbers of its cells.
struct Run {
    // A cell's number: 0 for an empty cell, 1..k_ for a numbered letter. A value below -1 is
    // treated as known by fits.
    std::vector<int> numbers;
    std::vector<uint32_t> candidates;  // sorted positions of the words that still fit
    bool active = true;
};

// The extra step b == inner acts as a black past the edge, so a run touching the border is closed
// too. Across runs come first, rows top to bottom, then down runs.
std::vector<std::vector<int>> boardRuns(const DistributionData& data) {
    std::vector<std::vector<int>> runs;
    const int w = data.Width, h = data.Height;
    const auto collect = [&](int outer, int inner, bool across) {
        for (int a = 0; a < outer; ++a) {
            std::vector<int> run;
            for (int b = 0; b <= inner; ++b) {
                const int x = across ? b : a, y = across ? a : b;
                const bool black =
                    b == inner || data.CellNumbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == -1;
                if (!black) {
                    run.push_back(data.CellNumbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
                    continue;
                }
                if (run.size() >= 2) runs.push_back(run);
                run.clear();
            }
        }
    };
    collect(h, w, true);
    collect(w, h, false);
    return runs;
}

class Checker {
public:
    // known_ is indexed by number, so it gets k_+1 entries with index 0 unused. used_ starts with
    // the letters of TaiouAny, which no open number may take.
    Checker(const DistributionData& data, const WordDatabase& db) : data_(data), db_(db) {
        k_ = static_cast<int>(data.Taiou.size());
        known_.assign(static_cast<std::size_t>(k_) + 1, 0);
        for (const char32_t c : data.TaiouAny) used_.push_back(c);
    }

    FairnessReport run() {
        FairnessReport report;
        report.checked = true;
        // The hints are learned before any candidates are built, so the very first lists already
        // respect them.
        for (const int n : data_.HintNumbers) {
            report.givenNumbers.push_back(n);
            learn(n);
        }
        for (auto& numbers : boardRuns(data_)) {
            Run r;
            r.numbers = std::move(numbers);
            if (!initialCandidates(r)) {
                ++report.runsSkipped;
                continue;
            }
            ++report.runsChecked;
            runs_.push_back(std::move(r));
        }
        bool progress = true;
        while (progress) {
            progress = false;
            // Letters still possible for each open number: the intersection over its runs.
            std::vector<std::u32string> possible(static_cast<std::size_t>(k_) + 1);
            // possible is rebuilt from scratch each pass. constrained tells a number that no run
            // has narrowed yet apart from one whose set has become empty.
            std::vector<char> constrained(static_cast<std::size_t>(k_) + 1, 0);
            for (auto& r : runs_) {
                if (!r.active) continue;
                filter(r);
                bool anyOpen = false;
                for (std::size_t i = 0; i < r.numbers.size(); ++i) {
                    const int n = r.numbers[i];
                    if (n < 1 || n > k_ || known_[static_cast<std::size_t>(n)]) continue;
                    anyOpen = true;
                    std::u32string here;
                    for (const uint32_t w : r.candidates) {
                        const char32_t c = letter(w, i);
                        if (here.find(c) == std::u32string::npos) here.push_back(c);
                    }
                    auto& set = possible[static_cast<std::size_t>(n)];
                    if (!constrained[static_cast<std::size_t>(n)]) {
                        set = here;
                        constrained[static_cast<std::size_t>(n)] = 1;
                    } else {
                        // Keeps only the letters every run allows, for example ア, イ from one run
                        // and イ, ウ from another leave イ.
                        std::erase_if(set, [&](char32_t c) { return here.find(c) == std::u32string::npos; });
                    }
                }
                // A run whose numbers are all known is dropped for good, since known_ never loses
                // a number.
                if (!anyOpen) r.active = false;
            }
            for (int n = 1; n <= k_; ++n) {
                if (known_[static_cast<std::size_t>(n)] || !constrained[static_cast<std::size_t>(n)]) continue;
                const auto& set = possible[static_cast<std::size_t>(n)];
                // The solution's own word is always a candidate, so one letter left is its letter.
                if (set.size() == 1 && set[0] == data_.Taiou[static_cast<std::size_t>(n) - 1]) {
                    // A number decided here changes what fits accepts, so progress forces another
                    // pass. The loop ends after the first pass that decides nothing.
                    learn(n);
                    report.decided.push_back(n);
                    progress = true;
                }
            }
        }
        for (int n = 1; n <= k_; ++n)
            if (!known_[static_cast<std::size_t>(n)]) report.open.push_back(n);
        return report;
    }

private:
    // Out-of-range and already known numbers are ignored. The learned number's letter goes into
    // used_, so no other open number can take it.
    void learn(int n) {
        if (n < 1 || n > k_ || known_[static_cast<std::size_t>(n)]) return;
        known_[static_cast<std::size_t>(n)] = 1;
        used_.push_back(data_.Taiou[static_cast<std::size_t>(n) - 1]);
    }

    char32_t letter(uint32_t position, std::size_t i) const { return foldChar(db_.WordAt(position)[i]); }

    // The solution letter of a cell number (0 for an empty cell: anything fits).
    char32_t solution(int n) const {
        // Only a single-character letter counts; anything else, and number 0, yields 0, which
        // initialCandidates reads as an unknown word.
        const std::u32string l = LetterForNumber(data_, n);
        return l.size() == 1 && n != 0 ? l[0] : 0;
    }

    // Whether the word at position fits the run with what is known now.
    bool fits(const Run& r, uint32_t position) const {
        // Known cells must match their solution letter. Open cells need a letter not yet placed,
        // the same letter each time the same number appears, and different letters for different
        // numbers. For numbers [3, 5, 3] with both open, "アイア" fits, "アイウ" fails on 3, and "アアア"
        // fails because 5 would reuse 3's ア.
        const std::u32string_view word = db_.WordAt(position);
        const std::size_t len = r.numbers.size();
        std::array<char32_t, 24> open{};  // letters given to open numbers in this word
        std::array<int, 24> openNumber{};
        std::size_t opens = 0;
        for (std::size_t i = 0; i < len; ++i) {
            const int n = r.numbers[i];
            const char32_t c = foldChar(word[i]);
            if (n == 0) continue;
            if (n < -1 || (n >= 1 && n <= k_ && known_[static_cast<std::size_t>(n)])) {
                if (c != solution(n)) return false;
                continue;
            }
            if (n < 1 || n > k_) return false;
            // An open number: not a letter the solver has placed, and one letter per number.
            if (used_.find(c) != std::u32string::npos) return false;
            bool seen = false;
            for (std::size_t j = 0; j < opens; ++j) {
                if (openNumber[j] == n) {
                    if (open[j] != c) return false;
                    seen = true;
                } else if (open[j] == c) {
                    return false;
                }
            }
            if (!seen && opens < open.size()) {
                open[opens] = c;
                openNumber[opens++] = n;
            }
        }
        return true;
    }

    // The words of the run's length that fit; false when the run's own word is not among
    // the dictionary's words (the run then tells the solver nothing certain).
    bool initialCandidates(Run& r) {
        // The solution word is built first. A run that is too long, or that holds a cell with no
        // known letter, is skipped before any dictionary search.
        const int len = static_cast<int>(r.numbers.size());
        if (len > MaxWordLength) return false;
        std::u32string word;
        for (const int n : r.numbers) {
            const char32_t c = solution(n);
            if (c == 0) return false;  // an empty cell: the word is not known
            word.push_back(c);
        }
        const auto [first, end] = db_.LengthRange(len);
        bool found = false;
        const WordIndex& index = db_.index();
        const WordIndex::Group& group = index.group(len);
        // With a known letter the index's list for it is the smallest start.
        int listPlace = -1;
        // The index is used only when its group covers exactly the words of this length. The
        // search starts from the known position whose posting list is shortest; with no known
        // letter, every word of that length is scanned.
        uint8_t listCode = 0;
        if (group.count == end - first && group.count > 0) {
            for (int i = 0; i < len; ++i) {
                const int n = r.numbers[static_cast<std::size_t>(i)];
                const bool knownHere = n < -1 || (n >= 1 && n <= k_ && known_[static_cast<std::size_t>(n)]);
                if (!knownHere) continue;
                const uint8_t code = index.codeOf(word[static_cast<std::size_t>(i)]);
                if (code == WordIndex::OtherCode) continue;
                if (listPlace < 0 || group.postingSize(i, code) < group.postingSize(listPlace, listCode)) {
                    listPlace = i;
                    listCode = code;
                }
            }
        }
        const auto consider = [&](uint32_t position) {
            if (!fits(r, position)) return;
            r.candidates.push_back(position);
            if (!found) {
                const std::u32string_view w = db_.WordAt(position);
                found = std::equal(w.begin(), w.end(), word.begin(), word.end(),
                                   [](char32_t a, char32_t b) { return foldChar(a) == b; });
            }
        };
        if (listPlace >= 0) {
            for (uint32_t block = 0; block < group.blocks(); ++block) {
                const WordIndex::Posting list = group.posting(block, listPlace, listCode);
                // A posting holds offsets: the word position is the group's first plus the block's
                // base plus the offset.
                for (const uint16_t* p = list.begin; p != list.end; ++p) consider(group.first + list.base + *p);
            }
        } else {
            for (uint32_t position = first; position < end; ++position) consider(position);
        }
        return found;
    }

    void filter(Run& r) const {
        std::erase_if(r.candidates, [&](uint32_t position) { return !fits(r, position); });
    }

    const DistributionData& data_;
    const WordDatabase& db_;
    int k_ = 0;
    std::vector<char> known_;  // by number, 1-based
    std::u32string used_;      // letters the solver has placed (decided and printed)
    std::vector<Run> runs_;
};

}  // namespace

// Without a dictionary, or for a crossword, the report has checked false and every number from 1
// to Taiou.size() open.
FairnessReport CheckFairness(const DistributionData& data, const WordDatabase& database) {
    if (data.PuzzleKind != NumCro || !database.IsLoaded()) {
        FairnessReport report;
        for (int n = 1; n <= static_cast<int>(data.Taiou.size()); ++n) report.open.push_back(n);
        return report;
    }
    return Checker(data, database).run();
}

std::u32string fairnessSummary(const FairnessReport& report, int numberCount) {
    std::u32string text = std::u32string(FairnessCheckName) + U": ";
    if (!report.checked) return text + U"辞書が読み込まれていないため、確認できません。";
    // numberCount 40 with 3 numbers open gives "37 / 40", followed by the open numbers joined with
    // ", ".
    const int decided = numberCount - static_cast<int>(report.open.size());
    text += U"ヒントから " + toU32(decided) + U" / " + toU32(numberCount) + U" 個の番号が決まります。";
    if (report.open.empty()) return text;
    text += U"決まらない番号: ";
    for (std::size_t i = 0; i < report.open.size(); ++i) text += (i ? U", " : U"") + toU32(report.open[i]);
    return text;
}

}  // namespace kelvane
