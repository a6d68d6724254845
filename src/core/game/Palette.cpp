/*
 * Describes the click palette as data: where each button sits in the three layouts, how each of
 * the 101 positions looks and whether it can be clicked, and what text a click enters.
 * PaletteButton and LetterAvailable take a null game while editing; they then read the document's
 * unusable letters and use counts. With a game, they read the game's hint, given and placed
 * letters instead. Four positions among the letters are function buttons, and their pictures and
 * entries differ between editing and play.
 */
#include "game/Palette.h"

#include "game/Game.h"
#include "text/Fold.h"
#include "text/Width.h"

namespace kelvane {

namespace {

bool isFunctionButton(int position) {
    return position == PaletteSpace || position == PaletteBlack || position == PaletteSkip ||
           position == PaletteBackSpace;
}

bool contains(const std::u32string& text, char32_t c) { return text.find(c) != std::u32string::npos; }

}  // namespace

PaletteLayoutData PaletteLayout(int type) {
    PaletteLayoutData layout;
    // Places a button on a PalettePitch grid with a 1-pixel offset, so column 2, row 3 lands at
    // (43, 64).
    auto place = [&](int position, int column, int row) {
        layout.buttons.push_back({position, 1 + column * PalettePitch, 1 + row * PalettePitch});
    };
    if (type == 1) {
        layout.clientWidth = 324;
        layout.clientHeight = 114;
        // Type 1 fills columns of five, left to right, so position 7 goes to column 1, row 2.
        for (int p = 0; p < 75; ++p) place(p, p / 5, p % 5);
    } else if (type == 2) {
        layout.clientWidth = 219;
        layout.clientHeight = 72;
        // Positions 75 to 100 are laid out ten to a row, so position 93 goes to column 8, row 1.
        // The four function buttons sit at fixed x on the third row, to the right of the last
        // letters.
        for (int p = 75; p <= 100; ++p) place(p, (p - 75) % 10, (p - 75) / 10);
        const int xs[4] = {127, 148, 169, 190};
        const int ps[4] = {PaletteSpace, PaletteBlack, PaletteSkip, PaletteBackSpace};
        for (int i = 0; i < 4; ++i) layout.buttons.push_back({ps[i], xs[i], 43});
    } else {
        layout.clientWidth = 114;
        layout.clientHeight = 324;
        // Type 0 is the upright layout: five buttons to a row, top to bottom.
        for (int p = 0; p < 75; ++p) place(p, p % 5, p / 5);
    }
    return layout;
}

bool LetterAvailable(char32_t letter, const PuzzleDocument& document, const Game* game) {
    // Only number crosswords restrict letters; every letter is available in a crossword.
    if (document.PuzzleKind != NumCro) return true;
    // While editing, a letter is unavailable only when the document's CantUseChar holds it.
    if (!game) return !contains(document.CantUseChar, letter);
    // While playing, hint letters and given letters are not offered.
    return !game->isHintLetter(letter) && !game->isGivenLetter(letter);
}

PaletteButtonState PaletteButton(int position, const PuzzleDocument& document, const Game* game) {
    PaletteButtonState b;
    // A position outside 0..100 gives the default state: enabled, with no caption, tag or colour.
    if (position < 0 || position >= PaletteButtons) return b;
    const char32_t L = LetterTable[static_cast<std::size_t>(position)];
    const bool numcro = document.PuzzleKind == NumCro;

    // In play, Black and BackSpace become "＠" buttons with the Skip picture, the same as Skip
    // itself; only Space keeps its own picture.
    switch (position) {
        case PaletteSpace:
            b.tag = U"Space";
            b.picture = PalettePicture::Space;
            break;
        case PaletteBlack:
            b.tag = game ? U"＠" : U"Black";
            b.picture = game ? PalettePicture::Skip : PalettePicture::Black;
            break;
        case PaletteSkip:
            b.tag = U"＠";
            break;
        case PaletteBackSpace:
            b.tag = game ? U"＠" : U"BS";
            b.picture = game ? PalettePicture::Skip : PalettePicture::BackSpace;
            break;
        default:
            break;
    }

    if (!game) {
        // While editing a number crossword, letters in CantUseChar are disabled, except KeepCell.
        // A disabled letter is captioned "×", and positions from 75 up are shown narrowed.
        b.enabled = !(numcro && contains(document.CantUseChar, L) && L != KeepCell);
        if (!isFunctionButton(position)) {
            if (!b.enabled)
                b.caption = U"×";
            else
                b.caption = position < 75 ? std::u32string(1, L) : toNarrow(std::u32string(1, L));
        }
        // Each enabled letter gets a colour by its use count in the document. An unused letter is
        // coloured only when the hint, theme or answer text, folded, contains it.
        if (numcro && b.enabled) {
            const int used = document.useCount(position);
            if (used == 0) {
                const std::u32string wanted = FoldText(document.Hint + document.Theme + document.Answer);
                if (contains(wanted, L)) b.color = view::Rgb{176, 176, 255};
            } else if (used == 1) {
                b.color = view::Rgb{160, 255, 160};
            } else if (used == 2) {
                b.color = view::Rgb{255, 255, 128};
            } else {
                b.color = view::Rgb{255, 176, 176};
            }
        }
        return b;
    }

    const bool gameNumCro = game->isNumCro();
    // In a number-crossword game, hint letters take one colour and placed letters another; a hint
    // letter keeps the hint colour even when placed.
    if (gameNumCro && !isFunctionButton(position)) {
        if (game->isHintLetter(L))
            b.color = view::Rgb{255, 160, 96};
        else if (game->isPlaced(L))
            b.color = view::Rgb{160, 224, 255};
    }
    // A letter is disabled when it is given, or when it is a hint letter already placed. In a
    // crossword game every button stays enabled.
    b.enabled = !gameNumCro || (!game->isGivenLetter(L) && !(game->isHintLetter(L) && game->isPlaced(L)));
    if (!isFunctionButton(position)) b.caption = position < 75 ? std::u32string(1, L) : toNarrow(std::u32string(1, L));
    // The katakana menu item is checked for a letter the solver placed, unless that letter is
    // given.
    b.menuChecked = gameNumCro && !game->isGivenLetter(L) && game->isPlaced(L);
    return b;
}

std::u32string PaletteEntry(int position, bool gameMode) {
    // Function positions are handled before the range check. Space enters EmptyCell, and in game
    // mode Black and BackSpace both enter KeepCell, as Skip does.
    switch (position) {
        case PaletteSpace:
            return std::u32string(1, EmptyCell);
        case PaletteBlack:
            return gameMode ? std::u32string(1, KeepCell) : std::u32string(1, BlackCell);
        case PaletteSkip:
            return std::u32string(1, KeepCell);
        case PaletteBackSpace:
            return gameMode ? std::u32string(1, KeepCell) : std::u32string(U"←");
        default:
            break;
    }
    // Any other position outside the table enters nothing.
    if (position < 0 || position >= PaletteButtons) return {};
    return std::u32string(1, LetterTable[static_cast<std::size_t>(position)]);
}

}  // namespace kelvane
