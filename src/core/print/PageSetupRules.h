#pragma once
// The rules behind the page setup, print and bitmap export dialogs and the print preview's
// status text, so the dialogs only show and collect.

#include <optional>
#include <string>

#include "files/Settings.h"
#include "print/PageLayout.h"

namespace kelvane::print {

inline constexpr int MinCellSize = 5, MaxCellSize = 20;
inline constexpr int MaxMarginStep = 100;

inline constexpr const char32_t* CellSizeRangeMessage = U"数値は 5 から 20 の範囲でなければなりません。";
inline constexpr const char32_t* MarginTooLargeMessage =
    U"用紙サイズに対して余白の値が大きすぎるか、または不正な値です。";
inline constexpr const char32_t* NoPrinterTitle = U"印刷エラー";
std::u32string noPrinterMessage();

// Up and Down in a number box: the leading number (at most 4 characters of
// "1234567890+-.") moved by delta and kept within [low, high].
std::u32string stepNumberText(const std::u32string& text, int delta, int low, int high);

// The black-square slider (0..16) and the grey level it stands for.
int greyForSlider(int position);
int sliderForGrey(int grey);

// The margin boxes in the order left, right, top, bottom; printable size in mm.
struct MarginTexts {
    std::u32string left, right, top, bottom;
};
// The first offending box (0 left, 1 right, 2 top, 3 bottom), or nullopt when all are fine:
// each must hold a number ≥ 0 and below 40 % of the printable width (left, right) or height.
std::optional<int> invalidMargin(const MarginTexts& margins, double printableWidth, double printableHeight);
// nullopt when the cell size text reads as a number within 5..20.
bool cellSizeValid(const std::u32string& text);

// The paper's name for a printer paper code (empty for 0 and codes beyond the list).
std::u32string paperName(int code);

// "トータル N ページ" of the print dialog.
std::u32string totalPagesCaption(int pages);

// The preview's status text: "印刷プレビュー [問題ページ] : 1 / 3" and ", A4" when the paper has a name.
std::u32string previewStatusText(PageKind kind, int pageIndex, int totalPages, const std::u32string& paper);

// The name the bitmap export proposes: the document's file name, "q" or "a" in game mode
// for the question or answer page, and ".bmp".
std::u32string bitmapExportName(const std::u32string& path, bool gameMode, PageKind kind);

}  // namespace kelvane::print
