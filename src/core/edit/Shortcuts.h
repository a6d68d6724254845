#pragma once
// The main window's shortcut keys and the commands they run, by control name.

#include <optional>
#include <string>

#include "edit/KeyInput.h"

namespace kelvane {

struct CommandRef {
    std::string name;
    int index = -1;
    bool operator==(const CommandRef&) const = default;
};

// The command a key combination runs, if any. In game mode Delete is a game key, not
// the "削除" command.
std::optional<CommandRef> shortcutFor(const KeyInput& key, bool gameMode);

}  // namespace kelvane
