#pragma once
// The input bar Text1: a one-line box that always holds the keyboard focus. While it is
// closed it lies hidden under the work area and its keys go to the grid; while open it
// shows the word being composed. The window decides what each key does.

#include <QLineEdit>
#include <functional>

namespace kelvane::app {

class InputBar : public QLineEdit {
    Q_OBJECT
public:
    explicit InputBar(QWidget* parent = nullptr);

    // Every key press first goes here; returning true swallows it.
    std::function<bool(QKeyEvent*)> keyHandler;
    std::function<void(QKeyEvent*)> keyReleaseHandler;
    // The platform input method starts composing (preedit text appears).
    std::function<void()> compositionStarted;
    // Text the input method committed without composing first; returning true keeps it
    // out of the box (the window hands it on).
    std::function<bool(const QString&)> textCommitted;
    // Whether the bar is open; while it is closed, editing keys (Ctrl+Z, Del, Ctrl+C …)
    // belong to the menus, not to the hidden box.
    std::function<bool()> isOpen;
    // The platform input method shows a preedit text right now.
    bool composing() const { return composing_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool composing_ = false;
};

}  // namespace kelvane::app
