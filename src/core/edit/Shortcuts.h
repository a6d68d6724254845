#pragma once
// Shortcut keys as the command tables write them ("Ctrl+Shift+B", "F12", "Del", "Ctrl+]")
// matched against a key press. Which command a key runs is the command registry's.

#include <string>
#include <string_view>

#include "edit/KeyInput.h"

namespace kelvane {

struct CommandRef {
    std::string name;
    int index = -1;
    bool operator==(const CommandRef&) const = default;
};

// Whether the key press is the shortcut: the same key (letters in either case) with
// exactly the same Ctrl, Shift and Alt.
bool keyMatchesShortcut(const KeyInput& key, std::u32string_view shortcut);

}  // namespace kelvane
