/*
 * Converts the saved main-window rectangle between twips and pixels. PlaceMainWindow shrinks it to
 * the screen and shifts it back on; StoreMainWindow writes pixels back as twips.
 */
#include "view/Frame.h"

#include <algorithm>

namespace kelvane::view {

WindowPlacement PlaceMainWindow(const WindowSettings& window, ScreenSize screen) {
    WindowPlacement p;
    // The size is cut first, so moving the origin left or up can bring the far edges on screen
    // before the origin is clamped at 0.
    p.width = std::min(window.MainWidth / TwipsPerPixel, screen.width);
    p.height = std::min(window.MainHeight / TwipsPerPixel, screen.height);
    p.width = std::max(p.width, 1);
    p.height = std::max(p.height, 1);
    p.left = window.MainLeft / TwipsPerPixel;
    p.top = window.MainTop / TwipsPerPixel;
    if (p.left + p.width > screen.width) p.left = screen.width - p.width;
    if (p.top + p.height > screen.height) p.top = screen.height - p.height;
    p.left = std::max(p.left, 0);
    p.top = std::max(p.top, 0);
    // Only state 2 restores maximised.
    p.maximized = window.MainState == 2;
    return p;
}

void StoreMainWindow(WindowSettings& window, const WindowPlacement& normal, int lastState) {
    window.MainLeft = normal.left * TwipsPerPixel;
    window.MainTop = normal.top * TwipsPerPixel;
    window.MainWidth = normal.width * TwipsPerPixel;
    window.MainHeight = normal.height * TwipsPerPixel;
    window.MainState = static_cast<int16_t>(lastState);
}

}  // namespace kelvane::view
