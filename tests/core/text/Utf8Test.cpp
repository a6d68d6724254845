/*
 * Checks the UTF-8 encoder, decoder and validity test. It covers a round trip across the scalar
 * values, known byte sequences, how malformed input is replaced, and that the validity test agrees
 * with the decoder at each edge of the encoding.
 */
#include <gtest/gtest.h>

#include "text/Utf8.h"

namespace kelvane {
namespace {

TEST(Utf8, RoundTripsEveryScalarValue) {
    std::u32string all;
    // Every BMP value is taken, then every 97th value above it to keep the string short. 0x10000 +
    // 97k never lands on 0x10FFFF, since 0xFFFFF leaves 5 over when divided by 97, so the last
    // value is pushed separately.
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 97)) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        all.push_back(c);
    }
    all.push_back(0x10FFFF);
    const std::string utf8 = toUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(fromUtf8(utf8), all);
}

TEST(Utf8, EncodesKnownBytes) {
    EXPECT_EQ(toUtf8(U"aア𠮷"), "a\xE3\x82\xA2\xF0\xA0\xAE\xB7");
    // A surrogate, or a value past U+10FFFF, is written as the encoding of U+FFFD.
    EXPECT_EQ(toUtf8(std::u32string(1, 0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(toUtf8(std::u32string(1, 0x110000)), "\xEF\xBF\xBD");
}

// Each byte of an overlong, surrogate or out-of-range sequence becomes its own U+FFFD. A sequence
// cut short yields one U+FFFD for all its bytes, and the next byte is read afresh.
TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    const struct {
        std::string bytes;
        std::u32string text;
    } cases[] = {
        {"\x80", U"\uFFFD"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xE3\x82", U"\uFFFD"},                            // truncated at the end
        {"\xE3\x82"
         "a",
         U"\uFFFDa"},  // truncated in the middle
        {"\xF0\xA0\xAE", U"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromUtf8(c.bytes), c.text);
        EXPECT_FALSE(isValidUtf8(c.bytes));
    }
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("plain"));
}

// The validity check takes a short way for common three-byte letters; every edge of the
// encoding must still be judged as the full decoder judges it.
TEST(Utf8, ValidityAtTheEdgesOfTheEncoding) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"\xE3\x82\xA2", true},
        {"\xE0\xA0\x80", true},
        {"\xE0\x9F\xBF", false},  // overlong
        {"\xED\x9F\xBF", true},
        {"\xED\xA0\x80", false},  // surrogate
        {"\xEE\x80\x80", true},
        {"\xEF\xBF\xBF", true},
        {"\xE3\x82", false},
        {"\xE3\x82\x41", false},
        {"\xE3\x41\x82", false},
        {"\xE3\xC2\xA2", false},
        {"\xF0\x90\x80\x80", true},
        {"\xF4\x90\x80\x80", false},
        {"\xC0\x80", false},
        {"\xC2\x80", true},
        {"\x80", false},
        {"\xF5\x80\x80\x80", false},
        {"a\xE3\x82\xA2"
         "b\xE3\x83",
         false},
        {"\xEF\xBD\xB6\xEF\xBE\x9E\r\n", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
        // This equivalence holds only because no case encodes U+FFFD itself, which is valid yet
        // would decode to the replacement character.
        EXPECT_EQ(isValidUtf8(c.bytes), fromUtf8(c.bytes).find(U'\uFFFD') == std::u32string::npos)
            << testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace kelvane
