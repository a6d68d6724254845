#pragma once
// Whether two documents hold the same grid: size, letters and marks.

#include "model/PuzzleDocument.h"

namespace kelvane::fuzz {

inline bool sameBoard(const PuzzleDocument& a, const PuzzleDocument& b) {
    if (a.Width != b.Width || a.Height != b.Height || a.cells() != b.cells()) return false;
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x)
            if (a.mark(x, y) != b.mark(x, y)) return false;
    return true;
}

}  // namespace kelvane::fuzz
