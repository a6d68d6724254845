#pragma once
// Keyboard and mouse input as the session sees it: no toolkit types. The window turns
// its key and mouse events into these and hands them to the Session.

#include <string>

namespace kelvane {

enum class Key {
    None,
    Character,  // a printable character; its text is in KeyInput::text
    Left,
    Up,
    Right,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Enter,
    Tab,
    Backspace,
    Delete,
    Space,  // the half-width or full-width space bar
    Escape,
    Insert,
    Apps,   // the context-menu key
    Shift,  // a modifier pressed or released alone
    Control,
    Alt,
    Meta,  // the Windows (super) key
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const Modifiers&) const = default;
};

struct KeyInput {
    Key key = Key::None;
    std::u32string text;  // for Key::Character (and Space: " " or "　")
    Modifiers modifiers;

    KeyInput() = default;
    KeyInput(Key k, Modifiers m = {}) : key(k), modifiers(m) {}
    static KeyInput character(std::u32string t, Modifiers m = {}) {
        KeyInput in(Key::Character, m);
        in.text = std::move(t);
        return in;
    }
    bool shift() const { return modifiers.shift; }
    bool ctrl() const { return modifiers.ctrl; }
    bool alt() const { return modifiers.alt; }
    bool isArrow() const { return key == Key::Left || key == Key::Up || key == Key::Right || key == Key::Down; }
    bool isFunctionKey() const { return key >= Key::F1 && key <= Key::F12; }
};

enum class MouseButton { Left, Right, Middle };

// Input-method modes of the input bar.
enum InputModeValue : int { InputAlphanumeric = 2, InputHiragana = 4, InputKatakana = 5 };

// What the window should pop up after an input event. The session never shows menus;
// it says which one and where (a cell, or the pointer).
enum class PopupKind { None, RightMenu, DragMenu };
struct PopupRequest {
    PopupKind kind = PopupKind::None;
    bool atPointer = true;  // false: at the lower-right corner of cell (x, y) plus 3 pixels
    int x = 0, y = 0;       // the cell, when not at the pointer
};

}  // namespace kelvane
