#pragma once
// The click palette: a button per letter, in one of three layouts; a click types the
// letter at the grid cursor while editing and while playing.

#include <array>

#include "game/GameToolWindow.h"

class QToolButton;

namespace kelvane {
class GamePlay;
}

namespace kelvane::app {

class frmPalette : public GameToolWindow {
    Q_OBJECT
public:
    frmPalette(kelvane::GamePlay& play, QWidget* parent);

    int type() const { return type_; }
    // Lays the buttons out for a type (0 katakana upright, 1 lying, 2 alphabet).
    void setType(int type);
    // One button's caption, colour and enabled state; all buttons.
    void RefreshLetter(int position);
    void refreshAll();
    QToolButton* button(int position) const { return buttons_[static_cast<std::size_t>(position)]; }

signals:
    // F2, F3, F4: the layout the user asked for.
    void typeRequested(int type);
    // A button was clicked: the grid changed and the cursor may have moved.
    void clicked();

protected:
    // F2, F3, F4; Esc and the rest as in every game tool window.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buttonClicked(int position);

    kelvane::GamePlay& play_;
    std::array<QToolButton*, 101> buttons_{};
    QWidget* sink_;  // takes the focus after a click so no button keeps it
    int type_ = -1;
    bool shiftAtPress_ = false;
};

}  // namespace kelvane::app
