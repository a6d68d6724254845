/*
 * Builds one CommandInfo per distinct control name by walking the menu bar, then the pop-up menus,
 * then the extra shortcuts. Items that share a name are merged: their show bits are OR'd, their
 * keys are joined, and array elements are collected. After the constructor, commands_, byName_,
 * indices_ and previewOnly_ never change. Only the handlers and the set…() fields change later.
 * run() passes through find, then isEnabled, which checks the array element, then worksIn for the
 * mode, then enabledCommands, and only then calls the handler. state() lays the registry's own
 * fields over whatever the gather function returns.
 */
#include "commands/CommandRegistry.h"

#include <algorithm>

namespace kelvane::commands {

namespace {

// Truncates each char32_t to char. This is exact for the ASCII control names the tables use.
std::string narrow(const std::u32string& name) { return std::string(name.begin(), name.end()); }

struct Builder {
    std::vector<CommandInfo>& commands;
    std::map<std::string, std::size_t, std::less<>>& byName;
    std::map<std::string, std::vector<int>, std::less<>> indices;
    std::map<std::string, bool, std::less<>> previewOnly;

    // The first sighting of a name appends a CommandInfo, and later sightings return the same
    // element. byName stores an index rather than a pointer, so growth of the vector does not
    // break lookups. The returned reference is used only until the next entry() call.
    CommandInfo& entry(const std::string& name) {
        auto it = byName.find(name);
        if (it == byName.end()) {
            it = byName.emplace(name, commands.size()).first;
            commands.push_back(CommandInfo{name, {}, {}, Never, false});
        }
        return commands[it->second];
    }

    // Keeps keys in first-seen order and drops a key already present. A name that appears twice
    // with the same key therefore lists it once.
    void addKeys(CommandInfo& c, const std::vector<std::u32string>& keys) {
        for (const std::u32string& k : keys)
            if (std::find(c.shortcuts.begin(), c.shortcuts.end(), k) == c.shortcuts.end()) c.shortcuts.push_back(k);
    }

    // enclosing: the show bits every enclosing menu allows.
    void add(const std::vector<MenuItem>& items, unsigned enclosing, bool preview) {
        for (const MenuItem& m : items) {
            // Keeps only the bits allowed by this item and by every menu above it. For example, an
            // item built with Always inside the Game submenu, which is GameOnly, keeps only the
            // GameOnly bits.
            const unsigned show = m.show & enclosing;
            if (m.type == ItemType::Submenu) {
                add(m.children, show, preview);
                continue;
            }
            // Separators are skipped even when named, so a named separator never becomes a
            // command.
            if (m.type == ItemType::Separator || m.name.empty()) continue;
            CommandInfo& c = entry(narrow(m.name));
            // A Title item lends no caption. FileRecent therefore takes its caption "&1" from
            // element 1, not from the title.
            if (c.caption.empty() && m.type != ItemType::Title) c.caption = m.caption;
            // Merges the show bits of every item with this name. FileRecent's title and its eight
            // file items all add to one set of bits.
            c.show |= show;
            addKeys(c, m.shortcuts);
            // Radio items built with index -1, such as EditKatakana, stay plain commands. Only a
            // non-negative index makes a control array.
            if (m.index >= 0) {
                c.isArray = true;
                indices[c.name].push_back(m.index);
            }
            // An item of the preview's own menu works only in the preview.
            if (preview) previewOnly[c.name] = true;
        }
    }
};

}  // namespace

CommandRegistry::CommandRegistry(std::function<EnablingState()> state) : gather_(std::move(state)) {
    Builder b{commands_, byName_, {}, {}};
    b.add(menuBar(), Always, false);
    // Each pop-up's root supplies its own show bits as the enclosing bits. Only the items of the
    // Preview pop-up are marked preview-only.
    for (const MenuItem& popup : popupMenus()) b.add(popup.children, popup.show, popup.name == wide(cmd::Preview));
    // Keys that no shown item carries: they make their command work where the key works.
    for (const ExtraShortcut& extra : extraShortcuts()) {
        // A command found in no table, such as SelectKatakana, is created here with an empty
        // caption and only the extra shortcut's show bits.
        CommandInfo& c = b.entry(narrow(extra.command));
        c.show |= extra.show;
        b.addKeys(c, extra.keys);
    }
    // Sorts and deduplicates each array's elements so that isEnabled can binary-search them.
    // FileRecent ends up as 0 to 8.
    for (auto& [name, list] : b.indices) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        indices_[name] = list;
    }
    for (const auto& [name, only] : b.previewOnly) previewOnly_[name] = only;
}

