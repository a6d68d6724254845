#pragma once
// Every command of the main window, once: its control name, caption and keys come from the
// tables of CommandTable, its enabling rule from enabledCommands, and its handler from
// whoever carries it out (the session for the editing commands, the dictionary side for the
// searches, the window for what needs a dialog). run() is the one gate: a command runs only
// where its item shows and while enabledCommands says it is enabled, so the menus and the
// commands can never disagree.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandNames.h"
#include "commands/CommandTable.h"
#include "edit/Shortcuts.h"

namespace kelvane::commands {

// What a command does; index is the element of a control array, else -1.
using Handler = std::function<void(int index)>;

enum class RunResult {
    Ran,        // the handler ran
    Disabled,   // known, but not enabled or not shown here: nothing happened
    NoHandler,  // known, but nobody here carries it out (a window command in the command line)
    Unknown,    // no such command
};

// One command as the tables describe it.
struct CommandInfo {
    std::string name;
    std::u32string caption;                 // the first menu item's caption, with & access keys
    std::vector<std::u32string> shortcuts;  // every key that runs it, portable text
    unsigned show = Never;                  // where it works: its item and every enclosing menu
    bool isArray = false;                   // a control array (takes an index)
};

class CommandRegistry {
public:
    // state: gathers what the enabling rules look at (the session, plus what set…() keeps).
    explicit CommandRegistry(std::function<EnablingState()> state);

    // The command's description, null for an unknown name.
    const CommandInfo* find(std::string_view name) const;
    const std::vector<CommandInfo>& all() const { return commands_; }

    // Installs the handler of a command (a later one replaces an earlier one); an empty
    // handler removes it. Returns false for a name that is not a command.
    bool setHandler(std::string_view name, Handler handler);
    void removeHandler(std::string_view name) { setHandler(name, {}); }
    bool hasHandler(std::string_view name) const;

    // "Shown enabled" and "may run": the same answer, from enabledCommands and the display mode.
    bool isEnabled(std::string_view name, int index = -1) const;
    // Runs the command when it is enabled.
    RunResult run(std::string_view name, int index = -1);
    // The command whose shortcut the key is, among those whose item works in the current
    // mode (enabled or not), as the window's menu keys; none: the key is the grid's.
    std::optional<CommandRef> commandForKey(const KeyInput& key) const;

    // The enabled state of every governed item and toolbar key now.
    std::map<std::u32string, bool> enabled() const { return enabledCommands(state()); }
    EnablingState state() const;

    // State the session does not hold, kept here by its owners.
    void setSearchWindows(bool anyOpen, bool anyFilled);
    // The longest run the loaded word database was built for, 0 when none is loaded. A MaxLen
    // changed since the load takes effect at the next load; until then the searches offer
    // only the runs the database can answer.
    void setSearchMaxLen(int loadedMaxLen) { searchMaxLen_ = loadedMaxLen; }
    void setGameHistory(bool canGoBack, bool canGoNext);
    void setPreview(bool preview) { preview_ = preview; }

private:
    bool worksIn(const CommandInfo& c, const EnablingState& s) const;

    std::function<EnablingState()> gather_;
    std::vector<CommandInfo> commands_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::map<std::string, Handler, std::less<>> handlers_;
    std::map<std::string, std::vector<int>, std::less<>> indices_;  // the elements of each control array
    std::map<std::string, bool, std::less<>> previewOnly_;          // the preview menu's own items
    bool searchWindowOpen_ = false, filledSearchWindow_ = false;
    int searchMaxLen_ = 0;
    bool canGoBack_ = false, canGoNext_ = false;
    bool preview_ = false;
};

}  // namespace kelvane::commands
