#pragma once
// Gathers the state the command rules look at from the editing session.

#include "commands/CommandTable.h"

namespace kelvane {
class Session;
}

namespace kelvane::commands {

DisplayMode displayModeOf(const Session& session);

// Everything the session knows; search windows and game history are filled by their owners.
EnablingState gatherEnablingState(const Session& session);

StatusState gatherStatusState(const Session& session);

}  // namespace kelvane::commands
