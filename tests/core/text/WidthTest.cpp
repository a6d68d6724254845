/*
 * Checks width conversion of Japanese and ASCII text, the joining of voiced marks, hiragana to
 * katakana, and case changes.
 */
#include <gtest/gtest.h>

#include "text/Width.h"

namespace kelvane {
namespace {

// A half-width mark joins the kana before it only when a combined form exists. Otherwise it
// becomes a standalone full-width mark, as with ｱﾞ. A second mark is not joined, so ｶﾞﾞ gives ガ゛.
// The ASCII space becomes U+3000.
TEST(Width, ToWideCombinesVoicedMarks) {
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"ｶﾞ", U"ガ"},
        {U"ﾊﾟ", U"パ"},
        {U"ｳﾞ", U"ヴ"},
        {U"ﾞ", U"゛"},
        {U"ﾟ", U"゜"},
        {U"ｱﾞ", U"ア゛"},
        {U"ｶﾟ", U"カ゜"},
        {U"ﾂﾞﾃﾞﾄﾞ", U"ヅデド"},
        {U"ﾁﾞ", U"ヂ"},
        {U"ﾎﾟﾎﾞ", U"ポボ"},
        {U"ｶﾞﾑ", U"ガム"},
        {U"ｶﾞﾞ", U"ガ゛"},
        {U"abc 1!~", U"ａｂｃ\u3000１！～"},
        {U"ｱｲｳｴｵﾜｦﾝｰ｡｢｣､･", U"アイウエオワヲンー。「」、・"},
        {U"ｧｨｩｪｫｬｭｮｯ", U"ァィゥェォャュョッ"},
        {U"あア漢", U"あア漢"},
        {U"", U""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(toWide(in), out);
    EXPECT_EQ(toWideChar(U'ｶ'), U'カ');
    EXPECT_EQ(toWideChar(U'\\'), U'＼');
}

TEST(Width, JoinVoicedMarksTakesCombiningMarks) {
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"カ\u3099", U"ガ"},
        {U"ハ\u309Aス\u3099ル", U"パズル"},
        {U"か\u3099は\u309Aう\u3099", U"がぱゔ"},
        {U"ウ\u3099", U"ヴ"},
        {U"ｶ\u3099", U"ガ"},
        {U"ｶﾞ", U"ガ"},  // and the half-width pairs as before
        {U"ア\u3099", U"ア゛"},
        {U"\u309A", U"゜"},
        {U"ガ\u3099", U"ガ゛"},
        {U"漢字", U"漢字"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(joinVoicedMarks(in), out);
}

TEST(Width, ToNarrowLeavesKatakana) {
    // Katakana stay full-width, while full-width Latin, digits, the ideographic space and symbols
    // narrow.
    EXPECT_EQ(toNarrow(U"ＡＢｃ１\u3000！～アガ"), U"ABc1 !~アガ");
    EXPECT_EQ(toNarrowChar(U'＠'), U'@');
    for (char32_t c = 0x21; c <= 0x7E; ++c) EXPECT_EQ(toNarrowChar(toWideChar(c)), c);
}

TEST(Width, HiraganaToKatakana) {
    EXPECT_EQ(hiraganaToKatakana(U"ぁあいすゔゕゖゝゞんー漢アa"), U"ァアイスヴヵヶヽヾンー漢アa");
}

TEST(Width, UpperAndLowerCase) {
    // Only ASCII and full-width Latin letters change case; α stays as it is here, though
    // FoldLetter makes it Α.
    EXPECT_EQ(toUpper(U"abzａｚAＡ1あα"), U"ABZＡＺAＡ1あα");
    EXPECT_EQ(toLower(U"ABZＡＺaａ1ア"), U"abzａｚaａ1ア");
}

}  // namespace
}  // namespace kelvane
