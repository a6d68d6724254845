#pragma once
// Looking a word up in the web dictionary through the browser.

#include <string>
#include <string_view>

#include "files/Settings.h"
#include "host/Host.h"

namespace kelvane {

inline constexpr const char32_t* AutoEngineLast = U"{AUTO}";
inline constexpr const char32_t* LookUpTitle = U"国語辞典を引く";

// The word upper-cased, in UTF-8, every byte written as "%" and two upper-case hex digits.
std::string EncodeWordForAddress(std::u32string_view word);
// Blanks trimmed, full-width forms of printable ASCII narrowed.
std::u32string prepareLookupWord(std::u32string_view word);
// The whole address for a word (after prepareLookupWord).
std::string BuildLookupAddress(std::u32string_view word, const SearchOptionSettings& options);
// The notice shown before the first look-up.
std::u32string lookupNotice();
// The command: the one-time notice (OK sets ConnectInternet), then the browser: the
// desktop's default, or the chosen browser program with the address as its one argument.
// False when nothing was opened.
bool LookUpWord(std::u32string_view word, SearchOptionSettings& options, Host& host);
// The main window's word is fit for a look-up: two or more characters, no "？" or "＿".
bool canLookUp(std::u32string_view word);

}  // namespace kelvane
