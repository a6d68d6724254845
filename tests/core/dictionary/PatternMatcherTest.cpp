/*
 * Checks the wildcard matcher by example. ？ stands for one letter, ＊ for any run of letters
 * including none, and a bracket for one of its members, or with a leading ！ for any letter outside
 * them. ＃, －, a stray ］ and a ！ outside a bracket stand for themselves, and letters must match
 * exactly. An unclosed bracket is the only syntax fault tested, and many stars must still match
 * quickly.
 */
#include <gtest/gtest.h>

#include "dictionary/PatternMatcher.h"
#include "text/Utf8.h"

using namespace kelvane;

struct MatchCase {
    const char32_t* pattern;
    const char32_t* word;
    bool matches;
};

TEST(PatternMatcher, MatchesTable) {
    const MatchCase cases[] = {
        {U"ア？？", U"アイス", true},
        {U"ア？？", U"アイ", false},
        {U"ア？？", U"イカス", false},
        {U"ア＊", U"ア", true},
        {U"ア＊ン", U"アン", true},
        {U"ア＊ン", U"アイウン", true},
        {U"ア＊ン", U"アンイ", false},
        {U"＊ン＊ン", U"ンンン", true},
        {U"＊＊", U"", true},
        {U"［アイ］カ", U"イカ", true},
        {U"［アイ］カ", U"ウカ", false},
        {U"［！アイ］カ", U"ウカ", true},
        {U"［！アイ］カ", U"アカ", false},
        {U"［ア－ウ］", U"イ", false},  // no ranges: "－" is a member like any other
        {U"［ア－ウ］", U"－", true},
        {U"＃", U"＃", true},  // stands for itself, not for a digit
        {U"＃", U"１", false},
        {U"ア］", U"ア］", true},
        {U"！ア", U"！ア", true},
        {U"ａｂｃ", U"ＡＢＣ", false},  // exact: no case folding
        {U"アイス", U"アイス", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Matches(c.pattern, c.word), c.matches) << toUtf8(c.pattern) << " / " << toUtf8(c.word);
}

TEST(PatternMatcher, ValidityIsTheSyntaxOnly) {
    EXPECT_TRUE(IsValidPattern(U"ア？［イウ］＊"));
    EXPECT_TRUE(IsValidPattern(U"hoge-does-not-matter"));
    EXPECT_TRUE(IsValidPattern(U"］"));
    EXPECT_FALSE(IsValidPattern(U"ア［イウ"));
    EXPECT_FALSE(IsValidPattern(U"［"));
    // An unclosed bracket makes the pattern invalid, so it matches nothing, not even its own text.
    EXPECT_FALSE(Matches(U"［ア", U"［ア"));
}

TEST(PatternMatcher, BracketCountsAsOneLetter) {
    EXPECT_EQ(CompiledPattern(U"［アイ］？？").letterCount(), 3u);
    // A star adds no letter, so ア＊ン counts only ア and ン.
    EXPECT_EQ(CompiledPattern(U"ア＊ン").letterCount(), 2u);
}

TEST(PatternMatcher, ManyStarsStayFast) {
    // A backtracking matcher would take exponential time here.
    std::u32string pattern, word(200, U'ア');
    // Thirty ＊ア pairs then イ, against two hundred ア with no イ, so the result must be false.
    for (int i = 0; i < 30; ++i) pattern += U"＊ア";
    pattern += U"イ";
    EXPECT_FALSE(Matches(pattern, word));
}
