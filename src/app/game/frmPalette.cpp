/*
 * Builds the click palette from a fixed pool of hidden tool buttons, one per position, and shows
 * only those the chosen layout places. Each button's look comes from PaletteButton, using the
 * current document and, while a game is active, the game. A click passes its position, and whether
 * Shift was held at the press, to GamePlay; it then moves focus to an invisible sink and emits
 * clicked. F2 to F4 request layouts 0 to 2, and the other keys fall through to the common
 * tool-window handling.
 */
#include "game/frmPalette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "game/GamePlay.h"
#include "game/Palette.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

// Our own pictures of the function buttons.
QIcon pictureIcon(PalettePicture picture) {
    if (picture == PalettePicture::None) return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // The canvas is 16 pixels with shapes inset 3 pixels; a picture without a case stays
    // transparent.
    switch (picture) {
        case PalettePicture::Space:  // an empty cell
            p.drawRect(3, 3, 10, 10);
            break;
        case PalettePicture::Black:  // a black square
            p.fillRect(3, 3, 10, 10, Qt::black);
            break;
        case PalettePicture::BackSpace:  // an arrow to the left
            p.drawLine(3, 8, 13, 8);
            p.drawLine(3, 8, 7, 4);
            p.drawLine(3, 8, 7, 12);
            break;
        case PalettePicture::Skip:  // a dot: does nothing but sound
            p.setBrush(Qt::gray);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
            break;
        default:
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

frmPalette::frmPalette(kelvane::GamePlay& play, QWidget* parent) : GameToolWindow(parent, Qt::Tool), play_(play) {
    setObjectName("frmPalette");
    setWindowTitle(QStringLiteral("クリックパレット"));
    // Every position gets a button up front, hidden, so setType only has to move and show buttons.
    // NoFocus keeps keyboard input on the window, and the event filter records Shift at the press.
    for (int i = 0; i < PaletteButtons; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setFixedSize(PaletteButtonSize, PaletteButtonSize);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->installEventFilter(this);
        b->hide();
        // i is captured by value, so each button reports its own position.
        connect(b, &QToolButton::clicked, this, [this, i] { buttonClicked(i); });
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    // A zero-size widget that can still take focus; buttonClicked moves the focus onto it.
    sink_ = new QWidget(this);
    sink_->setObjectName("Picture1");
    sink_->setFixedSize(0, 0);
    sink_->setFocusPolicy(Qt::StrongFocus);
}

// type_ starts at -1, so the first call always lays out. A visible window is hidden while its
// buttons move, shown again afterwards, and fixed to the layout's client size.
void frmPalette::setType(int type) {
    type = std::clamp(type, 0, 2);
    if (type == type_) return;
    type_ = type;
    const bool wasVisible = isVisible();
    if (wasVisible) hide();
    for (auto* b : buttons_) b->hide();
    const auto layout = PaletteLayout(type);
    for (const auto& place : layout.buttons) {
        // place.position indexes the 101-element pool; each layout shows only its own subset of
        // it.
        auto* b = buttons_[static_cast<std::size_t>(place.position)];
        b->move(place.x, place.y);
        b->show();
    }
    setFixedSize(layout.clientWidth, layout.clientHeight);
    if (wasVisible) show();
}

void frmPalette::RefreshLetter(int position) {
    // Positions outside 0..PaletteButtons-1 are ignored.
    if (position < 0 || position >= PaletteButtons) return;
    auto* b = buttons_[static_cast<std::size_t>(position)];
    // Null when no game is running, so while editing PaletteButton sees only the document.
    const Game* game = play_.active() ? &play_.game() : nullptr;
    const auto state = PaletteButton(position, play_.session().document(), game);
    // A picture button shows only the icon, otherwise only the caption, so a reused button never
    // keeps the other kind.
    if (state.picture != PalettePicture::None) {
        b->setIcon(pictureIcon(state.picture));
        b->setText(QString());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        b->setIcon(QIcon());
        b->setText(QString::fromStdU32String(state.caption));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    b->setProperty("tag", QString::fromStdU32String(state.tag));
    b->setEnabled(state.enabled);
    // A colour paints the background with a grey border; without one, the style sheet is cleared
    // back to the default look.
    if (state.color)
        b->setStyleSheet(QStringLiteral("QToolButton { background-color: rgb(%1,%2,%3); border: 1px solid gray; }")
                             .arg(state.color->red)
                             .arg(state.color->green)
                             .arg(state.color->blue));
    else
        b->setStyleSheet(QString());
}

void frmPalette::refreshAll() {
    for (int i = 0; i < PaletteButtons; ++i) RefreshLetter(i);
}

// Records whether Shift was held when a mouse button went down on a palette button. The press is
// passed on, so the button still clicks.
bool frmPalette::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        shiftAtPress_ = (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier) != 0;
    return QWidget::eventFilter(watched, event);
}

void frmPalette::buttonClicked(int position) {
    // The flag is reset after each click, so it only ever describes the press that led to this
    // click.
    play_.paletteClicked(position, shiftAtPress_);
    shiftAtPress_ = false;
    sink_->setFocus();
    emit clicked();
}

void frmPalette::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F2:
            emit typeRequested(0);
            return;
        case Qt::Key_F3:
            emit typeRequested(1);
            return;
        case Qt::Key_F4:
            emit typeRequested(2);
            return;
        default:
            GameToolWindow::keyPressEvent(event);
    }
}

}  // namespace kelvane::app
