// The script runner's tool windows: the grid searches with their dictionaries, the clue
// editor and library, and the game's click palette.

#include <filesystem>
#include <iostream>

#include "ScriptParse.h"
#include "ScriptRunner.h"
#include "clues/ClueTable.h"
#include "commands/CommandNames.h"
#include "files/DataFolder.h"
#include "game/Palette.h"
#include "session/DocumentJson.h"
#include "text/Fold.h"
#include "text/Utf8.h"

namespace kelvane::cli {

// The grid searches, as the result windows run them: one record per window, and the
// file commands.
void ScriptRunner::installSearchHooks() {
    auto play = [this](std::u32string_view name) { return session_.PlaySoundEvent(name); };
    auto startSearch = [this, play](SearchCommand command) {
        SearchManager::Request request;
        request.command = command;
        request.cursorX = session_.CursorX();
        request.cursorY = session_.CursorY();
        request.direction = session_.Direction();
        request.selection = session_.selection();
        request.openDictionaries = [this] {
            const auto& settings = session_.settings();
            return OpenDictionaries(database_, settings.dictionary, DataFolder(appDir()), settings.searchOption.MaxLen);
        };
        request.showRegistration = [] { std::cout << "dialog: 辞書登録 -> Cancel\n"; };
        request.playSound = play;
        const auto started = searches_.StartSearch(session_.document(), host_, request);
        if (started.slot >= 0 && started.selectionSet)
            session_.SelectRun(started.selectionStartX, started.selectionStartY, started.selectionEndX,
                               started.selectionEndY);
    };
    commands::CommandRegistry& registry = session_.commands();
    // The file commands take their dialogs' answers from the script line (fileMenu).
    registry.setHandler(cmd::FileNew, [this](int) { files_.NewDocument(); });
    registry.setHandler(cmd::FileSave, [this](int) { files_.Save(); });
    registry.setHandler(cmd::FileSaveAs, [this](int) { files_.SaveAs(); });
    registry.setHandler(cmd::FileOPen, [this](int) {
        files_.OpenFile(host_.pendingPath ? fromUtf8(*host_.pendingPath) : std::u32string());
    });
    registry.setHandler(cmd::SearchSearch, [startSearch](int) { startSearch(SearchCommand::Search); });
    registry.setHandler(cmd::SearchXSearch, [startSearch](int) { startSearch(SearchCommand::CrossSearch); });
    registry.setHandler(cmd::SearchKushi, [startSearch](int) { startSearch(SearchCommand::SkewerSearch); });
    registry.setHandler(cmd::SearchCloseAll, [this](int) { searches_.CloseAllSearches(); });
    registry.setHandler(cmd::ClueClue, [this](int) { openClueEditor(); });
    registry.setHandler(cmd::ClueDelete, [this](int) { DeleteOrRestoreClues(session_); });
    registry.setHandler(cmd::SearchCloseAlready, [this](int) { searches_.CloseFilledSearches(); });
}

// The search windows' state as the enabling rules see it.
void ScriptRunner::updateSearchState() {
    session_.commands().setSearchWindows(searches_.anyOpen(), searches_.canCloseFilled());
}

// dictionary PATH…: the registered dictionaries (all in use) for the searches.
void ScriptRunner::cmdDictionary(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScriptError{"dictionary needs a path"};
    auto& list = session_.settings().dictionary;
    list.Files.clear();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string path = std::filesystem::absolute(resolve(words[i], true)).string();
        list.Files.push_back({fromUtf8(path), true});
    }
    (void)line;
    database_.Release();
    searches_.CloseAllSearches();
}

// The clue editor as its window drives it: open, rows edited one by one, OK or Cancel.
void ScriptRunner::openClueEditor() {
    if (clueEditor_) throw ScriptError{"the clue editor is open already"};
    library_.load();
    clueEditor_ = std::make_unique<ClueEditor>(session_);
    clueEditor_->setLibrary(&library_, fileNameOf(files_.state().CurrentPath),
                            session_.settings().settings.RememberClues);
    std::cout << "dialog: " << toUtf8(ClueEditorCaption) << " -> " << toUtf8(clueEditor_->infoPanel()) << "\n";
}

ClueEditor& ScriptRunner::openEditor(const std::string& action) {
    if (!clueEditor_) throw ScriptError{action + " needs the clue editor (menu mnuClueClue)"};
    return *clueEditor_;
}

// clue WORD TEXT: the first row of WORD gets TEXT through the in-place editor.
void ScriptRunner::cmdClue(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScriptError{"clue needs a word"};
    ClueEditor& editor = openEditor("clue");
    const std::u32string word = fromUtf8(words[1]);
    const std::string rest = restOf(line, "clue");
    std::string text = rest.substr(rest.find(words[1]) + words[1].size());
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    const auto& rows = editor.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isHeader() || rows[i].text != word) continue;
        editor.select(static_cast<int>(i));
        editor.setText(fromUtf8(text));
        editor.commitText();
        return;
    }
    std::cout << "error: no row for " << words[1] << "\n";
}

