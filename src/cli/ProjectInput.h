#pragma once
// How the commands read the project they work on: as the program opens a file, an ipuz file
// is imported as a new project and everything else is read as a project file.

#include <string>

#include "files/ProjectFile.h"
#include "host/Host.h"
#include "model/PuzzleDocument.h"

namespace kelvane::cli {

ProjectLoadOutcome loadProjectInput(const std::string& path, Host& host, PuzzleDocument& doc);

}  // namespace kelvane::cli
