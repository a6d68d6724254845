/*
 * Turns a close-box click into a hide plus hiddenByUser, unless closeForReal set the flag first.
 * Esc emits escapePressed and never reaches QWidget's default key handling.
 */
#include "game/GameToolWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace kelvane::app {

void GameToolWindow::closeForReal() {
    closingForReal_ = true;
    close();
}

void GameToolWindow::closeEvent(QCloseEvent* event) {
    if (closingForReal_) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
    emit hiddenByUser();
}

void GameToolWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kelvane::app
