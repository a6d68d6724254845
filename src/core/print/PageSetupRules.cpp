/*
 * Holds the checks and captions used by the page setup, print and bitmap export dialogs: stepping
 * number boxes, mapping the black-cell slider to grey levels, validating margins and cell size,
 * naming paper codes, and building the preview status text and the proposed bitmap file name. Each
 * function works only on its arguments and fixed text.
 */
#include "print/PageSetupRules.h"

#include <algorithm>
#include <cmath>

#include "print/PageRenderer.h"
#include "text/NumberFormat.h"

namespace kelvane::print {

std::u32string noPrinterMessage() {
    return U"印刷する前に、プリンタをインストールしてください。\r\n"
           U"プリンタをインストールするには、 [スタート] メニューの [設定] をポイントし、 [プリンタ] をクリックします。"
           U"次に [プリンタの追加] をダブルクリックします。";
}

std::u32string stepNumberText(const std::u32string& text, int delta, int low, int high) {
    // Only the leading numeric text counts, cut to 4 characters: "123456" reads as 1234 and "12mm"
    // as 12; text with no leading number reads as 0, so stepping an empty box gives delta clamped
    // to the range.
    std::u32string lead = leadingNumberText(text);
    if (lead.size() > 4) lead.resize(4);
    double value = 0;
    if (!lead.empty()) value = leadingNumber(lead);
    // The value is rounded before stepping, so "2.6" with delta 1 gives "4".
    const long stepped = std::lround(value) + delta;
    return toU32(std::clamp<long>(stepped, low, high));
}

// Each slider step is 16 grey levels: position 3 gives 48, position 16 would give 256 and is
// capped at 255, and negative positions give 0.
int greyForSlider(int position) { return std::min(std::max(position, 0) * 16, 255); }

// Inverse of greyForSlider: 48 gives 49 / 16 = 3 and 255 gives 16, the +1 making the capped 255
// land on the top position.
int sliderForGrey(int grey) { return std::clamp((grey + 1) / 16, 0, 16); }

namespace {

bool marginValid(const std::u32string& text, double printable) {
    const std::u32string lead = leadingNumberText(text);
    if (lead.empty()) return false;
    const double value = leadingNumber(lead);
    // The bound is strict: with a printable width of 200 mm a margin of 80 is rejected and 79.9
    // accepted.
    return value >= 0 && value < printable * 0.4;
}

}  // namespace

std::optional<int> invalidMargin(const MarginTexts& m, double printableWidth, double printableHeight) {
    // Boxes are checked left, right, top, bottom, and the first failure is reported.
    if (!marginValid(m.left, printableWidth)) return 0;
    if (!marginValid(m.right, printableWidth)) return 1;
    if (!marginValid(m.top, printableHeight)) return 2;
    if (!marginValid(m.bottom, printableHeight)) return 3;
    return std::nullopt;
}

bool cellSizeValid(const std::u32string& text) {
    const std::u32string lead = leadingNumberText(text);
    if (lead.empty()) return false;
    const double value = leadingNumber(lead);
    // Both ends are inclusive, so 5 and 20 pass; text starting with a non-number fails.
    return value >= MinCellSize && value <= MaxCellSize;
}

std::u32string paperName(int code) {
    static const char32_t* const names[] = {U"",
                                            U"レター",
                                            U"レタースモール",
                                            U"タブロイド",
                                            U"レジャー",
                                            U"リーガル",
                                            U"ステートメント",
                                            U"エグゼクティブ",
                                            U"A3",
                                            U"A4",
                                            U"A4 Small",
                                            U"A5",
                                            U"B4",
                                            U"B5",
                                            U"フォリオ",
                                            U"クォート",
                                            U"10 x 14 インチ",
                                            U"11 x 17 インチ",
                                            U"ノート",
                                            U"封筒 #9",
                                            U"封筒 #10",
                                            U"封筒 #11",
                                            U"封筒 #12",
                                            U"封筒 #14",
                                            U"Ｃサイズシート",
                                            U"Ｄサイズシート",
                                            U"Ｅサイズシート",
                                            U"封筒　DL",
                                            U"封筒 C3",
                                            U"封筒 C4",
                                            U"封筒 C5",
                                            U"封筒 C6",
                                            U"封筒 C65",
                                            U"封筒 B4",
                                            U"封筒 B5",
                                            U"封筒 B6",
                                            U"封筒",
                                            U"封筒 Monarch",
                                            U"封筒"};
    // Index 0 and codes outside the table give an empty name, which previewStatusText then leaves
    // off.
    if (code < 0 || code >= static_cast<int>(std::size(names))) return {};
    return names[code];
}

std::u32string totalPagesCaption(int pages) { return U"トータル " + toU32(pages) + U" ページ"; }

std::u32string previewStatusText(PageKind kind, int pageIndex, int totalPages, const std::u32string& paper) {
    std::u32string text =
        U"印刷プレビュー " + pageKindLabel(kind) + U" : " + toU32(pageIndex + 1) + U" / " + toU32(totalPages);
    if (!paper.empty()) text += U" , " + paper;
    return text;
}

std::u32string bitmapExportName(const std::u32string& path, bool gameMode, PageKind kind) {
    const auto slash = path.find_last_of(U"/\\");
    std::u32string name = slash == std::u32string::npos ? path : path.substr(slash + 1);
    // In game mode the page kind adds q or a: "puzzle" on an answer page gives "puzzlea.bmp", and
    // work pages count as q.
    if (gameMode) name += kind == PageKind::Answer ? U"a" : U"q";
    return name + U".bmp";
}

}  // namespace kelvane::print
