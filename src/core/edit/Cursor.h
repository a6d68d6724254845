#pragma once
// The cursor, its entry direction and the runs through it, plus the pure rules of
// the keyboard moves (word jumps, Home/End, carriage return).

#include <string>

#include "model/PuzzleDocument.h"

namespace kelvane {

struct RunRead {
    std::u32string pattern;  // "＿" read as "？"; a black cell alone reads "■"
    int startX = 0;
    int startY = 0;
};

// The run through (x, y) in direction dir. A main run on a black cell steps back one cell
// first, so a cursor just after a word reads that word.
RunRead ReadRun(const PuzzleDocument& doc, int x, int y, int dir, bool isMain);

struct CursorState {
    int CursorX = 0;
    int CursorY = 0;
    int Direction = 0;  // 0 across (ヨコ), 1 down (タテ)
    int BlinkPhase = 0;
    // How far the cursor advanced since the typing run began, negated (≤ 0).
    int TypingOffsetX = 0;
    int TypingOffsetY = 0;
    std::u32string RunAcross, RunDown, RunInDirection;
    int RunStartX = 0;
    int RunStartY = 0;

    void resetTypingOffset() { TypingOffsetX = TypingOffsetY = 0; }
    void readRuns(const PuzzleDocument& doc);
};

struct CellPos {
    int x = 0;
    int y = 0;
    bool operator==(const CellPos&) const = default;
};

// Ctrl+Left/Up (back) and Ctrl+Right/Down (forward) along dir from (x, y).
CellPos wordBackTarget(const PuzzleDocument& doc, int x, int y, int dir);
CellPos wordForwardTarget(const PuzzleDocument& doc, int x, int y, int dir);
// End: the cell just after the run in the entry direction, or its last cell at the edge.
CellPos runEndTarget(const PuzzleDocument& doc, const CursorState& cursor);

}  // namespace kelvane
