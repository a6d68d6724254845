#pragma once
// Qt key events as the core sees keys.

#include <optional>

#include "edit/KeyInput.h"

class QKeyEvent;

namespace kelvane::app {

// The keys that move, confirm and cancel — arrows, Home/End, Page Up/Down, Enter, Tab
// and Shift+Tab, Esc, the menu key, F1–F12 — or nothing for any other key.
std::optional<KeyInput> namedKeyOf(const QKeyEvent* event);

// Everything the main window passes to the session: the named keys, the editing and
// modifier keys, the spaces and typed text; Key::None for the rest.
KeyInput keyInputOf(const QKeyEvent* event);

}  // namespace kelvane::app
