#pragma once
// Pages and pictures are drawn by a helper program that links Qt (orvessa-draw, installed under
// libexec/kelvane); orvessa-cli links no Qt, so every command that draws nothing starts without
// loading Qt's libraries.

#include <string>
#include <vector>

namespace kelvane::cli {

// The helper's absolute path, fixed relative to this executable; empty in a build without Qt.
std::string drawHelperPath();

// Replaces this process with the drawing helper running COMMAND ARGS: its output, errors and exit
// status are the command's own. Returns only when the helper cannot be started, after reporting
// why (exit status 1).
int runInDrawHelper(const std::string& command, const std::vector<std::string>& args);

}  // namespace kelvane::cli
