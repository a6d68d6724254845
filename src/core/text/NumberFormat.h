#pragma once
// Number formats and number reading shared by the dialogs and files.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// Round to the given number of decimals, halves to even (2.5 → 2, 3.5 → 4, 0.125 → 0.12).
double roundHalfEven(double value, int decimals = 0);

// Formats with a picture of the kind "#,##0", "##0.0", "##0.00" or "0": the
// number of digits after "." gives the decimals (rounded halves to even), a "," in
// the integer part groups thousands.
std::u32string formatNumber(double value, std::string_view picture);
// text right-aligned in a field of width characters (padded with spaces on the left).
std::u32string alignRight(std::u32string_view text, std::size_t width);

// The leading run of "1234567890+-." of the trimmed text, read as a number
// (0 when it does not read as one).
double leadingNumber(std::u32string_view text);
std::u32string leadingNumberText(std::u32string_view text);

// Integer value of a file entry: leading spaces skipped, optional sign, digits and an
// optional fraction (rounded halves to even); 0 when it does not begin with a number.
// Clamped to the range of the result type.
int16_t readInt16(std::u32string_view value);
int32_t readInt32(std::u32string_view value);
double readNumber(std::u32string_view value);
// True only for "true" in any case.
bool readBool(std::u32string_view value);

std::u32string toU32(long long value);
std::u32string boolText(bool value);  // "True" / "False"

}  // namespace kelvane
