#pragma once
// Code page 932 (Windows Shift_JIS), the encoding of every file the program reads and writes.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// Decodes a whole text. A byte sequence that is not valid CP932 becomes U+FFFD,
// one per offending byte, and decoding goes on with the next byte.
std::u32string decodeCp932(std::string_view bytes);

struct Cp932Encoded {
    std::string bytes;
    // Characters CP932 cannot hold, each once, in order of first appearance.
    // Each of them was written as "？" (0x81 0x48).
    std::u32string replaced;
};
Cp932Encoded encodeCp932(std::u32string_view text);

bool cp932CanHold(char32_t c);

// The decoder's own tables, for readers that convert as they decode.
// single[b]: the character of byte b alone, Cp932LeadByte for the first byte of a
// two-byte code, Cp932InvalidByte for a byte that is never valid.
// pair[lead << 8 | trail]: the character of a two-byte code, 0 when it is none.
inline constexpr uint32_t Cp932LeadByte = 0x110000;
inline constexpr uint32_t Cp932InvalidByte = 0x110001;
struct Cp932DecodeTables {
    const uint32_t* single;  // 256 entries
    const uint16_t* pair;    // 65536 entries
};
Cp932DecodeTables cp932DecodeTables();

}  // namespace kelvane
