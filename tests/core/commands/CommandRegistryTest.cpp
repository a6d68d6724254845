/*
 * Checks that the command registry agrees with the menu tables. In a set of editor states, for
 * every command and control-array element, isEnabled, run and the recorded handler call must all
 * match whether the menus show the item enabled. Shown walks menuBar, popupMenus and
 * extraShortcuts to collect where each item shows. Agreement gives each test a fake-host session
 * and a cell writer. Other tests cover unknown names, handler replacement, captions and keys,
 * paste under a letter highlight, and commandForKey in each mode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "FakeHost.h"
#include "commands/CommandNames.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "session/Session.h"

namespace kelvane::commands {
namespace {

// Cuts each code point to a char, so it only suits names made of ASCII characters.
std::string narrow(const std::u32string& s) { return std::string(s.begin(), s.end()); }

// Where each item shows, walked from the menu tables the way the window builds its menus:
// an item shows when it and every menu around it show in the mode. Keys of the extra
// shortcut table make a never-shown command work where the key works.
struct Shown {
    std::map<std::string, std::set<int>> indices;              // elements of each control array
    std::map<std::string, std::vector<unsigned>> occurrences;  // effective show bits of each place
    // Names of the items in the print-preview popup.
    std::set<std::string> previewItems;

    // ANDing with the enclosing bits means a submenu hidden in a mode hides everything under it.
    void walk(const std::vector<MenuItem>& items, unsigned enclosing, bool preview) {
        for (const MenuItem& m : items) {
            const unsigned show = m.show & enclosing;
            if (m.type == ItemType::Submenu) {
                walk(m.children, show, preview);
                continue;
            }
            if (m.type == ItemType::Separator || m.name.empty()) continue;
            const std::string name = narrow(m.name);
            // A Title still counts as a place but shows nowhere, because it is stored as Never.
            occurrences[name].push_back(m.type == ItemType::Title ? Never : show);
            if (m.index >= 0) indices[name].insert(m.index);
            if (preview) previewItems.insert(name);
        }
    }
    Shown() {
        walk(menuBar(), Always, false);
        // The popup named cmd::Preview feeds previewItems; every other popup walks with its own
        // show bits.
        for (const MenuItem& p : popupMenus()) walk(p.children, p.show, p.name == wide(cmd::Preview));
        for (const ExtraShortcut& e : extraShortcuts()) occurrences[narrow(e.command)].push_back(e.show);
    }

    // "Shown enabled": the item is on screen in this state and the rules enable it.
    bool shownEnabled(const std::string& name, int index, const EnablingState& s) const {
        // In preview only the preview popup's items count, whatever the rules say; outside preview
        // those items never count.
        if (s.mode == DisplayMode::Preview) return previewItems.count(name) > 0;
        if (previewItems.count(name)) return false;
        bool visible = false;
        // Visible if any one place shows in this mode and kind. at() throws for a name with no
        // place in the menus or the extra shortcut table.
        for (unsigned show : occurrences.at(name)) visible = visible || visibleIn(show, s.mode, s.kind);
        if (!visible) return false;
        const std::map<std::u32string, bool> on = enabledCommands(s);
        const auto it = on.find(arrayName(name, index));
        // A command absent from the enabled map counts as enabled.
        return it == on.end() || it->second;
    }
};

class Agreement : public ::testing::Test {
protected:
    test::FakeHost host;
    Session session{host};

    // Writes text into consecutive cells to the right of x on row y.
    void write(int x, int y, const std::u32string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            session.document().SetCell(x + static_cast<int>(i), y, std::u32string(1, text[i]), false);
    }
};

struct StateCase {
    const char* name;
    std::function<void(Session&)> setUp;
};

TEST_F(Agreement, ShownEnabledAndMayRunAgreeForEveryCommandInEveryState) {
    const Modifiers ctrl{false, true, false};
    const StateCase states[] = {
        {"edit, cursor on a letter", [](Session&) {}},
        {"letter highlight", [ctrl](Session& s) { s.mousePressed(0, 0, MouseButton::Left, ctrl, false); }},
        {"run selection",
         [](Session& s) {
             s.placeCursor(0, 0, 0);
             s.SelectRun(0, 0, 2, 0);
         }},
        {"input bar open", [](Session& s) { s.OpenInputBar(); }},
        {"cursor on a black square", [](Session& s) { s.setCursor(4, 0); }},
        {"zoom box focused", [](Session& s) { s.ZoomBoxFocused = true; }},
        {"number crossword with unusable letters",
         [](Session& s) {
             s.document().PuzzleKind = NumCro;
             s.document().CantUseChar = U"アカ";
         }},
        {"game mode", [](Session& s) { s.document().GameMode = true; }},
        {"print preview", [](Session& s) { s.PreviewMode = true; }},
    };
    const Shown shown;
    for (const StateCase& state : states) {
        SCOPED_TRACE(state.name);
        // Each state starts from the same fresh board: アイウエ■ on row 0 and サ at (0, 1).
        session.newDocument(Crossword, 6, 5);
        write(0, 0, U"アイウエ■");
        write(0, 1, U"サ");
        session.documentReplaced();
        state.setUp(session);

        CommandRegistry& registry = session.commands();
        // A recording handler for every command: running it only notes that it ran.
        std::string ran;
        for (const CommandInfo& c : registry.all())
            registry.setHandler(c.name, [&ran, name = c.name](int) { ran = name; });

        // Captured once per state, before any run.
        const EnablingState s = registry.state();
        for (const CommandInfo& c : registry.all()) {
            // -1 stands for a command without a control array. An array command is tried at each
            // index the menus use.
            std::vector<int> indices{-1};
            if (shown.indices.count(c.name))
                indices.assign(shown.indices.at(c.name).begin(), shown.indices.at(c.name).end());
            for (int index : indices) {
                SCOPED_TRACE(c.name + "(" + std::to_string(index) + ")");
                ran.clear();
                const bool expected = shown.shownEnabled(c.name, index, s);
                EXPECT_EQ(registry.isEnabled(c.name, index), expected);
                EXPECT_EQ(registry.run(c.name, index) == RunResult::Ran, expected);
                EXPECT_EQ(!ran.empty(), expected);
            }
        }
        // The same session carries over to the next state, so the flags some setUps turn on are
        // turned off here.
        session.PreviewMode = false;
        session.document().GameMode = false;
        session.ZoomBoxFocused = false;
        session.CloseInputBar();
    }
}

TEST_F(Agreement, UnknownNamesAndElementsOutsideAnArrayNeverRun) {
    EXPECT_EQ(session.commands().run("mnuNoSuchThing"), RunResult::Unknown);
    // 5 is not an element of KataA's array, and -1 does not address the EditSymmetryType array.
    EXPECT_FALSE(session.commands().isEnabled(cmd::KataA, 5));
    EXPECT_FALSE(session.commands().isEnabled(cmd::EditSymmetryType, -1));
    EXPECT_EQ(session.commands().run(cmd::EditSymmetryType, 9), RunResult::Disabled);
}

TEST_F(Agreement, HandlersAreReplacedAndRemovedByName) {
    CommandRegistry& registry = session.commands();
    int calls = 0;
    // The command exists but has no handler yet, which is reported apart from Disabled and
    // Unknown.
    EXPECT_EQ(registry.run(cmd::HelpAbout), RunResult::NoHandler);
    ASSERT_TRUE(registry.setHandler(cmd::HelpAbout, [&calls](int) { ++calls; }));
    EXPECT_EQ(registry.run(cmd::HelpAbout), RunResult::Ran);
    registry.removeHandler(cmd::HelpAbout);
    EXPECT_EQ(registry.run(cmd::HelpAbout), RunResult::NoHandler);
    EXPECT_EQ(calls, 1);
    // setHandler returns false for a name the registry does not know.
    EXPECT_FALSE(registry.setHandler("mnuNoSuchThing", [](int) {}));
}

TEST_F(Agreement, EveryCommandHasItsCaptionAndKeysOnce) {
    const CommandInfo* paste = session.commands().find(cmd::EditPaste);
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->caption, U"貼り付け(&P)");
    EXPECT_EQ(paste->shortcuts, std::vector<std::u32string>{U"Ctrl+V"});
    // The identifier is spelled SeachWindowFocus; its Ctrl+J key comes from the extra shortcut
    // table.
    const CommandInfo* focus = session.commands().find(cmd::SeachWindowFocus);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->shortcuts, std::vector<std::u32string>{U"Ctrl+J"}) << "a key of the extra shortcut table";
    EXPECT_TRUE(visibleIn(focus->show, DisplayMode::Edit, Crossword));
    EXPECT_FALSE(visibleIn(focus->show, DisplayMode::Game, Crossword));
    const CommandInfo* resize = session.commands().find(cmd::CrossResize);
    ASSERT_NE(resize, nullptr);
    EXPECT_FALSE(visibleIn(resize->show, DisplayMode::Game, Crossword)) << "the クロス menu is gone in game mode";
}

// Ctrl+C on a letter, Ctrl+click another letter (letter highlight): 貼り付け was shown enabled
// but did nothing, and pasted only after Esc.
TEST_F(Agreement, PasteUnderLetterHighlightIsShownDisabledAndDoesNothing) {
    session.newDocument(Crossword, 6, 5);
    write(0, 0, U"ア■");
    write(0, 1, U"サ■");
    session.documentReplaced();
    session.setCursor(0, 1);
    ASSERT_TRUE(session.runCommand(cmd::EditCopy));
    ASSERT_EQ(host.clipboard, U"サ");
    // Ctrl+click on (0, 0) after copying サ turns on a letter highlight.
    session.mousePressed(0, 0, MouseButton::Left, Modifiers{false, true, false}, false);
    session.mouseReleased(0, 0, MouseButton::Left, Modifiers{false, true, false});
    ASSERT_TRUE(session.selection().letterHighlight());

    const std::map<std::u32string, bool> shownNow = session.commands().enabled();
    // The highlight disables paste in both the menu and the right-click menu, and running it is
    // refused with the cell unchanged.
    EXPECT_FALSE(shownNow.at(wide(cmd::EditPaste)));
    EXPECT_FALSE(shownNow.at(wide(cmd::RightPaste)));
    EXPECT_EQ(session.commands().run(cmd::EditPaste), RunResult::Disabled);
    EXPECT_EQ(session.document().cell(0, 0), U'ア');

    // Esc clears the highlight; paste is enabled again and writes サ into (0, 0).
    session.keyPressed(KeyInput(Key::Escape));
    ASSERT_FALSE(session.selection().SelectionActive);
    EXPECT_TRUE(session.commands().enabled().at(wide(cmd::EditPaste)));
    session.setCursor(0, 0);
    EXPECT_EQ(session.commands().run(cmd::EditPaste), RunResult::Ran);
    EXPECT_EQ(session.document().cell(0, 0), U'サ');
}

// The keys of the menus are the registry's: each key finds the command whose item works in
// the mode, enabled or not; a key no working item carries is the grid's.
TEST_F(Agreement, KeysFindTheCommandOfTheItemThatWorksInTheMode) {
    const Modifiers none, ctrl{false, true, false}, ctrlShift{true, true, false}, shift{true, false, false},
        alt{false, false, true};
    const auto ch = [](char32_t c, Modifiers m) { return KeyInput::character(std::u32string(1, c), m); };
    struct Case {
        const char* what;
        bool game, numcro;
        KeyInput key;
        std::string_view command;  // empty: none
    };
    // An empty command means the key must find none, and the key then belongs to the grid.
    const Case cases[] = {
        {"Ctrl+N", false, false, ch(U'n', ctrl), cmd::FileNew},
        {"Ctrl+Shift+C", false, false, ch(U'C', ctrlShift), cmd::FileExportCSV},
        {"Ctrl+C", false, false, ch(U'c', ctrl), cmd::EditCopy},
        {"Del", false, false, KeyInput(Key::Delete), cmd::EditDelete},
        {"Del in the game is the game's", true, true, KeyInput(Key::Delete), {}},
        {"Alt+Left in the game", true, true, KeyInput(Key::Left, alt), cmd::GameBack},
        {"Alt+Left in editing", false, false, KeyInput(Key::Left, alt), {}},
        {"Shift+F7 in a number crossword", false, true, KeyInput(Key::F7, shift), cmd::View1Only},
        {"Shift+F7 in a crossword", false, false, KeyInput(Key::F7, shift), {}},
        {"F7 alone", false, false, KeyInput(Key::F7), {}},
        {"Ctrl+]", false, false, ch(U']', ctrl), cmd::ViewZoomIn},
        {"Ctrl+Shift+]", false, false, ch(U']', ctrlShift), cmd::ViewZoomIn},
        {"Ctrl+Ins in a number crossword", false, true, KeyInput(Key::Insert, ctrl), cmd::CrossAdd},
        {"Ctrl+L in a crossword", false, false, ch(U'l', ctrl), {}},
        {"Ctrl+L in a number crossword", false, true, ch(U'l', ctrl), cmd::CrossSelect},
        {"plain letter", false, false, ch(U'a', none), {}},
        {"Ctrl+Alt+N", false, false, ch(U'n', Modifiers{false, true, true}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a new document of the chosen kind and then sets game mode, so the state
        // of earlier cases does not carry over.
        session.newDocument(c.numcro ? NumCro : Crossword, 5, 5);
        session.document().GameMode = c.game;
        const auto found = session.commands().commandForKey(c.key);
        if (c.command.empty())
            EXPECT_FALSE(found.has_value()) << found->name;
        else
            EXPECT_EQ(found.value_or(CommandRef{}).name, c.command);
    }
}

}  // namespace
}  // namespace kelvane::commands
