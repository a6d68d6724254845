/*
 * Chooses the folder of bundled data for an executable folder. It is the folder itself when the
 * default dictionary sits in it, else <prefix>/share/kelvane when the folder is <prefix>/bin and
 * that data folder exists. Filesystem errors read as "absent" through the error_code overloads.
 */
#include "files/DataFolder.h"

#include <filesystem>
#include <system_error>

#include "dictionary/DictionaryList.h"
#include "text/Utf8.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool holdsDefaultDictionary(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / toUtf8(DefaultDictionaryName), ec);
}

// <prefix>/share/kelvane for an exeDir of <prefix>/bin, when it exists.
fs::path installedDataFolder(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    fs::path bin = fs::path(exeDir).lexically_normal();
    // lexically_normal keeps "/usr/bin/" with an empty last element; its parent "/usr/bin" has the
    // filename "bin".
    if (!bin.has_filename()) bin = bin.parent_path();  // a trailing slash
    if (bin.filename() != "bin") return {};
    const fs::path data = bin.parent_path() / "share" / InstalledDataFolderName;
    return isDirectory(data) ? data : fs::path();
}

}  // namespace

bool IsInstalledLayout(const std::string& exeDir) {
    if (exeDir.empty() || holdsDefaultDictionary(exeDir)) return false;
    return !installedDataFolder(exeDir).empty();
}

bool IsInstalledDataFolder(const std::string& dataDir) {
    if (dataDir.empty()) return false;
    fs::path data = fs::path(dataDir).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();  // a trailing slash
    if (data.filename() != InstalledDataFolderName || data.parent_path().filename() != "share") return false;
    // The result is true only when that data folder exists and equals this path after normalising.
    return installedDataFolder((data.parent_path().parent_path() / "bin").string()) == data;
}

std::string DataFolder(const std::string& exeDir) {
    if (!IsInstalledLayout(exeDir)) return exeDir;
    return installedDataFolder(exeDir).string();
}

}  // namespace kelvane
