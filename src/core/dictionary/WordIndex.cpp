#include "dictionary/WordIndex.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "dictionary/WordDatabase.h"
#include "host/RunBesides.h"

namespace kelvane {

namespace {

constexpr std::size_t Stride = WordIndex::CodeCount + 1;

}  // namespace

void WordIndex::clear() {
    std::vector<uint8_t>().swap(bmpCodes_);
    wideCodes_.clear();
    rare_.clear();
    chars_.fill(0);
    for (auto& g : groups_) g = Group{};
    for (auto& rows : laterRows_) rows.reset();
    maxLen_ = 0;
    overflow_ = false;
    nextCode_ = 0;
}

void WordIndex::startCollecting(int maxLen) {
    clear();
    maxLen_ = maxLen;
    bmpCodes_.assign(0x10000, OtherCode);
    for (int len = 0; len < static_cast<int>(groups_.size()); ++len)
        groups_[static_cast<std::size_t>(len)].length = len;
}

uint8_t WordIndex::newCode(char32_t c) {
    if (c >= 0x10000)
        if (auto it = wideCodes_.find(c); it != wideCodes_.end()) return it->second;
    if (nextCode_ == OtherCode) {
        overflow_ = true;
        return OtherCode;
    }
    const auto code = static_cast<uint8_t>(nextCode_++);
    if (c < 0x10000)
        bmpCodes_[c] = code;
    else
        wideCodes_.emplace(c, code);
    chars_[code] = c;
    return code;
}

void WordIndex::append(WordIndex&& later) {
    if (later.overflow_) overflow_ = true;
    if (overflow_) return;  // the codes come from the text at the end
    for (int code = 0; code < later.nextCode_; ++code) {
        const char32_t c = later.chars_[static_cast<std::size_t>(code)];
        uint8_t here = codeOf(c);
        if (here == OtherCode) here = newCode(c);
        if (here == OtherCode) return;  // too many letters together: overflow_ is set
        recode_[static_cast<std::size_t>(code)] = here;
    }
    for (int len = 2; len <= maxLen_; ++len) {
        Group& h = later.groups_[static_cast<std::size_t>(len)];
        groups_[static_cast<std::size_t>(len)].count += h.count;
        laterRows_[static_cast<std::size_t>(len)] = std::move(h.codes);
    }
}

void WordIndex::joinLaterRows(Group& g) {
    RawArray<uint8_t>& rows = laterRows_[static_cast<std::size_t>(g.length)];
    if (rows.empty()) return;
    const std::size_t used = g.codes.size(), added = rows.size();
    g.codes.grow(used + added);
    g.codes.setSize(used + added);
    uint8_t* out = g.codes.data() + used;
    for (std::size_t k = 0; k < added; ++k) out[k] = recode_[rows[k]];
    rows.reset();
}

void WordIndex::codeFromText(const WordDatabase& database, std::span<const uint8_t> lengths) {
    const int maxLen = maxLen_;
    clear();
    maxLen_ = maxLen;
    const std::size_t lines = lengths.size();
    auto searchable = [&](std::size_t k) { return lengths[k] >= 2 && lengths[k] <= maxLen; };

    // The most frequent letters get codes of their own, in order of frequency.
    std::vector<uint32_t> bmpCount(0x10000, 0);
    std::unordered_map<char32_t, uint32_t> wideCount;
    for (std::size_t k = 0; k < lines; ++k) {
        if (!searchable(k)) continue;
        for (char32_t c : database.line(k)) {
            if (c < 0x10000)
                ++bmpCount[c];
            else
                ++wideCount[c];
        }
    }
    std::vector<std::pair<uint32_t, char32_t>> used;
    for (char32_t c = 0; c < 0x10000; ++c)
        if (bmpCount[c]) used.emplace_back(bmpCount[c], c);
    for (const auto& [c, n] : wideCount) used.emplace_back(n, c);
    std::vector<uint32_t>().swap(bmpCount);
    std::sort(used.begin(), used.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    bmpCodes_.assign(0x10000, OtherCode);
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
        g.codes.allocate(static_cast<std::size_t>(end - first) * len);
    }
    // Rows in line order: the sort by length is stable, so the i-th line
    // of a length is word i of its group.
    for (std::size_t k = 0; k < lines; ++k) {
        if (!searchable(k)) continue;
        const int len = lengths[k];
        Group& g = groups_[static_cast<std::size_t>(len)];
        ++g.count;
        uint8_t* row = growCodes(g, len);
        const std::u32string_view word = database.line(k);
        for (int p = 0; p < len; ++p) row[p] = codeOf(word[static_cast<std::size_t>(p)]);
    }
}

void WordIndex::finish(const WordDatabase& database, std::span<const uint8_t> lengths,
                       std::span<const std::function<void()>> alongside) {
    if (overflow_ || bmpCodes_.empty()) codeFromText(database, lengths);
    // The groups' lists are independent: a large dictionary builds them on two threads,
    // each taking the next piece of work (the work alongside first, then the largest group
    // not yet taken), so a thread that is held up (or a group slower than its size says)
    // does not leave the other waiting. Each group is built the same way on either thread,
    // so the index does not depend on who built it.
    std::vector<int> byLetters;
    std::size_t letters = 0;
    for (int len = 2; len <= maxLen_; ++len) {
        Group& g = groups_[static_cast<std::size_t>(len)];
        g.first = database.LengthRange(len).first;
        byLetters.push_back(len);
        letters += static_cast<std::size_t>(g.count) * len;
    }
    auto letterCount = [&](int len) { return static_cast<std::size_t>(group(len).count) * len; };
    std::stable_sort(byLetters.begin(), byLetters.end(), [&](int a, int b) { return letterCount(a) > letterCount(b); });
    const std::size_t pieces = alongside.size() + byLetters.size();
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < pieces; k = next++) {
            if (k < alongside.size()) {
                alongside[k]();
                continue;
            }
            Group& g = groups_[static_cast<std::size_t>(byLetters[k - alongside.size()])];
            joinLaterRows(g);
            g.codes.trim();
            buildPostings(g);
            if (!readsText(g)) findDistinct(database, g);
        }
    };
    constexpr std::size_t HelperFrom = std::size_t{1} << 20;  // letters; below, a thread costs more than it saves
    if (letters < HelperFrom || std::thread::hardware_concurrency() < 2)
        work();
    else
        runBesides([&] { work(); }, [&] { work(); });
    for (int len = 2; len <= maxLen_; ++len) {
        Group& g = groups_[static_cast<std::size_t>(len)];
        if (readsText(g)) findDistinct(database, g);
    }
}

