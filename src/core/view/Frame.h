#pragma once
// The main window's place on screen, kept in the settings in twips.

#include "files/Settings.h"

namespace kelvane::view {

struct WindowPlacement {
    int left = 0, top = 0, width = 0, height = 0;  // pixels
    bool maximized = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The saved rectangle (twips) in pixels, cut to the screen and moved back onto it.
WindowPlacement PlaceMainWindow(const WindowSettings& window, ScreenSize screen);

// The normal rectangle and state to save (the state before a minimisation).
void StoreMainWindow(WindowSettings& window, const WindowPlacement& normal, int lastState);

}  // namespace kelvane::view
