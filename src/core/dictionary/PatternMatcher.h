#pragma once
// The word pattern matcher shared by every search: "？" one character, "＊" any run
// of characters (also none), "［…］" one character of a set ("［！…］" one outside it),
// every other character itself. "＃" is an ordinary character; brackets hold no ranges.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

inline constexpr char32_t PatternAny = U'？';
inline constexpr char32_t PatternStar = U'＊';
inline constexpr char32_t PatternOpen = U'［';
inline constexpr char32_t PatternClose = U'］';
inline constexpr char32_t PatternNot = U'！';

// One element of a compiled pattern.
struct PatternToken {
    enum Kind : unsigned char { Literal, Any, Star, Set } kind = Literal;
    bool negated = false;  // Set only
    char32_t letter = 0;   // Literal only
    std::u32string set;    // Set only

    // One character against a token that is not a Star.
    bool accepts(char32_t c) const;
};

// A pattern split into tokens once, so a scan over many words does not parse it again.
class CompiledPattern {
public:
    CompiledPattern() = default;
    explicit CompiledPattern(std::u32string_view pattern);

    // False when the pattern is malformed (a "［" that is never closed).
    bool valid() const { return valid_; }
    bool hasStar() const { return hasStar_; }
    // Number of characters a word must have when there is no star (a bracket
    // expression counts as one).
    std::size_t letterCount() const { return letters_; }
    const std::vector<PatternToken>& tokens() const { return tokens_; }

    bool matches(std::u32string_view word) const;

private:
    std::vector<PatternToken> tokens_;
    std::size_t letters_ = 0;
    bool valid_ = false;
    bool hasStar_ = false;
};

// True when the matcher accepts the pattern's syntax.
bool IsValidPattern(std::u32string_view pattern);
// The whole word against the whole pattern; false for a malformed pattern.
bool Matches(std::u32string_view pattern, std::u32string_view word);

}  // namespace kelvane
