#pragma once
// The live dead-end check: after an edit, the runs of the board that no dictionary word
// can fill any more, given the letters on the board and what the crossing runs still allow.
// A quick arc-consistency pass over the runs that hold letters; runs without any letter
// only lend their letter sets, so the check stays within a few milliseconds.

#include <string>
#include <vector>

#include "fill/FillGrid.h"

namespace kelvane {

class FillLexicon;

// Runs with at least one empty cell for which no word is left. forbiddenLetters: letters
// no word may hold (a number crossword's unusable letters).
std::vector<FillSlot> findDeadEnds(const FillGrid& grid, const FillLexicon& lexicon,
                                   const std::u32string& forbiddenLetters = {});

// The cells of the runs, row by row, 1 where a dead run passes.
std::vector<uint8_t> deadEndCells(const FillGrid& grid, const std::vector<FillSlot>& dead);

}  // namespace kelvane
