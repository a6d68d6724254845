/*
 * GridView paints the puzzle from the Session's document and settings into a widget sized to the
 * board. It caches one rendered image per letter, weight, colour and pixel ratio, and turns mouse
 * positions into cell coordinates that it emits as signals. WorkArea is a sunken frame holding a
 * viewport that carries the GridView, two scroll bars and a corner box. It lays them out with
 * view::LayoutScrollBars, keeps the ViewState scroll values in step with the bars and moves the
 * grid to match. Clicks on the bare viewport or corner, wheel turns and drops of local files are
 * passed on as signals. layoutScrollBars reads the grid widget's size, so its ranges are current
 * only after repaintGrid has resized the grid.
 */
#include "GridView.h"

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "Fonts.h"
#include "session/Session.h"
#include "text/Width.h"
#include "view/Colors.h"
#include "view/GridGeometry.h"

namespace kelvane::app {

// A value that view::isSystemColor accepts becomes the application palette's window colour. Any
// other value is split into red, green and blue by view::toRgb.
QColor settingColor(int32_t value) {
    if (view::isSystemColor(value)) return QApplication::palette().color(QPalette::Window);
    const auto rgb = view::toRgb(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    Modifiers result;
    result.shift = m.testFlag(Qt::ShiftModifier);
    result.ctrl = m.testFlag(Qt::ControlModifier);
    result.alt = m.testFlag(Qt::AltModifier);
    return result;
}

// Any other button, including extra buttons or none, is reported as Left.
MouseButton buttonOf(Qt::MouseButton b) {
    if (b == Qt::RightButton) return MouseButton::Right;
    if (b == Qt::MiddleButton) return MouseButton::Middle;
    return MouseButton::Left;
}

namespace {

QRect qrect(const view::Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

}  // namespace

// ---- GridView -------------------------------------------------------------------------

GridView::GridView(Session& session, view::ViewState& state, QWidget* parent)
    : QWidget(parent), session_(session), state_(state) {
    setObjectName(QStringLiteral("Picture2"));
    // paintGrid begins by filling the area with the background colour, so Qt need not erase first.
    // It fills nothing when the cell size is 1 or less or the board is empty.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    // Setting cell size, fonts and widget size here means the first paint already has them.
    repaintGrid();
}

void GridView::refreshFonts() {
    // The bold font is copied from the letter font after the size and style are set, so it differs
    // from it only in weight.
    font_ = cellLetterFont(session_.settings(), cellSize_);
    boldFont_ = font_;
    boldFont_.setBold(true);
    const auto& f = session_.settings().font;
    numberFont_ = QFont(QString::fromStdU32String(f.NumberFontName));
    // The number font size is stored as text. Text that is not a number gives 0.0 here, and the
    // point size is held at 1 or more after NumberPointSize.
    const double step = QString::fromStdU32String(f.NumberFontSize).toDouble();
    numberFont_.setPointSizeF(std::max(1.0, view::NumberPointSize(cellSize_, step)));
    numberFont_.setBold(f.NumberFontBold);
    numberFont_.setItalic(f.NumberFontItalic);
    // Letters are centred on the cell by the ink of a full-height ideograph, so that the
    // tall line height of CJK fonts does not push them up.
    const QFontMetrics metrics(font_);
    const QRect reference = metrics.tightBoundingRect(QStringLiteral("国"));
    // The tight rectangle is measured from the baseline, so its centre is negative, above the
    // baseline. Adding 0.5 moves the integer centre QRect gives to the middle of the inked rows.
    // With no ink, half the ascent above the baseline stands in.
    const double inkCentre = reference.isEmpty() ? -metrics.ascent() / 2.0 : reference.center().y() + 0.5;
    // The line box is placed so that the reference ink centre lands on the cell's middle. For s =
    // 30, ascent 20 and inkCentre −8, letterTop_ = 15 + 8 − 20 = 3, so the baseline sits at 23 and
    // the ink centre at 15.
    letterTop_ = static_cast<int>(std::lround(cellSize_ / 2.0 - inkCentre - metrics.ascent()));
    narrowLetters_ = !fontHasJapanese(font_);
    // Cached images depend on the fonts, cell size, letterTop_ and narrowing, so all of them are
    // dropped.
    glyphs_.clear();
}

void GridView::repaintGrid() {
    const auto& doc = session_.document();
    // Everything sized below follows from the zoom setting through the cell size, so it must be
    // set before fonts and widget size.
    cellSize_ = view::CellSize(session_.settings().settings.Zoom);
    refreshFonts();
    const auto size = view::GridPictureSize(doc.Width, doc.Height, cellSize_);
    resize(size.width, size.height);
    // Recording the cursor here lets the next updateCursor call compare against it and repaint the
    // cell the cursor leaves.
    lastCursorX_ = session_.CursorX();
    lastCursorY_ = session_.CursorY();
    lastDirection_ = session_.Direction();
    update();
}

void GridView::updateCell(int x, int y) {
    const int s = cellSize_;
    // One extra pixel each way covers the right and bottom grid lines at (x+1)*s. For s = 20, cell
    // (2,3) repaints 40,60 with size 21×21.
    update(QRect(x * s, y * s, s + 1, s + 1));
}

void GridView::updateCursor() {
    const int x = session_.CursorX(), y = session_.CursorY(), d = session_.Direction();
    // The old cell is repainted only when the position or direction changed and the old position
    // is still on the board.
    if (x != lastCursorX_ || y != lastCursorY_ || d != lastDirection_) {
        const auto& doc = session_.document();
        if (doc.inside(lastCursorX_, lastCursorY_)) updateCell(lastCursorX_, lastCursorY_);
        lastCursorX_ = x;
        lastCursorY_ = y;
        lastDirection_ = d;
    }
    // The current cell is repainted on every call, also when nothing moved, so a change of its
    // look such as the blink phase shows.
    updateCell(x, y);
}

const GridView::Glyph& GridView::glyph(char32_t c, bool bold, QRgb color) {
    // On a high-density screen the letters are rendered with its device pixels, so they stay sharp.
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
    // Images are rendered at the device ratio, so a change of ratio, such as moving to another
    // screen, invalidates them all.
    if (ratio != glyphRatio_) {
        glyphs_.clear();
        glyphRatio_ = ratio;
    }
    // Colour sits in the upper 32 bits, the character shifted left by one below it, and the bold
    // flag in bit 0. A character up to U+10FFFF shifted stays under bit 22, so the fields never
    // overlap; for example U+30A2 bold gives low bits 0x6145.
    const quint64 key = (static_cast<quint64>(color) << 32) | (static_cast<quint64>(c) << 1) | (bold ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return *it;
    const char32_t shown = narrowLetters_ ? toNarrowChar(c) : c;
    const QString text = QString::fromUcs4(&shown, 1);
    const QFont& f = bold ? boldFont_ : font_;
    const QFontMetrics metrics(f);
    // Centred as the grid's rule says: by the advance across, by the line box down.
    const int s = cellSize_;
    // Across, the letter is centred by its advance, plus 1 for the grid line on the cell's left
    // edge. With s = 30 and an advance of 20 the pen starts at 6. Down, the baseline is letterTop_
    // plus the ascent.
    const QPoint origin((s - metrics.horizontalAdvance(text)) / 2 + 1, letterTop_ + metrics.ascent());
    // Room for glyphs that reach beyond their advance (italics, wide fallbacks).
    const int margin = s;
    // The canvas is three cells wide in device pixels: for s = 30 and ratio 1.5, ceil(90 × 1.5) =
    // 135.
    const int side = static_cast<int>(std::ceil((s + 2 * margin) * ratio));
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setFont(f);
        p.setPen(QColor::fromRgb(color));
        p.drawText(origin + QPoint(margin, margin), text);
    }
    // Keep only the ink.
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    // The loop finds the bounding box, in device pixels, of every pixel with any alpha.
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    Glyph g;
    // A glyph with no ink, such as a space, keeps a null image and a zero offset, and drawLetter
    // then draws nothing.
    if (right >= 0) {
        g.image = canvas.copy(left, top, right - left + 1, bottom - top + 1);
        g.image.setDevicePixelRatio(ratio);
        // The offset in logical pixels from the cell's top-left is the device position divided by
        // the ratio, less the margin. left = 45 at ratio 1.5 with a margin of 30 gives 0.
        g.offset = QPointF(left / ratio - margin, top / ratio - margin);
    }
    // The reference points into glyphs_, so callers use it before the cache is changed again.
    return *glyphs_.insert(key, g);
}

void GridView::drawLetter(QPainter& painter, int x, int y, char32_t c, bool bold, const QColor& color) {
    const Glyph& g = glyph(c, bold, color.rgb());
    if (!g.image.isNull()) painter.drawImage(QPointF(x * cellSize_, y * cellSize_) + g.offset, g.image);
}

bool GridView::cursorVisible() const {
    const auto& doc = session_.document();
    // The cursor bar is hidden while a selection is active, in either preview, in game mode, or
    // when the cursor is off the board.
    return !session_.selection().SelectionActive && !state_.preview && !session_.PreviewMode && !doc.GameMode &&
           doc.inside(session_.CursorX(), session_.CursorY());
}

void GridView::setDeadEndCells(std::vector<uint8_t> cells) {
    // An unchanged set of marks costs no repaint.
    if (cells == deadEnds_) return;
    deadEnds_ = std::move(cells);
    update();
}

// A run that can no longer be filled: a light wash of the colour and a frame inside the cell.
static void paintDeadEnd(QPainter& painter, const QRect& inside, QColor color) {
    QColor wash = color;
    wash.setAlpha(70);
    painter.fillRect(inside, wash);
    // The frame is a twelfth of the inside width, at least 2 pixels: 36 gives 3, and 18 gives 2.
    const int t = std::max(2, inside.width() / 12);
    painter.fillRect(inside.left(), inside.top(), inside.width(), t, color);
    painter.fillRect(inside.left(), inside.bottom() - t + 1, inside.width(), t, color);
    painter.fillRect(inside.left(), inside.top(), t, inside.height(), color);
    painter.fillRect(inside.right() - t + 1, inside.top(), t, inside.height(), color);
}

void GridView::paintGrid(QPainter& painter, const QRect& area) {
    const auto& doc = session_.document();
    const auto& settings = session_.settings();
    const auto& color = settings.color;
    const int s = cellSize_;
    const int w = doc.Width, h = doc.Height;
    // For a cell size of 1 or less, or an empty board, nothing is painted at all, not even the
    // background.
    if (s <= 1 || w <= 0 || h <= 0) return;

    painter.fillRect(area, settingColor(color.Back));

    // Grid lines on the multiples of s.
    const QColor gridColor = settingColor(color.Grid);
    // Only the cells the area touches are visited; right() and bottom() are inclusive. Area 0..99
    // with s = 20 gives columns 0 to 4, clamped to the board.
    const int x0 = std::max(0, area.left() / s), x1 = std::min(w - 1, area.right() / s);
    const int y0 = std::max(0, area.top() / s), y1 = std::min(h - 1, area.bottom() / s);
    // Lines run to index x1+1, so the line right of the last visited cell is drawn, but never
    // beyond the board's outer edge at w. Each line spans the whole board height, not just the
    // area.
    for (int i = x0; i <= std::min(w, x1 + 1); ++i) painter.fillRect(i * s, 0, 1, h * s + 1, gridColor);
    for (int j = y0; j <= std::min(h, y1 + 1); ++j) painter.fillRect(0, j * s, w * s + 1, 1, gridColor);

    const QColor black = settingColor(color.Black);
    const QColor back = settingColor(color.Back);
    const auto& selection = session_.selection();
    QColor lastColor;
    int32_t lastValue = -1;
    // Neighbouring cells often share a colour, so the last conversion is reused. The reference
    // returned changes at the next different value, so it is used at once.
    auto cached = [&](int32_t v) -> const QColor& {
        if (v != lastValue) {
            lastValue = v;
            lastColor = settingColor(v);
        }
        return lastColor;
    };
    // Game cells are painted only when a gameCell function is set; without one, a game-mode
    // document is painted as in editing.
    const bool game = doc.GameMode && gameCell;
    // Marks are shown only when the option is on and there is exactly one byte per cell, row by
    // row. On a 15-wide board cell (3,2) is byte 33, and a vector left from a board of another
    // size is ignored.
    const bool marks = settings.option.DeadEnds && deadEnds_.size() == static_cast<std::size_t>(w) * h;
    auto deadEnd = [&](int x, int y) { return marks && deadEnds_[static_cast<std::size_t>(y) * w + x] != 0; };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (game) {
                paintGameCell(painter, x, y, gameCell(x, y, state_.blinkPhase));
                continue;
            }
            const bool highlighted = selection.SelectionActive && selection.contains(doc, x, y);
            const int32_t background = view::CellPaintBackground(doc, settings, x, y, highlighted);
            const QRect inside = qrect(view::CellInside(x, y, s));
            const char32_t c = doc.cell(x, y);
            // With Edge set, the inside is first filled with the background so the smaller
            // BlackSquare leaves a border; black cells get no highlight, dead-end mark or letter.
            if (c == BlackCell) {
                if (color.Edge) painter.fillRect(inside, back);
                painter.fillRect(qrect(view::BlackSquare(x, y, s, color.Edge)), black);
                continue;
            }
            // The area was already filled with Back, so only a differing background is painted
            // again.
            if (background != color.Back) painter.fillRect(inside, cached(background));
            if (deadEnd(x, y)) paintDeadEnd(painter, inside, settingColor(color.DeadEnd));
            // An empty cell still shows its background and dead-end mark but no letter.
            if (c == EmptyCell) continue;
            const auto style = view::CellLetterStyle(doc, settings, c);
            drawLetter(painter, x, y, c, style.bold, cached(style.color));
        }
    }

    // Red outlines around repeated words, on the grid lines.
    const auto& outlines = session_.duplicateOutlines();
    if (!outlines.empty()) {
        painter.setPen(QPen(QColor(255, 0, 0), 0));
        painter.setBrush(Qt::NoBrush);
        for (const auto& o : outlines) {
            const QRect r = qrect(view::OutlineRect(o.x, o.y, o.dir, o.length, s));
            // A zero-width pen draws the rectangle's right and bottom edges one pixel beyond it,
            // so the test is widened by that pixel.
            if (r.adjusted(0, 0, 1, 1).intersects(area)) painter.drawRect(r);
        }
    }

    // The cursor bar is painted last, so it lies over letters, outlines and marks.
    if (cursorVisible()) {
        const int cx = session_.CursorX(), cy = session_.CursorY();
        const int32_t cursorColor = view::CursorColor(doc, settings, cx, cy, state_.blinkPhase);
        painter.fillRect(qrect(view::CursorBar(cx, cy, session_.Direction(), s)), settingColor(cursorColor));
    }
}

void GridView::paintGameCell(QPainter& painter, int x, int y, const view::CellView& cell) {
    const auto& settings = session_.settings();
    const auto& color = settings.color;
    const int s = cellSize_;
    const QRect inside = qrect(view::CellInside(x, y, s));
    if (cell.kind == view::CellView::Black) {
        if (color.Edge) painter.fillRect(inside, settingColor(color.Back));
        painter.fillRect(qrect(view::BlackSquare(x, y, s, color.Edge)), settingColor(color.Black));
        return;
    }
    painter.fillRect(inside, settingColor(cell.background));
    if (cell.kind == view::CellView::Number) {
        painter.setFont(numberFont_);
        painter.setPen(settingColor(color.Number));
        const QFontMetrics metrics(numberFont_);
        // The number sits 1 pixel inside the cell's top-left corner, with its baseline one ascent
        // below that.
        painter.drawText(inside.x() + 1, inside.y() + 1 + metrics.ascent(), QString::number(cell.number));
        return;
    }
    // Both EmptyCell and 0 count as no letter here.
    if (cell.kind == view::CellView::Letter && cell.letter != EmptyCell && cell.letter != 0) {
        // Red letters are always bold; the others follow the letter font setting.
        const bool bold = cell.red || settings.font.FontBold;
        drawLetter(painter, x, y, cell.letter, bold, cell.red ? QColor(255, 0, 0) : settingColor(color.Moji));
    }
    if (cell.hintFrame) {
        painter.setPen(QPen(settingColor(color.Grid), 0));
        painter.setBrush(Qt::NoBrush);
        // The hint frame lies 1 pixel within the inside and is s − 3 on a side.
        painter.drawRect(QRect(inside.x() + 1, inside.y() + 1, s - 3, s - 3));
    }
}

QImage GridView::renderImage() {
    // The whole widget is painted in one go with no event region; RGB32 has no alpha, and the
    // background fill covers every pixel only when paintGrid paints at all.
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintGrid(painter, image.rect());
    return image;
}

void GridView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The dirty region, not its bounding box: a guess redraws cells spread over the whole
    // board, and painting the box between them would repaint nearly everything.
    const QRegion& region = event->region();
    // Past 64 rectangles, painting the bounding rectangle once is cheaper than painting each.
    if (region.rectCount() > 64) {
        paintGrid(painter, event->rect());
        return;
    }
    // Each rectangle limits the cells visited, though the grid lines drawn still span the whole
    // board each time.
    for (const QRect& r : region) paintGrid(painter, r);
}

