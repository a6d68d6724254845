#pragma once
// Grid pattern files: one line a row, "#" a black square, "." an empty cell, any other
// character a fixed letter (folded like a typed letter).

#include <optional>
#include <string>
#include <string_view>

#include "fill/FillGrid.h"

namespace kelvane {

// Nothing when the text has no rows, rows of different lengths, or more than 200 a side.
std::optional<FillGrid> parsePatternText(std::u32string_view text, std::u32string* error = nullptr);
// The grid back in the same format; full-width capitals are written as ASCII letters.
std::u32string patternText(const FillGrid& grid);

}  // namespace kelvane
