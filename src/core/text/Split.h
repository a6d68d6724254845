#pragma once
// Cutting a text at a separator.

#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// The pieces between separators, empty ones included: "a;;b" gives "a", "", "b"; an
// empty text gives one empty piece.
std::vector<std::u32string> splitText(std::u32string_view text, char32_t separator);

}  // namespace kelvane
