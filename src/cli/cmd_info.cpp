// orvessa-cli info FILE / save IN OUT: a project file as JSON, and a read-write round trip.

#include <iostream>

#include "CliHost.h"
#include "Command.h"
#include "files/AtomicFile.h"
#include "files/ProjectFile.h"
#include "session/DocumentJson.h"
#include "text/Cp932.h"

namespace kelvane::cli {
namespace {

// Loads a project file the way the program opens one from the command line. An older
// format is accepted (its question answered OK) with a note on standard error.
bool loadForCli(const std::string& path, PuzzleDocument& doc, int& version, std::string& error) {
    CliHost host;
    host.quiet = true;
    const auto outcome = loadProjectFile(path, false, host, doc);
    version = outcome.version;
    if (outcome.loaded() && version < OldestProjectVersion)
        std::cerr << "note: " << path << ": an older (ルベリオ) format file, loaded unchanged\n";
    if (!outcome.loaded()) {
        error = outcome.message.empty() ? "cannot open " + path : toUtf8(outcome.message);
        for (auto& c : error)
            if (c == '\n') c = ' ';
        return false;
    }
    return true;
}

int runInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage("info takes one project file");
    PuzzleDocument doc;
    int version = 0;
    std::string error;
    if (!loadForCli(args[0], doc, version, error)) return fail(error);
    std::cout << "{\"version\": " << version << ", " << documentJsonFields(doc) << "}\n";
    return 0;
}

int runSave(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage("save takes an input and an output project file");
    PuzzleDocument doc;
    int version = 0;
    std::string error;
    if (!loadForCli(args[0], doc, version, error)) return fail(error);
    const auto encoded = encodeCp932(BuildProjectText(doc));
    if (!encoded.replaced.empty()) std::cerr << "note: written as \"？\": " << toUtf8(encoded.replaced) << "\n";
    std::string writeError;
    if (!writeFileAtomically(args[1], encoded.bytes, &writeError))
        return fail("このファイルの保存に失敗しました。 " + args[1] + (writeError.empty() ? "" : ": " + writeError));
    return 0;
}

const Registration info("info", "info FILE", "print a project file (.crp) as one JSON object", runInfo);
const Registration save("save", "save IN OUT", "read a project file and write it back in the current format", runSave);

}  // namespace
}  // namespace kelvane::cli
