/*
 * Checks which right-click menu items are shown, enabled and checked. Game mode is tested by
 * passing cell info straight to applyGameRightMenu, and edit mode by reading rightMenuState from a
 * session after laying out and editing a board. Each game case builds a fresh RightMenuState, so
 * no enabled flag carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "edit/RightMenu.h"

namespace kelvane::test {
namespace {

// Defaults describe a cell whose solution is not a hint and whose guess is empty, so most cases
// only need to set the kind and the number.
GameMenuInfo cellInfo(int kind, int number, bool solutionIsHint = false, bool guessEmpty = true) {
    GameMenuInfo info;
    info.kind = kind;
    info.number = number;
    info.solutionIsHint = solutionIsHint;
    info.guessEmpty = guessEmpty;
    return info;
}

TEST(GameRightMenu, KatakanaAndEraseByTheCursorCell) {
    struct Case {
        const char* name;
        int kind, number;
        bool solutionIsHint, guessEmpty;
        bool katakana, erase;
    };
    // By this table, katakana entry is refused only on a crossword's black cell (number -1) and,
    // in a number crossword, on unnumbered or hint cells. Erase is enabled only for a number
    // crossword cell that already holds a guess.
    const std::vector<Case> cases = {
        {"crossword, no number", Crossword, 0, false, true, true, false},
        {"crossword, black", Crossword, -1, false, true, false, false},
        {"crossword, numbered", Crossword, 4, false, true, true, false},
        {"numcro, no number", NumCro, 0, false, true, false, false},
        {"numcro, hint number", NumCro, 3, true, false, false, false},
        {"numcro, not guessed", NumCro, 3, false, true, true, false},
        {"numcro, guessed", NumCro, 3, false, false, true, true},
    };
    for (const auto& c : cases) {
        RightMenuState menu;
        applyGameRightMenu(menu, cellInfo(c.kind, c.number, c.solutionIsHint, c.guessEmpty));
        EXPECT_EQ(menu.katakana.enabled, c.katakana) << c.name;
        EXPECT_EQ(menu.erase.enabled, c.erase) << c.name;
        // In game mode the black and undo items stay hidden whatever the cell, and back is always
        // shown.
        EXPECT_FALSE(menu.black.visible);
        EXPECT_FALSE(menu.undo.visible);
        EXPECT_TRUE(menu.back.visible);
    }
}

TEST(GameRightMenu, NumberCrosswordLetters) {
    GameMenuInfo info = cellInfo(NumCro, 2, false, false);
    info.hintLetters = U"ア";
    info.givenLetters = U"カ";
    // カ is both given and guessed here, so the check on slot 5 must come from the given letter
    // overriding the guess.
    info.guessedLetters = U"サカ";
    RightMenuState menu;
    applyGameRightMenu(menu, info);
    EXPECT_FALSE(menu.letters[0].enabled) << "hint letter";
    EXPECT_FALSE(menu.letters[5].enabled) << "given letter";
    EXPECT_FALSE(menu.letters[5].checked) << "given letters carry no check";
    EXPECT_TRUE(menu.letters[10].checked) << "guessed サ";
    EXPECT_TRUE(menu.letters[10].enabled);
}

// Row 0 of a 6x3 board reads ア？イ, and documentReplaced makes the session take up the laid-out
// cells before the menu is read.
TEST_F(SessionTest, EditModeRightMenu) {
    newBoard(6, 3);
    setRow(0, U"ア？イ");
    session.documentReplaced();
    RightMenuState menu = session.rightMenuState();
    EXPECT_FALSE(menu.erase.visible);
    EXPECT_TRUE(menu.black.visible);
    EXPECT_FALSE(menu.undo.enabled);
    EXPECT_TRUE(menu.paste.enabled);
    EXPECT_FALSE(menu.web.enabled) << "a run with ？ cannot be looked up";
    EXPECT_FALSE(menu.letters[38].visible) << "the hidden slots of the ヤ row";
    // Undo becomes enabled once PutBlack has recorded an edit. Moving onto that same black square
    // then disables paste and copy.
    session.PutBlack(0, 1);
    menu = session.rightMenuState();
    EXPECT_TRUE(menu.undo.enabled);
    moveTo(0, 1);
    menu = session.rightMenuState();
    EXPECT_FALSE(menu.paste.enabled) << "no paste on a black square";
    EXPECT_FALSE(menu.copy.enabled);
}

}  // namespace
}  // namespace kelvane::test
