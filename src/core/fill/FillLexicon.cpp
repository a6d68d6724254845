/*
 * Builds the fill's word index, either from the word database or from plain word lists. Words are
 * folded and screened by fillableWord and grouped by length as pending entries. finish then gives
 * each letter a small code and drops repeated words. It packs each length into a bucket of code
 * rows, plus posting lists of word indices per position and letter. codeOf, find and text read
 * those buckets, and dictionaryTierStarts gives build the lines where tiers change.
 */
#include "fill/FillLexicon.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "dictionary/WordDatabase.h"
#include "text/Fold.h"

namespace kelvane {

namespace {

// Characters that never stand in a cell as a letter, or that the searches refuse.
bool usableLetter(char32_t c) {
    switch (c) {
        case EmptyCell:
        case BlackCell:
        case KeepCell:
        case U'←':
        case U'［':
        case U'］':
        case U'＊':
        case U'！':
        case U'？':
        case U'ヲ':
        case U';':
            return false;
        default:
            return c > 0x20;
    }
}

}  // namespace

std::u32string fillableWord(std::u32string_view word) {
    std::u32string out;
    out.reserve(word.size());
    for (char32_t c : word) {
        // ヲ is refused before folding too, so folding cannot turn it into a usable letter.
        if (c == U'ヲ') return {};  // never written into a cell
        const char32_t f = foldChar(c);
        if (!usableLetter(f)) return {};
        out += f;
    }
    // Any refused letter empties the whole word, and so does a leading ン or ー; the callers' length
    // checks then drop the empty result.
    if (!out.empty() && (out[0] == U'ン' || out[0] == U'ー')) return {};
    return out;
}

uint8_t FillLexicon::codeOf(char32_t c) const {
    auto it = codes_.find(c);
    return it == codes_.end() ? NoCode : it->second;
}

uint8_t FillLexicon::addLetter(char32_t c) {
    auto it = codes_.find(c);
    if (it != codes_.end()) return it->second;
    // Codes stop one short of MaxCodes; once the table is full, new letters get NoCode, and finish
    // leaves out every word holding one.
    if (letters_.size() >= MaxCodes - 1) return NoCode;
    const auto code = static_cast<uint8_t>(letters_.size());
    letters_.push_back(c);
    codes_.emplace(c, code);
    return code;
}

void FillLexicon::build(const WordDatabase& database, const std::vector<uint32_t>& tierStarts) {
    std::vector<std::vector<Pending>> byLength(MaxLength + 1);
    const auto tierOf = [&tierStarts](uint32_t line) {
        return static_cast<uint16_t>(std::upper_bound(tierStarts.begin(), tierStarts.end(), line) - tierStarts.begin());
    };
    const int top = std::min(database.maxLen(), MaxLength);
    for (int length = 2; length <= top; ++length) {
        const auto [first, end] = database.LengthRange(length);
        auto& list = byLength[static_cast<std::size_t>(length)];
        list.reserve(end - first);
        for (uint32_t p = first; p < end; ++p) {
            std::u32string word = fillableWord(database.WordAt(p));
            // fillableWord keeps the length or returns empty, so this drops the refused words.
            if (static_cast<int>(word.size()) != length) continue;
            const uint32_t line = database.SortedIndex(p);
            list.push_back({std::move(word), line, tierOf(line)});
        }
    }
    // The searches stop at the longest word set for them (8 letters unless the author chose
    // more) and keep longer lines aside; a board has longer runs (a 15 x 15 has runs of 15),
    // so those lines are words for the fill all the same.
    const auto [first, end] = database.LengthRange(0);
    for (uint32_t p = first; p < end; ++p) {
        const std::u32string_view text = database.WordAt(p);
        // Only lines longer than top but within MaxLength are taken here, so words of the lengths
        // read above are not added twice.
        if (static_cast<int>(text.size()) <= top || text.size() > static_cast<std::size_t>(MaxLength)) continue;
        if (text.starts_with(U"＃") || text.starts_with(U"／／")) continue;  // a comment
        std::u32string word = fillableWord(text);
        if (word.size() != text.size()) continue;
        const uint32_t line = database.SortedIndex(p);
        byLength[word.size()].push_back({std::move(word), line, tierOf(line)});
    }
    finish(byLength);
}

void FillLexicon::buildFromWords(const std::vector<std::vector<std::u32string>>& dictionaries) {
    std::vector<std::vector<Pending>> byLength(MaxLength + 1);
    uint32_t line = 0;
    for (std::size_t d = 0; d < dictionaries.size(); ++d) {
        for (const auto& w : dictionaries[d]) {
            std::u32string word = fillableWord(w);
            const std::size_t length = word.size();
            // line counts every input word, kept or not, so priorities follow the position across
            // all lists; the tier is the list's index.
            if (length >= 2 && length <= MaxLength && word.size() == w.size())
                byLength[length].push_back({std::move(word), line, static_cast<uint16_t>(d)});
            ++line;
        }
    }
    finish(byLength);
}

void FillLexicon::finish(std::vector<std::vector<Pending>>& byLength) {
    letters_.clear();
    codes_.clear();
    maxLength_ = 0;
    // Letters of the letter table first, so common codes do not depend on the word list.
    for (char32_t c : LetterTable)
        if (usableLetter(c)) addLetter(c);
    for (auto& list : byLength) {
        // The sort is stable by priority, so among duplicates the copy with the smallest priority
        // value is the one kept.
        std::stable_sort(list.begin(), list.end(),
                         [](const Pending& a, const Pending& b) { return a.priority < b.priority; });
        std::unordered_set<std::u32string> seen;
        std::vector<Pending> kept;
        kept.reserve(list.size());
        for (auto& p : list) {
            bool ok = true;
            for (char32_t c : p.word)
                if (addLetter(c) == NoCode) ok = false;
            if (ok && seen.insert(p.word).second) kept.push_back(std::move(p));
        }
        list = std::move(kept);
    }
    const std::size_t alphabet = letters_.size();
    for (int length = 0; length <= MaxLength; ++length) {
        Bucket& b = buckets_[static_cast<std::size_t>(length)];
        b = Bucket{};
        b.length = length;
        const auto& list = byLength[static_cast<std::size_t>(length)];
        // Lengths 0 and 1 and lengths without words keep an empty bucket; maxLength_ ends as the
        // longest length that has words.
        if (length < 2 || list.empty()) continue;
        maxLength_ = length;
        b.count = static_cast<uint32_t>(list.size());
        b.codes.resize(static_cast<std::size_t>(b.count) * length);
        b.priority.resize(b.count);
        b.tier.resize(b.count);
        for (uint32_t w = 0; w < b.count; ++w) {
            for (int i = 0; i < length; ++i)
                b.codes[static_cast<std::size_t>(w) * length + i] = codeOf(list[w].word[static_cast<std::size_t>(i)]);
            b.priority[w] = list[w].priority;
            b.tier[w] = list[w].tier;
        }
        // Counting sort of (position, code) pairs into posting lists.
        b.postStart.assign(static_cast<std::size_t>(length) * (alphabet + 1) + 1, 0);
        for (uint32_t w = 0; w < b.count; ++w)
            for (int i = 0; i < length; ++i) ++b.postStart[postIndex(i, b.code(w, i)) + 1];
        for (std::size_t k = 1; k < b.postStart.size(); ++k) b.postStart[k] += b.postStart[k - 1];
        b.post.resize(static_cast<std::size_t>(b.count) * length);
        std::vector<uint32_t> fillAt(b.postStart.begin(), b.postStart.end() - 1);
        for (uint32_t w = 0; w < b.count; ++w)
            for (int i = 0; i < length; ++i) b.post[fillAt[postIndex(i, b.code(w, i))]++] = w;
    }
}

std::size_t FillLexicon::wordCount() const {
    std::size_t n = 0;
    for (const auto& b : buckets_) n += b.count;
    return n;
}

std::size_t FillLexicon::memoryBytes() const {
    std::size_t bytes = letters_.capacity() * sizeof(char32_t) + codes_.size() * 16;
    for (const auto& b : buckets_)
        bytes += b.codes.capacity() + b.priority.capacity() * 4 + b.tier.capacity() * 2 + b.postStart.capacity() * 4 +
                 b.post.capacity() * 4;
    return bytes;
}

int64_t FillLexicon::find(std::u32string_view word) const {
    const int length = static_cast<int>(word.size());
    if (length < 2 || length > MaxLength) return -1;
    const Bucket& b = bucket(length);
    if (b.count == 0) return -1;
    std::vector<uint8_t> want(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        want[i] = codeOf(word[i]);
        if (want[i] == NoCode) return -1;
    }
    // Only words with the right first letter are compared; the bucket index of the match is
    // returned, or -1 when the length, a letter or the word is unknown.
    for (const uint32_t* p = postingBegin(b, 0, want[0]); p != postingEnd(b, 0, want[0]); ++p)
        if (std::equal(want.begin(), want.end(), b.row(*p))) return *p;
    return -1;
}

std::u32string FillLexicon::text(int length, uint32_t w) const {
    const Bucket& b = bucket(length);
    std::u32string out(static_cast<std::size_t>(length), U' ');
    for (int i = 0; i < length; ++i) out[static_cast<std::size_t>(i)] = letters_[b.code(w, i)];
    return out;
}

}  // namespace kelvane

namespace kelvane {

std::vector<uint32_t> dictionaryTierStarts(const WordDatabase& database) {
    const std::vector<uint32_t>& firsts = database.fileFirstLines();
    // Tiers change at each file's first line except the first file's; with fewer than two files
    // the list is empty and every line is tier 0.
    if (firsts.size() < 2) return {};
    return std::vector<uint32_t>(firsts.begin() + 1, firsts.end());
}

}  // namespace kelvane
