// The words of a script line.

#include "ScriptParse.h"

#include <map>
#include <sstream>

#include "text/Utf8.h"

namespace kelvane::cli {

// Maps each button set to the name printed for a message box; a value that matches no case falls
// through the switch to "OK".
const char* buttonsName(MessageButtons b) {
    switch (b) {
        case MessageButtons::OK:
            return "OK";
        case MessageButtons::OKCancel:
            return "OKCancel";
        case MessageButtons::YesNo:
            return "YesNo";
        case MessageButtons::YesNoCancel:
            return "YesNoCancel";
        case MessageButtons::RetryCancel:
            return "RetryCancel";
        case MessageButtons::AbortRetryIgnore:
            return "AbortRetryIgnore";
    }
    return "OK";
}

// The printed name of an answer, with the same "OK" fallback after the switch.
const char* answerName(MessageAnswer a) {
    switch (a) {
        case MessageAnswer::OK:
            return "OK";
        case MessageAnswer::Cancel:
            return "Cancel";
        case MessageAnswer::Yes:
            return "Yes";
        case MessageAnswer::No:
            return "No";
        case MessageAnswer::Retry:
            return "Retry";
        case MessageAnswer::Abort:
            return "Abort";
        case MessageAnswer::Ignore:
            return "Ignore";
    }
    return "OK";
}

// Answers are listed in button order, so the first entry is the default: YesNoCancel gives Yes,
// No, Cancel, with Yes first.
std::vector<MessageAnswer> buttonSet(MessageButtons b) {
    switch (b) {
        case MessageButtons::OK:
            return {MessageAnswer::OK};
        case MessageButtons::OKCancel:
            return {MessageAnswer::OK, MessageAnswer::Cancel};
        case MessageButtons::YesNo:
            return {MessageAnswer::Yes, MessageAnswer::No};
        case MessageButtons::YesNoCancel:
            return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
        case MessageButtons::RetryCancel:
            return {MessageAnswer::Retry, MessageAnswer::Cancel};
        case MessageButtons::AbortRetryIgnore:
            return {MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore};
    }
    return {MessageAnswer::OK};
}

// Each character is encoded to UTF-8 on its own, so the text a, CR, LF, b prints as a\nb with a
// literal backslash and stays on one output line.
std::string oneLine(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c == U'\n')
            out += "\\n";
        else if (c != U'\r')
            out += toUtf8(std::u32string_view(&c, 1));
    }
    return out;
}

// Stream extraction splits on any run of whitespace, so no word is ever empty and a blank line
// gives no words at all.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// std::stoi throws when there are no digits or the value overflows, and both become a ScriptError;
// the used count rejects trailing text, so "12x" stops after two of its three characters and
// fails, while "12" gives 12.
int toInt(const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        throw ScriptError{"not a number: " + text};
    }
    if (used != text.size()) throw ScriptError{"not a number: " + text};
    return value;
}

