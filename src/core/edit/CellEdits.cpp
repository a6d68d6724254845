/*
 * Writes straight runs of cells into the document, mirrors black-square changes onto their
 * symmetric images, and names edits for the history. WriteSymmetric writes the primary run, then a
 * black/keep pattern at each start that symmetryImages returns. Every write ends in WriteRun,
 * which makes one SetCell call per character. Each run write replaces OldContents, so
 * WriteSymmetric rebuilds it as the primary's and each image's earlier text joined by ';'.
 */
#include "edit/CellEdits.h"

#include <algorithm>

namespace kelvane {

// b = n − 1 shifts each mirrored start back so that the image covers the whole run. Example: width
// 5 and an across run at x = 1 with n = 3 give start 5 − 1 − 2 − 1 = 1, covering columns 1..3 in
// reverse. An image is reversed when it runs along the mirrored axis, and SymDual's 90° images
// swap the direction.
std::vector<ImageRun> symmetryImages(int symmetry, int width, int height, int x, int y, int n, int d) {
    const int b = n - 1;
    const int across = d == 0 ? 1 : 0;
    const ImageRun normal{width - x - b * across - 1, height - y - b * d - 1, d, true};
    const ImageRun leftRight{width - x - b * across - 1, y, d, d == 0};
    const ImageRun topBottom{x, height - y - b * d - 1, d, d == 1};
    switch (symmetry) {
        case SymNormal:
            return {normal};
        case SymLeftRight:
            return {leftRight};
        case SymTopBottom:
            return {topBottom};
        case SymDual:
            return {ImageRun{height - y - b * d - 1, x, 1 - d, d == 1}, normal,
                    ImageRun{y, width - x - b * across - 1, 1 - d, d == 0}};
        case SymForce:
            return {leftRight, normal, topBottom};
        default:
            return {};
    }
}

// Cells outside the grid read as EmptyCell, so the text always has n characters.
std::u32string CellEdits::runText(int x, int y, int n, int d) const {
    std::u32string text;
    for (int i = 0; i < n; ++i) {
        const int cx = x + i * (1 - d), cy = y + i * d;
        text.push_back(doc_.inside(cx, cy) ? doc_.cell(cx, cy) : EmptyCell);
    }
    return text;
}

void CellEdits::WriteRun(int x, int y, const std::u32string& t, bool refreshPalette, int d) {
    const int n = static_cast<int>(t.size());
    OldContents = runText(x, y, n, d);
    for (int i = 0; i < n; ++i) {
        const int cx = x + i * (1 - d), cy = y + i * d;
        // Image starts are inside the grid for every symmetry the grid allows; a stray
        // cell of a run that would leave it is skipped rather than written out of bounds.
        if (!doc_.inside(cx, cy)) continue;
        doc_.SetCell(cx, cy, std::u32string_view(&t[static_cast<std::size_t>(i)], 1), refreshPalette);
    }
}

// In an image run, EmptyCell only clears a black cell and becomes KeepCell anywhere else, so
// images never erase letters. Nothing is written unless some non-keep character, folded, differs
// from its cell. When a write happens, the result compares the run after it with the run before
// it.
bool CellEdits::WriteRunIfChanged(int x, int y, std::u32string t, bool refreshPalette, int d, bool primary) {
    const int n = static_cast<int>(t.size());
    OldContents = runText(x, y, n, d);
    bool needed = false;
    for (int i = 0; i < n; ++i) {
        const char32_t c = OldContents[static_cast<std::size_t>(i)];
        if (!primary && t[static_cast<std::size_t>(i)] == EmptyCell && c != BlackCell)
            t[static_cast<std::size_t>(i)] = KeepCell;
        const char32_t ti = t[static_cast<std::size_t>(i)];
        if (ti != KeepCell && FoldLetter(std::u32string_view(&ti, 1)) != std::u32string(1, c)) needed = true;
    }
    if (!needed) return false;
    const std::u32string before = OldContents;
    WriteRun(x, y, t, refreshPalette, d);
    return runText(x, y, n, d) != before;
}

bool CellEdits::WriteSymmetric(int x, int y, const std::u32string& text, bool refreshPalette, int d) {
    const int symmetry = doc_.Symmetry;
    // A 90° symmetry needs a square grid; on any other grid it writes no images.
    if (symmetry == SymNone || (symmetry == SymDual && doc_.Width != doc_.Height))
        return WriteRunIfChanged(x, y, text, refreshPalette, d, true);
    const std::u32string t = FoldText(text);
    const int n = static_cast<int>(t.size());
    if (n == 0) return WriteRunIfChanged(x, y, t, refreshPalette, d, true);
    const std::u32string current = runText(x, y, n, d);
    // q is built from the primary before it is written. KeepCell and BlackCell pass through; any
    // other character becomes EmptyCell over a black cell, so that black square's image is
    // cleared, and KeepCell elsewhere, so letters never reach the images. Example: a primary of a
    // black cell then ア, typed as イ then black, gives q = EmptyCell, BlackCell.
    std::u32string q;
    for (int i = 0; i < n; ++i) {
        const char32_t ti = t[static_cast<std::size_t>(i)];
        if (ti == KeepCell || ti == BlackCell)
            q.push_back(ti);
        else
            q.push_back(current[static_cast<std::size_t>(i)] == BlackCell ? EmptyCell : KeepCell);
    }
    std::u32string r(q.rbegin(), q.rend());
    bool changed = WriteRunIfChanged(x, y, t, refreshPalette, d, true);
    std::u32string joined = OldContents;
    for (const ImageRun& image : symmetryImages(symmetry, doc_.Width, doc_.Height, x, y, n, d)) {
        if (WriteRunIfChanged(image.x, image.y, image.reversed ? r : q, refreshPalette, image.dir, false))
            changed = true;
        joined += U';';
        joined += OldContents;
    }
    OldContents = joined;
    return changed;
}

// Entry has no fixed name and comes back with an empty one.
EditOperation editOperation(EditKind kind) {
    switch (kind) {
        case EditKind::Blank:
            return {kind, OpBlank};
        case EditKind::Black:
            return {kind, OpBlack};
        case EditKind::Backspace:
            return {kind, OpBackspace};
        case EditKind::Transpose:
            return {kind, OpTranspose};
        case EditKind::Fill:
            return {kind, U"自動で埋める"};
        case EditKind::Entry:
            break;
    }
    return {EditKind::Entry, {}};
}

EditOperation entryOperation(const std::u32string& folded) {
    const std::u32string name = entryOperationName(folded);
    if (name == OpBlank) return editOperation(EditKind::Blank);
    if (name == OpBlack) return editOperation(EditKind::Black);
    return {EditKind::Entry, name};
}

// Outer black cells are stripped only from texts longer than one character, so a lone "■" maps to
// OpBlack. Example: "■アイ■" is named "アイ" in quotes. A shown text longer than 8 characters keeps
// its first 8 plus "...".
std::u32string entryOperationName(const std::u32string& folded) {
    std::u32string shown = folded;
    if (shown.size() > 1) {
        const auto first = shown.find_first_not_of(BlackCell);
        if (first == std::u32string::npos)
            shown.clear();
        else
            shown = shown.substr(first, shown.find_last_not_of(BlackCell) - first + 1);
    }
    if (shown == U"＿") return OpBlank;
    if (shown == U"■") return OpBlack;
    if (shown.size() > 8) shown = shown.substr(0, 8) + U"...";
    return U"\"" + shown + U"\"";
}

}  // namespace kelvane
