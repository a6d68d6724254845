// Dictionary file bytes into the word database, and the same bytes as a pattern for the
// matcher and the wildcard search: nothing may crash, the length groups must hold, and
// reading the bytes in two parts at once must give what one reading gives, and decoded
// text the same index as the bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dictionary/PatternMatcher.h"
#include "dictionary/WildcardSearch.h"
#include "dictionary/WordDatabase.h"
#include "dictionary/WordSearch.h"
#include "text/Utf8.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int maxLen = 2 + data[0] % 19;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    WordDatabase db;
    db.buildFromTexts({decodeDictionaryBytes(bytes)}, maxLen);
    const std::size_t n = db.lineCount();
    if (db.LengthStart(0) != 0 || db.LengthStart(21) != static_cast<int32_t>(n)) __builtin_trap();
    for (int len = 0; len <= 20; ++len) {
        if (db.LengthStart(len) > db.LengthStart(len + 1)) __builtin_trap();
        const auto [first, end] = db.LengthRange(len);
        for (uint32_t p = first; p < end; ++p)
            if (len >= 2 && db.WordAt(p).size() != static_cast<std::size_t>(len)) __builtin_trap();
    }

    // The file read in one go and in two parts at once: the same lines in the same groups.
    WordDatabase oneGo, twoParts;
    oneGo.parallelReadFrom = SIZE_MAX;
    twoParts.parallelReadFrom = 0;
    oneGo.buildFromBytes({bytes}, maxLen);
    twoParts.buildFromBytes({bytes}, maxLen);
    if (oneGo.lineCount() != twoParts.lineCount()) __builtin_trap();
    for (std::size_t k = 0; k < oneGo.lineCount(); ++k)
        if (oneGo.line(k) != twoParts.line(k) || oneGo.SortedIndex(k) != twoParts.SortedIndex(k)) __builtin_trap();

    // Code page 932 is coded while it is decoded, decoded text line by line: the same codes.
    for (int code = 0; code < WordIndex::CodeCount; ++code)
        if (db.index().charOf(static_cast<uint8_t>(code)) != oneGo.index().charOf(static_cast<uint8_t>(code)))
            __builtin_trap();
    for (int len = 2; len <= maxLen; ++len) {
        const WordIndex::Group& g = db.index().group(len);
        const WordIndex::Group& h = oneGo.index().group(len);
        if (g.codes.size() != h.codes.size() ||
            !std::equal(g.codes.data(), g.codes.data() + g.codes.size(), h.codes.data()))
            __builtin_trap();
    }

    // The bytes as a pattern (UTF-8, as typed), against the database's own lines.
    const std::u32string pattern = fromUtf8(bytes.substr(0, 64));
    const bool valid = IsValidPattern(pattern);
    for (std::size_t k = 0; k < n && k < 16; ++k) {
        const bool m = Matches(pattern, db.line(k));
        if (m && !valid) __builtin_trap();
    }
    const WildcardPlan plan = PrepareWildcardSearch(NormaliseWildcardPattern(pattern));
    if (plan.refusal == WildcardRefusal::None) {
        const WildcardOutcome indexed = RunWildcardSearch(db, plan, SearchEngine::Indexed);
        const WildcardOutcome reference = RunWildcardSearch(db, plan, SearchEngine::Reference);
        if (indexed.found != reference.found || indexed.words != reference.words) __builtin_trap();
    }
    return 0;
}
