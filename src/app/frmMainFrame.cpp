// The main window's frame: its place on the screen, the layout of the position label,
// input bar and work area, the caption, and the zoom box.

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "GridView.h"
#include "InputBar.h"
#include "commands/CommandName.h"
#include "commands/CommandSet.h"
#include "frmMain.h"
#include "frmZoom.h"
#include "game/GameWindows.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "view/Frame.h"
#include "view/GridGeometry.h"
#include "view/Zoom.h"

namespace kelvane::app {

namespace {

QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

}  // namespace

// ---- Window place ---------------------------------------------------------------------

ScreenSize frmMain::availableScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->availableGeometry();
    return {r.width(), r.height()};
}

// The size and place come from view::PlaceMainWindow, which combines the stored window settings
// with the available screen. lastWindowState_ records 2 for maximised and 0 otherwise, the same
// codes that saveWindowPlacement stores back.
void frmMain::placeWindow() {
    const auto p = view::PlaceMainWindow(session_.settings().window, availableScreen());
    resize(p.width, p.height);
    move(p.left, p.top);
    lastWindowState_ = p.maximized ? 2 : 0;
    // Maximising comes after resize and move, so the stored rectangle is the one the window
    // returns to when restored.
    if (p.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::saveWindowPlacement() {
    // While the window is maximised, minimised or full-screen, pos() and size() describe that
    // state, so normalGeometry() supplies the restored rectangle instead. If that rectangle is
    // invalid, the current one is used.
    const bool special = isMaximized() || isMinimized() || isFullScreen();
    QRect normal = special ? normalGeometry() : QRect(pos(), size());
    if (!normal.isValid()) normal = QRect(pos(), size());
    view::StoreMainWindow(session_.settings().window, {normal.x(), normal.y(), normal.width(), normal.height(), false},
                          lastWindowState_);
}

// ---- Frame ----------------------------------------------------------------------------

void frmMain::LayoutFrame() {
    // A minimised window gets no layout. The blink still restarts under the same conditions used
    // elsewhere: the input bar is closed, no dialog is open, and loading has finished.
    if (isMinimized()) {
        if (!session_.InputBarOpen() && dialogDepth_ == 0 && loaded_) StartBlink();
        return;
    }
    const auto& window = session_.settings().window;
    statusBar()->setVisible(window.StatusBarVisible);
    if (QAction* a = commands_->action(qn(cmd::ViewStatusBar))) a->setChecked(window.StatusBarVisible);
    const bool preview = session_.PreviewMode;
    // Preview mode hides the toolbar whatever the setting says, but the menu check still mirrors
    // the setting.
    if (QToolBar* bar = commands_->toolBar()) bar->setVisible(!preview && window.ToolBarVisible);
    if (QAction* a = commands_->action(qn(cmd::ViewToolBar))) a->setChecked(window.ToolBarVisible);

    const int width = frame_->width();
    const int barHeight = text1_->sizeHint().height();
    const bool rowVisible = !preview;
    for (QWidget* w : std::initializer_list<QWidget*>{line1_, line2_, line5_, line6_, label1_, label2_, shape1_})
        w->setVisible(rowVisible);
    line1_->setGeometry(0, 0, width, 1);
    line2_->setGeometry(0, 1, width, 1);
    // The position label fits the longest text it can show, a 200-column board's last cell.
    const int labelWidth = std::max(62, label2_->fontMetrics().horizontalAdvance(QStringLiteral("200, 200  ヨコ")) + 4);
    label2_->setGeometry(8, 2, labelWidth, barHeight);
    // Worked example: if labelWidth is 100, then edge is 108, the two lines sit at x 108 and 109,
    // the shape covers 110..114, and the bar starts at 116. barWidth is width minus 118, and never
    // less than 1.
    const int edge = 8 + labelWidth;
    line5_->setGeometry(edge, 2, 1, barHeight);
    line6_->setGeometry(edge + 1, 2, 1, barHeight);
    shape1_->setGeometry(edge + 2, 2, 5, barHeight);
    const int barLeft = edge + 8;
    const int barWidth = std::max(1, width - barLeft - 2);
    label1_->setGeometry(barLeft, 2, barWidth, barHeight);
    const int top = rowVisible ? barHeight + 4 : 0;
    // An open input bar sits on the row over label1_. A closed one is moved inside the work area's
    // rectangle, where raising workArea_ covers it.
    text1_->setGeometry(barLeft, session_.InputBarOpen() ? 2 : top + 2, barWidth, barHeight);
    const int areaHeight = frame_->height() - top;
    // If the frame is shorter than the row, the work area keeps its previous geometry.
    if (areaHeight > 0) workArea_->setGeometry(0, top, width, areaHeight);
    workArea_->raise();
    if (session_.InputBarOpen())
        text1_->raise();
    else
        label1_->raise();
    workArea_->layoutScrollBars();
}

void frmMain::ApplyKindToWindow() {
    commands_->applyMode();
    commands_->refreshStatus();
    gridView()->update();
}

void frmMain::refreshCaption() {
    // lifecycle_ exists only once the settings have been read. Before that, the caption is built
    // from the modified flag and the puzzle kind alone.
    if (lifecycle_) {
        setWindowTitle(qs(lifecycle_->caption()));
        refreshGameCaptions();
    } else {
        DocumentFileState state;
        state.Modified = session_.Modified;
        setWindowTitle(qs(windowCaption(state, session_.document().PuzzleKind)));
    }
    commands_->refreshStatus();
}

// ---- Zoom -----------------------------------------------------------------------------

int frmMain::zoom() const { return session_.settings().settings.Zoom; }

void frmMain::showZoomInBox(int z) {
    // This flag is raised while the box is written from code, so that reactions to the combo's
    // changes can tell those changes apart from typing.
    settingZoomText_ = true;
    // Only multiples of 10 can be list items. For example, 120 selects its entry, while 125 gives
    // -1, so only the edit text changes.
    const int index = z % 10 == 0 ? combo1_->findData(z) : -1;
    if (index >= 0) combo1_->setCurrentIndex(index);
    combo1_->setEditText(QString::number(z) + QLatin1Char('%'));
    if (combo1_->hasFocus()) combo1_->lineEdit()->selectAll();
    settingZoomText_ = false;
}

bool frmMain::SetZoom(int z) {
    if (!view::zoomInRange(z)) return false;
    // The box is rewritten even when z equals the current zoom, putting the text back in the form
    // "z%". The function then returns without repainting.
    showZoomInBox(z);
    if (z == zoom()) return true;
    // z has passed zoomInRange, so narrowing it to int16_t keeps its value.
    session_.settings().settings.Zoom = static_cast<int16_t>(z);
    if (QAction* a = commands_->action(qn(cmd::ViewZoomIn))) a->setEnabled(view::zoomInEnabled(z));
    if (QAction* a = commands_->action(qn(cmd::ViewZoomOut))) a->setEnabled(view::zoomOutEnabled(z));
    gridView()->repaintGrid();
    workArea_->layoutScrollBars();
    // game_ stays null until the settings are read.
    if (game_) game_->zoomChanged();
    commands_->refreshEnabling();
    return true;
}

void frmMain::zoomIn() {
    SetZoom(view::ZoomIn(zoom()));
    state_.blinkPhase = view::RedrawPhase(state_);
    redrawCursor();
}

void frmMain::zoomOut() {
    SetZoom(view::ZoomOut(zoom()));
    state_.blinkPhase = view::RedrawPhase(state_);
    redrawCursor();
}

void frmMain::zoomNormal() {
    SetZoom(view::NormalZoom);
    state_.blinkPhase = view::RedrawPhase(state_);
    redrawCursor();
}

void frmMain::zoomInput() {
    enterDialogState();
    frmZoom dialog(
        zoom(), [this](int z) { return SetZoom(z); }, [this] { return zoom(); }, this);
    dialog.exec();
    leaveDialogState();
}

void frmMain::zoomBoxFocusChanged(bool focused) {
    session_.ZoomBoxFocused = focused;
    // Focusing the zoom box closes the input bar and stops the blink, so keystrokes reach the box.
    if (focused) {
        session_.CloseInputBar();
        syncInputBar();
        StopBlink();
    } else {
        const QString current = QString::number(zoom()) + QLatin1Char('%');
        // Partial text left in the box is replaced by the zoom in force.
        if (combo1_->currentText() != current) showZoomInBox(zoom());
        if (dialogDepth_ == 0 && !session_.InputBarOpen()) StartBlink();
    }
    commands_->refreshEnabling();
}

void frmMain::zoomBoxEnter() {
    const int z = view::ZoomOnEnter(combo1_->currentText().toStdU32String(), zoom());
    // When z is out of range, SetZoom returns before touching the box. The second showZoomInBox
    // call still writes it.
    SetZoom(z);
    showZoomInBox(z);
    text1_->setFocus();
}

}  // namespace kelvane::app
