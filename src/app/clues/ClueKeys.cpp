/*
 * Helpers shared by the clue and list windows: a key mapping that also turns Ctrl+letter into a
 * character, and icons loaded once from the compiled-in "clues" resource.
 */
#include "ClueKeys.h"

#include "QtKeys.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function outside it.
static void initClueResources() { Q_INIT_RESOURCE(clues); }

namespace kelvane::app {

KeyInput clueKeyOf(const QKeyEvent* event) {
    if (auto named = namedKeyOf(event)) return *named;
    const Qt::KeyboardModifiers q = event->modifiers();
    const Modifiers m{(q & Qt::ShiftModifier) != 0, (q & Qt::ControlModifier) != 0, (q & Qt::AltModifier) != 0};
    // Ctrl+letter arrives without text: the key code gives the letter.
    if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return KeyInput::character(std::u32string(1, static_cast<char32_t>(U'a' + (event->key() - Qt::Key_A))), m);
    return {Key::None, m};
}

QIcon listIcon(const QString& name) {
    // The static's initialiser runs once, on the first call, so the resource is registered before
    // any icon is looked up.
    static const bool loaded = (initClueResources(), true);
    (void)loaded;
    return QIcon(QStringLiteral(":/listicons/%1.svg").arg(name));
}

QIcon listIcon(kelvane::ListIcon icon) {
    const std::u32string name = listIconName(icon);
    // A ListIcon without a name gives an empty icon instead of a missing resource path.
    return name.empty() ? QIcon() : listIcon(qs(name));
}

}  // namespace kelvane::app
