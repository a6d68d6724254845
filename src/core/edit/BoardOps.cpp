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
    return formatNumber(static_cast<double>(width) * height, "#,##0");
}

bool resizeTotalInvalid(int width, int height) {
    const long long total = static_cast<long long>(width) * height;
    return total <= 0 || total > MaxCells;
}

int resizeBoxValue(const std::u32string& text) {
    const double v = leadingNumber(text);
    if (v > 100000) return 100000;
    if (v < -100000) return -100000;
    return static_cast<int>(v);
}

ResizeCheck checkResize(int width, int height) {
    ResizeCheck check;
    const std::u32string range = U"数値は 2 から 200 の範囲でなければなりません。";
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
            if (x < width && y < height) continue;
            if (doc.cell(x, y) != EmptyCell) return true;
            if (doc.PuzzleKind == Crossword && doc.MarkUp[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] > 0)
                return true;
        }
    return false;
}

std::u32string resizeLossQuestion(int kind, int width, int height) {
    return std::u32string(U"一部の文字、黒マス") + (kind == Crossword ? U"またはマークアップ" : U"") +
           U"が削除されてしまいます。" + toU32(width) + U" x " + toU32(height) + U" にサイズを変更しますか？";
}

void resizeDocument(PuzzleDocument& doc, int width, int height) {
    const auto oldCells = doc.Cells;
    const auto oldMarks = doc.MarkUp;
    const int keepW = std::min<int>(width, doc.Width);
    const int keepH = std::min<int>(height, doc.Height);
    doc.allocate(width, height);
    doc.ClearBoard();
    for (int y = 0; y < keepH; ++y)
        for (int x = 0; x < keepW; ++x) {
            const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
            doc.MarkUp[uy][ux] = oldMarks[uy][ux];
            doc.SetCell(x, y, oldCells[uy][ux], false);
        }
}

void transposeDocument(PuzzleDocument& doc) {
    const auto oldCells = doc.Cells;
    const auto oldTheme = doc.ThemeMark;
    const auto oldMarks = doc.MarkUp;
    const int newWidth = doc.Height, newHeight = doc.Width;
    doc.allocate(newWidth, newHeight);
    for (int r = 0; r < newHeight; ++r)
        for (int c = 0; c < newWidth; ++c) {
            const auto ur = static_cast<std::size_t>(r), uc = static_cast<std::size_t>(c);
            doc.Cells[ur][uc] = oldCells[uc][ur];
            doc.ThemeMark[ur][uc] = oldTheme[uc][ur] != 0 ? int16_t{-1} : int16_t{0};
            doc.MarkUp[ur][uc] = oldMarks[uc][ur];
            // The same character again: only redrawn, the tallies do not change.
            doc.SetCell(c, r, oldCells[uc][ur], false);
        }
}

}  // namespace kelvane
