#pragma once
// The click palette: one button per letter of the table's first 101 positions, laid
// out in one of three ways, coloured by how the letters are used, and what a click
// enters while editing and while playing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/PuzzleDocument.h"
#include "view/Colors.h"

namespace kelvane {

class Game;

inline constexpr int PaletteButtons = 101;  // positions 0..100
inline constexpr int PaletteButtonSize = 22;
inline constexpr int PalettePitch = 21;

// The function buttons among the letters.
inline constexpr int PaletteSpace = 38;
inline constexpr int PaletteBlack = 39;
inline constexpr int PaletteSkip = 48;
inline constexpr int PaletteBackSpace = 49;

struct PalettePlace {
    int position = 0;
    int x = 0, y = 0;  // top-left corner in the client area, pixels
};

struct PaletteLayoutData {
    int clientWidth = 0, clientHeight = 0;
    std::vector<PalettePlace> buttons;  // the visible buttons
};

// Type 0 katakana upright, 1 katakana lying, 2 alphabet (with the four function buttons).
PaletteLayoutData PaletteLayout(int type);
// The captions of the three layout items of the View menu.
inline constexpr const char32_t* PaletteTypeCaptions[3] = {U"カタカナ（縦置き）(&V)", U"カタカナ（横置き）(&H)",
                                                           U"アルファベット(&A)"};

// The pictures of the function buttons (our own images).
enum class PalettePicture { None, Space, Black, BackSpace, Skip };

struct PaletteButtonState {
    std::u32string caption;  // empty for a function button (it shows its picture)
    std::u32string tag;      // "Space", "Black", "＠", "BS" or empty
    PalettePicture picture = PalettePicture::None;
    bool enabled = true;
    std::optional<view::Rgb> color;  // empty: the button face colour
    bool menuChecked = false;        // the katakana menu item of the letter
};

// One button now. game is null while editing.
PaletteButtonState PaletteButton(int position, const PuzzleDocument& document, const Game* game);

// The katakana menus: a letter is enabled when it is available.
bool LetterAvailable(char32_t letter, const PuzzleDocument& document, const Game* game);

// What a click enters: "＿", "■", "＠", "←" or the letter (Latin in full width).
std::u32string PaletteEntry(int position, bool gameMode);

}  // namespace kelvane
