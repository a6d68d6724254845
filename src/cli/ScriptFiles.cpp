// The script runner's documents: new, open, save, close and the dialogs of the file commands.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "ScriptParse.h"
#include "ScriptRunner.h"
#include "commands/CommandNames.h"
#include "files/AtomicFile.h"
#include "files/ProjectFile.h"
#include "session/DocumentFiles.h"
#include "session/NewDocumentRules.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

namespace kelvane::cli {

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
    if (!checkResize(w, h).message.empty()) throw ScriptError{"size out of range: " + words[2] + " x " + words[3]};
    int symmetry = 0;
    if (words.size() == 5) {
        symmetry = -1;
        for (int i = 0; i < 6; ++i)
            if (lower(words[4]) == lower(toUtf8(SymmetryNames[i])) || words[4] == std::to_string(i)) symmetry = i;
        if (symmetry < 0) throw ScriptError{"unknown symmetry: " + words[4]};
    }
    session_.newDocument(kind == "numcro" ? NumCro : Crossword, w, h, symmetry);
}

void ScriptRunner::cmdOpen(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScriptError{"open needs a path"};
    const std::string path = resolve(restOf(line, "open"), true);
    const std::u32string extension = lowerExtension(fromUtf8(path));
    if (extension == U".crx" || extension == U".ans") {
        // Distribution and progress files open as the program opens them: the progress
        // question first, then the game.
        files_.OpenFile(fromUtf8(path));
        const std::u32string played = withoutLastExtension(fromUtf8(path)) + U".crx";
        if (session_.document().GameMode && files_.state().CurrentPath == played)
            std::cout << "opened: " << toUtf8(fileNameOf(played)) << " (game)\n";
        return;
    }
    const ProjectLoadOutcome outcome = loadProjectFile(path, false, host_, session_.document());
    if (!outcome.loaded()) {
        std::cout << "error: cannot open " << std::filesystem::path(path).filename().string();
        if (!outcome.message.empty()) std::cout << ": " << oneLine(outcome.message);
        std::cout << "\n";
        return;
    }
    session_.documentReplaced();
    std::cout << "opened: " << std::filesystem::path(path).filename().string() << "\n";
}

void ScriptRunner::cmdSave(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScriptError{"save needs a path"};
    const std::string path = resolve(restOf(line, "save"), false);
    // A fixed seed keeps the clue order of scripted saves reproducible.
    const Cp932Encoded encoded = encodeCp932(BuildProjectText(session_.document(), 1));
    if (!encoded.replaced.empty()) std::cout << "note: written as \"？\": " << toUtf8(encoded.replaced) << "\n";
    std::string error;
    if (!writeFileAtomically(path, encoded.bytes, &error)) {
        std::cout << "message: このファイルの保存に失敗しました。\\n" << path << " [OK] -> OK\n";
        return;
    }
    session_.Modified = false;
    std::cout << "saved: " << std::filesystem::path(path).filename().string() << "\n";
}

// File commands take the dialog's fields on the line: name=… kind=… width=… height=…
// symmetry=… for the New dialog, path=… for the Open and Save dialogs.
bool ScriptRunner::fileMenu(const std::vector<std::string>& words) {
    static const std::vector<std::string_view> fileCommands = {cmd::FileNew,  cmd::FileSave,    cmd::FileSaveAs,
                                                               cmd::FileOPen, cmd::CrossSelect, cmd::FileCrx};
    if (std::find(fileCommands.begin(), fileCommands.end(), words[1]) == fileCommands.end()) return false;
    std::map<std::string, std::string> fields;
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
        numcro_.seed.reset();
        if (fields.count("seed")) numcro_.seed = static_cast<uint32_t>(toInt(fields["seed"]));
        if (fields.count("path")) {
            host_.pendingPath = resolve(fields["path"], false);
            host_.pendingPathForSave = true;
        }
    } else if (fields.count("path")) {
        host_.pendingPath = resolve(fields["path"], words[1] == cmd::FileOPen);
        host_.pendingPathForSave = words[1] != cmd::FileOPen;
    }
    if (!session_.runCommand(words[1])) std::cout << "command: " << words[1] << " is not available here\n";
    host_.pendingPath.reset();
    host_.pendingNew.reset();
    host_.pendingSelect.reset();
    host_.pendingPublish.reset();
    return true;
}

// close: the program's close questions (save changes, or keep the game's progress).
void ScriptRunner::cmdClose(const std::vector<std::string>& words) {
    needArgs(words, 0, 0);
    const bool allowed = files_.ConfirmClose();
    std::cout << "close: " << (allowed ? "allowed" : "cancelled") << "\n";
}

}  // namespace kelvane::cli
