// The session's own command handlers, and the pop-up menus' states read from the one set
// of enabling rules.

#include "commands/CommandNames.h"
#include "commands/CommandState.h"
#include "session/Session.h"

namespace kelvane {

namespace {
// The editing commands a script dump lists when they are enabled.
constexpr std::string_view EditCommandNames[] = {
    cmd::EditUndo,    cmd::EditRedo,     cmd::EditCut,        cmd::EditCopy,     cmd::EditPaste,
    cmd::EditDelete,  cmd::SearchSearch, cmd::SearchXSearch,  cmd::SearchKushi,  cmd::SearchWeb,
    cmd::CrossResize, cmd::CrossTurn,    cmd::CrossClearMoji, cmd::CrossClearAll};
}  // namespace

// Each action is wrapped by on() into a handler that takes the menu index. The loops give the
// Edit, right-click and drag menu names of one action the same handler, so Undo, Cut and the
// others behave the same from any menu.
void Session::registerCommands() {
    auto on = [this](std::string_view name, auto action) {
        commands_.setHandler(name, [action](int index) { action(index); });
    };
    for (std::string_view name : {cmd::EditUndo, cmd::RightUndo}) on(name, [this](int) { Undo(); });
    for (std::string_view name : {cmd::EditRedo, cmd::RightRedo}) on(name, [this](int) { Redo(); });
    for (std::string_view name : {cmd::EditCut, cmd::RightCut, cmd::DragCut}) on(name, [this](int) { Cut(); });
    for (std::string_view name : {cmd::EditCopy, cmd::RightCopy, cmd::DragCopy}) on(name, [this](int) { Copy(); });
    for (std::string_view name : {cmd::EditPaste, cmd::RightPaste}) on(name, [this](int) { Paste(); });
    for (std::string_view name : {cmd::EditDelete, cmd::RightSpace, cmd::DragDelete})
        on(name, [this](int) { DeleteCommand(); });
    // The right-click black cell goes to the cursor cell, not to the clicked cell.
    on(cmd::RightBlack, [this](int) { PutBlack(cursor_.CursorX, cursor_.CursorY); });
    on(cmd::RightErase, [this](int) { PutLetter(U"＿"); });
    on(cmd::EditKatakana, [this](int) { SetInputMode(InputKatakana); });
    on(cmd::EditHiragana, [this](int) { SetInputMode(InputHiragana); });
    on(cmd::EditEnglish, [this](int) { SetInputMode(InputAlphanumeric); });
    on(cmd::EditSymmetryType, [this](int index) { SetSymmetry(index); });
    on(cmd::CrossResize, [this](int) { ResizeBoard(); });
    on(cmd::CrossTurn, [this](int) { TransposeCommand(); });
    on(cmd::CrossClearMoji, [this](int) { ClearLetters(); });
    on(cmd::CrossClearAll, [this](int) { ClearAll(); });
    // Each kana menu row gets one handler: the row and the item index pick the letter
    // LetterTable[row * 5 + index]. For example, row 2, item 3 writes entry 13.
    for (std::size_t row = 0; row < KataMenuNames.size(); ++row)
        on(KataMenuNames[row], [this, row](int index) {
            PutLetter(std::u32string(1, LetterTable[row * 5 + static_cast<std::size_t>(index)]));
        });
}

// The registry's enabled map is read once, and every item is looked up in it. A name that is
// missing from the map counts as enabled.
RightMenuState Session::rightMenuState() const {
    const std::map<std::u32string, bool> on = commands_.enabled();
    const auto enabled = [&on](std::string_view name) {
        const auto it = on.find(commands::wide(name));
        return it == on.end() || it->second;
    };
    RightMenuState menu;
    menu.black.enabled = true;
    menu.blank.enabled = enabled(cmd::RightSpace);
    // Erase, back and next stay hidden while editing; only the game-mode adjustment below can
    // change them.
    menu.erase.visible = menu.back.visible = menu.next.visible = false;
    menu.cut.enabled = enabled(cmd::RightCut);
    menu.copy.enabled = enabled(cmd::RightCopy);
    menu.paste.enabled = enabled(cmd::RightPaste);
    menu.undo.enabled = enabled(cmd::RightUndo);
    menu.redo.enabled = enabled(cmd::RightRedo);
    menu.search.enabled = enabled(cmd::RightSearch);
    menu.xsearch.enabled = enabled(cmd::RightXSearch);
    menu.kushi.enabled = enabled(cmd::RightKushi);
    menu.web.enabled = enabled(cmd::RightWeb);
    // The 75 letter items are 15 rows of five. Item i uses row i / 5 and column i % 5; for
    // example, item 37 is column 2 of row 7. A table entry equal to KeepCell hides its item.
    for (int i = 0; i < 75; ++i) {
        MenuItemState& item = menu.letters[static_cast<std::size_t>(i)];
        item.visible = LetterTable[static_cast<std::size_t>(i)] != KeepCell;
        const auto it = on.find(commands::arrayName(KataMenuNames[static_cast<std::size_t>(i / 5)], i % 5));
        item.enabled = it == on.end() || it->second;
    }
    // In game mode the menu built above is adjusted from the cursor cell's game information.
    if (gameMode()) {
        applyGameRightMenu(menu, gameMenuInfo());
    }
    return menu;
}

// Uses the same lookup as the right-click menu: a drag item is enabled unless the map has it as
// false.
DragMenuState Session::dragMenuState() const {
    const std::map<std::u32string, bool> on = commands_.enabled();
    const auto state = [&on](std::string_view name) {
        const auto it = on.find(commands::wide(name));
        MenuItemState item;
        item.enabled = it == on.end() || it->second;
        return item;
    };
    DragMenuState menu;
    menu.search = state(cmd::DragDic);
    menu.web = state(cmd::DragWeb);
    menu.cut = state(cmd::DragCut);
    menu.copy = state(cmd::DragCopy);
    menu.remove = state(cmd::DragDelete);
    return menu;
}

bool Session::isCommandEnabled(std::string_view name, int index) const { return commands_.isEnabled(name, index); }

// Names come out in the order of EditCommandNames, keeping only the enabled ones.
std::vector<std::string> Session::enabledEditCommands() const {
    std::vector<std::string> names;
    for (std::string_view name : EditCommandNames)
        if (isCommandEnabled(name)) names.emplace_back(name);
    return names;
}

bool Session::runCommand(std::string_view name, int index) {
    // Disabled (or hidden) commands do nothing, as their shortcuts do.
    const commands::RunResult result = commands_.run(name, index);
    // A disabled command counts as handled. A false result then only means an unknown name or no
    // handler.
    return result == commands::RunResult::Ran || result == commands::RunResult::Disabled;
}

}  // namespace kelvane
