#include "ProjectInput.h"

#include <iostream>

#include "interchange/Ipuz.h"
#include "text/Utf8.h"

namespace kelvane::cli {

ProjectLoadOutcome loadProjectInput(const std::string& path, Host& host, PuzzleDocument& doc) {
    if (!isIpuzPath(fromUtf8(path))) return loadProjectFile(path, false, host, doc);
    ProjectLoadOutcome outcome;
    IpuzImport read = readIpuzFile(path);
    if (!read.ok) {
        outcome.status = ProjectLoadStatus::FileError;
        outcome.message = fromUtf8(path);
        outcome.message += U"\n\n";
        outcome.message += read.message;
        return outcome;
    }
    if (!applyProjectData(read.project, doc)) {
        outcome.status = ProjectLoadStatus::FileError;
        outcome.message = fromUtf8(path);
        return outcome;
    }
    doc.DuplicateWords = std::u32string(1, U'/');  // the first edit reports the repeats already there
    if (!read.notice.empty()) std::cerr << "orvessa-cli: " << path << ": " << toUtf8(read.notice) << "\n";
    outcome.status = ProjectLoadStatus::Loaded;
    outcome.version = NewestProjectVersion;
    return outcome;
}

}  // namespace kelvane::cli
