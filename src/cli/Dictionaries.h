#pragma once
// The dictionaries a command uses when none is named on its command line.

#include <string>
#include <vector>

namespace kelvane {
struct Settings;
}

namespace kelvane::cli {

// The checked dictionaries of the settings that exist: a bare name is looked for in the
// program's data folder (beside the executable, or <prefix>/share/kelvane when
// installed), then in the settings' dictionary folder.
std::vector<std::string> registeredDictionaries(const Settings& settings);

bool isFile(const std::string& path);

}  // namespace kelvane::cli
