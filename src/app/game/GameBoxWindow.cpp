/*
 * Draws and handles the answer field and the check table. GameBoxWindow asks AnswerFieldLayout or
 * CheckTableLayout for a BoxLayout at the current pitch, then either shows the not-set label or
 * sizes its BoxArea to that layout. BoxArea reads the window's layout, play and pitch as a friend
 * and paints one pitch-sized square per layout value, taking each box's look from BoxView. A press
 * in the area goes to GamePlay::boxPressed with the window kind, the point and the pitch, and the
 * window then emits boxPressed. Layout must run again before a new game or pitch shows.
 */
#include "game/GameBoxWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include "Fonts.h"
#include "GridView.h"
#include "game/GamePlay.h"
#include "session/Session.h"
#include "view/GridGeometry.h"

namespace kelvane::app {

BoxArea::BoxArea(GameBoxWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName("Picture1");
}

void BoxArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto& layout = window_.layout_;
    const auto& game = window_.play_.game();
    const auto& settings = window_.play_.session().settings();
    // Box i sits at column*p and row*p. For example, with a pitch of 30, row 2 and column 3 start
    // at (90, 60).
    const int p = window_.pitch_;
    painter.fillRect(rect(), settingColor(settings.color.Back));
    const QColor grid = settingColor(settings.color.Grid);
    QFont letterFont = cellLetterFont(settings, p);
    QFont boldFont = letterFont;
    boldFont.setBold(true);
    // The number font is built once per paint. Its size comes from NumberPointSize given the pitch
    // and the settings' size text read as a double, with a floor of 1 point.
    QFont numberFont(QString::fromStdU32String(settings.font.NumberFontName));
    numberFont.setPointSizeF(
        std::max(1.0, view::NumberPointSize(p, QString::fromStdU32String(settings.font.NumberFontSize).toDouble())));
    numberFont.setBold(settings.font.NumberFontBold);
    numberFont.setItalic(settings.font.NumberFontItalic);
    const int cursorNumber = window_.play_.numberUnderCursor();
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            // The values are row-major. With 5 columns, row 1 and column 2 give index 7.
            const int i = row * layout.columns + column;
            const int x = column * p, y = row * p;
            const int value = layout.values[static_cast<std::size_t>(i)];
            if (value == 0) {
                painter.setPen(QPen(grid, 0));
                painter.drawRect(x, y, p, p);
                painter.drawLine(x + p, y, x, y + p);  // a box without a number is crossed out
                continue;
            }
            const auto cell = BoxView(game, settings, layout, i, cursorNumber);
            // Fills stay inside the 1-pixel border, and the outline is drawn last over every box.
            const QRect inside(x + 1, y + 1, p - 1, p - 1);
            if (cell.kind == view::CellView::Black) {
                painter.fillRect(inside, settingColor(settings.color.Black));
            } else {
                painter.fillRect(inside, settingColor(cell.background));
                if (cell.kind == view::CellView::Number) {
                    painter.setFont(numberFont);
                    painter.setPen(settingColor(settings.color.Number));
                    // The baseline is placed one ascent below y + 2, so the number's top sits
                    // about 2 pixels inside the box.
                    painter.drawText(x + 2, y + 2 + QFontMetrics(numberFont).ascent(), QString::number(cell.number));
                } else if (cell.kind == view::CellView::Letter && cell.letter) {
                    // A red letter is always bold, whatever FontBold says.
                    const bool bold = cell.red || settings.font.FontBold;
                    painter.setFont(bold ? boldFont : letterFont);
                    painter.setPen(cell.red ? QColor(255, 0, 0) : settingColor(settings.color.Moji));
                    painter.drawText(inside, Qt::AlignCenter,
                                     QString::fromStdU32String(std::u32string(1, cell.letter)));
                }
                if (cell.hintFrame) {
                    painter.setPen(QPen(grid, 0));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(x + 1, y + 1, p - 4, p - 4);
                }
            }
            painter.setPen(QPen(grid, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(x, y, p, p);
        }
    }
}

void BoxArea::mousePressEvent(QMouseEvent* event) {
    // A right press is ignored only when EditorLike is set. Any other press is passed on.
    if (event->button() == Qt::RightButton && window_.play_.session().settings().option.EditorLike) return;
    window_.play_.boxPressed(window_.answerField_, static_cast<int>(event->position().x()),
                             static_cast<int>(event->position().y()), window_.pitch_);
    // The signal follows every press that reaches boxPressed, whether or not the cursor actually
    // moved.
    emit window_.boxPressed();
}

GameBoxWindow::GameBoxWindow(kelvane::GamePlay& play, bool answerField, QWidget* parent)
    : GameToolWindow(parent, Qt::Tool), play_(play), answerField_(answerField) {
    setObjectName(answerField ? "frmAnswer" : "frmChecklist");
    setWindowTitle(answerField ? QStringLiteral("解答欄") : QStringLiteral("チェック表"));
    // The label and the area both exist from the start, and Layout decides which one is shown. The
    // pitch starts at 30.
    notSet_ = new QLabel(QString::fromStdU32String(NotSetLabel), this);
    notSet_->setObjectName("Label1");
    notSet_->move(8, 8);
    area_ = new BoxArea(*this, this);
    area_->move(2, 2);
}

void GameBoxWindow::setPitch(int pitch) {
    // An unchanged pitch skips the relayout.
    if (pitch == pitch_) return;
    pitch_ = pitch;
    Layout();
}

void GameBoxWindow::Layout() {
    const auto& game = play_.game();
    layout_ = answerField_ ? AnswerFieldLayout(game, pitch_) : CheckTableLayout(game, pitch_);
    setWindowTitle(QString::fromStdU32String(layout_.title));
    if (layout_.notSet) {
        area_->hide();
        notSet_->show();
        notSet_->setEnabled(layout_.notSetEnabled);
        notSet_->adjustSize();
        // The not-set window is at least 80 pixels wide and always 34 pixels high.
        setFixedSize(std::max(80, notSet_->width() + 16), 34);
    } else {
        notSet_->hide();
        area_->show();
        area_->setFixedSize(layout_.areaWidth, layout_.areaHeight);
        // The window is 4 pixels larger in each direction, matching the area placed at (2, 2) with
        // a 2-pixel margin on every side.
        setFixedSize(layout_.areaWidth + 4, layout_.areaHeight + 4);
    }
    Draw();
}

void GameBoxWindow::Draw() { area_->update(); }

// grab captures whichever of the label or the area is currently shown.
QImage GameBoxWindow::renderImage() { return grab().toImage(); }

}  // namespace kelvane::app