const CommandInfo* CommandRegistry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &commands_[it->second];
}

bool CommandRegistry::setHandler(std::string_view name, Handler handler) {
    // Refusing unknown names keeps handlers_ limited to registered commands.
    if (!find(name)) return false;
    if (handler)
        handlers_[std::string(name)] = std::move(handler);
    else if (const auto it = handlers_.find(name); it != handlers_.end())
        handlers_.erase(it);
    return true;
}

bool CommandRegistry::hasHandler(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

EnablingState CommandRegistry::state() const {
    // Without a gather function, the rules see a default-constructed state.
    EnablingState s = gather_ ? gather_() : EnablingState{};
    if (preview_) s.mode = DisplayMode::Preview;
    s.searchWindowOpen = searchWindowOpen_;
    s.filledSearchWindow = filledSearchWindow_;
    // Only a positive value overrides. When no database is loaded, searchMaxLen_ stays 0 and the
    // settings' MaxLen is used.
    if (searchMaxLen_ > 0) s.maxLen = searchMaxLen_;
    s.canGoBack = canGoBack_;
    s.canGoNext = canGoNext_;
    return s;
}

bool CommandRegistry::isEnabled(std::string_view name, int index) const {
    const CommandInfo* c = find(name);
    if (!c) return false;
    // An array command needs a recorded element. Index -1 is never recorded, so an array command
    // asked without an index is disabled.
    if (c->isArray) {
        const auto it = indices_.find(name);
        if (it == indices_.end() || !std::binary_search(it->second.begin(), it->second.end(), index)) return false;
    } else if (index >= 0) {
        // A plain command ignores any index, so the map is searched under its bare name.
        index = -1;
    }
    const EnablingState s = state();
    if (!worksIn(*c, s)) return false;
    // The whole map is rebuilt on every call.
    const std::map<std::u32string, bool> on = enabledCommands(s);
    const auto it = on.find(arrayName(name, index));
    // Names with no rule count as enabled. FileNew, for example, has no rule and is enabled
    // wherever its item works.
    return it == on.end() || it->second;
}

bool CommandRegistry::worksIn(const CommandInfo& c, const EnablingState& s) const {
    // The print preview hides every menu but its own.
    const bool previewItem = previewOnly_.find(c.name) != previewOnly_.end();
    // In preview only the preview menu's own items work, and outside preview they never do.
    if (s.mode == DisplayMode::Preview) return previewItem;
    return !previewItem && visibleIn(c.show, s.mode, s.kind);
}

std::optional<CommandRef> CommandRegistry::commandForKey(const KeyInput& key) const {
    const EnablingState s = state();
    // Commands are scanned in registration order: menu bar, then pop-ups, then extra shortcuts.
    // The first key match wins, whether or not the command is enabled. run() then decides, and the
    // match always carries index -1.
    for (const CommandInfo& c : commands_) {
        if (c.shortcuts.empty() || !worksIn(c, s)) continue;
        for (const std::u32string& shortcut : c.shortcuts)
            if (keyMatchesShortcut(key, shortcut)) return CommandRef{c.name, -1};
    }
    return std::nullopt;
}

RunResult CommandRegistry::run(std::string_view name, int index) {
    if (!find(name)) return RunResult::Unknown;
    if (!isEnabled(name, index)) return RunResult::Disabled;
    const auto it = handlers_.find(name);
    if (it == handlers_.end()) return RunResult::NoHandler;
    // A copy: the handler may replace itself while it runs.
    const Handler handler = it->second;
    // The handler receives the caller's index unchanged. For a plain command, isEnabled ignored
    // that index only on its own copy.
    handler(index);
    return RunResult::Ran;
}

void CommandRegistry::setSearchWindows(bool anyOpen, bool anyFilled) {
    searchWindowOpen_ = anyOpen;
    filledSearchWindow_ = anyFilled;
}

void CommandRegistry::setGameHistory(bool canGoBack, bool canGoNext) {
    canGoBack_ = canGoBack;
    canGoNext_ = canGoNext;
}

}  // namespace kelvane::commands
