#pragma once
// How the commands read the project they work on: as the program opens a file, an ipuz file
// is imported as a new project, a project, distribution, progress or backup file is read as a
// project file, and any other kind of file is refused.

#include <string>

#include "files/ProjectFile.h"
#include "host/Host.h"
#include "model/PuzzleDocument.h"

namespace kelvane::cli {

ProjectLoadOutcome loadProjectInput(const std::string& path, Host& host, PuzzleDocument& doc);

}  // namespace kelvane::cli
