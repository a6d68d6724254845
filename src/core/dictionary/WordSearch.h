#pragma once
// Finding the words of the database that fit a pattern and per-position letter sets.
// Two engines give the same words in the same order: the reference scan reads every
// word of the length group; the indexed one starts from the index's word lists.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/PatternMatcher.h"
#include "dictionary/WordDatabase.h"

namespace kelvane {

enum class SearchEngine { Indexed, Reference };

struct WordQuery {
    CompiledPattern pattern;  // valid; without a star the words have pattern.letterCount() letters
    // (0-based position, letters allowed there)
    std::vector<std::pair<int, std::u32string>> allowed;
    // A word holding any of these letters is left out.
    std::u32string excluded;
};

// Called for every fitting word with its sorted position, in ascending order; returning
// false stops the walk.
using WordVisitor = std::function<bool(uint32_t position, std::u32string_view word)>;

// Words without a star are read from the one length group; with a star, from every group
// of 2 to MaxLen letters.
void forEachWord(const WordDatabase& database, const WordQuery& query, SearchEngine engine, const WordVisitor& visit);

// The same walk through the index, handing over each word's letter codes (WordIndex)
// instead of its text, so letters can be collected without reading the words.
using RowVisitor = std::function<bool(uint32_t position, const uint8_t* codes)>;
void forEachRow(const WordDatabase& database, const WordQuery& query, const RowVisitor& visit);

// Whether a word passes the allowed letters and the excluded letters of a query.
bool passesLetterSets(const WordQuery& query, std::u32string_view word);

}  // namespace kelvane
