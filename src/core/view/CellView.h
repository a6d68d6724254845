#pragma once
// What one grid cell shows when the game decides it (game mode): the grid view paints
// it with the same primitives as an edited cell.

#include <cstdint>

namespace kelvane::view {

struct CellView {
    enum Kind { Background, Black, Letter, Number };
    Kind kind = Background;
    char32_t letter = 0;     // Letter
    int number = 0;          // Number: written small in the top-left corner
    bool hintFrame = false;  // a frame in the grid colour 2 pixels inside the cell
    bool red = false;        // a wrong letter: bold pure red
    int32_t background = 0;  // a colour value of the settings
};

}  // namespace kelvane::view
