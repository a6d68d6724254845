#pragma once
// Automatic fill: chooses a dictionary word for every run of the board that has a cell the
// fill may write, so that crossing runs agree and no word stands twice on the board.
//
// Search: every run keeps its candidate words as a sparse set with, per position, a count
// of the candidates having each letter there. Removing a word lowers those counts; a count
// that reaches zero removes the letter from the crossing run (arc consistency). Runs are
// chosen by smallest candidate count divided by their failure weight (dom/wdeg), words by
// dictionary order, then by how many crossing words they leave (with a seeded random
// tie-break). Searches restart on the Luby sequence and keep the learned weights.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fill/FillGrid.h"

namespace kelvane {

class FillLexicon;

enum class FillStatus { Filled, Impossible, TimedOut, Cancelled };

struct FillProgress {
    int slotsFixed = 0;  // runs holding a word in the current attempt
    int bestDepth = 0;   // most runs held at once so far
    int slotCount = 0;   // runs to fill
    double seconds = 0;
    uint64_t nodes = 0;
    uint64_t restarts = 0;
};

struct FillOptions {
    uint64_t seed = 1;
    double timeLimitSeconds = 0;                // 0: none
    const std::atomic<bool>* cancel = nullptr;  // set from any thread to stop
    // Called at most every progressInterval seconds from the filling thread.
    std::function<void(const FillProgress&)> progress;
    double progressInterval = 0.1;
    // Letters no word may hold (a number crossword's unusable letters).
    std::u32string forbiddenLetters;
    bool restarts = true;
    uint64_t restartUnit = 30;  // failures in the first Luby run
};

struct FillResult {
    FillStatus status = FillStatus::Impossible;
    FillGrid grid;  // the filled board when Filled, otherwise the board as given
    int slotCount = 0;
    uint64_t nodes = 0;
    uint64_t failures = 0;
    uint64_t restarts = 0;
    int bestDepth = 0;
    double seconds = 0;
    std::size_t memoryBytes = 0;  // held by the search state
    // A run no word fits from the start (-1: none); tells the user where the trouble is.
    int deadSlot = -1;
    FillSlot dead;
};

FillResult fillGrid(const FillGrid& grid, const FillLexicon& lexicon, const FillOptions& options = {});

}  // namespace kelvane
