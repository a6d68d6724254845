#pragma once
// The decoding check of a number crossword: which numbers a solver can work out from the
// hint letters and the printed letters alone, by the words of the dictionaries.
//
// Starting from what the solver is given, a number is decided when every dictionary
// word that fits each of its runs (given the letters known so far, one letter per
// number, different numbers different letters) puts the same letter on it; decided
// numbers feed the next round until nothing more is found. Runs whose solution word is
// not in the dictionaries are left out, so a decided letter is always the right one.

#include <string>
#include <vector>

#include "files/DistributionFile.h"

namespace kelvane {

class WordDatabase;

// The check's name as the wizard shows it.
inline constexpr const char32_t* FairnessCheckName = U"解読チェック";

struct FairnessReport {
    bool checked = false;           // false when no dictionary was loaded
    std::vector<int> givenNumbers;  // the hint numbers, as given
    std::vector<int> decided;       // numbers decided, in the order they were found
    std::vector<int> open;          // numbers still open, ascending
    int runsChecked = 0;            // runs whose word the dictionaries hold
    int runsSkipped = 0;            // runs whose word they do not hold

    bool fair() const { return checked && open.empty(); }
};

FairnessReport CheckFairness(const DistributionData& data, const WordDatabase& database);

// One line for the check-table page, e.g.
// "解読チェック: ヒントから 30 / 35 個の番号が決まります。決まらない番号: 5, 8, 12"
std::u32string fairnessSummary(const FairnessReport& report, int numberCount);

}  // namespace kelvane
