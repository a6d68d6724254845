/*
 * Turns Qt key events into the core's KeyInput in two layers. namedKeyOf covers the movement,
 * confirm, cancel, menu and function keys. keyInputOf tries namedKeyOf first, then the editing and
 * modifier keys and the spaces, and last falls back on the event's text. Both take the modifiers
 * from the event through modifiersOf.
 */
#include "QtKeys.h"

#include <QKeyEvent>

#include "GridView.h"

namespace kelvane::app {

// Returns nullopt for any key outside the switch and the F1–F12 range, so callers can fall through
// to their own handling.
std::optional<KeyInput> namedKeyOf(const QKeyEvent* event) {
    const Modifiers m = modifiersOf(event->modifiers());
    switch (event->key()) {
        case Qt::Key_Left:
            return KeyInput{Key::Left, m};
        case Qt::Key_Up:
            return KeyInput{Key::Up, m};
        case Qt::Key_Right:
            return KeyInput{Key::Right, m};
        case Qt::Key_Down:
            return KeyInput{Key::Down, m};
        case Qt::Key_Home:
            return KeyInput{Key::Home, m};
        case Qt::Key_End:
            return KeyInput{Key::End, m};
        case Qt::Key_PageUp:
            return KeyInput{Key::PageUp, m};
        case Qt::Key_PageDown:
            return KeyInput{Key::PageDown, m};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return KeyInput{Key::Enter, m};
        case Qt::Key_Tab:
            return KeyInput{Key::Tab, m};
        case Qt::Key_Backtab:  // Shift+Tab arrives as a key of its own
            // Shift is forced on whatever the reported modifiers say, while Ctrl and Alt are kept,
            // so Shift+Tab reaches the core as Tab with Shift.
            return KeyInput{Key::Tab, Modifiers{true, m.ctrl, m.alt}};
        case Qt::Key_Escape:
            return KeyInput{Key::Escape, m};
        case Qt::Key_Menu:
            return KeyInput{Key::Apps, m};
        default:
            break;
    }
    // This relies on Key::F1 to Key::F12 being consecutive, as the Qt codes are. For example,
    // Qt::Key_F3 is F1 + 2 and becomes Key::F1 + 2.
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12)
        return KeyInput{static_cast<Key>(static_cast<int>(Key::F1) + (event->key() - Qt::Key_F1)), m};
    return std::nullopt;
}

KeyInput keyInputOf(const QKeyEvent* event) {
    if (auto named = namedKeyOf(event)) return *named;
    const Modifiers m = modifiersOf(event->modifiers());
    switch (event->key()) {
        case Qt::Key_Backspace:
            return {Key::Backspace, m};
        case Qt::Key_Delete:
            return {Key::Delete, m};
        case Qt::Key_Insert:
            return {Key::Insert, m};
        case Qt::Key_Shift:
            return {Key::Shift, m};
        case Qt::Key_Control:
            return {Key::Control, m};
        case Qt::Key_Alt:
            return {Key::Alt, m};
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return {Key::Meta, m};
        case Qt::Key_Space: {
            KeyInput in(Key::Space, m);
            // A space key that produces the ideographic space keeps that text; any other space is
            // sent as an ordinary space.
            in.text = event->text() == QStringLiteral("\u3000") ? U"\u3000" : U" ";
            return in;
        }
        default:
            break;
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        const std::u32string t = text.toStdU32String();
        // An ideographic space typed as text, not through the space key, is still reported as
        // Key::Space with its own text.
        if (t.size() == 1 && t[0] == U'\u3000') {
            KeyInput in(Key::Space, m);
            in.text = t;
            return in;
        }
        // Text that starts with a control character or DEL is not typed text; such a key falls
        // through to Key::None.
        if (!t.empty() && t[0] >= 0x20 && t[0] != 0x7F) return KeyInput::character(t, m);
    }
    return {Key::None, m};
}

}  // namespace kelvane::app
