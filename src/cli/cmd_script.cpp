// orvessa-cli script FILE: drives an editing session with one action per line and prints
// what happens (message boxes, sounds, beeps, clipboard, pop-up menus, dumps).

#include <filesystem>
#include <iostream>
#include <sstream>

#include "Command.h"
#include "ScriptParse.h"
#include "ScriptRunner.h"
#include "files/RegularFile.h"
#include "files/SectionKeyText.h"
#include "text/Utf8.h"

namespace kelvane::cli {
namespace {

// One ScriptRunner runs every line; it is rooted at the script's own folder, so paths in actions
// resolve from there. Returns 0 when every line ran and 2 on a usage error or the first failing
// line.
int runScript(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage("script takes one script file");
    const FileBytes script = readRegularFile(args[0], MaxTextFileBytes);
    if (!script.ok()) return fail("cannot read " + args[0] + ": " + toUtf8(readFailureMessage(script.failure)));
    std::istringstream in(script.bytes);
    ScriptRunner runner(std::filesystem::absolute(args[0]).parent_path().string());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The CR of CRLF files is stripped so that actions read the same as in LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A UTF-8 byte order mark is removed from the first line only.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        try {
            runner.run(line);
        } catch (const ScriptError& e) {
            // Action output already printed is flushed first, so it comes before the error when
            // both streams go to one place.
            std::cout.flush();
            // The message gives the 1-based line number; the lines after it are never run.
            std::cerr << "orvessa-cli: " << args[0] << ":" << number << ": " << e.message << "\n";
            return 2;
        }
    }
    return 0;
}

const Registration script(
    "script", "script FILE",
    "run editing actions, one per line (new, open, save, key, type, mode, click, drag, menu, "
    "answer, clipboard, resize, dump [FIELD…], palette, close, insert WINDOW LIST WORD, takeback WINDOW LIST; open "
    "FILE.crx plays it; menu mnuClueClue, "
    "clue WORD TEXT, commit, cancel, menu mnuClueDelete, library WORD; menu mnuFileNew name=… kind=… "
    "width=… height=… symmetry=…, menu mnuFileSave, menu mnuFileSaveAs path=…, menu mnuFileOPen path=…, "
    "menu mnuCrossSelect hint=… answer=… theme=…;… cantUse=…, menu mnuFileCrx sort=… order=… "
    "columnFirst=… seed=… path=…), printing messages, sounds and dumps",
    runScript);

}  // namespace
}  // namespace kelvane::cli
