/*
 * Cuts a text into every piece between separators.
 */
#include "text/Split.h"

namespace kelvane {

std::vector<std::u32string> splitText(std::u32string_view text, char32_t separator) {
    std::vector<std::u32string> parts;
    std::size_t start = 0;
    while (true) {
        // With no further separator, the last piece runs to the end, so a trailing separator adds
        // one empty piece.
        const auto end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start));
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace kelvane
