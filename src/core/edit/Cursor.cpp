/*
 * Reads the runs of cells through the cursor and computes word-jump and End targets along one
 * line. readRuns caches the runs and the entry run's start in CursorState. runEndTarget works from
 * that cache, so its result reflects the last readRuns call.
 */
#include "edit/Cursor.h"

namespace kelvane {

namespace {
constexpr char32_t Unknown = U'？';

char32_t readCell(const PuzzleDocument& doc, int x, int y) {
    const char32_t c = doc.cell(x, y);
    return c == EmptyCell ? Unknown : c;
}
}  // namespace

// If the cell is black after the optional step back, the run is that lone black cell. Otherwise
// the code walks back to the grid edge or a black cell to find the start, then collects forward to
// the next black cell or the edge.
RunRead ReadRun(const PuzzleDocument& doc, int x, int y, int dir, bool isMain) {
    const int dx = dir == 0 ? 1 : 0;
    const int dy = dir == 0 ? 0 : 1;
    if (doc.isBlack(x, y) && isMain && (dir == 0 ? x > 0 : y > 0)) {
        x -= dx;
        y -= dy;
    }
    RunRead run;
    if (doc.isBlack(x, y)) {
        run.pattern = std::u32string(1, BlackCell);
        run.startX = x;
        run.startY = y;
        return run;
    }
    int sx = x, sy = y;
    while (doc.inside(sx - dx, sy - dy) && !doc.isBlack(sx - dx, sy - dy)) {
        sx -= dx;
        sy -= dy;
    }
    run.startX = sx;
    run.startY = sy;
    for (int cx = sx, cy = sy; doc.inside(cx, cy) && !doc.isBlack(cx, cy); cx += dx, cy += dy)
        run.pattern.push_back(readCell(doc, cx, cy));
    return run;
}

void CursorState::readRuns(const PuzzleDocument& doc) {
    // A cursor outside the grid leaves the cached runs as they were.
    if (!doc.inside(CursorX, CursorY)) return;
    RunAcross = ReadRun(doc, CursorX, CursorY, 0, true).pattern;
    RunDown = ReadRun(doc, CursorX, CursorY, 1, true).pattern;
    const RunRead run = ReadRun(doc, CursorX, CursorY, Direction, true);
    RunInDirection = run.pattern;
    RunStartX = run.startX;
    RunStartY = run.startY;
}

namespace {
// Positions along one line: p is the column (across) or row (down).
struct Line {
    const PuzzleDocument& doc;
    int x, y, dir;
    int length() const { return dir == 0 ? doc.Width : doc.Height; }
    int pos() const { return dir == 0 ? x : y; }
    bool black(int p) const { return dir == 0 ? doc.isBlack(p, y) : doc.isBlack(x, p); }
    CellPos at(int p) const { return dir == 0 ? CellPos{p, y} : CellPos{x, p}; }
};
}  // namespace

// Example: in "AB■■C", starting from C it steps over both black cells to B, then back to A, the
// previous word's start. From inside a word it goes to that word's first cell.
CellPos wordBackTarget(const PuzzleDocument& doc, int x, int y, int dir) {
    const Line line{doc, x, y, dir};
    int p = line.pos();
    if (p == 0) return line.at(0);
    --p;
    if (line.black(p)) {
        while (p > 0 && line.black(p)) --p;
        if (line.black(p)) return line.at(p);  // reached the first cell over black squares only
    }
    while (p > 0 && !line.black(p - 1)) --p;
    return line.at(p);
}

// Skips the rest of the current word, then the black cells after it; reaching the last cell stops
// there. Example: in "AB■■C", starting from A it gives C.
CellPos wordForwardTarget(const PuzzleDocument& doc, int x, int y, int dir) {
    const Line line{doc, x, y, dir};
    const int last = line.length() - 1;
    int p = line.pos();
    while (!line.black(p)) {
        if (p == last) return line.at(p);
        ++p;
    }
    while (line.black(p)) {
        if (p == last) return line.at(p);
        ++p;
    }
    return line.at(p);
}

// The target is the run's start plus its length, clamped to the last column or row.
CellPos runEndTarget(const PuzzleDocument& doc, const CursorState& cursor) {
    const int n = static_cast<int>(cursor.RunInDirection.size());
    int x = cursor.RunStartX, y = cursor.RunStartY;
    if (cursor.Direction == 0) {
        x += n;
        if (x >= doc.Width) x = doc.Width - 1;
    } else {
        y += n;
        if (y >= doc.Height) y = doc.Height - 1;
    }
    return {x, y};
}

}  // namespace kelvane
