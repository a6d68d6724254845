/*
 * Supports resizing and transposing a puzzle board. It steps and parses the size fields, validates
 * a new size with its messages, detects and asks about content a smaller board would drop, and
 * rebuilds the document at the new size.
 */
#include "edit/BoardOps.h"

#include <algorithm>

#include "text/NumberFormat.h"

namespace kelvane {

int resizeSpin(int value, bool up, bool shift) {
    int n = value;
    if (shift)
        n = up ? n / 5 * 5 + 5 : (n - 1) / 5 * 5;
    else
        n = up ? n + 1 : n - 1;
    return std::clamp(n, MinSide, MaxSide);
}

std::u32string resizeTotalText(int width, int height) {
    // The product is taken in double so large sides cannot overflow int.
    return formatNumber(static_cast<double>(width) * height, "#,##0");
}

bool resizeTotalInvalid(int width, int height) {
    const long long total = static_cast<long long>(width) * height;
    // The product is taken in long long for the same reason; a zero or negative side makes the
    // total invalid.
    return total <= 0 || total > MaxCells;
}

int resizeBoxValue(const std::u32string& text) {
    const double v = leadingNumber(text);
    // Clamped first so the cast to int cannot overflow.
    if (v > 100000) return 100000;
    if (v < -100000) return -100000;
    return static_cast<int>(v);
}

ResizeCheck checkResize(int width, int height) {
    ResizeCheck check;
    const std::u32string range = U"数値は 2 から 200 の範囲でなければなりません。";
    // The first failing check wins: width, then height, then the cell total. When all pass, the
    // check is returned unchanged.
    if (width < MinSide || width > MaxSide) {
        check.focus = ResizeField::Width;
        check.message = range;
    } else if (height < MinSide || height > MaxSide) {
        check.focus = ResizeField::Height;
        check.message = range;
    } else if (width * height > MaxCells) {
        check.focus = ResizeField::Width;
        check.message = U"マスの総数は " + toU32(MaxCells) + U" 以下でなければなりません。";
    }
    return check;
}

bool resizeLosesContent(const PuzzleDocument& doc, int width, int height) {
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) {
            // Only cells outside the kept top-left width × height area are examined. Marks count
            // as content only for crosswords.
            if (x < width && y < height) continue;
            if (doc.cell(x, y) != EmptyCell) return true;
            if (doc.PuzzleKind == Crossword && doc.marked(x, y)) return true;
        }
    return false;
}

std::u32string resizeLossQuestion(int kind, int width, int height) {
    return std::u32string(U"一部の文字、黒マス") + (kind == Crossword ? U"またはマークアップ" : U"") +
           U"が削除されてしまいます。" + toU32(width) + U" x " + toU32(height) + U" にサイズを変更しますか？";
}

void resizeDocument(PuzzleDocument& doc, int width, int height) {
    // The old cells and marks are copied before allocate replaces them. Reads then use the old
    // width as the row stride.
    const std::u32string oldCells(doc.cells());
    const std::vector<int16_t> oldMarks = doc.marks();
    const auto oldWidth = static_cast<std::size_t>(doc.Width);
    const int keepW = std::min<int>(width, doc.Width);
    const int keepH = std::min<int>(height, doc.Height);
    doc.allocate(width, height);
    doc.ClearBoard();
    // Only the overlap of the old and new sizes is copied back onto the cleared board.
    for (int y = 0; y < keepH; ++y)
        for (int x = 0; x < keepW; ++x) {
            const std::size_t from = static_cast<std::size_t>(y) * oldWidth + static_cast<std::size_t>(x);
            doc.setMarkValue(x, y, oldMarks[from]);
            doc.SetCell(x, y, std::u32string(1, oldCells[from]), false);
        }
}

void transposeDocument(PuzzleDocument& doc) {
    doc.transpose();
    // The same characters again: only redrawn, the tallies do not change.
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) doc.SetCell(x, y, std::u32string(1, doc.cell(x, y)), false);
}

}  // namespace kelvane
