/*
 * Checks the numeric helpers used to read settings and show figures. They cover half-to-even
 * rounding, picture-based formatting, right alignment, reading a leading number, and the integer,
 * number and boolean readers with their clamping.
 */
#include <gtest/gtest.h>

#include <limits>

#include "text/NumberFormat.h"

namespace kelvane {
namespace {

// Ties are judged on the decimal value as written. So 2.675 goes to 2.68 although its binary value
// lies just below, 1.005 goes to 1.0, and 99.995 carries over to 100.
TEST(RoundHalfEven, RoundsHalvesToEven) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},     {-2.5, 0, -2},       {-3.5, 0, -4},       {0.5, 0, 0},
        {1.5, 0, 2},      {2.4999, 0, 2},  {2.5001, 0, 3},      {0.125, 2, 0.12},    {0.135, 2, 0.14},
        {2.675, 2, 2.68}, {1.005, 2, 1.0}, {86.2222, 2, 86.22}, {13.7777, 2, 13.78}, {99.995, 2, 100.0},
        {9.5, 0, 10},     {0, 2, 0},       {123, 2, 123},       {-0.004, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    }
}

// A comma in the picture asks for thousands groups, and the digits after the point fix the
// decimals. Rounding is half to even, so 0.25 gives 0.2, 0.35 gives 0.4 and 999.5 gives 1,000. A
// value that rounds to zero prints without a minus sign.
TEST(FormatNumber, FollowsThePicture) {
    const struct {
        double value;
        const char* picture;
        std::u32string expected;
    } cases[] = {
        {86.2, "##0.0", U"86.2"},
        {0, "##0.0", U"0.0"},
        {100, "##0.0", U"100.0"},
        {13.78, "##0.0", U"13.8"},  // second rounding is half to even too
        {86.22, "##0.0", U"86.2"},
        {0.25, "##0.0", U"0.2"},
        {0.35, "##0.0", U"0.4"},
        {1234567, "#,##0", U"1,234,567"},
        {225, "#,##0", U"225"},
        {1000, "#,##0", U"1,000"},
        {999.5, "#,##0", U"1,000"},
        {0, "#,##0", U"0"},
        {-1234, "#,##0", U"-1,234"},
        {12345, "###,##0", U"12,345"},
        {2.5, "0", U"2"},
        {3.5, "0", U"4"},
        {42, "0", U"42"},
        {86.2, "##0.00", U"86.20"},
        {0.005, "##0.00", U"0.00"},
        {0.015, "##0.00", U"0.02"},
        {-0.04, "##0.0", U"0.0"},
        {1e15, "#,##0", U"1,000,000,000,000,000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.picture), c.expected) << c.value << " " << c.picture;
    }
}

TEST(FormatNumber, StatisticsOfAFifteenSquareGrid) {
    // 31 empty and 31 black cells of 225.
    EXPECT_EQ(formatNumber(roundHalfEven((1.0 - 31.0 / 225.0) * 100.0, 2), "##0.0"), U"86.2");
    EXPECT_EQ(formatNumber(roundHalfEven(31.0 / 225.0 * 100.0, 2), "##0.0"), U"13.8");
}

TEST(AlignRight, PadsOnTheLeft) {
    EXPECT_EQ(alignRight(U"12", 5), U"   12");
    // Text longer than the width is returned whole rather than cut.
    EXPECT_EQ(alignRight(U"12345", 3), U"12345");
    EXPECT_EQ(alignRight(U"", 2), U"  ");
}

// The run starts after blanks, the ideographic space included, and takes signs, digits and points.
// So 1-2 is the whole run though its value is 1. A lone - or . is a run worth 0, and full-width
// digits are not read.
TEST(LeadingNumber, ReadsTheLeadingRun) {
    const struct {
        std::u32string text;
        std::u32string run;
        double value;
    } cases[] = {
        {U"100%", U"100", 100}, {U"  75 % ", U"75", 75}, {U"12.5mm", U"12.5", 12.5},
        {U"-3", U"-3", -3},     {U"+4", U"+4", 4},       {U"abc", U"", 0},
        {U"", U"", 0},          {U"-", U"-", 0},         {U".", U".", 0},
        {U"1-2", U"1-2", 1},    {U"１２", U"", 0},       {U"\u3000 8", U"8", 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leadingNumberText(c.text), c.run);
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value);
    }
}

// Fractions round half to even: 2.5 gives 2, 3.5 gives 4, and 0.5 and -0.5 give 0. A blank after
// the sign ends the number, and values beyond the type saturate. 32767.5 gives the limit 32767
// whichever way its tie goes.
TEST(ReadValues, ReadsIntegersLikeFileEntries) {
    const struct {
        std::u32string text;
        int32_t value;
    } cases[] = {
        {U"12", 12},
        {U"  12", 12},
        {U"12abc", 12},
        {U"abc", 0},
        {U"", 0},
        {U"-7", -7},
        {U"+7", 7},
        {U"2.5", 2},
        {U"3.5", 4},
        {U"-2.5", -2},
        {U"2.51", 3},
        {U"0.5", 0},
        {U"-0.5", 0},
        {U"007", 7},
        {U"- 3", 0},
        {U"1 2", 1},
        {U"40000", 40000},
        {U"99999999999999999999", std::numeric_limits<int32_t>::max()},
        {U"-99999999999999999999", std::numeric_limits<int32_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(readInt32(c.text), c.value) << std::string(c.text.begin(), c.text.end());

    EXPECT_EQ(readInt16(U"40000"), 32767);
    EXPECT_EQ(readInt16(U"-40000"), -32768);
    EXPECT_EQ(readInt16(U"32767.5"), 32767);
    EXPECT_EQ(readInt16(U"15"), 15);
    EXPECT_EQ(readInt32(U"2147483648"), 2147483647);
}

TEST(ReadValues, ReadsNumbersAndBooleans) {
    EXPECT_DOUBLE_EQ(readNumber(U" 12.25mm"), 12.25);
    EXPECT_DOUBLE_EQ(readNumber(U"-0.5"), -0.5);
    EXPECT_DOUBLE_EQ(readNumber(U"x"), 0);
    // Only true, in any letter case, reads as true; any other text reads as false.
    EXPECT_TRUE(readBool(U"True"));
    EXPECT_TRUE(readBool(U"TRUE"));
    EXPECT_TRUE(readBool(U"true"));
    EXPECT_FALSE(readBool(U"False"));
    EXPECT_FALSE(readBool(U"1"));
    EXPECT_FALSE(readBool(U"truex"));
    EXPECT_FALSE(readBool(U""));
}

TEST(ReadValues, WritesIntegersAndBooleans) {
    EXPECT_EQ(toU32(0), U"0");
    EXPECT_EQ(toU32(-15), U"-15");
    EXPECT_EQ(toU32(1234567890123LL), U"1234567890123");
    EXPECT_EQ(boolText(true), U"True");
    EXPECT_EQ(boolText(false), U"False");
}

}  // namespace
}  // namespace kelvane
