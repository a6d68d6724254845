#include "dictionary/WordIndex.h"

#include <algorithm>

#include "dictionary/WordDatabase.h"

namespace kelvane {

void WordIndex::clear() {
    std::vector<uint8_t>().swap(bmpCodes_);
    wideCodes_.clear();
    rare_.clear();
    chars_.fill(0);
    for (auto& g : groups_) g = Group{};
}

void WordIndex::build(const WordDatabase& database, std::span<const uint8_t> lengths, const LetterCounts* counted) {
    clear();
    const int maxLen = database.maxLen();
    const std::size_t lines = lengths.size();
    auto searchable = [&](std::size_t k) { return lengths[k] >= 2 && lengths[k] <= maxLen; };

    // The most frequent letters get codes of their own, in order of frequency.
    LetterCounts own;
    if (!counted) {
        own.bmp.assign(65536, 0);
        for (std::size_t k = 0; k < lines; ++k) {
            if (!searchable(k)) continue;
            for (char32_t c : database.line(k)) {
                if (c < 0x10000)
                    ++own.bmp[c];
                else
                    ++own.wide[c];
            }
        }
        counted = &own;
    }
    const std::vector<uint32_t>& bmpCount = counted->bmp;
    const auto& wideCount = counted->wide;
    std::vector<std::pair<uint32_t, char32_t>> used;
    for (char32_t c = 0; c < 0x10000; ++c)
        if (bmpCount[c]) used.emplace_back(bmpCount[c], c);
    for (const auto& [c, n] : wideCount) used.emplace_back(n, c);
    std::vector<uint32_t>().swap(own.bmp);
    std::sort(used.begin(), used.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    bmpCodes_.assign(65536, OtherCode);
    const std::size_t coded = std::min<std::size_t>(used.size(), OtherCode);
    for (std::size_t i = 0; i < coded; ++i) {
        const char32_t c = used[i].second;
        if (c < 0x10000)
            bmpCodes_[c] = static_cast<uint8_t>(i);
        else
            wideCodes_[c] = static_cast<uint8_t>(i);
        chars_[i] = c;
    }
    for (std::size_t i = coded; i < used.size(); ++i) rare_.insert(used[i].second);

    for (int len = 0; len < static_cast<int>(groups_.size()); ++len) {
        Group& g = groups_[static_cast<std::size_t>(len)];
        g.length = len;
        if (len < 2 || len > maxLen) continue;
        const auto [first, end] = database.LengthRange(len);
        g.first = first;
        g.count = end - first;
        g.codes.resize(static_cast<std::size_t>(g.count) * len);
        g.postStart.assign(static_cast<std::size_t>(len) * (CodeCount + 1) + 1, 0);
        g.distinct.assign(static_cast<std::size_t>(len), std::u32string());
    }

    // Codes in line order: the sort by length is stable, so the i-th line of a length is
    // word i of its group.
    std::array<uint32_t, 22> next{};
    for (std::size_t k = 0; k < lines; ++k) {
        if (!searchable(k)) continue;
        const int len = lengths[k];
        Group& g = groups_[static_cast<std::size_t>(len)];
        uint8_t* row = g.codes.data() + static_cast<std::size_t>(next[len]++) * len;
        const std::u32string_view word = database.line(k);
        for (int p = 0; p < len; ++p) {
            row[p] = codeOf(word[p]);
            ++g.postStart[static_cast<std::size_t>(p) * (CodeCount + 1) + row[p] + 1];
        }
    }

    for (int len = 2; len <= maxLen; ++len) {
        Group& g = groups_[static_cast<std::size_t>(len)];
        if (g.count == 0) continue;
        // Offsets: the lists of one position follow each other, positions in order.
        for (std::size_t k = 1; k < g.postStart.size(); ++k) g.postStart[k] += g.postStart[k - 1];
        g.post.resize(g.postStart.back());
        std::vector<uint32_t> fill(g.postStart.begin(), g.postStart.end() - 1);
        for (uint32_t i = 0; i < g.count; ++i) {
            const uint8_t* row = g.row(i);
            for (int p = 0; p < len; ++p) g.post[fill[static_cast<std::size_t>(p) * (CodeCount + 1) + row[p]]++] = i;
        }
        // The distinct letters of each position in order of first appearance: a letter with
        // a code of its own first appears at the head of its ascending list; the letters
        // sharing the catch-all code are read from the text of the words on its list.
        std::vector<std::pair<uint32_t, char32_t>> firsts;
        for (int p = 0; p < len; ++p) {
            firsts.clear();
            for (int code = 0; code < OtherCode; ++code)
                if (g.postingSize(p, static_cast<uint8_t>(code)) != 0)
                    firsts.emplace_back(*g.postingBegin(p, static_cast<uint8_t>(code)), chars_[code]);
            const std::size_t coded = firsts.size();
            for (const uint32_t* it = g.postingBegin(p, OtherCode); it != g.postingEnd(p, OtherCode); ++it) {
                const char32_t c = database.WordAt(g.first + *it)[static_cast<std::size_t>(p)];
                if (std::none_of(firsts.begin() + static_cast<std::ptrdiff_t>(coded), firsts.end(),
                                 [c](const auto& f) { return f.second == c; }))
                    firsts.emplace_back(*it, c);
            }
            std::sort(firsts.begin(), firsts.end());
            std::u32string& d = g.distinct[static_cast<std::size_t>(p)];
            d.reserve(firsts.size());
            for (const auto& f : firsts) d.push_back(f.second);
        }
    }
}

std::size_t WordIndex::memoryBytes() const {
    std::size_t bytes = bmpCodes_.capacity() + (wideCodes_.size() + rare_.size()) * 32;
    for (const auto& g : groups_) {
        bytes += g.codes.capacity() + g.postStart.capacity() * sizeof(uint32_t) + g.post.capacity() * sizeof(uint32_t);
        for (const auto& d : g.distinct) bytes += d.capacity() * sizeof(char32_t);
    }
    return bytes;
}

}  // namespace kelvane
