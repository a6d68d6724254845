#include "ProjectInput.h"

#include <iostream>

#include "interchange/Ipuz.h"
#include "text/Utf8.h"

namespace kelvane::cli {

namespace {

// The files the program opens (and a backup, which the program recovers at start). Anything else
// would read as a project without a single key, an empty board reported as a success.
bool isProjectInputName(const std::string& path) {
    std::string lower;
    for (char c : path) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    for (const char* ext : {".crp", ".crx", ".crp.bak"}) {
        const std::string e(ext);
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

}  // namespace

ProjectLoadOutcome loadProjectInput(const std::string& path, Host& host, PuzzleDocument& doc) {
    if (!isIpuzPath(fromUtf8(path))) {
        if (isProjectInputName(path)) return loadProjectFile(path, false, host, doc);
        ProjectLoadOutcome refused;
        refused.status = ProjectLoadStatus::FileError;
        // A progress file holds only the solver's letters; the puzzle is in its distribution file.
        const bool progress = path.size() > 4 && (path.compare(path.size() - 4, 4, ".ans") == 0 ||
                                                  path.compare(path.size() - 4, 4, ".ANS") == 0);
        refused.message = fromUtf8(path) + (progress ? U"\n\na game-progress file: name its distribution file (.crx)"
                                                     : U"\n\n対応していないファイル形式です。");
        return refused;
    }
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
