#pragma once
// A distribution file as one self-contained web page that a solver plays in any browser,
// offline: inline style and script, no network, no outside files.

#include <string>

#include "files/Settings.h"
#include "print/PrintBoard.h"

namespace kelvane {

// The page for a played board (its game fields filled), UTF-8. The title is shown as the
// page's heading, usually the distribution file's name.
std::string BuildHtmlPage(const print::PrintBoard& board, const ExportOptionSettings& options,
                          const std::u32string& title);

}  // namespace kelvane
