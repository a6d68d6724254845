#pragma once
// The search index of the word database. For every length the words are kept as one
// compact array of one-byte letter codes, and for every (position, letter) the list of
// words having that letter there, so a pattern's fixed letters pick their words
// directly instead of scanning the whole length group.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

class WordDatabase;

class WordIndex {
public:
    // Letters too rare to get a code of their own share this one; a word holding such a
    // letter is always checked against its text.
    static constexpr uint8_t OtherCode = 255;
    static constexpr int CodeCount = 256;

    struct Group {
        int length = 0;
        uint32_t first = 0;  // sorted position of the group's first word
        uint32_t count = 0;
        std::vector<uint8_t> codes;       // count x length, word i at i * length
        std::vector<uint32_t> postStart;  // length x (CodeCount + 1) offsets into post
        std::vector<uint32_t> post;       // word numbers within the group, ascending
        // The distinct letters at each position, in order of first appearance.
        std::vector<std::u32string> distinct;

        const uint32_t* postingBegin(int position, uint8_t code) const {
            return post.data() + postStart[static_cast<std::size_t>(position) * (CodeCount + 1) + code];
        }
        const uint32_t* postingEnd(int position, uint8_t code) const {
            return post.data() + postStart[static_cast<std::size_t>(position) * (CodeCount + 1) + code + 1];
        }
        std::size_t postingSize(int position, uint8_t code) const {
            return static_cast<std::size_t>(postingEnd(position, code) - postingBegin(position, code));
        }
        const uint8_t* row(uint32_t i) const { return codes.data() + static_cast<std::size_t>(i) * length; }
    };

    // How often each letter occurs, for choosing which letters get codes of their own.
    struct LetterCounts {
        std::vector<uint32_t> bmp;  // 65536 entries
        std::unordered_map<char32_t, uint32_t> wide;
    };

    void clear();
    // lengths: each line's length group (0 for lines no search reads), in line order.
    // counts: the letters' counts when the caller has them already (they may include lines
    // no search reads); otherwise the searchable words are counted here.
    void build(const WordDatabase& database, std::span<const uint8_t> lengths, const LetterCounts* counts = nullptr);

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
    std::vector<uint8_t> bmpCodes_;  // 65536 entries once built
    std::unordered_map<char32_t, uint8_t> wideCodes_;
    std::unordered_set<char32_t> rare_;  // letters that share OtherCode
    std::array<char32_t, CodeCount> chars_{};
    std::array<Group, 22> groups_;
};

}  // namespace kelvane
