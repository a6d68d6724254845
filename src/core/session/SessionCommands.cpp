// The session's commands by control name, their enabling and the pop-up menus' states.

#include "session/Session.h"

namespace kelvane {

namespace {
bool lengthIn(const std::u32string& run, int low, int high) {
    const int n = static_cast<int>(run.size());
    return n >= low && n <= high && run != U"■";
}

const char* const EditCommandNames[] = {"mnuEditUndo",       "mnuEditRedo",     "mnuEditCut",      "mnuEditCopy",
                                        "mnuEditPaste",      "mnuEditDelete",   "mnuSearchSearch", "mnuSearchXSearch",
                                        "mnuSearchKushi",    "mnuSearchWeb",    "mnuCrossResize",  "mnuCrossTurn",
                                        "mnuCrossClearMoji", "mnuCrossClearAll"};
}  // namespace

RightMenuState Session::rightMenuState() const {
    RightMenuState menu;
    const bool free = !inputBarOpen_ && !ZoomBoxFocused;
    const bool highlight = !selection_.HighlightLetters.empty();
    const bool cursorBlack = document_.isBlack(cursor_.CursorX, cursor_.CursorY);
    const int maxLen = settings_.searchOption.MaxLen;

    menu.black.enabled = true;
    menu.blank.enabled = free && !highlight;
    menu.erase.visible = menu.back.visible = menu.next.visible = false;
    menu.cut.enabled = menu.copy.enabled = free && !highlight && (selection_.SelectionActive || !cursorBlack);
    menu.paste.enabled = free && !selection_.SelectionActive && !cursorBlack;
    menu.undo.enabled = canUndo();
    menu.redo.enabled = canRedo();

    // Searches.
    if (selection_.runActive())
        menu.search.enabled = free && lengthIn(std::u32string(selection_.length(), U'？'), 2, maxLen);
    else
        menu.search.enabled = free && !highlight && lengthIn(cursor_.RunInDirection, 2, maxLen);
    menu.xsearch.enabled = free && !selection_.SelectionActive && !cursorBlack &&
                           lengthIn(cursor_.RunAcross, 2, maxLen) && lengthIn(cursor_.RunDown, 2, maxLen);
    bool kushi = free && !selection_.SelectionActive && !cursorBlack && lengthIn(cursor_.RunInDirection, 2, 8);
    if (kushi) {
        bool someCrossing = false;
        const int d = cursor_.Direction;
        for (int i = 0; i < static_cast<int>(cursor_.RunInDirection.size()); ++i) {
            const int x = cursor_.RunStartX + i * (1 - d), y = cursor_.RunStartY + i * d;
            const RunRead crossing = ReadRun(document_, x, y, 1 - d, false);
            const int n = static_cast<int>(crossing.pattern.size());
            if (n > maxLen) kushi = false;
            if (n >= 2 && n <= maxLen) someCrossing = true;
        }
        kushi = kushi && someCrossing;
    }
    menu.kushi.enabled = kushi;
    const std::u32string webText = selection_.SelectionActive ? SelectionText() : cursor_.RunInDirection;
    menu.web.enabled = free && webText.size() > 1 && webText.find(U'？') == std::u32string::npos &&
                       webText.find(EmptyCell) == std::u32string::npos;

    for (int i = 0; i < 75; ++i) {
        MenuItemState& item = menu.letters[static_cast<std::size_t>(i)];
        const int row = i / 5, col = i % 5;
        item.visible = !((row == 7 || row == 9) && col >= 3);
        const char32_t letter = LetterTable[static_cast<std::size_t>(i)];
        item.enabled = !(document_.PuzzleKind == NumCro && document_.CantUseChar.find(letter) != std::u32string::npos);
    }

    if (gameMode()) {
        GameMenuInfo info;
        info.kind = document_.PuzzleKind;
        if (gameMenuInfo) info = gameMenuInfo(cursor_.CursorX, cursor_.CursorY);
        applyGameRightMenu(menu, info);
    }
    return menu;
}

DragMenuState Session::dragMenuState() const {
    const RightMenuState right = rightMenuState();
    DragMenuState menu;
    const bool free = !inputBarOpen_ && !ZoomBoxFocused;
    menu.search = right.search;
    menu.web = right.web;
    menu.cut = right.cut;
    menu.copy = right.copy;
    menu.remove.enabled = free && selection_.HighlightLetters.empty();
    return menu;
}

bool Session::isCommandEnabled(std::string_view name, int index) const {
    if (PreviewMode) return false;
    const RightMenuState menu = rightMenuState();
    const bool edit = !gameMode();
    const bool free = !inputBarOpen_ && !ZoomBoxFocused;
    if (name == "mnuEditUndo" || name == "mnuRightUndo") return edit && menu.undo.enabled;
    if (name == "mnuEditRedo" || name == "mnuRightRedo") return edit && menu.redo.enabled;
    if (name == "mnuEditCut" || name == "mnuRightCut" || name == "mnuDragCut") return edit && menu.cut.enabled;
    if (name == "mnuEditCopy" || name == "mnuRightCopy" || name == "mnuDragCopy") return edit && menu.copy.enabled;
    if (name == "mnuEditPaste" || name == "mnuRightPaste") return edit && menu.paste.enabled;
    if (name == "mnuEditDelete" || name == "mnuRightSpace" || name == "mnuDragDelete")
        return edit && free && selection_.HighlightLetters.empty();
    if (name == "mnuRightBlack") return edit;
    if (name == "mnuRightErase") return !edit && menu.erase.enabled;
    if (name == "mnuEditKatakana" || name == "mnuEditHiragana" || name == "mnuEditEnglish") return true;
    if (name == "mnuSearchSearch" || name == "mnuRightSearch" || name == "mnuDragDic")
        return edit && menu.search.enabled;
    if (name == "mnuSearchXSearch" || name == "mnuRightXSearch") return edit && menu.xsearch.enabled;
    if (name == "mnuSearchKushi" || name == "mnuRightKushi") return edit && menu.kushi.enabled;
    if (name == "mnuSearchWeb" || name == "mnuRightWeb" || name == "mnuDragWeb") return edit && menu.web.enabled;
    if (name == "mnuCrossResize" || name == "mnuCrossTurn" || name == "mnuCrossClearMoji" || name == "mnuCrossClearAll")
        return edit;
    if (name == "mnuEditSymmetryType")
        return edit && index >= 0 && index <= 5 && (index != SymDual || document_.Width == document_.Height);
    for (std::size_t row = 0; row < KataMenuNames.size(); ++row) {
        if (name != KataMenuNames[row]) continue;
        if (index < 0 || index > 4) return false;
        const MenuItemState& item = menu.letters[row * 5 + static_cast<std::size_t>(index)];
        if (!item.visible) return false;
        if (gameMode()) return menu.katakana.enabled && item.enabled;
        return item.enabled;
    }
    return true;  // commands the session does not know are left to their owners
}

std::vector<std::string> Session::enabledEditCommands() const {
    std::vector<std::string> names;
    for (const char* name : EditCommandNames)
        if (isCommandEnabled(name)) names.emplace_back(name);
    return names;
}

bool Session::runCommand(std::string_view name, int index) {
    // Disabled (or hidden) commands do nothing, as their shortcuts do.
    if (!isCommandEnabled(name, index)) return true;
    if (name == "mnuEditUndo" || name == "mnuRightUndo")
        Undo();
    else if (name == "mnuEditRedo" || name == "mnuRightRedo")
        Redo();
    else if (name == "mnuEditCut" || name == "mnuRightCut" || name == "mnuDragCut")
        Cut();
    else if (name == "mnuEditCopy" || name == "mnuRightCopy" || name == "mnuDragCopy")
        Copy();
    else if (name == "mnuEditPaste" || name == "mnuRightPaste")
        Paste();
    else if (name == "mnuEditDelete" || name == "mnuRightSpace" || name == "mnuDragDelete")
        DeleteCommand();
    else if (name == "mnuRightBlack")
        PutBlack(cursor_.CursorX, cursor_.CursorY);
    else if (name == "mnuRightErase")
        PutLetter(U"＿");
    else if (name == "mnuEditKatakana")
        SetInputMode(InputKatakana);
    else if (name == "mnuEditHiragana")
        SetInputMode(InputHiragana);
    else if (name == "mnuEditEnglish")
        SetInputMode(InputAlphanumeric);
    else if (name == "mnuEditSymmetryType")
        SetSymmetry(index);
    else if (name == "mnuCrossResize")
        ResizeBoard();
    else if (name == "mnuCrossTurn")
        TransposeCommand();
    else if (name == "mnuCrossClearMoji")
        ClearLetters();
    else if (name == "mnuCrossClearAll")
        ClearAll();
    else {
        for (std::size_t row = 0; row < KataMenuNames.size(); ++row)
            if (name == KataMenuNames[row]) {
                PutLetter(std::u32string(1, LetterTable[row * 5 + static_cast<std::size_t>(index)]));
                return true;
            }
        return externalCommand ? externalCommand(name, index) : false;
    }
    return true;
}

}  // namespace kelvane
