/*
 * Checks the CP932 codec against the system iconv converter as reference. Decoding is compared for
 * every single byte and every byte pair, and encoding for every BMP character outside the
 * surrogates. Hand-picked cases pin down how bad input is replaced and how characters that cannot
 * be held are reported.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

#include "text/Cp932.h"

namespace kelvane {
namespace {

// The system converter, the reference our table codec must agree with.
class Iconv {
public:
    // iconv_open returns (iconv_t)-1 on failure, which ok() tests, so the destructor closes only a
    // descriptor that was opened.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // The converted bytes, or nothing when the input is not fully convertible.
    std::optional<std::string> convert(std::string_view in) {
        // Calling with null buffers resets the converter's shift state, so an earlier call cannot
        // affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Four bytes per input byte plus slack covers the widest case, CP932 to UTF-32, where each
        // input byte yields at most one four-byte character.
        std::string out(in.size() * 4 + 16, '\0');
        char* inPtr = const_cast<char*>(in.data());
        char* outPtr = out.data();
        std::size_t inLeft = in.size(), outLeft = out.size();
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return std::nullopt;
        // outLeft is the unused tail, so this trims the buffer to the bytes actually written.
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

// Trailing bytes that do not make a full four-byte unit are dropped.
std::u32string fromUtf32le(const std::string& bytes) {
    std::u32string text;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        text.push_back(char32_t(p[0]) | char32_t(p[1]) << 8 | char32_t(p[2]) << 16 | char32_t(p[3]) << 24);
    }
    return text;
}

std::string toUtf32le(std::u32string_view text) {
    std::string bytes;
    for (char32_t c : text) {
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((c >> (8 * k)) & 0xFF));
    }
    return bytes;
}

TEST(Cp932, DecodesEveryByteAndPairLikeIconv) {
    Iconv reference("UTF-32LE", "CP932");
    ASSERT_TRUE(reference.ok());
    int pairs = 0;
    for (int lead = 0; lead < 256; ++lead) {
        const std::string one(1, static_cast<char>(lead));
        const auto single = reference.convert(one);
        if (single)
            EXPECT_EQ(decodeCp932(one), fromUtf32le(*single)) << std::hex << lead;
        else
            EXPECT_EQ(decodeCp932(one), U"\uFFFD") << std::hex << lead;
        for (int trail = 0; trail < 256; ++trail) {
            const std::string two{static_cast<char>(lead), static_cast<char>(trail)};
            const auto expected = reference.convert(two);
            if (!expected) continue;
            const std::u32string text = fromUtf32le(*expected);
            ASSERT_EQ(decodeCp932(two), text) << std::hex << lead << ' ' << trail;
            // Only pairs with a high lead byte that form one character are counted and re-encoded.
            // A pair such as 0x41 0x41 decodes to two letters and is already covered by the
            // single-byte checks.
            if (text.size() == 1 && lead >= 0x80) {
                ++pairs;
                // Every double-byte letter survives the round trip through our encoder, and
                // our encoder picks the same code as the system's when several decode alike.
                const Cp932Encoded encoded = encodeCp932(text);
                EXPECT_TRUE(encoded.replaced.empty());
                EXPECT_EQ(decodeCp932(encoded.bytes), text);
            }
        }
    }
    EXPECT_GT(pairs, 7000);  // sanity check of the reference itself
}

TEST(Cp932, EncodesEveryCharacterLikeIconv) {
    Iconv reference("CP932", "UTF-32LE");
    ASSERT_TRUE(reference.ok());
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Surrogates are not valid UTF-32 input, so they are left out of the comparison.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::u32string text(1, c);
        const auto expected = reference.convert(toUtf32le(text));
        const Cp932Encoded encoded = encodeCp932(text);
        if (expected) {
            ASSERT_EQ(encoded.bytes, *expected) << std::hex << unsigned(c);
            ASSERT_TRUE(encoded.replaced.empty());
            ASSERT_TRUE(cp932CanHold(c));
        } else {
            // Every character CP932 cannot hold becomes the same two-byte replacement and is
            // listed in replaced.
            ASSERT_EQ(encoded.bytes, "\x81\x48") << std::hex << unsigned(c);
            ASSERT_EQ(encoded.replaced, text);
            ASSERT_FALSE(cp932CanHold(c));
        }
    }
}

// An invalid trail costs only the lead byte, and the trail is then read again. So 0x82 0xFD gives
// two U+FFFD, because 0xFD is not a valid single byte either.
TEST(Cp932, DecodesEdgeCases) {
    const struct {
        std::string bytes;
        std::u32string text;
    } cases[] = {
        {"", U""},
        {"abc\r\n\\~", U"abc\r\n\\~"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"\x82\xA0", U"あ"},
        {"\x83\x41\x83\x43", U"アイ"},
        {"\x88\x9F", U"亜"},
        {"\x81\x60", U"～"},  // U+FF5E, not the wave dash
        {"\x81\x5F", U"＼"},
        {"\x81\x7C", U"－"},  // U+FF0D
        {"\x87\x40", U"①"},
        {"\xFA\x40", U"ⅰ"},
        {"\xB1\xDE", U"ｱﾞ"},  // half-width katakana are single bytes
        {"\xA1\xDF", U"｡ﾟ"},
        {"\x80", U"\uFFFD"},
        {"\xA0", U"\uFFFD"},
        {"\xFD\xFE\xFF", U"\uFFFD\uFFFD\uFFFD"},
        {"\x82", U"\uFFFD"},  // lone lead byte at the end
        {"a\x82", U"a\uFFFD"},
        {"\x82!", U"\uFFFD!"},  // invalid trail: only the lead is replaced
        {"\x82\x0D\x0A", U"\uFFFD\r\n"},
        {"\x85\x40", U"\uFFFD@"},  // unassigned pair
        {"\x81\x7F", U"\uFFFD\x7F"},
        {"\x82\xFD\x82\xA0", U"\uFFFD\uFFFDあ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeCp932(c.bytes), c.text) << c.bytes.size();
    }
}

TEST(Cp932, EncodesAndReportsWhatItCannotHold) {
    const Cp932Encoded plain = encodeCp932(U"アイ\r\nabc～＼");
    EXPECT_EQ(plain.bytes, "\x83\x41\x83\x43\r\nabc\x81\x60\x81\x5F");
    EXPECT_TRUE(plain.replaced.empty());

    const Cp932Encoded lossy = encodeCp932(U"a😀b한😀c\uFFFD한");
    EXPECT_EQ(lossy.bytes,
              "a\x81\x48"
              "b\x81\x48\x81\x48"
              "c\x81\x48\x81\x48");
    // Each character that could not be held is listed once, in order of first appearance, even
    // though 😀 and 한 are each replaced twice.
    EXPECT_EQ(lossy.replaced, U"😀한\uFFFD");

    EXPECT_EQ(encodeCp932(U"ｱﾞ").bytes, "\xB1\xDE");
    EXPECT_EQ(encodeCp932(std::u32string(1, 0xD800)).bytes, "\x81\x48");
    // Values beyond U+10FFFF are replaced and reported, and so are lone surrogates.
    EXPECT_EQ(encodeCp932(std::u32string(1, 0x110000)).replaced.size(), 1u);
    EXPECT_TRUE(cp932CanHold(U'■'));
    EXPECT_TRUE(cp932CanHold(U'\r'));
    EXPECT_FALSE(cp932CanHold(U'😀'));
}

TEST(Cp932, RoundTripsAMixedText) {
    const std::u32string text = U"クロスワード\r\n[Puzzle]\r\nWidth=15\r\nｶﾞﾑ 漢字　■＿①～\r\n";
    const Cp932Encoded encoded = encodeCp932(text);
    EXPECT_TRUE(encoded.replaced.empty());
    EXPECT_EQ(decodeCp932(encoded.bytes), text);
}

}  // namespace
}  // namespace kelvane