void ScriptRunner::cmdCloseEditor(const std::string& action) {
    ClueEditor& editor = openEditor(action);
    if (action == "commit") {
        editor.ok();
    } else if (!editor.cancel()) {
        return;  // the author chose to go on editing
    }
    editor.closed();
    clueEditor_.reset();
    std::cout << "closed: " << toUtf8(ClueEditorCaption) << "\n";
}

// library WORD: the clues remembered for a word, newest first.
void ScriptRunner::cmdLibrary(const std::string& line, const std::vector<std::string>& words) {
    needArgs(words, 1, 1);
    (void)line;
    library_.load();
    std::string out = "[";
    bool first = true;
    for (const LibraryClue& c : library_.cluesFor(fromUtf8(words[1]))) {
        out += first ? "" : ", ";
        first = false;
        // The date is left out so that a script's output does not change from day to day.
        out += "{\"clue\": " + jsonQuote(c.clue) + ", \"project\": " + jsonQuote(c.project) + "}";
    }
    std::cout << out << "]\n";
}

// palette LETTER|space|black|skip|bs [shift]: a click on the click palette.
void ScriptRunner::cmdPalette(const std::vector<std::string>& words) {
    needArgs(words, 1, 2);
    if (shiftHeld_) releaseShift();
    const std::string w = lower(words[1]);
    int position = w == "space"   ? PaletteSpace
                   : w == "black" ? PaletteBlack
                   : w == "skip"  ? PaletteSkip
                   : w == "bs"    ? PaletteBackSpace
                                  : -1;
    if (position < 0) {
        const std::u32string letter = FoldLetter(fromUtf8(words[1]));
        position = letter.empty() ? -1 : letterIndexOf(letter.front());
    }
    if (position < 0 || position >= PaletteButtons) throw ScriptError{"no palette button for " + words[1]};
    const bool shift = words.size() == 3 && lower(words[2]) == "shift";
    const Game* game = session_.document().GameMode ? &game_.game() : nullptr;
    if (!PaletteButton(position, session_.document(), game).enabled) {
        std::cout << "palette: " << words[1] << " is disabled\n";
        return;
    }
    game_.paletteClicked(position, shift);
}

void ScriptRunner::Listener::soundEvent(std::u32string_view name) { std::cout << "sound: " << toUtf8(name) << "\n"; }
void ScriptRunner::Listener::reevaluateSearches(bool undoing) {
    runner.searches_.ReevaluateAfterEdit(runner.session_.document(), undoing,
                                         [this](std::u32string_view n) { return runner.session_.PlaySoundEvent(n); });
}
void ScriptRunner::Listener::closeAllSearchWindows() { runner.searches_.CloseAllSearches(); }
void ScriptRunner::Listener::closeSearchWindowsOutside(int w, int h) { runner.searches_.CloseSearchesOutside(w, h); }
void ScriptRunner::Listener::transposeSearches() { runner.searches_.TransposeRuns(); }

// insert WINDOW RUN WORD / takeback WINDOW RUN: Enter on a word and Delete in a result list;
// WINDOW counts the open windows in the order they opened (the dump's "searches"), RUN the
// lists of that window, both from 1.
std::pair<int, int> ScriptRunner::searchList(const std::vector<std::string>& words) const {
    const int window = toInt(words[1]), run = toInt(words[2]);
    const auto& order = searches_.order();
    if (window < 1 || window > searches_.openCount()) throw ScriptError{"no search window " + words[1]};
    const int slot = order[static_cast<std::size_t>(window - 1)];
    if (run < 1 || run > searches_.record(slot).RunCount) throw ScriptError{"no list " + words[2] + " in that window"};
    return {slot, run - 1};
}

void ScriptRunner::cmdInsert(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 4) throw ScriptError{"insert needs a window, a list and a word"};
    if (shiftHeld_) releaseShift();
    const auto [slot, run] = searchList(words);
    std::string rest = restOf(line, "insert");
    rest = rest.substr(rest.find(words[2], rest.find(words[1]) + words[1].size()) + words[2].size());
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    editor_.insertCandidate(slot, run, fromUtf8(rest));
}

void ScriptRunner::cmdTakeBack(const std::vector<std::string>& words) {
    needArgs(words, 2, 2);
    if (shiftHeld_) releaseShift();
    const auto [slot, run] = searchList(words);
    if (!editor_.takeBack(slot, run)) std::cout << "takeback: nothing to take back\n";
}

}  // namespace kelvane::cli
