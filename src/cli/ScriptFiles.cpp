// The script runner's documents: new, open, save, close and the dialogs of the file commands.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "ScriptParse.h"
#include "ScriptRunner.h"
#include "commands/CommandNames.h"
#include "session/DocumentFiles.h"
#include "session/NewDocumentRules.h"
#include "text/Utf8.h"

namespace kelvane::cli {

// An empty or absolute path is returned as it is. A relative path for reading that does not exist
// from the current folder is tried beside the script, and kept only if it exists there. A path for
// writing always stays relative to the current folder.
std::string ScriptRunner::resolve(const std::string& path, bool forReading) const {
    namespace fs = std::filesystem;
    if (path.empty() || fs::path(path).is_absolute()) return path;
    if (forReading && !fs::exists(path)) {
        const fs::path beside = fs::path(scriptDir_) / path;
        if (fs::exists(beside)) return beside.string();
    }
    return path;
}

void ScriptRunner::cmdNew(const std::vector<std::string>& words) {
    needArgs(words, 3, 4);
    const std::string kind = lower(words[1]);
    if (kind != "crossword" && kind != "numcro") throw ScriptError{"kind must be crossword or numcro"};
    const int w = toInt(words[2]), h = toInt(words[3]);
    // Any message from checkResize means the size is refused, so the script stops rather than
    // creating a board of that size.
    if (!checkResize(w, h).message.empty()) throw ScriptError{"size out of range: " + words[2] + " x " + words[3]};
    int symmetry = 0;
    if (words.size() == 5) {
        symmetry = -1;
        // The symmetry is matched case-insensitively against the six SymmetryNames, or given as
        // its index 0 to 5; for example "2" selects SymmetryNames[2]. Without a fifth word it
        // stays 0.
        for (int i = 0; i < 6; ++i)
            if (lower(words[4]) == lower(toUtf8(SymmetryNames[i])) || words[4] == std::to_string(i)) symmetry = i;
        if (symmetry < 0) throw ScriptError{"unknown symmetry: " + words[4]};
    }
    session_.newDocument(kind == "numcro" ? NumCro : Crossword, w, h, symmetry);
}

// open PATH and save PATH are the program's Open (with its questions) and Save As with the
// path chosen in the dialog.
void ScriptRunner::cmdOpen(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScriptError{"open needs a path"};
    // The path is taken from the rest of the raw line rather than from words[1].
    const std::u32string path = fromUtf8(resolve(restOf(line, "open"), true));
    // When OpenFile refuses or fails, nothing is printed.
    if (!files_.OpenFile(path)) return;
    const std::u32string extension = lowerExtension(path);
    // Both the distribution (.crx) and the progress (.ans) file open the game, and both report the
    // distribution file's name: for example, puzzle.ans prints puzzle.crx.
    if (extension == U".crx" || extension == U".ans")
        std::cout << "opened: " << toUtf8(fileNameOf(withoutLastExtension(path) + U".crx")) << " (game)\n";
    else
        std::cout << "opened: " << toUtf8(fileNameOf(path)) << "\n";
}

void ScriptRunner::cmdSave(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScriptError{"save needs a path"};
    const std::u32string path = fromUtf8(resolve(restOf(line, "save"), false));
    // Nothing is printed when the write fails.
    if (files_.WriteProjectFile(path)) std::cout << "saved: " << toUtf8(fileNameOf(path)) << "\n";
}

// File commands take the dialog's fields on the line: name=… kind=… width=… height=…
// symmetry=… for the New dialog, path=… for the Open and Save dialogs.
bool ScriptRunner::fileMenu(const std::vector<std::string>& words) {
    static const std::vector<std::string_view> fileCommands = {cmd::FileNew,  cmd::FileSave,    cmd::FileSaveAs,
                                                               cmd::FileOPen, cmd::CrossSelect, cmd::FileCrx};
    // Only these command words take dialog fields; any other word gives false with nothing done.
    if (std::find(fileCommands.begin(), fileCommands.end(), words[1]) == fileCommands.end()) return false;
    std::map<std::string, std::string> fields;
    // A later key with the same name overwrites the earlier one, and a word without '=' stops the
    // script.
    for (std::size_t i = 2; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq == std::string::npos) throw ScriptError{"expected key=value: " + words[i]};
        fields[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    auto field = [&](const std::string& key, const std::string& fallback) {
        const auto it = fields.find(key);
        return it == fields.end() ? fallback : it->second;
    };
    if (shiftHeld_) releaseShift();
    if (words[1] == cmd::FileNew) {
        NewPuzzleRequest request;
        // Missing fields take the New dialog's defaults: 無題, a crossword, 15 by 15, symmetry 0.
        // Only kind 1 selects NumCro.
        request.name = fromUtf8(field("name", "無題"));
        request.kind = toInt(field("kind", "0")) == 1 ? NumCro : Crossword;
        request.widthText = fromUtf8(field("width", "15"));
        request.heightText = fromUtf8(field("height", "15"));
        request.symmetry = toInt(field("symmetry", "0"));
        if (request.symmetry < 0 || request.symmetry > 5) throw ScriptError{"symmetry must be 0 to 5"};
        host_.pendingNew = request;
    } else if (words[1] == cmd::CrossSelect) {
        host_.pendingSelect = fields;
    } else if (words[1] == cmd::FileCrx) {
        host_.pendingPublish = fields;
        // The seed is cleared first, so one publishing command's seed never carries over to the
        // next; only a seed field sets it.
        numcro_.seed.reset();
        if (fields.count("seed")) numcro_.seed = static_cast<uint32_t>(toInt(fields["seed"]));
        if (fields.count("path")) {
            // The publishing path always answers a Save dialog.
            host_.pendingPath = resolve(fields["path"], false);
            host_.pendingPathForSave = true;
        }
    } else if (fields.count("path")) {
        // For Open the path answers an Open dialog and is looked up beside the script; for the
        // other commands it answers a Save dialog. A path given to New or CrossSelect is ignored
        // by this chain.
        host_.pendingPath = resolve(fields["path"], words[1] == cmd::FileOPen);
        host_.pendingPathForSave = words[1] != cmd::FileOPen;
    }
    if (!session_.runCommand(words[1])) std::cout << "command: " << words[1] << " is not available here\n";
    // All pending answers are cleared whether or not a dialog used them, so they never answer a
    // later command.
    host_.pendingPath.reset();
    host_.pendingNew.reset();
    host_.pendingSelect.reset();
    host_.pendingPublish.reset();
    return true;
}

// close: the program's close questions (save changes, or keep the game's progress).
void ScriptRunner::cmdClose(const std::vector<std::string>& words) {
    needArgs(words, 0, 0);
    // ConfirmClose asks the program's questions through the host, so the answers come from the
    // script.
    const bool allowed = files_.ConfirmClose();
    std::cout << "close: " << (allowed ? "allowed" : "cancelled") << "\n";
}

}  // namespace kelvane::cli
