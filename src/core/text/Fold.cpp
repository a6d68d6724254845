#include "text/Fold.h"

#include "text/Width.h"

namespace kelvane {
namespace {

// Small kana become large ones, ヲ becomes オ, and the stops, commas and the full-width
// space become black squares. Both strings have the same length.
constexpr std::u32string_view FoldSource = U"ァィゥェォャュョッヮヵヶヲぁぃぅぇぉゃゅょっゎ。．.、，,　";
constexpr std::u32string_view FoldTarget = U"アイウエオヤユヨツワカケオあいうえおやゆよつわ■■■■■■■";
static_assert(FoldSource.size() == FoldTarget.size());
// The kana part of the fold, the part a dictionary word takes.
constexpr std::u32string_view SmallKana = U"ァィゥェォャュョッヮヵヶヲ";
constexpr std::u32string_view LargeKana = U"アイウエオヤユヨツワカケオ";
static_assert(SmallKana.size() == LargeKana.size());
static_assert(LetterTable.size() == LetterCount);

// Upper case of the letters that have one in the code page: Latin (half and full
// width), Greek and Cyrillic.
char32_t upperChar(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'ａ' && c <= U'ｚ')) return c - 0x20;
    if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return c - 0x20;  // α..ω (no final ς)
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;                 // а..я
    if (c == 0x0451) return 0x0401;                                  // ё
    return c;
}

}  // namespace

char32_t foldChar(char32_t c) {
    // Control characters and the half-width space (all that the code page puts at
    // 32 or below) mean an empty cell.
    if (c <= 0x20) return EmptyCell;
    if (c != U';') c = toWideChar(upperChar(c));
    const auto k = FoldSource.find(c);
    if (k != std::u32string_view::npos) c = FoldTarget[k];
    return c;
}

char32_t foldWordChar(char32_t c) {
    if ((c >= U'ぁ' && c <= U'ゖ') || c == U'ゝ' || c == U'ゞ') c += 0x60;
    c = toWideChar(upperChar(c));
    if (c == U'ヲ') return c;  // words with ヲ are kept out of the grid searches by their own rule
    const auto k = SmallKana.find(c);
    return k == std::u32string_view::npos ? c : LargeKana[k];
}

std::u32string FoldLetter(std::u32string_view text) {
    if (text.empty()) return {};
    return std::u32string(1, foldChar(text.front()));
}

std::u32string FoldText(std::u32string_view text) {
    // A half-width voiced or semi-voiced mark belongs to the kana before it (ｶﾞ is ガ, not カ and ゛).
    std::u32string result = joinHalfWidthMarks(text);
    for (char32_t& c : result) c = foldChar(c);
    return result;
}

int letterIndexOf(char32_t c) {
    const auto k = LetterTable.find(c);
    return k == std::u32string_view::npos ? -1 : static_cast<int>(k);
}

int LetterIndex(std::u32string_view c) {
    // Only a text of exactly one character has a place in the table.
    if (c.size() != 1) return -1;
    return letterIndexOf(c.front());
}

std::u32string LetterAt(int i) {
    if (i < 0 || i >= LetterCount) return {};
    return std::u32string(1, LetterTable[static_cast<std::size_t>(i)]);
}

}  // namespace kelvane
