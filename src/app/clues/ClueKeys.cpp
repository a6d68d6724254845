#include "ClueKeys.h"

static void initClueResources() { Q_INIT_RESOURCE(clues); }

namespace kelvane::app {

KeyInput clueKeyOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers q = event->modifiers();
    const Modifiers m{(q & Qt::ShiftModifier) != 0, (q & Qt::ControlModifier) != 0, (q & Qt::AltModifier) != 0};
    switch (event->key()) {
        case Qt::Key_Up:
            return {Key::Up, m};
        case Qt::Key_Down:
            return {Key::Down, m};
        case Qt::Key_Left:
            return {Key::Left, m};
        case Qt::Key_Right:
            return {Key::Right, m};
        case Qt::Key_Home:
            return {Key::Home, m};
        case Qt::Key_End:
            return {Key::End, m};
        case Qt::Key_PageUp:
            return {Key::PageUp, m};
        case Qt::Key_PageDown:
            return {Key::PageDown, m};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return {Key::Enter, m};
        case Qt::Key_Tab:
            return {Key::Tab, m};
        case Qt::Key_Backtab:  // Shift+Tab arrives as its own key
            return {Key::Tab, Modifiers{true, m.ctrl, m.alt}};
        case Qt::Key_Escape:
            return {Key::Escape, m};
        case Qt::Key_Menu:
            return {Key::Apps, m};
        default:
            break;
    }
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12)
        return {static_cast<Key>(static_cast<int>(Key::F1) + (event->key() - Qt::Key_F1)), m};
    // Ctrl+letter arrives without text: the key code gives the letter.
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return KeyInput::character(std::u32string(1, static_cast<char32_t>(U'a' + (event->key() - Qt::Key_A))), m);
    return {Key::None, m};
}

QIcon listIcon(const QString& name) {
    static const bool loaded = (initClueResources(), true);
    (void)loaded;
    return QIcon(QStringLiteral(":/listicons/%1.svg").arg(name));
}

QIcon listIcon(kelvane::ListIcon icon) {
    const std::u32string name = listIconName(icon);
    return name.empty() ? QIcon() : listIcon(qs(name));
}

}  // namespace kelvane::app
