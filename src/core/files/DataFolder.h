#pragma once
// Where the program's bundled data (lexilo.dic, sounds/, help/) is found. A portable folder or a
// build tree keeps it beside the executable; `cmake --install` puts the executables in <prefix>/bin
// and the data in <prefix>/share/kelvane.
#include <string>

namespace kelvane {

// Name of the data folder under <prefix>/share.
inline constexpr const char* InstalledDataFolderName = "kelvane";

// The folder holding the bundled data for an executable in exeDir: exeDir itself when the default
// dictionary is beside the executable, else <prefix>/share/kelvane when exeDir is <prefix>/bin and that
// folder exists, else exeDir (a portable folder without its dictionary still works).
std::string DataFolder(const std::string& exeDir);

// True when exeDir is the bin folder of an installed prefix (the data is in <prefix>/share/kelvane,
// not beside the executable). Such a program never writes its settings into bin/.
bool IsInstalledLayout(const std::string& exeDir);

// True when dataDir is the data folder of an installed prefix (<prefix>/share/kelvane beside
// <prefix>/bin), as DataFolder gives for an installed program. User files never go there.
bool IsInstalledDataFolder(const std::string& dataDir);

}  // namespace kelvane
