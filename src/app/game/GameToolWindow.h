#pragma once
// What the game's small tool windows (the answer field, the check table, the palette)
// have in common: their close box only hides them until the program ends, and Esc hands
// the focus back to the main window.

#include <QWidget>

namespace kelvane::app {

class GameToolWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The program is ending: the close is not turned into a hide.
    void closeForReal();

signals:
    // The close box hid the window; the owner clears its shown flag.
    void hiddenByUser();
    // Esc: focus back to the main input bar.
    void escapePressed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc; every other key goes to QWidget.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closingForReal_ = false;
};

}  // namespace kelvane::app