void GridView::cellOf(QPointF pos, int& x, int& y, double& fx, double& fy) const {
    const auto& doc = session_.document();
    const int s = std::max(cellSize_, 1);
    const double px = pos.x(), py = pos.y();
    // Negative positions are set to −1 explicitly, since integer division truncates toward zero.
    // Otherwise −5 with s = 20 would give column 0; here it gives −1 with a fraction of (−5 +
    // 20)/20 = 0.75.
    x = px < 0 ? -1 : static_cast<int>(px) / s;
    y = py < 0 ? -1 : static_cast<int>(py) / s;
    fx = (px - x * s) / s;
    fy = (py - y * s) / s;
    // Positions past the board are clamped to Width and Height, one past the last cell. Moves
    // report these as they are; press and release turn them into −1.
    if (x >= doc.Width) x = doc.Width;
    if (y >= doc.Height) y = doc.Height;
}

void GridView::mousePressEvent(QMouseEvent* event) {
    int x, y;
    double fx, fy;
    cellOf(event->position(), x, y, fx, fy);
    const auto& doc = session_.document();
    // Outside the board both coordinates become −1, so a receiver has one test for "no cell".
    if (!doc.inside(x, y)) x = y = -1;
    emit gridMousePressed(x, y, buttonOf(event->button()), modifiersOf(event->modifiers()), false);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    int x, y;
    double fx, fy;
    cellOf(event->position(), x, y, fx, fy);
    if (!session_.document().inside(x, y)) x = y = -1;
    emit gridMousePressed(x, y, buttonOf(event->button()), modifiersOf(event->modifiers()), true);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    int x, y;
    double fx, fy;
    cellOf(event->position(), x, y, fx, fy);
    // Both the left and the right button drag a selection.
    const bool held = event->buttons() & (Qt::LeftButton | Qt::RightButton);
    // Moves go out even with no button held and with off-board coordinates, with the fraction
    // across the cell in fx and fy.
    emit gridMouseMoved(x, y, fx, fy, held, modifiersOf(event->modifiers()));
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    int x, y;
    double fx, fy;
    cellOf(event->position(), x, y, fx, fy);
    if (!session_.document().inside(x, y)) x = y = -1;
    emit gridMouseReleased(x, y, buttonOf(event->button()), modifiersOf(event->modifiers()));
}

