#include "edit/UndoHistory.h"

#include <algorithm>

#include "text/Split.h"

namespace kelvane {

namespace {
std::size_t slotOf(int64_t index) { return static_cast<std::size_t>(index % UndoHistory::Slots); }

// The rows of a fill entry's Old or Text. Rows are cut at the fill's width (the length of
// Text's first row, which never holds ";"), so a ";" on the board cannot shift them.
std::vector<RunWrite> fillRows(const UndoEntry& e, const std::u32string& joined) {
    const std::size_t width = std::min(e.Text.find(U';'), e.Text.size());
    std::vector<RunWrite> rows;
    if (width == 0) return rows;
    for (std::size_t start = 0, r = 0; start < joined.size(); start += width + 1, ++r)
        rows.push_back({e.X, e.Y + static_cast<int>(r), 0, joined.substr(start, width)});
    return rows;
}
}  // namespace

bool UndoHistory::canUndo() const {
    // The ring keeps the last 1024 entries written; an entry older than that was
    // overwritten, even when later undos and new edits moved the position back past it.
    return UndoPosition > 0 && UndoPosition > floor_ && UndoTop - UndoPosition < Slots;
}

void UndoHistory::record(UndoEntry entry) {
    if (entry.Kind == EditKind::Entry) entry.Name += U"の入力";
    ring_[slotOf(UndoPosition)] = std::move(entry);
    floor_ = std::max(floor_, UndoPosition - (Slots - 1));
    ++UndoPosition;
    UndoTop = UndoPosition;
}

const UndoEntry& UndoHistory::stepBack() {
    --UndoPosition;
    return ring_[slotOf(UndoPosition)];
}

const UndoEntry& UndoHistory::stepForward() {
    const UndoEntry& e = ring_[slotOf(UndoPosition)];
    ++UndoPosition;
    return e;
}

void UndoHistory::reset() {
    ring_.assign(Slots, UndoEntry{});
    UndoPosition = UndoTop = floor_ = 0;
}

std::vector<RunWrite> undoWrites(const UndoEntry& e, int width, int height) {
    const std::vector<std::u32string> parts = splitText(e.Old, U';');
    if (e.Kind == EditKind::Fill) return fillRows(e, e.Old);
    const int d = e.Dir;
    const int n = static_cast<int>(parts[0].size());
    std::vector<RunWrite> writes;
    if (n > 0) {
        std::vector<ImageRun> images = symmetryImages(e.Sym, width, height, e.X, e.Y, n, d);
        for (int k = static_cast<int>(images.size()); k >= 1; --k) {
            if (static_cast<std::size_t>(k) >= parts.size()) continue;
            const ImageRun& im = images[static_cast<std::size_t>(k - 1)];
            writes.push_back({im.x, im.y, im.dir, parts[static_cast<std::size_t>(k)]});
        }
    }
    writes.push_back({e.X, e.Y, d, parts[0]});
    return writes;
}

}  // namespace kelvane

namespace kelvane {

std::vector<RunWrite> fillRedoWrites(const UndoEntry& e) { return fillRows(e, e.Text); }

}  // namespace kelvane
