// The session's side of the automatic fill: the filled letters become one undo entry.

#include "session/Session.h"

namespace kelvane {

// Turns a whole-grid fill into one undo entry covering the bounding box of the changed cells. It
// refuses in game mode, on a size mismatch, or when nothing differs.
bool Session::ApplyFill(const FillGrid& filled) {
    if (gameMode() || filled.width != document_.Width || filled.height != document_.Height) return false;
    // The box starts inverted (x0 at the width, x1 at -1), so the first differing cell sets all
    // four bounds.
    int x0 = filled.width, y0 = filled.height, x1 = -1, y1 = -1;
    for (int y = 0; y < filled.height; ++y)
        for (int x = 0; x < filled.width; ++x)
            if (filled.at(x, y) != document_.cell(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // x1 still at -1 means no cell differs, so nothing is written or recorded.
    if (x1 < 0) return false;
    CloseInputBar();
    std::u32string old, text;
    // Box rows are joined by ';'. Inside the box an unchanged cell is written as KeepCell in the
    // new text, so a 2x2 box becomes old "ab;cd" with text "X" + KeepCell + ";" + KeepCell + "Y"
    // when only two cells change.
    for (int y = y0; y <= y1; ++y) {
        if (y > y0) {
            old += U';';
            text += U';';
        }
        for (int x = x0; x <= x1; ++x) {
            const char32_t now = document_.cell(x, y);
            old += now;
            text += filled.at(x, y) == now ? KeepCell : filled.at(x, y);
        }
    }
    const UndoEntry entry{x0, y0, 0, old, text, EditKind::Fill, OpFill, 0};
    for (const RunWrite& w : fillRedoWrites(entry)) edits_.WriteRun(w.x, w.y, w.text, true, w.dir);
    history_.record(entry);
    refreshEnabling();
    ReevaluateAfterEdit();
    MarkModified();
    return true;
}

}  // namespace kelvane
