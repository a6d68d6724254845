/*
 * Turns the settings' dictionary list into paths of existing files, trying the program's data
 * folder first and the settings' dictionary folder second; an entry found in neither is dropped.
 */
#include "Dictionaries.h"

#include <filesystem>

#include "Command.h"
#include "dictionary/WordDatabase.h"
#include "files/DataFolder.h"
#include "files/Settings.h"
#include "text/Utf8.h"

namespace kelvane::cli {

bool isFile(const std::string& path) {
    // The error_code overload reports any filesystem failure as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::vector<std::string> registeredDictionaries(const Settings& settings) {
    const std::string dir = DataFolder(appDir());
    std::vector<std::string> paths;
    for (const auto& entry : settings.dictionary.Files) {
        if (entry.File.empty() || !entry.Open) continue;
        std::string path = ResolveDictionaryPath(entry.File, dir);
        if (!isFile(path) && !settings.dictionary.Dir.empty())
            path = ResolveDictionaryPath(entry.File, toUtf8(settings.dictionary.Dir));
        if (isFile(path)) paths.push_back(path);
    }
    return paths;
}

}  // namespace kelvane::cli
