#include "InputBar.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace kelvane::app {

InputBar::InputBar(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("Text1"));
    setToolTip(QStringLiteral("入力バー"));
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

bool InputBar::event(QEvent* event) {
    // A line edit claims the standard editing keys before the menus see them; while the
    // bar is closed those keys are the grid's commands.
    if (event->type() == QEvent::ShortcutOverride && !composing_ && isOpen && !isOpen()) {
        return QWidget::event(event);
    }
    // Tab and Backtab are grid keys here, not focus moves.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void InputBar::keyPressEvent(QKeyEvent* event) {
    if (keyHandler && keyHandler(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputBar::keyReleaseEvent(QKeyEvent* event) {
    if (keyReleaseHandler) keyReleaseHandler(event);
    QLineEdit::keyReleaseEvent(event);
}

void InputBar::inputMethodEvent(QInputMethodEvent* event) {
    if (!composing_ && event->preeditString().isEmpty() && !event->commitString().isEmpty() && textCommitted &&
        textCommitted(event->commitString())) {
        event->accept();
        return;
    }
    const bool starting = !composing_ && !event->preeditString().isEmpty();
    composing_ = !event->preeditString().isEmpty();
    if (starting && compositionStarted) compositionStarted();
    QLineEdit::inputMethodEvent(event);
}

}  // namespace kelvane::app
