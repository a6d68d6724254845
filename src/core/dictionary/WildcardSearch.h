#pragma once
// The wildcard search over the whole word database: "？", "＊", bracket sets, and digits
// standing for letters (equal digits, equal letters; different digits, different letters).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/SearchManager.h"
#include "dictionary/WordDatabase.h"
#include "dictionary/WordSearch.h"

namespace kelvane {

inline constexpr int MaxEqualPairs = 16;
inline constexpr int64_t MaxWildcardWords = 32000;

enum class WildcardRefusal { None, Malformed, TooComplex, StarWithDigits };
// The message of a refusal; empty for None.
std::u32string wildcardRefusalMessage(WildcardRefusal refusal);

// The typed text as it is searched: half-width kana joined with their voiced marks, then
// every character folded like a typed cell letter (upper case, wide, small kana to large,
// ヲ to オ), as the dictionaries' words are.
std::u32string NormaliseWildcardPattern(std::u32string_view text);

struct WildcardPlan {
    WildcardRefusal refusal = WildcardRefusal::None;
    std::u32string pattern;  // the digits replaced by "？"
    // 0-based letter places (a bracket expression is one letter).
    std::vector<std::pair<int, int>> equal;
    std::vector<std::pair<int, int>> unequal;
};
WildcardPlan PrepareWildcardSearch(std::u32string_view normalised);

struct WildcardCallbacks {
    // The progress bar: value out of max.
    std::function<void(int64_t value, int64_t max)> progress;
    // Lets pending window events through; returns true when a stop was requested.
    std::function<bool()> yield;
};

struct WildcardOutcome {
    std::vector<std::u32string> words;  // ascending text order; empty when stopped or overflowed
    int64_t found = 0;
    bool stopped = false;
    bool overflow = false;
    std::size_t copyAllLength = 0;  // the found words' lengths plus 2 each
};

// What a search hands back: the found words themselves (for the list, at most
// MaxWildcardWords), or only their number (words stays empty; nothing is copied).
enum class WildcardResult { Words, CountOnly };

WildcardOutcome RunWildcardSearch(const WordDatabase& database, const WildcardPlan& plan,
                                  SearchEngine engine = SearchEngine::Indexed, const WildcardCallbacks& callbacks = {},
                                  WildcardResult result = WildcardResult::Words);

// The status text after a search.
std::u32string wildcardInfoText(const WildcardOutcome& outcome);
// "ワイルドカード検索 - 登録語数 N 語".
std::u32string wildcardCaption(const WordDatabase& database);
// The result sound (none after a stop).
void playWildcardSound(const WildcardOutcome& outcome, const SoundPlayer& play);

// The pattern history: one text, the patterns joined by ";", newest first.
std::vector<std::u32string> splitHistory(std::u32string_view joined);
std::u32string joinHistory(const std::vector<std::u32string>& patterns);
// The pattern moves to the top, every other copy of it removed.
void pushHistory(std::vector<std::u32string>& patterns, const std::u32string& pattern);

}  // namespace kelvane
