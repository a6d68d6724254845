#pragma once
// Code page 932 (Windows Shift_JIS), the encoding of every file the program reads and writes.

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

}  // namespace kelvane
