/*
 * Converts ASCII and half-width katakana to full width and back, joins voiced and semi-voiced
 * marks onto the kana before them, and changes kana script and Latin case. joinHalfWidthMarks is
 * the first step of toWide and joinVoicedMarks, and voiced and semiVoiced take full-width katakana
 * only.
 */
#include "text/Width.h"

namespace kelvane {
namespace {

// Full-width forms of the half-width katakana block U+FF61..U+FF9F.
constexpr char32_t HalfKana[] = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ', U'ョ', U'ッ', U'ー',
    U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ', U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ',
    U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ',
    U'ム', U'メ', U'モ', U'ヤ', U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜'};
// The table must cover exactly U+FF61..U+FF9F, so that the index c - 0xFF61 in toWideChar stays
// inside it.
static_assert(sizeof HalfKana / sizeof HalfKana[0] == 0xFF9F - 0xFF61 + 1);

constexpr char32_t HalfVoiced = 0xFF9E;      // ﾞ
constexpr char32_t HalfSemiVoiced = 0xFF9F;  // ﾟ

// The voiced form of a full-width katakana, or 0 when it has none.
char32_t voiced(char32_t k) {
    if (k == U'ウ') return U'ヴ';
    if ((k >= U'カ' && k <= U'チ') || (k >= U'ツ' && k <= U'ト')) {
        // カキクケコサシスセソタチ and ツテト alternate with their voiced forms.
        if ((k >= U'カ' && k <= U'チ' && (k - U'カ') % 2 == 0) || (k >= U'ツ' && (k - U'ツ') % 2 == 0)) return k + 1;
        return 0;
    }
    // ハヒフヘホ are three apart, each followed by its voiced and then its semi-voiced form: ヒ is ハ +
    // 3, and ヒ + 1 is ビ.
    if (k >= U'ハ' && k <= U'ホ' && (k - U'ハ') % 3 == 0) return k + 1;
    return 0;
}

char32_t semiVoiced(char32_t k) {
    if (k >= U'ハ' && k <= U'ホ' && (k - U'ハ') % 3 == 0) return k + 2;
    return 0;
}

}  // namespace

char32_t toWideChar(char32_t c) {
    if (c == U' ') return U'\u3000';
    // ASCII 0x21..0x7E map one to one onto U+FF01..U+FF5E: 'A' (0x41) becomes 'Ａ' (U+FF21).
    if (c >= 0x21 && c <= 0x7E) return c - 0x21 + 0xFF01;
    if (c >= 0xFF61 && c <= 0xFF9F) return HalfKana[c - 0xFF61];
    return c;
}

char32_t combineHalfWidthMark(char32_t halfWidthKana, char32_t mark) {
    // Only ｦ..ﾝ can take a mark; a kana in that range with no voiced form also gives 0. For
    // example ｶ and ﾞ give ガ.
    if (halfWidthKana < 0xFF66 || halfWidthKana > 0xFF9D) return 0;
    const char32_t wide = toWideChar(halfWidthKana);
    return mark == HalfVoiced ? voiced(wide) : mark == HalfSemiVoiced ? semiVoiced(wide) : 0;
}

std::u32string joinHalfWidthMarks(std::u32string_view text) {
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // When a pair joins, i skips the mark, so two characters become one; a mark that cannot
        // join stays as it is.
        const char32_t both = i + 1 < text.size() ? combineHalfWidthMark(text[i], text[i + 1]) : 0;
        result.push_back(both ? both : text[i]);
        if (both) ++i;
    }
    return result;
}

std::u32string joinVoicedMarks(std::u32string_view text) {
    constexpr char32_t CombiningVoiced = 0x3099;
    constexpr char32_t CombiningSemiVoiced = 0x309A;
    std::u32string result = joinHalfWidthMarks(text);
    std::u32string joined;
    joined.reserve(result.size());
    for (const char32_t c : result) {
        if (c != CombiningVoiced && c != CombiningSemiVoiced) {
            joined.push_back(c);
            continue;
        }
        char32_t both = 0;
        if (!joined.empty()) {
            char32_t base = joined.back();
            // A half-width kana gets its wide form when a combining mark joins it.
            if (base >= 0xFF66 && base <= 0xFF9D) base = toWideChar(base);
            const bool hiragana = base >= U'ぁ' && base <= U'ゖ';
            // Hiragana is moved 0x60 up to katakana to find its voiced form, then moved back: か
            // with U+3099 gives が.
            const char32_t katakana = hiragana ? base + 0x60 : base;
            const char32_t k = c == CombiningVoiced ? voiced(katakana) : semiVoiced(katakana);
            if (k) both = hiragana ? k - 0x60 : k;
        }
        if (both)
            joined.back() = both;
        else
            joined.push_back(c == CombiningVoiced ? U'゛' : U'゜');
    }
    return joined;
}

std::u32string toWide(std::u32string_view text) {
    std::u32string result = joinHalfWidthMarks(text);
    for (char32_t& c : result) c = toWideChar(c);
    return result;
}

char32_t toNarrowChar(char32_t c) {
    if (c == U'\u3000') return U' ';
    // Full-width kana are left as they are, so toNarrow does not undo toWide for katakana.
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
    return c;
}

std::u32string toNarrow(std::u32string_view text) {
    std::u32string result(text);
    for (char32_t& c : result) c = toNarrowChar(c);
    return result;
}

std::u32string hiraganaToKatakana(std::u32string_view text) {
    std::u32string result(text);
    for (char32_t& c : result) {
        // ゝ and ゞ move the same 0x60 to ヽ and ヾ.
        if ((c >= U'ぁ' && c <= U'ゖ') || c == U'ゝ' || c == U'ゞ') c += 0x60;
    }
    return result;
}

std::u32string toUpper(std::u32string_view text) {
    std::u32string result(text);
    for (char32_t& c : result) {
        if ((c >= U'a' && c <= U'z') || (c >= U'ａ' && c <= U'ｚ')) c -= 0x20;
    }
    return result;
}

std::u32string toLower(std::u32string_view text) {
    std::u32string result(text);
    for (char32_t& c : result) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'Ａ' && c <= U'Ｚ')) c += 0x20;
    }
    return result;
}

}  // namespace kelvane
