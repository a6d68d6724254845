/*
 * Builds the game's three tool windows lazily and wires their signals to its own. It also hooks
 * cell drawing, box redraws and the result dialog into the grid and the host through callbacks,
 * which the destructor clears again. Each window is created on first request and placed from its
 * saved settings position, and that placed position is written straight back. After that,
 * setWindowVisible only shows or hides it. closeAll saves the positions and then closes each
 * window for real, since an ordinary close would only hide it.
 */
#include "game/GameWindows.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "GridView.h"
#include "QtHost.h"
#include "commands/CommandNames.h"
#include "game/GameBoxWindow.h"
#include "game/GamePlay.h"
#include "game/frmPalette.h"
#include "game/frmResult.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"

namespace kelvane::app {

namespace {

// The game's own mouse pointers: a small cross for small cells (zoom 50 and below) and a
// larger one above, so the pointer never hides a whole cell.
QCursor gamePointer(bool small) {
    // Odd sizes give an exact centre pixel: 15 gives c = 7 and 23 gives c = 11. The arms stop 3
    // pixels short of the centre, leaving a gap over the point being clicked.
    const int size = small ? 15 : 23;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const int c = size / 2;
    // The cross is drawn twice, a 3-pixel white stroke under a 1-pixel black one, so it shows on
    // both light and dark cells.
    for (const auto& [color, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        p.setPen(QPen(color, width));
        p.drawLine(c, 1, c, c - 3);
        p.drawLine(c, c + 3, c, size - 2);
        p.drawLine(1, c, c - 3, c);
        p.drawLine(c + 3, c, size - 2, c);
    }
    // The hot spot is at the centre, so the click lands in the gap of the cross.
    return QCursor(pixmap, c, c);
}

}  // namespace

GameWindows::GameWindows(Session& session, DocumentLifecycle& lifecycle, QtHost& host, GridView& grid,
                         QWidget* mainWindow)
    : QObject(mainWindow),
      session_(session),
      lifecycle_(lifecycle),
      host_(host),
      grid_(grid),
      main_(mainWindow),
      play_(std::make_unique<GamePlay>(session, lifecycle)) {
    // These lambdas capture this, which is why the destructor resets every one of them.
    grid_.gameCell = [this](int x, int y, int phase) { return play_->cellView(x, y, phase); };
    host_.onGameBoxesChanged = [this] {
        if (answer_) answer_->Draw();
        if (check_) check_->Draw();
    };
    // The palette-type command goes through setPaletteType, which clamps and stores the type.
    session_.commands().setHandler(cmd::ViewPaletteType, [this](int index) { setPaletteType(index); });
    // Shows the result modally inside the host's dialog state and returns whether the user chose
    // to erase the wrong letters.
    host_.onShowGameResult = [this](const GameResult& result) {
        return host_.inDialogState([&] {
            frmResult dialog(result, main_);
            dialog.exec();
            return dialog.eraseChosen();
        });
    };
}

// Clears every callback and handler that captured this, so the grid, the host and the command set
// cannot call into a destroyed object.
GameWindows::~GameWindows() {
    grid_.gameCell = nullptr;
    host_.onGameBoxesChanged = nullptr;
    host_.onShowGameResult = nullptr;
    host_.onPaletteButtonChanged = nullptr;
    session_.commands().removeHandler(cmd::ViewPaletteType);
}

// A left and top of -1 for the palette, or 0 for the boxes, mean the window was never placed.
// Clamp example: a saved left of 2000 on a 1920-wide area with a 300-wide frame becomes 1619,
// because avail.right() is 1919.
void GameWindows::placeToolWindow(QWidget* w, int left, int top, bool besideMain) {
    // Laid out first, then moved to its saved place brought inside the screen.
    if (besideMain && left == -1 && top == -1) {
        // A palette that was never placed goes just right of the main window's frame, level with
        // its top.
        left = main_->frameGeometry().right() + 1;
        top = main_->frameGeometry().top();
    }
    // The answer field and the check table have never been placed (the settings' 0, 0):
    // they go beside the main window under the windows already there, not on top of
    // each other in the screen's corner.
    if (!besideMain && left == 0 && top == 0) {
        left = main_->frameGeometry().right() + 1;
        top = main_->frameGeometry().top();
        // Each other visible tool window whose frame covers the column at left (its left edge at
        // most 8 pixels to the right) pushes top below its bottom edge. This way a second box
        // stacks under the first; the result does not depend on the order of the list.
        for (QWidget* other :
             {static_cast<QWidget*>(palette_), static_cast<QWidget*>(check_), static_cast<QWidget*>(answer_)})
            if (other && other != w && other->isVisible() && other->frameGeometry().left() <= left + 8 &&
                other->frameGeometry().right() >= left)
                top = std::max(top, other->frameGeometry().bottom() + 1);
    }
    // Falls back to the primary screen when the main window has none. With no screen at all, only
    // the clamp at 0 applies.
    const QScreen* screen = main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        left = std::min(left, avail.right() - w->frameGeometry().width());
        top = std::min(top, avail.bottom() - w->frameGeometry().height());
    }
    // Applied after the screen clamp, so the top-left corner stays on screen even when the window
    // is larger than the available area or was saved at a negative place.
    left = std::max(left, 0);
    top = std::max(top, 0);
    w->move(left, top);
}

// Created once with the saved type and fresh letters, then placed. The placed position is stored
// at once, so the settings match the shown window even if it never moves.
frmPalette* GameWindows::palette() {
    if (palette_) return palette_;
    auto& window = session_.settings().window;
    palette_ = new frmPalette(*play_, main_);
    palette_->setType(window.PaletteType);
    palette_->refreshAll();
    placeToolWindow(palette_, window.PaletteLeft, window.PaletteTop, true);
    window.PaletteLeft = palette_->x();
    window.PaletteTop = palette_->y();
    connect(palette_, &frmPalette::hiddenByUser, this, [this] { emit windowClosedByUser(QStringLiteral("Palette")); });
    connect(palette_, &frmPalette::escapePressed, this, &GameWindows::focusMain);
    connect(palette_, &frmPalette::typeRequested, this, &GameWindows::setPaletteType);
    connect(palette_, &frmPalette::clicked, this, &GameWindows::cursorMoved);
    // Registered here rather than in the constructor, because before this point there is no
    // palette to refresh.
    host_.onPaletteButtonChanged = [this](int i) {
        if (palette_) palette_->RefreshLetter(i);
    };
    return palette_;
}

// Pitch and layout are set before placing, because placeToolWindow clamps using the frame size.
// The window's second argument is true here and false in checkTable.
GameBoxWindow* GameWindows::answerField() {
    if (answer_) return answer_;
    auto& window = session_.settings().window;
    answer_ = new GameBoxWindow(*play_, true, main_);
    answer_->setPitch(grid_.cellSize());
    answer_->Layout();
    placeToolWindow(answer_, window.AnswerLeft, window.AnswerTop, false);
    window.AnswerLeft = answer_->x();
    window.AnswerTop = answer_->y();
    connect(answer_, &GameBoxWindow::hiddenByUser, this, [this] { emit windowClosedByUser(QStringLiteral("Answer")); });
    connect(answer_, &GameBoxWindow::escapePressed, this, &GameWindows::focusMain);
    connect(answer_, &GameBoxWindow::boxPressed, this, &GameWindows::cursorMoved);
    return answer_;
}

// Same sequence as answerField, but with false as the second argument and the Check positions.
GameBoxWindow* GameWindows::checkTable() {
    if (check_) return check_;
    auto& window = session_.settings().window;
    check_ = new GameBoxWindow(*play_, false, main_);
    check_->setPitch(grid_.cellSize());
    check_->Layout();
    placeToolWindow(check_, window.CheckLeft, window.CheckTop, false);
    window.CheckLeft = check_->x();
    window.CheckTop = check_->y();
    connect(check_, &GameBoxWindow::hiddenByUser, this, [this] { emit windowClosedByUser(QStringLiteral("Check")); });
    connect(check_, &GameBoxWindow::escapePressed, this, &GameWindows::focusMain);
    connect(check_, &GameBoxWindow::boxPressed, this, &GameWindows::cursorMoved);
    return check_;
}

// A zoom of 50 or less picks the 15-pixel cross. The grid gets the game pointer only while the
// game is active, but the box windows always get it.
void GameWindows::refreshPointer() {
    const bool small = session_.settings().settings.Zoom <= 50;
    const QCursor pointer = gamePointer(small);
    if (play_->active())
        grid_.setCursor(pointer);
    else
        grid_.unsetCursor();
    for (GameBoxWindow* w : {answer_, check_})
        if (w) w->setCursor(pointer);
}

// refreshPointer runs for every key, including keys that return false. Hiding a window that was
// never created does nothing and still returns true.
bool GameWindows::setWindowVisible(const QString& key, bool visible) {
    refreshPointer();
    if (key == QLatin1String("Palette")) {
        if (visible) {
            // Letters are re-read and boxes re-laid at the current cell size on each show, so a
            // window shown again matches the present game and zoom.
            palette()->refreshAll();
            palette_->show();
        } else if (palette_) {
            palette_->hide();
        }
        return true;
    }
    const bool answer = key == QLatin1String("Answer");
    if (!answer && key != QLatin1String("Check")) return false;
    GameBoxWindow* existing = answer ? answer_ : check_;
    if (visible) {
        // answerField or checkTable creates and places the window on the first call.
        GameBoxWindow* w = answer ? answerField() : checkTable();
        w->setPitch(grid_.cellSize());
        w->Layout();
        w->show();
    } else if (existing) {
        existing->hide();
    }
    return true;
}

// Returns false both for a window that was never created and for a hidden one.
bool GameWindows::windowShown(const QString& key) const {
    if (key == QLatin1String("Palette")) return palette_ && palette_->isVisible();
    if (key == QLatin1String("Answer")) return answer_ && answer_->isVisible();
    if (key == QLatin1String("Check")) return check_ && check_->isVisible();
    return false;
}

// The type is stored clamped to 0..2, and setType clamps the raw value the same way, so the two
// agree: 5 stores 2 and lays out type 2. The signal fires even when the type is unchanged.
void GameWindows::setPaletteType(int type) {
    session_.settings().window.PaletteType = static_cast<int16_t>(std::clamp(type, 0, 2));
    if (palette_) palette_->setType(type);
    emit paletteTypeChanged();
}

// Only the pitch changes here; the layout is redone when setWindowVisible next shows a box.
void GameWindows::zoomChanged() {
    refreshPointer();
    for (GameBoxWindow* w : {answer_, check_})
        if (w) w->setPitch(grid_.cellSize());
}

// Only windows that were created overwrite their places; the others keep whatever the settings
// already held.
void GameWindows::savePlaces() {
    auto& window = session_.settings().window;
    if (palette_) {
        window.PaletteLeft = palette_->x();
        window.PaletteTop = palette_->y();
    }
    if (answer_) {
        window.AnswerLeft = answer_->x();
        window.AnswerTop = answer_->y();
    }
    if (check_) {
        window.CheckLeft = check_->x();
        window.CheckTop = check_->y();
    }
}

// Places are saved first, while the windows still exist, and then closeForReal lets each close go
// through instead of being turned into a hide.
void GameWindows::closeAll() {
    savePlaces();
    if (palette_) palette_->closeForReal();
    if (answer_) answer_->closeForReal();
    if (check_) check_->closeForReal();
}

}  // namespace kelvane::app