// ---- WorkArea -------------------------------------------------------------------------

WorkArea::WorkArea(Session& session, view::ViewState& state, QWidget* parent)
    : QFrame(parent), session_(session), state_(state) {
    setObjectName(QStringLiteral("Picture1"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The viewport clips the grid to the visible area; its filter turns clicks and wheel turns on
    // its bare part into WorkArea signals.
    viewport_ = new QWidget(this);
    viewport_->setObjectName(QStringLiteral("Viewport"));
    viewport_->setAutoFillBackground(true);
    viewport_->installEventFilter(this);
    grid_ = new GridView(session, state, viewport_);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName(QStringLiteral("HScroll1"));
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName(QStringLiteral("VScroll1"));
    corner_ = new QWidget(this);
    corner_->setObjectName(QStringLiteral("Picture3"));
    corner_->setAutoFillBackground(true);
    corner_->installEventFilter(this);
    setAcceptDrops(true);
    for (QScrollBar* bar : {hbar_, vbar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        // During layoutScrollBars setting ranges and values emits valueChanged; laying_ skips
        // that, since the layout writes the scroll state itself and places the grid once at the
        // end.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (laying_) return;
            state_.scrollX = hbar_->value();
            state_.scrollY = vbar_->value();
            placeGrid();
        });
    }
    applyWorkColor();
}

void WorkArea::applyWorkColor() {
    QPalette p = palette();
    // The frame and the viewport share the Work colour, while the corner box takes the
    // application's button colour.
    const QColor work = settingColor(session_.settings().color.Work);
    p.setColor(QPalette::Window, work);
    viewport_->setPalette(p);
    QPalette own = palette();
    own.setColor(QPalette::Window, work);
    setPalette(own);
    QPalette cornerPalette = corner_->palette();
    cornerPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    corner_->setPalette(cornerPalette);
}

void WorkArea::placeGrid() {
    // On an axis that needs a bar the grid is shifted by the scroll value; otherwise it stays at
    // GridMargin from the viewport's edge.
    const int x = layout_.horizontal.needed ? -state_.scrollX : view::GridMargin;
    const int y = layout_.vertical.needed ? -state_.scrollY : view::GridMargin;
    grid_->move(x, y);
}

void WorkArea::layoutScrollBars() {
    const QRect inside = contentsRect();
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    layout_ = view::LayoutScrollBars({inside.width(), inside.height()}, {grid_->width(), grid_->height()}, thickness,
                                     thickness, grid_->cellSize());
    laying_ = true;
    const auto& v = layout_.view;
    viewport_->setGeometry(inside.x(), inside.y(), v.width, v.height);
    auto setUp = [&](QScrollBar* bar, const view::ScrollAxis& axis, int& value) {
        bar->setRange(axis.minimum, axis.maximum);
        bar->setPageStep(axis.largeChange);
        bar->setSingleStep(axis.smallChange);
        // The stored scroll value is clamped into the new range before the bar gets it, so
        // shrinking the board or enlarging the window never leaves it past the end.
        value = view::ClampScroll(value, axis);
        bar->setValue(value);
        bar->setVisible(axis.needed);
    };
    setUp(hbar_, layout_.horizontal, state_.scrollX);
    setUp(vbar_, layout_.vertical, state_.scrollY);
    // The bars sit below and to the right of the view area, and the corner fills the square where
    // they meet.
    hbar_->setGeometry(inside.x(), inside.y() + v.height, v.width, thickness);
    vbar_->setGeometry(inside.x() + v.width, inside.y(), thickness, v.height);
    corner_->setGeometry(inside.x() + v.width, inside.y() + v.height, thickness, thickness);
    corner_->setVisible(layout_.corner);
    laying_ = false;
    placeGrid();
}

void WorkArea::scrollToCursor() {
    const auto& sel = session_.selection();
    const int s = grid_->cellSize();
    const auto& doc = session_.document();
    int x0 = session_.CursorX(), x1 = x0, y0 = session_.CursorY(), y1 = y0;
    // With a run selected, the run and the cursor together are brought into view, not the cursor
    // alone.
    if (sel.runActive()) {
        x0 = std::min({sel.AnchorX, sel.EndX, x0});
        x1 = std::max({sel.AnchorX, sel.EndX, x1});
        y0 = std::min({sel.AnchorY, sel.EndY, y0});
        y1 = std::max({sel.AnchorY, sel.EndY, y1});
    }
    const int hx = view::ScrollToCursor(state_.scrollX, layout_.horizontal, layout_.view.width, s, doc.Width, x0, x1);
    const int vy = view::ScrollToCursor(state_.scrollY, layout_.vertical, layout_.view.height, s, doc.Height, y0, y1);
    // Setting a bar's value triggers valueChanged, which updates the scroll state and moves the
    // grid; an unchanged value emits nothing.
    hbar_->setValue(hx);
    vbar_->setValue(vy);
}

void WorkArea::scrollBy(int horizontalPages, int verticalPages) {
    // An axis given zero pages is left alone.
    if (horizontalPages) hbar_->setValue(view::ScrollBy(state_.scrollX, horizontalPages, layout_.horizontal));
    if (verticalPages) vbar_->setValue(view::ScrollBy(state_.scrollY, verticalPages, layout_.vertical));
}

void WorkArea::centerOnCursor() {
    const int s = grid_->cellSize();
    hbar_->setValue(view::CenterOnCell(session_.CursorX(), s, layout_.view.width, layout_.horizontal));
    vbar_->setValue(view::CenterOnCell(session_.CursorY(), s, layout_.view.height, layout_.vertical));
}

void WorkArea::scrollToOrigin() {
    hbar_->setValue(hbar_->minimum());
    vbar_->setValue(vbar_->minimum());
}

void WorkArea::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutScrollBars();
}

