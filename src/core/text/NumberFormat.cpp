/*
 * Numbers are turned into strings of decimal digits (Decimal) and rounded on those digits, halves
 * to even. The result is then either read back as a double or laid out by a picture. Reading goes
 * the other way: readDecimal collects sign, digits and fraction from the start of a text, and
 * readInteger, readNumber and leadingNumber build on it. No state is kept between calls.
 */
#include "text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kelvane {
namespace {

// A number as decimal digits, so that rounding works on the digits a person reads
// (0.125 and 2.675 are halves here, whatever their binary neighbours are).
struct Decimal {
    bool negative = false;
    // toDecimal and readDecimal both put "0" here when there are no whole digits, and
    // roundDecimal's tie rule reads its last digit.
    std::string whole = "0";  // at least one digit
    std::string fraction;
};

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The shortest decimal text that reads back as value. value must be finite.
Decimal toDecimal(double value) {
    char buffer[512];
    // Fixed notation with no precision gives the shortest digits that read back. The largest
    // double needs 309 whole digits and the smallest about 326 characters, both within 512.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    const std::size_t wholeLength = dot == std::string_view::npos ? text.size() : dot;
    d.whole.assign(text.data(), wholeLength);
    if (wholeLength < text.size()) d.fraction.assign(text.data() + wholeLength + 1, text.size() - wholeLength - 1);
    if (d.whole.empty()) d.whole = "0";
    return d;
}

// Rounds to the given number of decimals, halves to the even neighbour.
void roundDecimal(Decimal& d, int decimals) {
    if (decimals < 0) decimals = 0;
    const auto keep = static_cast<std::size_t>(decimals);
    // There are no digits past the kept ones, so nothing is rounded; the fraction may stay shorter
    // than decimals, which formatNumber pads.
    if (d.fraction.size() <= keep) return;
    const char first = d.fraction[keep];
    bool restNonZero = false;
    for (std::size_t k = keep + 1; k < d.fraction.size(); ++k) restNonZero |= d.fraction[k] != '0';
    d.fraction.resize(keep);
    // The last kept digit settles a tie: with 0 decimals, 2.5 keeps its even 2 and 3.5 goes up to
    // 4; any nonzero digit after the 5 always goes up.
    const char last = keep > 0 ? d.fraction.back() : d.whole.back();
    const bool up = first > '5' || (first == '5' && (restNonZero || (last - '0') % 2 == 1));
    if (!up) return;
    // The carry runs through the whole and fraction digits together. For 9.99 kept to 1 decimal,
    // "99" turns into "00" and a leading '1' is added, giving "100", which splits into whole "10"
    // and fraction "0".
    std::string digits = d.whole + d.fraction;
    int k = static_cast<int>(digits.size()) - 1;
    while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
    if (k < 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[static_cast<std::size_t>(k)];
    d.whole = digits.substr(0, digits.size() - keep);
    d.fraction = digits.substr(digits.size() - keep);
}

bool isZero(const Decimal& d) {
    return d.whole.find_first_not_of('0') == std::string::npos &&
           d.fraction.find_first_not_of('0') == std::string::npos;
}

double toDouble(const Decimal& d) {
    std::string text = d.whole;
    if (!d.fraction.empty()) text += "." + d.fraction;
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large, or too small to be anything but 0.
        value = d.whole.find_first_not_of('0') == std::string::npos ? 0.0 : std::numeric_limits<double>::max();
    }
    // A zero returns a positive 0.0 before the sign is applied, so "-0.0" never comes out.
    if (isZero(d)) return 0.0;
    return d.negative ? -value : value;
}

std::u32string ascii(std::string_view text) { return std::u32string(text.begin(), text.end()); }

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Reads [sign] digits [. digits] from the start of text; false when no digit is there.
bool readDecimal(std::u32string_view text, Decimal& d) {
    std::size_t i = 0;
    d = Decimal{};
    // The sign is taken even if no digit follows, but then the function returns false.
    if (i < text.size() && (text[i] == U'-' || text[i] == U'+')) d.negative = text[i++] == U'-';
    std::string whole;
    while (i < text.size() && isDigit(text[i])) whole.push_back(static_cast<char>(text[i++]));
    std::string fraction;
    if (i < text.size() && text[i] == U'.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) fraction.push_back(static_cast<char>(text[i++]));
    }
    // A lone "." or sign reads as nothing, while ".5" reads as whole "0" and fraction "5".
    if (whole.empty() && fraction.empty()) return false;
    const auto nz = whole.find_first_not_of('0');
    // Leading zeros are stripped, so readInteger's length check counts only significant digits.
    d.whole = nz == std::string::npos ? "0" : whole.substr(nz);
    d.fraction = fraction;
    return true;
}

template <typename T>
T readInteger(std::u32string_view value) {
    std::size_t i = 0;
    while (i < value.size() && isSpace(value[i])) ++i;
    Decimal d;
    if (!readDecimal(value.substr(i), d)) return 0;
    roundDecimal(d, 0);
    constexpr long long lo = std::numeric_limits<T>::min();
    constexpr long long hi = std::numeric_limits<T>::max();
    long long magnitude = 0;
    // Twelve digits exceed the int16 and int32 ranges yet still fit a long long. Anything longer
    // is set just past hi, so it clamps like any other too-large value.
    if (d.whole.size() > 12) {
        magnitude = hi + 1;  // beyond any range we read
    } else {
        // roundDecimal has already rounded to a whole number: "12.5" became "12" and "13.5" became
        // "14".
        for (char c : d.whole) magnitude = magnitude * 10 + (c - '0');
    }
    const long long signedValue = d.negative ? -magnitude : magnitude;
    // For example, readInt16(" -70000") clamps to -32768 and readInt16("40000") to 32767.
    if (signedValue < lo) return static_cast<T>(lo);
    if (signedValue > hi) return static_cast<T>(hi);
    return static_cast<T>(signedValue);
}

}  // namespace

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    Decimal d = toDecimal(value);
    roundDecimal(d, decimals);
    return toDouble(d);
}

