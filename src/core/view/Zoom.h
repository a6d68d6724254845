#pragma once
// Zoom steps and the zoom box's text.

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::view {

// The next multiple of 10 above (at most 150) or below (at least 50).
int ZoomIn(int zoom);
int ZoomOut(int zoom);
inline bool zoomInEnabled(int zoom) { return zoom < 150; }
inline bool zoomOutEnabled(int zoom) { return zoom > 50; }
inline bool zoomInRange(int zoom) { return zoom >= 50 && zoom <= 150; }
// Below this a typed value is taken as unfinished rather than refused (15 → 150).
inline constexpr int MinZoomTyped = 16;

// The number the zoom box's text stands for: the leading part of the trimmed text made of
// "1234567890+-." (only its first 4 characters when the whole text is made of them), read
// as a number and rounded; nullopt when no number can be read.
std::optional<int> ZoomTextValue(std::u32string_view text);

// Enter in the zoom box: the number of the first 3 characters when it is in 50..150, else
// the current zoom. The box then shows the result followed by "%".
int ZoomOnEnter(std::u32string_view text, int currentZoom);

// "100%".
std::u32string ZoomText(int zoom);

}  // namespace kelvane::view
