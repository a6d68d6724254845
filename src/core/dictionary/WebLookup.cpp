/*
 * Looks a word up in a web dictionary through a browser. prepareLookupWord trims blanks and
 * narrows full-width printable ASCII. BuildLookupAddress joins the configured prefix, the
 * percent-encoded word and either the configured suffix or, for AutoEngineLast, parameters chosen
 * from the word's letters. LookUpWord shows the notice until ConnectInternet is set, then starts
 * the chosen browser program, or falls back to the host's URL opener.
 */
#include "dictionary/WebLookup.h"

#include <unistd.h>

#include <filesystem>

#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

// Both the ASCII space and the ideographic space U+3000 count as blanks.
bool isBlank(char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\t'; }

bool isPrintableAscii(char32_t c) { return c >= 33 && c <= 126; }

}  // namespace

// Every byte is escaped, plain ASCII letters included: "ab" becomes "AB" and then "%41%42".
std::string EncodeWordForAddress(std::u32string_view word) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // Whole characters are encoded, so letters outside the basic plane stay intact.
    for (unsigned char b : toUtf8(toUpper(word))) {
        out.push_back('%');
        // The high nibble comes first, so byte 0xE3 is written "%E3".
        out.push_back(Hex[b >> 4]);
        out.push_back(Hex[b & 15]);
    }
    return out;
}

std::u32string prepareLookupWord(std::u32string_view word) {
    std::size_t begin = 0, end = word.size();
    while (begin < end && isBlank(word[begin])) ++begin;
    while (end > begin && isBlank(word[end - 1])) --end;
    std::u32string out(word.substr(begin, end - begin));
    for (char32_t& c : out) {
        const char32_t narrow = toNarrowChar(c);
        // Only characters whose narrow form lies in 33…126 are replaced; others, such as katakana,
        // keep their wide form.
        if (isPrintableAscii(narrow)) c = narrow;
    }
    return out;
}

std::string BuildLookupAddress(std::u32string_view word, const SearchOptionSettings& options) {
    std::string address = toUtf8(options.SearchEngineFirst) + EncodeWordForAddress(word);
    // A custom suffix ends the address as it is, with no dictionary parameters added.
    if (options.SearchEngineLast != AutoEngineLast) {
        address += toUtf8(options.SearchEngineLast);
        return address;
    }
    // An empty word gets the bare prefix.
    if (word.empty()) return address;
    bool anyAscii = false, anyOther = false;
    // Each character raises exactly one of the two flags, depending on its narrow form.
    for (char32_t c : word) (isPrintableAscii(toNarrowChar(c)) ? anyAscii : anyOther) = true;
    // A word mixing ASCII and other letters gets no dictionary parameters.
    if (anyAscii && anyOther) return address;
    const bool english = anyAscii;
    address += english ? "&stype=1&dtype=1" : "&stype=1&dtype=0";
    const int choice = english ? options.EJDictionary : options.JJDictionary;
    // A choice of 0 adds no dname; 1 gives "na", any larger value "ss", e.g. an English word with
    // EJDictionary 2 adds "&dname=1ss".
    if (choice > 0) address += std::string("&dname=") + (english ? "1" : "0") + (choice == 1 ? "na" : "ss");
    return address;
}

std::u32string lookupNotice() {
    return U"ブラウザを起動して国語辞典サイトへ接続します。\r\n\r\n"
           U"拗音と促音 （ァィゥェォャュョッ） は変換されません。\r\n"
           U"単語に応じて適宜、入力し直してください。\r\n\r\n"
           U"【 例 】\r\n"
           U"シヤチヨウ　→　シャチョウ\r\n"
           U"フアツクス　→　ファックス";
}

bool LookUpWord(std::u32string_view word, SearchOptionSettings& options, Host& host) {
    if (!options.ConnectInternet) {
        const MessageAnswer answer =
            host.showMessage(lookupNotice(), MessageButtons::OKCancel, MessageIcon::Information, LookUpTitle);
        // Cancel leaves ConnectInternet false, so the notice comes back on the next look-up.
        if (answer != MessageAnswer::OK) return false;
        options.ConnectInternet = true;
    }
    const std::string address = BuildLookupAddress(prepareLookupWord(word), options);
    if (options.SelectBrowser) {
        const std::string browser = toUtf8(options.Browser);
        std::error_code ec;
        // The error_code overload does not throw; a missing, non-regular or non-executable file
        // falls through to the default browser.
        if (!browser.empty() && std::filesystem::is_regular_file(browser, ec) && ::access(browser.c_str(), X_OK) == 0)
            return host.startProgram(browser, {address});
    }
    // No usable browser program: the desktop's default browser.
    return host.openUrl(address);
}

// Size counts characters, not bytes, so two full-width letters are enough.
bool canLookUp(std::u32string_view word) {
    return word.size() >= 2 && word.find(U'？') == std::u32string_view::npos &&
           word.find(U'＿') == std::u32string_view::npos;
}

}  // namespace kelvane
