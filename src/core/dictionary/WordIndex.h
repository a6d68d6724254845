#pragma once
// The search index of the word database. For every length the words are kept as one
// compact array of one-byte letter codes, and for every (position, letter) the list of
// words having that letter there, so a pattern's fixed letters pick their words
// directly instead of scanning the whole length group.
//
// The lists are kept in blocks of 65,536 words, each entry a 16-bit offset within its
// block: half the memory of plain word numbers, and a walk over the blocks in order
// still meets the words in ascending order.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictionary/RawArray.h"

namespace kelvane {

class WordDatabase;

class WordIndex {
public:
    // Letters too rare to get a code of their own share this one; a word holding such a
    // letter is always checked against its text.
    static constexpr uint8_t OtherCode = 255;
    static constexpr int CodeCount = 256;
    static constexpr int BlockBits = 16;
    static constexpr uint32_t BlockWords = uint32_t{1} << BlockBits;

    // The words of one block holding a letter at a position: word base + *it for each it.
    struct Posting {
        const uint16_t* begin = nullptr;
        const uint16_t* end = nullptr;
        uint32_t base = 0;
        bool empty() const { return begin == end; }
        std::size_t size() const { return static_cast<std::size_t>(end - begin); }
    };

    struct Group {
        int length = 0;
        uint32_t first = 0;  // sorted position of the group's first word
        uint32_t count = 0;
        RawArray<uint8_t> codes;  // count x length, word i at i * length
        // blocks x length x (CodeCount + 1) + 1 offsets into post: the lists of one block
        // follow each other, positions in order, codes in order.
        std::vector<uint32_t> postStart;
        RawArray<uint16_t> post;          // offsets within the block, ascending
        std::vector<uint32_t> postTotal;  // length x CodeCount: each list's size over all blocks
        // The distinct letters at each position, in order of first appearance.
        std::vector<std::u32string> distinct;

        uint32_t blocks() const { return (count + BlockWords - 1) >> BlockBits; }
        Posting posting(uint32_t block, int position, uint8_t code) const {
            const std::size_t at = (static_cast<std::size_t>(block) * length + position) * (CodeCount + 1) + code;
            return {post.data() + postStart[at], post.data() + postStart[at + 1], block << BlockBits};
        }
        std::size_t postingSize(int position, uint8_t code) const {
            return postTotal[static_cast<std::size_t>(position) * CodeCount + code];
        }
        const uint8_t* row(uint32_t i) const { return codes.data() + static_cast<std::size_t>(i) * length; }
    };

    void clear();

    // Building while the text is read: collect() is told every searchable word (2 to
    // maxLen letters) in line order; the letters get codes in order of first appearance.
    // A dictionary with more letters than codes is indexed from the text afterwards,
    // the most frequent letters getting the codes.
    void startCollecting(int maxLen);
    void collect(const char32_t* word, int length) {
        if (overflow_) return;
        Group& g = groups_[static_cast<std::size_t>(length)];
        ++g.count;
        uint8_t* row = growCodes(g, length);
        for (int p = 0; p < length; ++p) {
            const char32_t c = word[p];
            uint8_t code = c < 0x10000 ? bmpCodes_[c] : OtherCode;
            if (code == OtherCode) code = newCode(c);
            if (code == OtherCode) return;  // too many letters: overflow_ is set
            row[p] = code;
        }
    }
    // The same for a word whose letters' codes are known (none of them OtherCode): the
    // first length of codes[CodedRow]. All CodedRow bytes are copied, a fixed-size copy
    // that needs no loop; the room past the row is overwritten by the next one.
    static constexpr std::size_t CodedRow = 32;
    void collectCodes(const uint8_t (&codes)[CodedRow], int length) {
        if (overflow_) return;
        Group& g = groups_[static_cast<std::size_t>(length)];
        ++g.count;
        const std::size_t used = g.codes.size();
        if (used + CodedRow > g.codes.capacity()) g.codes.grow(std::max<std::size_t>(4096, g.codes.capacity() * 2));
        std::memcpy(g.codes.data() + used, codes, CodedRow);
        g.codes.setSize(used + static_cast<std::size_t>(length));
    }
    // The codes of the basic plane's letters (OtherCode for a letter without one), while
    // collecting.
    const uint8_t* basicPlaneCodes() const { return bmpCodes_.data(); }
    // Takes what another index collected from the lines that follow this one's: its
    // letters new here get the next codes, in its order, so the codes are those of
    // collecting all the lines here. Its rows join the groups' rows in finish(), each
    // group on the thread that builds its lists.
    void append(WordIndex&& later);
    // Ends the build: from what was collected, or from the text when that was not enough.
    // lengths: each line's length group (0 for lines no search reads), in line order; the
    // database's lines and length ranges are set, its sorted order is made by the pieces of
    // work alongside, run beside the lists (the lists do not read it).
    void finish(const WordDatabase& database, std::span<const uint8_t> lengths,
                std::span<const std::function<void()>> alongside = {});

    uint8_t codeOf(char32_t c) const {
        if (c < 0x10000) return bmpCodes_.empty() ? OtherCode : bmpCodes_[c];
        auto it = wideCodes_.find(c);
        return it == wideCodes_.end() ? OtherCode : it->second;
    }
    char32_t charOf(uint8_t code) const { return chars_[code]; }
    // Whether some searchable word holds the letter.
    bool occurs(char32_t c) const { return codeOf(c) != OtherCode || rare_.count(c) != 0; }
    // Lengths 0…21; only 2…maxLen hold words.
    const Group& group(int length) const { return groups_[static_cast<std::size_t>(length)]; }
    std::size_t memoryBytes() const;

private:
    static uint8_t* growCodes(Group& g, int length) {
        const std::size_t used = g.codes.size();
        if (used + length > g.codes.capacity()) g.codes.grow(std::max<std::size_t>(4096, g.codes.capacity() * 2));
        g.codes.setSize(used + length);
        return g.codes.data() + used;
    }
    uint8_t newCode(char32_t c);
    // Codes from the letters' counts over the text, then every word's row.
    void codeFromText(const WordDatabase& database, std::span<const uint8_t> lengths);
    void buildPostings(Group& g);
    // The distinct letters of each position. A group with letters that share the
    // catch-all code reads them from the text (readsText), which needs the database's
    // words in order.
    void findDistinct(const WordDatabase& database, Group& g) const;
    static bool readsText(const Group& g);
    // Puts the appended rows of a group after its own, in this index's codes.
    void joinLaterRows(Group& g);

    int maxLen_ = 0;
    bool overflow_ = false;
    int nextCode_ = 0;
    std::vector<uint8_t> bmpCodes_;  // 65536 entries once built
    std::unordered_map<char32_t, uint8_t> wideCodes_;
    std::unordered_set<char32_t> rare_;  // letters that share OtherCode
    std::array<char32_t, CodeCount> chars_{};
    std::array<Group, 22> groups_;
    // Rows appended from another index and not yet joined, and their codes here.
    std::array<RawArray<uint8_t>, 22> laterRows_;
    std::array<uint8_t, CodeCount> recode_{};
};

}  // namespace kelvane
