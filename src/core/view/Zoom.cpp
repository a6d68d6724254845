/*
 * Steps the zoom in tens within 50..150 and reads the zoom box's typed text as a number.
 */
#include "view/Zoom.h"

#include <cmath>
#include <cstdlib>

namespace kelvane::view {

int ZoomIn(int zoom) {
    // 110 goes to 120 and 105 to 110; negatives go to 50.
    const int next = (zoom >= 0 ? zoom / 10 + 1 : 0) * 10;
    return next > 150 ? 150 : (next < 50 ? 50 : next);
}

int ZoomOut(int zoom) {
    // 110 and 105 both go to 100; 0 and below go to 50.
    const int previous = zoom > 0 ? (zoom - 1) / 10 * 10 : 0;
    return previous < 50 ? 50 : (previous > 150 ? 150 : previous);
}

namespace {

bool numberChar(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.'; }
bool blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

}  // namespace

std::optional<int> ZoomTextValue(std::u32string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::size_t n = 0;
    while (n < text.size() && numberChar(text[n])) ++n;
    // The cut applies only when the whole trimmed text is numeric: "12345" reads as 1234, while
    // "12345x" keeps all five characters.
    if (n == text.size() && n > 4) n = 4;
    std::string digits;
    for (std::size_t i = 0; i < n; ++i) digits.push_back(static_cast<char>(text[i]));
    if (digits.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // Values beyond a million are refused before the cast to int could overflow.
    if (end == digits.c_str() || !std::isfinite(value) || std::fabs(value) > 1e6) return std::nullopt;
    return static_cast<int>(std::nearbyint(value));
}

int ZoomOnEnter(std::u32string_view text, int currentZoom) {
    // Only three characters are read, before any trimming, so "1500" gives 150.
    const auto value = ZoomTextValue(text.substr(0, 3));
    if (value && zoomInRange(*value)) return *value;
    return currentZoom;
}

std::u32string ZoomText(int zoom) {
    std::u32string text;
    for (char c : std::to_string(zoom)) text.push_back(static_cast<char32_t>(c));
    text.push_back(U'%');
    return text;
}

}  // namespace kelvane::view