void WorkArea::mousePressEvent(QMouseEvent* event) {
    emit areaPressed(buttonOf(event->button()), modifiersOf(event->modifiers()));
}

void WorkArea::mouseReleaseEvent(QMouseEvent* event) {
    emit areaReleased(buttonOf(event->button()), modifiersOf(event->modifiers()));
}

void WorkArea::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here; the drop itself keeps only local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void WorkArea::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    // A drop with no local files is not accepted and emits nothing.
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    emit filesDropped(paths);
}

bool WorkArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ || watched == corner_) {
        // Presses and releases on the bare viewport or corner are consumed and reported as presses
        // on the area, like those on the frame itself.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            emit areaPressed(buttonOf(e->button()), modifiersOf(e->modifiers()));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            emit areaReleased(buttonOf(e->button()), modifiersOf(e->modifiers()));
            return true;
        }
        if (event->type() == QEvent::Wheel && watched == viewport_) {
            auto* e = static_cast<QWheelEvent*>(event);
            // One wheel notch is 120, which gives 3 steps; turning toward the user gives a
            // negative delta and so a positive scroll.
            const int steps = -e->angleDelta().y() / 40;
            // Shift turns the wheel into horizontal scrolling.
            if (e->modifiers().testFlag(Qt::ShiftModifier))
                hbar_->setValue(hbar_->value() + steps * hbar_->singleStep());
            else
                vbar_->setValue(vbar_->value() + steps * vbar_->singleStep());
            // The wheel event is consumed so it does not scroll any other widget; wheel turns on
            // the corner go on to QFrame.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace kelvane::app
