#pragma once
// The words an automatic fill may place, taken from the word database: per length a
// compact array of letter codes with, for every (position, letter), the words holding
// that letter there. Letters get one-byte codes over whatever alphabet the dictionaries
// use (the letter table and any extra letters), so katakana grids work like English ones.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane {

class WordDatabase;

class FillLexicon {
public:
    static constexpr int MaxLength = 20;
    static constexpr int MaxCodes = 256;
    static constexpr uint8_t NoCode = 0xFF;  // never given to a letter

    struct Bucket {
        int length = 0;
        uint32_t count = 0;
        std::vector<uint8_t> codes;       // count x length
        std::vector<uint32_t> priority;   // smaller is preferred: the word's first line in the database
        std::vector<uint16_t> tier;       // the dictionary the word was first found in
        std::vector<uint32_t> postStart;  // length x (alphabet + 1) + 1 offsets into post
        std::vector<uint32_t> post;       // word numbers, ascending

        const uint8_t* row(uint32_t w) const { return codes.data() + static_cast<std::size_t>(w) * length; }
        uint8_t code(uint32_t w, int position) const { return codes[static_cast<std::size_t>(w) * length + position]; }
    };

    // Builds from the database's words, the lines longer than the searches' longest word up
    // to MaxLength letters included. tierStarts: the first line of every
    // dictionary after the first, ascending (empty: one dictionary). Words are folded like
    // typed letters; words that no cell could hold, that hold ヲ or begin with ン or ー
    // are left out, and a word found twice keeps its first place.
    void build(const WordDatabase& database, const std::vector<uint32_t>& tierStarts = {});
    // The same from plain word lists (one list per dictionary), for tools and tests.
    void buildFromWords(const std::vector<std::vector<std::u32string>>& dictionaries);

    int alphabetSize() const { return static_cast<int>(letters_.size()); }
    uint8_t codeOf(char32_t c) const;
    char32_t letterOf(uint8_t code) const { return letters_[code]; }
    const Bucket& bucket(int length) const { return buckets_[static_cast<std::size_t>(length)]; }
    int maxLength() const { return maxLength_; }
    std::size_t wordCount() const;
    std::size_t memoryBytes() const;

    const uint32_t* postingBegin(const Bucket& b, int position, uint8_t code) const {
        return b.post.data() + b.postStart[postIndex(position, code)];
    }
    const uint32_t* postingEnd(const Bucket& b, int position, uint8_t code) const {
        return b.post.data() + b.postStart[postIndex(position, code) + 1];
    }
    // The word's number in its length, or -1.
    int64_t find(std::u32string_view word) const;
    std::u32string text(int length, uint32_t w) const;

private:
    std::size_t postIndex(int position, uint8_t code) const {
        return static_cast<std::size_t>(position) * (letters_.size() + 1) + code;
    }
    uint8_t addLetter(char32_t c);
    struct Pending {
        std::u32string word;
        uint32_t priority;
        uint16_t tier;
    };
    void finish(std::vector<std::vector<Pending>>& byLength);

    std::vector<char32_t> letters_;
    std::unordered_map<char32_t, uint8_t> codes_;
    std::array<Bucket, MaxLength + 1> buckets_{};
    int maxLength_ = 0;
};

// A word an automatic fill may use, folded; empty when it cannot be used.
std::u32string fillableWord(std::u32string_view word);

}  // namespace kelvane

namespace kelvane {

// The first database line of every dictionary after the first, for FillLexicon::build, as
// the database recorded them while it read the files (not read again: a file changed on
// disk since keeps its place until the database is built again).
std::vector<uint32_t> dictionaryTierStarts(const WordDatabase& database);

}  // namespace kelvane
