#pragma once
// Which colour each part of the grid is painted in. Colours are the settings' values:
// red + 256·green + 65536·blue, or a system colour code with the high bit set.

#include <cstdint>
#include <string>

#include "files/Settings.h"

namespace kelvane {

class PuzzleDocument;

namespace view {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int32_t PureRed = 255;  // RGB 255, 0, 0

bool isSystemColor(int32_t value);
// The RGB of a plain colour value (system colours give black: the app resolves those).
Rgb toRgb(int32_t value);
int32_t fromRgb(int red, int green, int blue);

// The background a cell has of its own (edit and game mode), before selection.
int32_t CellBackground(const PuzzleDocument& document, const Settings& settings, int x, int y);

// What a cell is painted on: Hilight when selected or letter-highlighted, else its own.
int32_t CellPaintBackground(const PuzzleDocument& document, const Settings& settings, int x, int y, bool highlighted);

// The cursor bar's colour in blink phase 0, 1 (invisible: what lies under the bar) or 2.
int32_t CursorColor(const PuzzleDocument& document, const Settings& settings, int x, int y, int phase);

struct LetterStyle {
    int32_t color = 0;
    bool bold = false;
};
// Letters that may not be used (edit mode of a number crossword: CantUseChar) or that the
// game check found wrong (wrongLetters) are bold and pure red.
LetterStyle CellLetterStyle(const PuzzleDocument& document, const Settings& settings, char32_t letter,
                            const std::u32string& wrongLetters = {});

}  // namespace view
}  // namespace kelvane
