#pragma once
// Full-width and half-width forms, and hiragana to katakana.

#include <string>
#include <string_view>

namespace kelvane {

// Half-width ASCII and half-width katakana to their full-width forms; a half-width
// katakana followed by a half-width voiced (ﾞ) or semi-voiced (ﾟ) mark becomes one
// letter (ｶﾞ → ガ). The half-width space becomes U+3000.
std::u32string toWide(std::u32string_view text);
char32_t toWideChar(char32_t c);
// The one letter a half-width katakana (U+FF66…U+FF9D) and a following half-width voiced
// or semi-voiced mark make together (ｶ + ﾞ → ガ); 0 when they make none.
char32_t combineHalfWidthMark(char32_t halfWidthKana, char32_t mark);
// The text with every such pair joined into its one letter; everything else unchanged.
std::u32string joinHalfWidthMarks(std::u32string_view text);
// joinHalfWidthMarks, and a combining voiced (U+3099) or semi-voiced (U+309A) mark, as text
// from a Mac spells ガ, joined with the kana before it (カ + U+3099 → ガ, か + U+3099 → が). A
// combining mark no letter takes becomes the spacing mark (゛ or ゜), which a cell can show.
std::u32string joinVoicedMarks(std::u32string_view text);
// Full-width ASCII forms to half-width ASCII (U+3000 to a space); katakana stay.
std::u32string toNarrow(std::u32string_view text);
char32_t toNarrowChar(char32_t c);
// ぁ..ゖ and ゝゞ to their katakana; everything else unchanged.
std::u32string hiraganaToKatakana(std::u32string_view text);
// ASCII a-z and full-width ａ-ｚ to upper case.
std::u32string toUpper(std::u32string_view text);
std::u32string toLower(std::u32string_view text);

}  // namespace kelvane