std::u32string formatNumber(double value, std::string_view picture) {
    if (std::isnan(value)) return U"NaN";
    if (std::isinf(value)) return value < 0 ? U"-Infinity" : U"Infinity";

    const auto dot = picture.find('.');
    const std::string_view wholePicture = picture.substr(0, dot);
    int decimals = 0;
    if (dot != std::string_view::npos) {
        // Each '0' or '#' after the dot adds one decimal, so "##0.00" gives 2.
        for (char c : picture.substr(dot + 1)) decimals += c == '0' || c == '#';
    }
    std::size_t minWhole = 0;
    // Only '0's before the dot set a minimum digit count. "#,##0" gives 1, so 0.4 prints "0"; a
    // picture with no '0' there prints no whole digits for a zero whole part.
    for (char c : wholePicture) minWhole += c == '0';
    const bool grouped = wholePicture.find(',') != std::string_view::npos;

    Decimal d = toDecimal(value);
    roundDecimal(d, decimals);
    // The fraction is padded to exactly decimals digits, so 2.5 with "##0.00" becomes "2.50".
    d.fraction.resize(static_cast<std::size_t>(decimals), '0');

    std::string whole = d.whole;
    const auto nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? std::string() : whole.substr(nz);
    if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');

    std::string text;
    // A negative value that rounds to zero prints no sign: -0.4 with "0" gives "0".
    if (d.negative && !isZero(d)) text.push_back('-');
    for (std::size_t k = 0; k < whole.size(); ++k) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three,
        // so "1234567" becomes "1,234,567".
        if (grouped && k > 0 && (whole.size() - k) % 3 == 0) text.push_back(',');
        text.push_back(whole[k]);
    }
    if (decimals > 0) text += "." + d.fraction;
    return ascii(text);
}

std::u32string alignRight(std::u32string_view text, std::size_t width) {
    std::u32string result;
    // A text longer than width is returned whole, not cut.
    if (text.size() < width) result.assign(width - text.size(), U' ');
    result += text;
    return result;
}

std::u32string leadingNumberText(std::u32string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && isSpace(text[begin])) ++begin;
    std::size_t end = begin;
    // Signs and dots are kept anywhere in the run: "12-3.4abc" gives "12-3.4", which leadingNumber
    // then reads as 12.
    while (end < text.size() && std::u32string_view(U"1234567890+-.").find(text[end]) != std::u32string_view::npos)
        ++end;
    return std::u32string(text.substr(begin, end - begin));
}

double leadingNumber(std::u32string_view text) {
    Decimal d;
    if (!readDecimal(leadingNumberText(text), d)) return 0.0;
    return toDouble(d);
}

int16_t readInt16(std::u32string_view value) { return readInteger<int16_t>(value); }

int32_t readInt32(std::u32string_view value) { return readInteger<int32_t>(value); }

double readNumber(std::u32string_view value) {
    std::size_t i = 0;
    while (i < value.size() && isSpace(value[i])) ++i;
    Decimal d;
    if (!readDecimal(value.substr(i), d)) return 0.0;
    return toDouble(d);
}

bool readBool(std::u32string_view value) {
    constexpr std::u32string_view True = U"true";
    // No trimming is done, so " true" is false.
    if (value.size() != True.size()) return false;
    for (std::size_t k = 0; k < True.size(); ++k) {
        char32_t c = value[k];
        if (c >= U'A' && c <= U'Z') c += 0x20;
        if (c != True[k]) return false;
    }
    return true;
}

std::u32string toU32(long long value) { return ascii(std::to_string(value)); }

// readBool reads both of these back, since it ignores the case of ASCII letters.
std::u32string boolText(bool value) { return value ? U"True" : U"False"; }

}  // namespace kelvane
