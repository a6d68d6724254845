#pragma once
// The cell alphabet and the folding rule that turns any typed, pasted or loaded
// character into the character a cell stores.

#include <string>
#include <string_view>

namespace kelvane {

// 105 positions laid out five to a row in the 50-sound order.
inline constexpr std::u32string_view LetterTable =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨ＠＠ラリルレロワンー＠＠"
    U"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ"
    U"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ＿■＠←";

inline constexpr int LetterCount = 105;
inline constexpr int EmptyIndex = 101;  // "＿"
inline constexpr int BlackIndex = 102;  // "■"

inline constexpr char32_t EmptyCell = U'＿';
inline constexpr char32_t BlackCell = U'■';
inline constexpr char32_t KeepCell = U'＠';

// First character of text folded into a cell character; empty for an empty text.
std::u32string FoldLetter(std::u32string_view text);
char32_t foldChar(char32_t c);
// FoldLetter applied to every character, a half-width kana and its voiced mark taken as one.
std::u32string FoldText(std::u32string_view text);
// A dictionary word's letter folded the way a cell letter is, so every word can meet a
// grid run: hiragana to katakana, narrow to wide, upper case, small kana to large; ヲ
// stays ヲ. Unlike a cell letter, punctuation, blanks and control characters keep their
// (widened) form: they only mark words that no run can hold.
char32_t foldWordChar(char32_t c);
// Position of the one-character text c in LetterTable, or -1.
int LetterIndex(std::u32string_view c);
int letterIndexOf(char32_t c);
// Character at position i of LetterTable; empty for i outside the table.
std::u32string LetterAt(int i);

}  // namespace kelvane
