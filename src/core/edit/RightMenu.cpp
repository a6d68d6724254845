/*
 * Switches the right-click menu to game mode, setting each item's visibility, enabling and check
 * marks from what the game reports about the cursor cell.
 */
#include "edit/RightMenu.h"

#include "model/PuzzleDocument.h"

namespace kelvane {

void applyGameRightMenu(RightMenuState& menu, const GameMenuInfo& info) {
    menu.black.visible = menu.blank.visible = menu.undo.visible = menu.redo.visible = false;
    menu.search.visible = menu.xsearch.visible = menu.kushi.visible = menu.web.visible = false;
    menu.cut.visible = menu.copy.visible = menu.paste.visible = false;
    menu.erase.visible = menu.back.visible = menu.next.visible = true;
    menu.back.enabled = info.backEnabled;
    menu.next.enabled = info.nextEnabled;

    const int n = info.number;
    const bool crossword = info.kind == Crossword;
    // A cell outside any word allows nothing, and an unnumbered word cell allows katakana only in
    // a crossword. Erasing needs a guess in a non-crossword puzzle whose solution letter is not a
    // hint.
    if (n <= 0) {
        menu.katakana.enabled = crossword && n == 0;
        menu.erase.enabled = false;
    } else if (crossword) {
        menu.katakana.enabled = true;
        menu.erase.enabled = false;
    } else if (info.solutionIsHint || info.guessEmpty) {
        menu.katakana.enabled = !info.solutionIsHint;
        menu.erase.enabled = false;
    } else {
        menu.katakana.enabled = true;
        menu.erase.enabled = true;
    }

    for (int i = 0; i < 75; ++i) {
        MenuItemState& item = menu.letters[static_cast<std::size_t>(i)];
        const char32_t letter = LetterTable[static_cast<std::size_t>(i)];
        item.checked = false;
        item.enabled = true;
        // In a crossword every letter stays enabled and unchecked. Otherwise hint and given
        // letters are disabled, and a guessed letter is checked unless it is given.
        if (crossword) continue;
        const bool hint = info.hintLetters.find(letter) != std::u32string::npos;
        const bool given = info.givenLetters.find(letter) != std::u32string::npos;
        item.enabled = !hint && !given;
        item.checked = !given && info.guessedLetters.find(letter) != std::u32string::npos;
    }
}

}  // namespace kelvane
