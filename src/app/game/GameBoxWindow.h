#pragma once
// The answer field (frmAnswer) and the check table (frmChecklist): small tool windows
// that show the game's boxes and move the grid cursor to a number when a box is pressed.

#include <QLabel>
#include <QWidget>

#include "game/GameToolWindow.h"
#include "game/GameView.h"

namespace kelvane {
class GamePlay;
}

namespace kelvane::app {

class GameBoxWindow;

// The drawing area (Picture1) of a box window.
class BoxArea : public QWidget {
    Q_OBJECT
public:
    BoxArea(GameBoxWindow& window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    GameBoxWindow& window_;
};

class GameBoxWindow : public GameToolWindow {
    Q_OBJECT
public:
    // answerField: the answer field, else the check table.
    GameBoxWindow(kelvane::GamePlay& play, bool answerField, QWidget* parent);

    bool isAnswerField() const { return answerField_; }
    // Box pitch in pixels: the grid's cell size.
    void setPitch(int pitch);
    int pitch() const { return pitch_; }
    // Lays the window out for the game now (title, label or boxes, size) and redraws it.
    void Layout();
    // Redraws the boxes (after a move, a cursor move, back, forward …).
    void Draw();
    const BoxLayout& layout() const { return layout_; }
    kelvane::GamePlay& play() { return play_; }
    QWidget* area() const { return area_; }
    QImage renderImage();

signals:
    // A box was pressed: the grid cursor may have moved.
    void boxPressed();

private:
    friend class BoxArea;
    kelvane::GamePlay& play_;
    bool answerField_;
    int pitch_ = 30;
    BoxLayout layout_;
    QLabel* notSet_;
    BoxArea* area_;
};

}  // namespace kelvane::app
