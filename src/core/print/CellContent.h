#pragma once
// What one cell shows on a printed page or an exported picture.

#include <string>

#include "print/PrintBoard.h"

namespace kelvane::print {

struct CellContent {
    bool black = false;
    int number = 0;               // 0: no number
    std::u32string letter;        // empty: no letter
    bool letterInCorner = false;  // bottom-right beside a number, else centred
};

CellContent cellContent(const PrintBoard& board, int x, int y, PageKind kind, bool gridNumber);

}  // namespace kelvane::print
