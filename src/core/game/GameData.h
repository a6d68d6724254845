#pragma once
// What a distribution file gives the game: the solution and the numbering, fixed
// while the puzzle is played.

#include <cstdint>
#include <string>
#include <vector>

#include "model/PuzzleDocument.h"

namespace kelvane {

struct GameData {
    int16_t PuzzleKind = NumCro;
    int Width = 0;
    int Height = 0;
    // [row][column]: the solution letter of every cell ("＿" empty, "■" black).
    std::vector<std::vector<std::u32string>> Cells;
    // [row][column]: 0 empty, -1 black, n >= 1 number n, <= -2 a given letter of TaiouAny.
    // A crossword keeps its word-start numbers here.
    std::vector<std::vector<int16_t>> CellNumbers;
    // [row][column]: 1 for the cells of a run that spells a hint word.
    std::vector<std::vector<uint8_t>> HintCells;
    std::u32string Taiou;     // the letter of number n at position n (1-based)
    std::u32string TaiouAny;  // letters shown from the start: value -(q + 1) for position q
    std::vector<int16_t> HintNumbers;
    std::u32string HintOriginal;
    std::vector<int16_t> AnswerNumbers;
};

}  // namespace kelvane