// Only ASCII A to Z change, so the bytes of UTF-8 letters pass through untouched.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// "Ctrl+Shift+Right", "F2", "a", "Ctrl+Z", "Space".
KeyInput parseKey(const std::string& keyText) {
    static const std::map<std::string, Key> names = {{"left", Key::Left},     {"right", Key::Right},
                                                     {"up", Key::Up},         {"down", Key::Down},
                                                     {"home", Key::Home},     {"end", Key::End},
                                                     {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
                                                     {"pgup", Key::PageUp},   {"pgdown", Key::PageDown},
                                                     {"enter", Key::Enter},   {"return", Key::Enter},
                                                     {"tab", Key::Tab},       {"backspace", Key::Backspace},
                                                     {"delete", Key::Delete}, {"del", Key::Delete},
                                                     {"space", Key::Space},   {"escape", Key::Escape},
                                                     {"esc", Key::Escape},    {"insert", Key::Insert},
                                                     {"ins", Key::Insert},    {"menu", Key::Apps},
                                                     {"apps", Key::Apps},     {"shift", Key::Shift},
                                                     {"ctrl", Key::Control},  {"control", Key::Control},
                                                     {"alt", Key::Alt},       {"f1", Key::F1},
                                                     {"f2", Key::F2},         {"f3", Key::F3},
                                                     {"f4", Key::F4},         {"f5", Key::F5},
                                                     {"f6", Key::F6},         {"f7", Key::F7},
                                                     {"f8", Key::F8},         {"f9", Key::F9},
                                                     {"f10", Key::F10},       {"f11", Key::F11},
                                                     {"f12", Key::F12}};
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at each "+"; every part but the last is a modifier. For "Ctrl++" the "+" at 4 ends
    // "Ctrl", then the search from 5 finds the last character, which is also the start, so "+"
    // becomes the key; "a+" instead yields "a" and an empty last part, refused below as a missing
    // key.
    while (start <= keyText.size()) {
        std::size_t plus = keyText.find('+', start);
        // A "+" right at the end is the key itself.
        if (plus == keyText.size() - 1 && plus == start) plus = std::string::npos;
        parts.push_back(keyText.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    KeyInput key;
    // Modifier names are matched without case and in any order; each only sets its flag, so
    // repeating one changes nothing.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string m = lower(parts[i]);
        if (m == "shift")
            key.modifiers.shift = true;
        else if (m == "ctrl" || m == "control")
            key.modifiers.ctrl = true;
        else if (m == "alt")
            key.modifiers.alt = true;
        else
            throw ScriptError{"unknown modifier: " + parts[i]};
    }
    const std::string& last = parts.back();
    if (last.empty()) throw ScriptError{"missing key"};
    // Named keys are matched lower-cased, so "PgUp", "pageup" and "PAGEUP" all give PageUp.
    const auto it = names.find(lower(last));
    if (it != names.end()) {
        key.key = it->second;
        if (key.key == Key::Space) key.text.assign(1, U' ');  // assign(1, c): gcc 12 warns wrongly on = U" "
        return key;
    }
    // Anything else must decode to exactly one character, so "ab" or an unknown name such as "f13"
    // is refused.
    const std::u32string text = fromUtf8(last);
    if (text.size() != 1) throw ScriptError{"unknown key: " + last};
    key.key = Key::Character;
    key.text = text;
    // Qt-style names are upper case; without Shift the key types its lower case letter.
    if (!key.modifiers.shift && key.text[0] >= U'A' && key.text[0] <= U'Z') key.text[0] += 32;
    return key;
}

// The first occurrence of the action is the leading word, since only whitespace can come before
// it; one following space is dropped, so "type  ab" leaves " ab" with its second space.
std::string restOf(const std::string& line, const std::string& action) {
    std::size_t at = line.find(action);
    at += action.size();
    if (at < line.size() && line[at] == ' ') ++at;
    std::string rest = line.substr(at);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
    return rest;
}

// words[0] is the action, so the argument count is one less than the word count; needArgs(words,
// 1, 2) accepts "menu X" and "menu X 3" only.
void needArgs(const std::vector<std::string>& words, std::size_t low, std::size_t high) {
    if (words.size() - 1 < low || words.size() - 1 > high)
        throw ScriptError{"wrong number of arguments for " + words[0]};
}

// Words are matched without case and in any order; a later button word replaces an earlier one, so
// "right left" clicks with the left button. Only "ctrl" is accepted here, not "control".
ClickArgs clickArgs(const std::vector<std::string>& words, std::size_t from) {
    ClickArgs a;
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::string w = lower(words[i]);
        if (w == "left")
            a.button = MouseButton::Left;
        else if (w == "right")
            a.button = MouseButton::Right;
        else if (w == "middle")
            a.button = MouseButton::Middle;
        else if (w == "shift")
            a.modifiers.shift = true;
        else if (w == "ctrl")
            a.modifiers.ctrl = true;
        else if (w == "alt")
            a.modifiers.alt = true;
        else if (w == "double")
            a.doubleClick = true;
        else
            throw ScriptError{"unknown click word: " + words[i]};
    }
    return a;
}

}  // namespace kelvane::cli
