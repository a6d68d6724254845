/*
 * Checks the folding that turns typed text into cell characters, the table of cell letters, and
 * the lookups between letters and their indexes.
 */
#include <gtest/gtest.h>

#include "text/Fold.h"

namespace kelvane {
namespace {

struct FoldCase {
    std::u32string input;
    std::u32string expected;
};

// Only the first character counts, so アイ gives ア and ｶﾞ gives カ without its mark. Small kana
// become large and ヲ becomes オ. Full stops, commas and the ideographic space become ■, while other
// blanks and NUL become ＿. ASCII turns full-width and α becomes Α, but ; and DEL stay as they are.
TEST(FoldLetter, FoldsTheFirstCharacterIntoACellCharacter) {
    const FoldCase cases[] = {
        {U"ｱ", U"ア"},     {U"a", U"Ａ"},  {U"ａ", U"Ａ"},
        {U"Z", U"Ｚ"},     {U"ょ", U"よ"}, {U"ァ", U"ア"},
        {U"ヵ", U"カ"},    {U"ヶ", U"ケ"}, {U"ヮ", U"ワ"},
        {U"ゎ", U"わ"},    {U"ヲ", U"オ"}, {U"ｦ", U"オ"},
        {U"ｯ", U"ツ"},     {U"、", U"■"},  {U"。", U"■"},
        {U"．", U"■"},     {U".", U"■"},   {U",", U"■"},
        {U"，", U"■"},     {U"｡", U"■"},   {U"､", U"■"},
        {U"\u3000", U"■"}, {U" ", U"＿"},  {U"\t", U"＿"},
        {U"\r", U"＿"},    {U"\n", U"＿"}, {std::u32string(1, U'\0'), U"＿"},
        {U"アイ", U"ア"},  {U";", U";"},   {U"", U""},
        {U"1", U"１"},     {U"@", U"＠"},  {U"＠", U"＠"},
        {U"あ", U"あ"},    {U"漢", U"漢"}, {U"ー", U"ー"},
        {U"ｰ", U"ー"},     {U"■", U"■"},   {U"＿", U"＿"},
        {U"_", U"＿"},     {U"\\", U"＼"}, {U"~", U"～"},
        {U"ｶﾞ", U"カ"},    {U"α", U"Α"},   {U"\x7F", U"\x7F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoldLetter(c.input), c.expected)
            << "input U+" << std::hex << (c.input.empty() ? 0u : unsigned(c.input[0]));
    }
}

TEST(FoldText, FoldsEveryCharacter) {
    // Unlike FoldLetter, FoldText joins a half-width voiced mark with its kana, so ｶﾞ gives ガ, and
    // it leaves ; unchanged.
    EXPECT_EQ(FoldText(U"ｱｲ ぁa、;"), U"アイ＿あＡ■;");
    EXPECT_EQ(FoldText(U""), U"");
    // Half-width kana with their voiced marks, as pasted from old Shift_JIS text into a hint.
    EXPECT_EQ(FoldText(U"ｶﾞﾑ;ﾊﾟﾝ"), U"ガム;パン");
}

TEST(FoldChar, FoldingTwiceChangesNothing) {
    // A board that is saved and loaded again keeps its cells.
    for (char32_t c = 0; c < 0x10000; ++c) {
        const char32_t once = foldChar(c);
        ASSERT_EQ(foldChar(once), once) << std::hex << unsigned(c);
    }
}

TEST(FoldChar, EveryLetterOfTheTableFoldsToItself) {
    for (std::size_t i = 0; i < LetterTable.size(); ++i) EXPECT_EQ(foldChar(LetterTable[i]), LetterTable[i]) << i;
}

// Letters outside the table, such as あ and ヲ, and any text that is not exactly one character, give
// -1.
TEST(LetterIndex, FindsPositionsInTheTable) {
    EXPECT_EQ(LetterIndex(U"ア"), 0);
    EXPECT_EQ(LetterIndex(U"ヨ"), 37);
    EXPECT_EQ(LetterIndex(U"＠"), 38);  // first of its places
    EXPECT_EQ(LetterIndex(U"ラ"), 40);
    EXPECT_EQ(LetterIndex(U"ン"), 46);
    EXPECT_EQ(LetterIndex(U"ー"), 47);
    EXPECT_EQ(LetterIndex(U"ガ"), 50);
    EXPECT_EQ(LetterIndex(U"ポ"), 74);
    EXPECT_EQ(LetterIndex(U"Ａ"), 75);
    EXPECT_EQ(LetterIndex(U"Ｚ"), 100);
    EXPECT_EQ(LetterIndex(U"＿"), EmptyIndex);
    EXPECT_EQ(LetterIndex(U"■"), BlackIndex);
    EXPECT_EQ(LetterIndex(U"←"), 104);
    EXPECT_EQ(LetterIndex(U"あ"), -1);
    EXPECT_EQ(LetterIndex(U"ヲ"), -1);
    EXPECT_EQ(LetterIndex(U""), -1);
    EXPECT_EQ(LetterIndex(U"アイ"), -1);
    EXPECT_EQ(letterIndexOf(U'＠'), 38);
    EXPECT_EQ(letterIndexOf(U'a'), -1);
}

TEST(LetterAt, ReturnsTheCharacterOrEmpty) {
    EXPECT_EQ(LetterAt(0), U"ア");
    EXPECT_EQ(LetterAt(38), U"＠");
    EXPECT_EQ(LetterAt(101), U"＿");
    EXPECT_EQ(LetterAt(104), U"←");
    EXPECT_EQ(LetterAt(-1), U"");
    EXPECT_EQ(LetterAt(105), U"");
    // Each index maps back to itself except where ＠ fills several places; all of those map back to
    // 38.
    for (int i = 0; i < LetterCount; ++i) {
        const int found = LetterIndex(LetterAt(i));
        if (LetterAt(i) == U"＠")
            EXPECT_EQ(found, 38);
        else
            EXPECT_EQ(found, i);
    }
}

}  // namespace
}  // namespace kelvane
