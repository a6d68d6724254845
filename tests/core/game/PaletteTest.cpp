/*
 * These tests cover the letter palette. PaletteLayout places buttons by palette type.
 * PaletteButton gives each button's caption, colour, tag and state, either for a document being
 * edited (no game) or for a game being played. PaletteEntry and LetterAvailable report what a
 * button types and whether a letter may still be used.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/Game.h"
#include "game/Palette.h"
#include "text/Fold.h"

using namespace kelvane;

namespace {

// Converts a letter to its palette position so cases can name buttons by letter.
int pos(char32_t c) { return letterIndexOf(c); }

// Builds a NumCro document two rows high whose first row holds the letters of row, one per cell.
PuzzleDocument numcro(std::u32string_view row) {
    PuzzleDocument doc;
    doc.initialise(NumCro, static_cast<int>(row.size()), 2);
    for (std::size_t x = 0; x < row.size(); ++x) doc.SetCell(static_cast<int>(x), 0, row.substr(x, 1), false);
    return doc;
}

}  // namespace

// Types 0 and 1 hold the same 75 buttons with the client size and the button coordinates swapped,
// for example カ at (1,22) and (22,1). Type 2 has 30 buttons.
TEST(Palette, Layouts) {
    struct Case {
        int type, width, height;
        std::size_t buttons;
        int position, x, y;
    };
    const Case cases[] = {
        {0, 114, 324, 75, pos(U'カ'), 1, 22},    // row 1, column 0
        {0, 114, 324, 75, pos(U'ポ'), 85, 295},  // row 14, column 4
        {1, 324, 114, 75, pos(U'カ'), 22, 1},        {2, 219, 72, 30, pos(U'Ｋ'), 1, 22},
        {2, 219, 72, 30, PaletteBackSpace, 190, 43},
    };
    for (const auto& c : cases) {
        const auto layout = PaletteLayout(c.type);
        EXPECT_EQ(layout.clientWidth, c.width);
        EXPECT_EQ(layout.clientHeight, c.height);
        EXPECT_EQ(layout.buttons.size(), c.buttons);
        bool found = false;
        for (const auto& b : layout.buttons)
            if (b.position == c.position) {
                found = true;
                EXPECT_EQ(b.x, c.x) << c.type << " " << c.position;
                EXPECT_EQ(b.y, c.y) << c.type << " " << c.position;
            }
        // Fails the case if the position has no button at all in that layout.
        EXPECT_TRUE(found);
    }
}

// In edit mode the colour follows how the board uses a letter: ア once, イ twice, ウ three times, エ
// only as the answer, and カ not at all, which gets no colour. A letter in CantUseChar is disabled,
// shown as ×, and reported unavailable.
TEST(Palette, EditColoursByUseCount) {
    auto doc = numcro(U"アイイウウウ");
    doc.Answer = U"ｴ";  // folded to エ
    doc.CantUseChar = U"オ";
    EXPECT_EQ(PaletteButton(pos(U'ア'), doc, nullptr).color, (view::Rgb{160, 255, 160}));
    EXPECT_EQ(PaletteButton(pos(U'イ'), doc, nullptr).color, (view::Rgb{255, 255, 128}));
    EXPECT_EQ(PaletteButton(pos(U'ウ'), doc, nullptr).color, (view::Rgb{255, 176, 176}));
    EXPECT_EQ(PaletteButton(pos(U'エ'), doc, nullptr).color, (view::Rgb{176, 176, 255}));
    EXPECT_FALSE(PaletteButton(pos(U'カ'), doc, nullptr).color.has_value());
    const auto banned = PaletteButton(pos(U'オ'), doc, nullptr);
    EXPECT_FALSE(banned.enabled);
    EXPECT_EQ(banned.caption, U"×");
    EXPECT_FALSE(LetterAvailable(U'オ', doc, nullptr));
    // The button caption of a full-width Latin letter is half-width, while the entry it types
    // stays full-width.
    EXPECT_EQ(PaletteButton(pos(U'Ａ'), doc, nullptr).caption, U"A");
    EXPECT_EQ(PaletteEntry(pos(U'Ａ'), false), U"Ａ");
    // A crossword colours nothing and bans nothing.
    doc.PuzzleKind = Crossword;
    EXPECT_TRUE(PaletteButton(pos(U'オ'), doc, nullptr).enabled);
    EXPECT_FALSE(PaletteButton(pos(U'ウ'), doc, nullptr).color.has_value());
}

// With a game, both function buttons carry the ＠ tag. PaletteEntry with true returns the game-mode
// characters, ＠ for back space and ＿ for space.
TEST(Palette, FunctionButtonsByMode) {
    PuzzleDocument doc;
    Game game;
    game.start(test::sampleGame(), U"");
    EXPECT_EQ(PaletteButton(PaletteBlack, doc, nullptr).tag, U"Black");
    EXPECT_EQ(PaletteButton(PaletteBackSpace, doc, nullptr).tag, U"BS");
    EXPECT_EQ(PaletteButton(PaletteBlack, doc, &game).tag, U"＠");
    EXPECT_EQ(PaletteButton(PaletteBackSpace, doc, &game).tag, U"＠");
    EXPECT_EQ(PaletteEntry(PaletteBackSpace, false), U"←");
    EXPECT_EQ(PaletteEntry(PaletteBackSpace, true), U"＠");
    EXPECT_EQ(PaletteEntry(PaletteSpace, true), U"＿");
}

// In game mode an unplaced hint letter is coloured and clickable but not available for typing. A
// placed letter is coloured, enabled and checked in the menu. Given letters, and hint letters
// already placed, are disabled.
TEST(Palette, GameColoursAndEnabling) {
    PuzzleDocument doc = numcro(U"ア");
    Game game;
    game.start(test::sampleGame(), U"＿＿カ");
    const auto hint = PaletteButton(pos(U'ア'), doc, &game);
    EXPECT_EQ(hint.color, (view::Rgb{255, 160, 96}));
    EXPECT_TRUE(hint.enabled);
    EXPECT_FALSE(LetterAvailable(U'ア', doc, &game));
    const auto placed = PaletteButton(pos(U'カ'), doc, &game);
    EXPECT_EQ(placed.color, (view::Rgb{160, 224, 255}));
    EXPECT_TRUE(placed.enabled);
    EXPECT_TRUE(placed.menuChecked);
    Game given;
    given.start(test::makeGame({U"アイ"}, U"ア", U"イ"), U"");
    EXPECT_FALSE(PaletteButton(pos(U'イ'), doc, &given).enabled);  // a given letter
    // A placed hint letter cannot be clicked again.
    game.EnterGuess(0, 0, U'ア', true);
    EXPECT_FALSE(PaletteButton(pos(U'ア'), doc, &game).enabled);
}
