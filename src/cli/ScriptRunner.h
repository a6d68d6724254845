#pragma once
// orvessa-cli script: one editing session driven by a script, one action a line, printing
// what happens (message boxes, sounds, beeps, clipboard, pop-up menus, dumps).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Command.h"
#include "ScriptHost.h"
#include "clues/ClueEditor.h"
#include "clues/ClueLibrary.h"
#include "dictionary/SearchEditor.h"
#include "dictionary/SearchManager.h"
#include "dictionary/WordDatabase.h"
#include "files/Settings.h"
#include "game/GamePlay.h"
#include "numcro/NumCroCommands.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "session/SessionListener.h"

namespace kelvane::cli {

class ScriptRunner {
public:
    // scriptDir: where relative paths are looked for when they are not found as given.
    explicit ScriptRunner(std::string scriptDir);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs one line; a ScriptError stops the script.
    void run(const std::string& line);

private:
    // Input (ScriptRunner.cpp).
    void popup();
    void cmdKey(const std::vector<std::string>& words);
    void releaseShift();
    void cmdType(const std::string& line);
    void cmdMode(const std::vector<std::string>& words);
    void cmdClick(const std::vector<std::string>& words);
    void cmdDrag(const std::vector<std::string>& words);
    void cmdMenu(const std::vector<std::string>& words);
    void cmdAnswer(const std::vector<std::string>& words);
    void cmdClipboard(const std::string& line);
    void cmdResize(const std::vector<std::string>& words);

    // Documents and the dialogs of the file commands (ScriptFiles.cpp).
    std::string resolve(const std::string& path, bool forReading) const;
    void cmdNew(const std::vector<std::string>& words);
    void cmdOpen(const std::string& line, const std::vector<std::string>& words);
    void cmdSave(const std::string& line, const std::vector<std::string>& words);
    bool fileMenu(const std::vector<std::string>& words);
    void cmdClose(const std::vector<std::string>& words);

    // Searches, clues and the game's palette (ScriptTools.cpp).
    void installSearchHooks();
    void updateSearchState();
    void cmdDictionary(const std::string& line, const std::vector<std::string>& words);
    void openClueEditor();
    ClueEditor& openEditor(const std::string& action);
    void cmdClue(const std::string& line, const std::vector<std::string>& words);
    void cmdCloseEditor(const std::string& action);
    void cmdLibrary(const std::string& line, const std::vector<std::string>& words);
    void cmdPalette(const std::vector<std::string>& words);
    std::pair<int, int> searchList(const std::vector<std::string>& words) const;
    void cmdInsert(const std::string& line, const std::vector<std::string>& words);
    void cmdTakeBack(const std::vector<std::string>& words);

    // The dump (ScriptDump.cpp).
    void cmdDump(const std::vector<std::string>& words);
    std::string searchesJson() const;
    std::string clueJson() const;
    std::string gameJson() const;

    ScriptHost host_;
    Session session_{host_};
    DocumentLifecycle files_{session_, settingsFolder(appDir())};
    GamePlay game_{session_, files_};
    WordDatabase database_;
    SearchManager searches_{database_};
    SearchEditor editor_{session_, searches_};
    ClueLibrary library_{settingsFolder(appDir())};
    std::unique_ptr<ClueEditor> clueEditor_;
    NumCroCommands numcro_{session_, files_, &searches_};
    std::string scriptDir_;
    bool shiftHeld_ = false;
    // What the session tells the script: sounds are printed, the searches follow the edits.
    struct Listener : SessionListener {
        ScriptRunner& runner;
        explicit Listener(ScriptRunner& r) : runner(r) {}
        void soundEvent(std::u32string_view name) override;
        void reevaluateSearches(bool undoing) override;
        void closeAllSearchWindows() override;
        void closeSearchWindowsOutside(int w, int h) override;
        void transposeSearches() override;
    };
    Listener listener_{*this};
};

}  // namespace kelvane::cli
