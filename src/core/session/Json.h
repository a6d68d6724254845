#pragma once
// JSON output of the session (UTF-8, one line), as the command-line tool prints it.

#include <string>
#include <vector>

#include "session/DocumentJson.h"

namespace kelvane {

class Session;

// A JSON array of strings.
std::string jsonStringArray(const std::vector<std::string>& items);
// [x, y]
std::string jsonPoint(int x, int y);

// The document's fields (without "version") followed by the editing state: "cursor",
// "direction", "selection", "highlightLetters", "inputBar", "label", "undoPosition",
// "undoTop", "modified", "duplicates" and "enabled". One object, braces included.
std::string sessionJson(const Session& session);

}  // namespace kelvane
