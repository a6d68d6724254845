#include "game/GameWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "GridView.h"
#include "QtHost.h"
#include "game/GameBoxWindow.h"
#include "game/GamePlay.h"
#include "game/frmPalette.h"
#include "game/frmResult.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"

namespace kelvane::app {

GameWindows::GameWindows(Session& session, DocumentLifecycle& lifecycle, QtHost& host, GridView& grid,
                         QWidget* mainWindow)
    : QObject(mainWindow),
      session_(session),
      lifecycle_(lifecycle),
      host_(host),
      grid_(grid),
      main_(mainWindow),
      play_(std::make_unique<GamePlay>(session, lifecycle)) {
    grid_.gameCell = [this](int x, int y, int phase) { return play_->cellView(x, y, phase); };
    host_.onGameBoxesChanged = [this] {
        if (answer_) answer_->Draw();
        if (check_) check_->Draw();
    };
    host_.onShowGameResult = [this](const GameResult& result) {
        return host_.inDialogState([&] {
            frmResult dialog(result, main_);
            dialog.exec();
            return dialog.eraseChosen();
        });
    };
}

GameWindows::~GameWindows() {
    grid_.gameCell = nullptr;
    host_.onGameBoxesChanged = nullptr;
    host_.onShowGameResult = nullptr;
}

void GameWindows::placeToolWindow(QWidget* w, int left, int top, bool besideMain) {
    // Laid out first, then moved to its saved place brought inside the screen.
    if (besideMain && left == -1 && top == -1) {
        left = main_->frameGeometry().right() + 1;
        top = main_->frameGeometry().top();
    }
    const QScreen* screen = main_->screen() ? main_->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        left = std::min(left, avail.right() - w->frameGeometry().width());
        top = std::min(top, avail.bottom() - w->frameGeometry().height());
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    w->move(left, top);
}

frmPalette* GameWindows::palette() {
    if (palette_) return palette_;
    auto& window = session_.settings().window;
    palette_ = new frmPalette(*play_, main_);
    palette_->setType(window.PaletteType);
    palette_->refreshAll();
    placeToolWindow(palette_, window.PaletteLeft, window.PaletteTop, true);
    window.PaletteLeft = palette_->x();
    window.PaletteTop = palette_->y();
    connect(palette_, &frmPalette::hiddenByUser, this, [this] {
        session_.settings().window.PaletteVisible = false;
        emit flagsChanged();
    });
    connect(palette_, &frmPalette::escapePressed, this, &GameWindows::focusMain);
    connect(palette_, &frmPalette::typeRequested, this, &GameWindows::setPaletteType);
    connect(palette_, &frmPalette::clicked, this, &GameWindows::cursorMoved);
    host_.onPaletteButtonChanged = [this](int i) {
        if (palette_) palette_->RefreshLetter(i);
    };
    return palette_;
}

GameBoxWindow* GameWindows::answerField() {
    if (answer_) return answer_;
    auto& window = session_.settings().window;
    answer_ = new GameBoxWindow(*play_, true, main_);
    answer_->setPitch(grid_.cellSize());
    answer_->Layout();
    placeToolWindow(answer_, window.AnswerLeft, window.AnswerTop, false);
    window.AnswerLeft = answer_->x();
    window.AnswerTop = answer_->y();
    connect(answer_, &GameBoxWindow::hiddenByUser, this, [this] {
        session_.settings().window.AnswerVisible = false;
        emit flagsChanged();
    });
    connect(answer_, &GameBoxWindow::escapePressed, this, &GameWindows::focusMain);
    connect(answer_, &GameBoxWindow::boxPressed, this, &GameWindows::cursorMoved);
    return answer_;
}

GameBoxWindow* GameWindows::checkTable() {
    if (check_) return check_;
    auto& window = session_.settings().window;
    check_ = new GameBoxWindow(*play_, false, main_);
    check_->setPitch(grid_.cellSize());
    check_->Layout();
    placeToolWindow(check_, window.CheckLeft, window.CheckTop, false);
    window.CheckLeft = check_->x();
    window.CheckTop = check_->y();
    connect(check_, &GameBoxWindow::hiddenByUser, this, [this] {
        session_.settings().window.CheckVisible = false;
        emit flagsChanged();
    });
    connect(check_, &GameBoxWindow::escapePressed, this, &GameWindows::focusMain);
    connect(check_, &GameBoxWindow::boxPressed, this, &GameWindows::cursorMoved);
    return check_;
}

void GameWindows::togglePalette() {
    auto& window = session_.settings().window;
    window.PaletteVisible = !window.PaletteVisible;
    if (window.PaletteVisible && !preview_)
        palette()->show();
    else if (palette_)
        palette_->hide();
    emit flagsChanged();
    emit focusMain();
}

void GameWindows::toggleAnswer() {
    auto& window = session_.settings().window;
    window.AnswerVisible = !window.AnswerVisible;
    if (play_->active()) {
        if (window.AnswerVisible)
            answerField()->show();
        else if (answer_)
            answer_->hide();
    }
    emit flagsChanged();
    emit focusMain();
}

void GameWindows::toggleCheck() {
    auto& window = session_.settings().window;
    window.CheckVisible = !window.CheckVisible;
    if (play_->active()) {
        if (window.CheckVisible)
            checkTable()->show();
        else if (check_)
            check_->hide();
    }
    emit flagsChanged();
    emit focusMain();
}

void GameWindows::setPaletteType(int type) {
    session_.settings().window.PaletteType = static_cast<int16_t>(std::clamp(type, 0, 2));
    if (palette_) palette_->setType(type);
    emit flagsChanged();
}

void GameWindows::showBoxes(bool show) {
    const auto& window = session_.settings().window;
    const bool numcro = play_->active() && play_->game().isNumCro();
    for (auto [flag, make, existing] : {std::tuple{window.AnswerVisible, &GameWindows::answerField, answer_},
                                        std::tuple{window.CheckVisible, &GameWindows::checkTable, check_}}) {
        if (show && numcro && flag) {
            GameBoxWindow* w = (this->*make)();
            w->Layout();
            w->show();
        } else if (existing) {
            if (show && play_->active()) existing->Layout();
            existing->hide();
        }
    }
}

void GameWindows::applyMode() {
    const auto& window = session_.settings().window;
    if (window.PaletteVisible && !preview_) {
        palette()->refreshAll();
        palette_->show();
    } else if (palette_) {
        palette_->refreshAll();
        palette_->hide();
    }
    showBoxes(play_->active() && !preview_);
    emit flagsChanged();
}

void GameWindows::zoomChanged() {
    for (GameBoxWindow* w : {answer_, check_})
        if (w) w->setPitch(grid_.cellSize());
}

void GameWindows::setPreview(bool preview) {
    preview_ = preview;
    applyMode();
}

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

void GameWindows::closeAll() {
    savePlaces();
    if (palette_) palette_->closeForReal();
    if (answer_) answer_->closeForReal();
    if (check_) check_->closeForReal();
}

}  // namespace kelvane::app