void WordIndex::buildPostings(Group& g) {
    const int len = g.length;
    g.distinct.assign(static_cast<std::size_t>(len), std::u32string());
    g.postTotal.assign(static_cast<std::size_t>(len) * CodeCount, 0);
    if (g.count == 0) return;
    // Block by block, while the block's rows stay in the cache: the lists' sizes, each
    // counted one place further on, then their offsets (a block's lists start where the
    // previous block's end, after len entries for each of its words), then the lists
    // themselves, one position at a time so that the writes stay within that position's
    // lists.
    const uint32_t blocks = g.blocks();
    const std::size_t perBlock = static_cast<std::size_t>(len) * Stride;
    g.postStart.assign(static_cast<std::size_t>(blocks) * perBlock + 1, 0);
    g.post.allocate(static_cast<std::size_t>(g.count) * len);
    g.post.setSize(g.post.capacity());
    std::array<uint32_t, CodeCount> at;
    for (uint32_t b = 0; b < blocks; ++b) {
        const uint32_t first = b << BlockBits;
        const uint32_t words = std::min(g.count - first, BlockWords);
        uint32_t* starts = g.postStart.data() + b * perBlock;
        for (uint32_t i = first; i < first + words; ++i) {
            const uint8_t* row = g.row(i);
            for (int p = 0; p < len; ++p) ++starts[p * Stride + row[p] + 1];
        }
        starts[0] = first * static_cast<uint32_t>(len);
        for (std::size_t k = 1; k < perBlock; ++k) starts[k] += starts[k - 1];
        uint16_t* post = g.post.data();
        for (int p = 0; p < len; ++p) {
            std::copy_n(starts + p * Stride, CodeCount, at.begin());
            const uint8_t* code = g.row(first) + p;
            for (uint32_t k = 0; k < words; ++k, code += len) post[at[*code]++] = static_cast<uint16_t>(k);
        }
    }
    g.postStart.back() = g.count * static_cast<uint32_t>(len);
    for (uint32_t b = 0; b < blocks; ++b)
        for (int p = 0; p < len; ++p)
            for (int code = 0; code < CodeCount; ++code)
                g.postTotal[static_cast<std::size_t>(p) * CodeCount + code] +=
                    static_cast<uint32_t>(g.posting(b, p, static_cast<uint8_t>(code)).size());
}

bool WordIndex::readsText(const Group& g) {
    for (int p = 0; p < g.length; ++p)
        if (g.postingSize(p, OtherCode) != 0) return true;
    return false;
}

void WordIndex::findDistinct(const WordDatabase& database, Group& g) const {
    const int len = g.length;
    const uint32_t blocks = g.blocks();
    // The distinct letters of each position in order of first appearance: a letter with
    // a code of its own first appears at the head of its first non-empty list; the letters
    // sharing the catch-all code are read from the text of the words on its lists.
    std::vector<std::pair<uint32_t, char32_t>> firsts;
    for (int p = 0; p < len; ++p) {
        firsts.clear();
        for (int code = 0; code < OtherCode; ++code) {
            if (g.postingSize(p, static_cast<uint8_t>(code)) == 0) continue;
            for (uint32_t b = 0; b < blocks; ++b) {
                const Posting list = g.posting(b, p, static_cast<uint8_t>(code));
                if (list.empty()) continue;
                firsts.emplace_back(list.base + *list.begin, chars_[code]);
                break;
            }
        }
        const std::size_t coded = firsts.size();
        for (uint32_t b = 0; b < blocks; ++b) {
            const Posting list = g.posting(b, p, OtherCode);
            for (const uint16_t* it = list.begin; it != list.end; ++it) {
                const uint32_t i = list.base + *it;
                const char32_t c = database.WordAt(g.first + i)[static_cast<std::size_t>(p)];
                if (std::none_of(firsts.begin() + static_cast<std::ptrdiff_t>(coded), firsts.end(),
                                 [c](const auto& f) { return f.second == c; }))
                    firsts.emplace_back(i, c);
            }
        }
        std::sort(firsts.begin(), firsts.end());
        std::u32string& d = g.distinct[static_cast<std::size_t>(p)];
        d.reserve(firsts.size());
        for (const auto& f : firsts) d.push_back(f.second);
    }
}

std::size_t WordIndex::memoryBytes() const {
    std::size_t bytes = bmpCodes_.capacity() + (wideCodes_.size() + rare_.size()) * 32;
    for (const auto& g : groups_) {
        bytes += g.codes.capacity() + g.postStart.capacity() * sizeof(uint32_t) + g.post.capacity() * sizeof(uint16_t) +
                 g.postTotal.capacity() * sizeof(uint32_t);
        for (const auto& d : g.distinct) bytes += d.capacity() * sizeof(char32_t);
    }
    return bytes;
}

}  // namespace kelvane
