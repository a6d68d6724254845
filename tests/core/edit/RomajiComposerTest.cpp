/*
 * Tests the romaji-to-kana conversion, both the whole-string convert and the letter-by-letter
 * feed. Letters that can still start a syllable are held back as pending, and feed returns kana
 * only once a syllable is complete. The second argument false to convert switches the output from
 * katakana to hiragana.
 */
#include <gtest/gtest.h>

#include "edit/RomajiComposer.h"

namespace kelvane {
namespace {

TEST(RomajiComposer, Table) {
    const std::vector<std::pair<std::u32string, std::u32string>> cases = {
        {U"ka", U"カ"},
        {U"kya", U"キャ"},
        {U"nn", U"ン"},
        {U"kanta", U"カンタ"},
        {U"kippu", U"キップ"},
        {U"ra-men", U"ラーメン"},
        {U"shinbun", U"シンブン"},
        {U"sinbun", U"シンブン"},
        {U"tsu", U"ツ"},
        {U"tu", U"ツ"},
        {U"chi", U"チ"},
        {U"matcha", U"マッチャ"},
        {U"fu", U"フ"},
        {U"ji", U"ジ"},
        {U"ja", U"ジャ"},
        {U"wo", U"ヲ"},
        {U"xtu", U"ッ"},
        {U"la", U"ァ"},
        {U"vi", U"ヴィ"},
        {U"n'a", U"ンア"},
        {U"kon", U"コン"},
        {U"KA", U"カ"},
        {U"ｋａ", U"ｋａ"},
        {U"nya", U"ニャ"},
        {U"sakura", U"サクラ"},
        {U"gakkou", U"ガッコウ"},
        {U"q", U"q"},
    };
    // Cases that pass through unchanged (full-width "ｋａ", a lone "q") show that input with no
    // table match is kept as it is. The size printed on failure identifies which case failed.
    for (const auto& [romaji, kana] : cases) EXPECT_EQ(RomajiComposer::convert(romaji), kana) << romaji.size();
    EXPECT_EQ(RomajiComposer::convert(U"kya", false), U"きゃ");
    EXPECT_EQ(RomajiComposer::convert(U"nn", false), U"ん");
}

TEST(RomajiComposer, PendingLettersAndOtherCharacters) {
    RomajiComposer c;
    // "k" and then "ky" cannot finish a syllable yet, so feed returns nothing and keeps them
    // pending until "o" completes キョ.
    EXPECT_EQ(c.feed(U'k'), U"");
    EXPECT_EQ(c.pending(), U"k");
    EXPECT_EQ(c.feed(U'y'), U"");
    EXPECT_EQ(c.feed(U'o'), U"キョ");
    EXPECT_TRUE(c.pending().empty());
    EXPECT_EQ(c.feed(U'n'), U"");
    EXPECT_EQ(c.feed(U'■'), U"ン■") << "a character that is not romaji ends the pending n";
    EXPECT_EQ(c.feed(U'ア'), U"ア");
    EXPECT_FALSE(RomajiComposer::takes(U'ア'));
    // takes decides whether a character enters the composer at all. Only half-width Latin letters
    // are taken, so kana and full-width letters bypass conversion.
    EXPECT_FALSE(RomajiComposer::takes(U'Ｋ')) << "full-width letters are typed as they are";
    EXPECT_TRUE(RomajiComposer::takes(U'K'));
}

}  // namespace
}  // namespace kelvane
