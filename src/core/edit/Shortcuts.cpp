/*
 * Decides whether a key press matches a shortcut string such as "Ctrl+Shift+B", "F12" or "Ctrl+]".
 * The string is split at "+" into modifier words and a final key, all upper-cased by an ASCII-only
 * upper(). The modifiers must equal the press's exactly. The final key is either a name looked up
 * in a fixed table or a single character compared with the typed text.
 */
#include "edit/Shortcuts.h"

#include <map>

namespace kelvane {

namespace {

// Only ASCII a–z are folded, by the 32 between 'a' and 'A'; any other character, full-width
// letters included, comes back unchanged.
char32_t upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }

std::u32string upper(std::u32string_view text) {
    std::u32string out;
    for (char32_t c : text) out.push_back(upper(c));
    return out;
}

// Expects an upper-cased name, since every key in the table is upper case; an unknown name gives
// Key::None.
Key namedKey(const std::u32string& name) {
    static const std::map<std::u32string, Key> names = {{U"DEL", Key::Delete},
                                                        {U"DELETE", Key::Delete},
                                                        {U"INS", Key::Insert},
                                                        {U"INSERT", Key::Insert},
                                                        {U"LEFT", Key::Left},
                                                        {U"RIGHT", Key::Right},
                                                        {U"UP", Key::Up},
                                                        {U"DOWN", Key::Down},
                                                        {U"HOME", Key::Home},
                                                        {U"END", Key::End},
                                                        {U"PGUP", Key::PageUp},
                                                        {U"PGDOWN", Key::PageDown},
                                                        {U"ESC", Key::Escape},
                                                        {U"ENTER", Key::Enter},
                                                        {U"TAB", Key::Tab},
                                                        {U"SPACE", Key::Space},
                                                        {U"BACKSPACE", Key::Backspace},
                                                        {U"F1", Key::F1},
                                                        {U"F2", Key::F2},
                                                        {U"F3", Key::F3},
                                                        {U"F4", Key::F4},
                                                        {U"F5", Key::F5},
                                                        {U"F6", Key::F6},
                                                        {U"F7", Key::F7},
                                                        {U"F8", Key::F8},
                                                        {U"F9", Key::F9},
                                                        {U"F10", Key::F10},
                                                        {U"F11", Key::F11},
                                                        {U"F12", Key::F12}};
    const auto it = names.find(name);
    return it == names.end() ? Key::None : it->second;
}

}  // namespace

bool keyMatchesShortcut(const KeyInput& key, std::u32string_view shortcut) {
    Modifiers wanted;
    // Modifier words, then the key; a last "+" after a "+" is the plus key itself.
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = shortcut.find(U'+', start);
        // For "Ctrl++" the second "+" is found at the last index, so the loop ends with start past
        // "Ctrl+" and the key is "+".
        if (plus == std::u32string_view::npos || plus + 1 >= shortcut.size()) break;
        // An empty or unknown word, as in "+A" or "Win+A", rejects the whole shortcut rather than
        // being skipped.
        const std::u32string word = upper(shortcut.substr(start, plus - start));
        if (word == U"CTRL")
            wanted.ctrl = true;
        else if (word == U"SHIFT")
            wanted.shift = true;
        else if (word == U"ALT")
            wanted.alt = true;
        else
            return false;
        start = plus + 1;
    }
    // A press with an extra modifier, such as Ctrl+Shift+B against "Ctrl+B", does not match.
    if (!(wanted == key.modifiers)) return false;
    const std::u32string last = upper(shortcut.substr(start));
    // "Ctrl+b" and "Ctrl+B" accept the same press, since both sides are upper-cased.
    if (last.size() == 1 && namedKey(last) == Key::None)
        return key.key == Key::Character && key.text.size() == 1 && upper(key.text[0]) == last[0];
    // Anything longer must be a table name; an empty key, or the leftover "CTRL+" from "Ctrl+",
    // finds nothing and fails.
    const Key named = namedKey(last);
    return named != Key::None && named == key.key;
}

}  // namespace kelvane
