#pragma once
// JSON string literals (UTF-8) for what the command-line tool prints and the web page embeds.

#include <string>
#include <string_view>

namespace kelvane {

// A JSON string literal, quotes included. With forScript the literal is also safe inside
// an HTML script element: "<", ">", "&", U+2028 and U+2029 are escaped as well.
std::string jsonQuote(std::u32string_view text, bool forScript = false);

}  // namespace kelvane
