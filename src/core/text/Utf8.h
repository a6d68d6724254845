#pragma once
#include <string>
#include <string_view>

namespace kelvane {

// Malformed sequences become U+FFFD.
std::u32string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u32string_view text);
bool isValidUtf8(std::string_view bytes);

}  // namespace kelvane
