#pragma once

#include <vector>
// The work area (Picture1) with the grid picture (Picture2), its scroll bars (HScroll1,
// VScroll1) and the corner box (Picture3). The grid is painted from the session's state
// in paintEvent; the colours and geometry come from core/view.

#include <QFrame>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <functional>

#include "edit/KeyInput.h"
#include "view/CellView.h"
#include "view/Scrolling.h"
#include "view/ViewState.h"

class QScrollBar;

namespace kelvane {
class Session;
}

namespace kelvane::app {

// A colour value of the settings as a QColor; the system colour codes use the palette.
QColor settingColor(int32_t value);

class GridView : public QWidget {
    Q_OBJECT
public:
    GridView(kelvane::Session& session, view::ViewState& state, QWidget* parent = nullptr);

    int cellSize() const { return cellSize_; }
    // Size, zoom, fonts or colours changed: resize the picture and repaint it whole.
    void repaintGrid();
    void updateCell(int x, int y);
    // Repaints the cursor's cell (blink), and the old cell when the cursor moved.
    void updateCursor();
    // Paints the part `area` of the grid picture (also used to paint into an image).
    void paintGrid(QPainter& painter, const QRect& area);
    // The whole grid picture as an image.
    QImage renderImage();

    // The cells of the runs no word can fill any more, row by row (empty: none), drawn
    // with their own colour while the setting is on.
    void setDeadEndCells(std::vector<uint8_t> cells);

    // In game mode the game says what each cell shows in a cursor blink phase; without it
    // the cells show the document's letters. Set by the game.
    std::function<view::CellView(int x, int y, int phase)> gameCell;

signals:
    // Mouse on the grid in cells; outside the cells x and y are -1.
    void gridMousePressed(int x, int y, kelvane::MouseButton button, kelvane::Modifiers modifiers, bool doubleClick);
    void gridMouseMoved(int x, int y, double fracX, double fracY, bool leftHeld, kelvane::Modifiers modifiers);
    void gridMouseReleased(int x, int y, kelvane::MouseButton button, kelvane::Modifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A letter rendered once per font, style and colour, then copied into each cell:
    // drawing text thousands of times per repaint is what costs.
    struct Glyph {
        QImage image;    // premultiplied, only the ink's box, at the screen's pixel ratio
        QPointF offset;  // from the cell's top-left corner (x·s, y·s)
    };
    const Glyph& glyph(char32_t c, bool bold, QRgb color);
    void drawLetter(QPainter& painter, int x, int y, char32_t c, bool bold, const QColor& color);
    void refreshFonts();
    bool cursorVisible() const;
    void paintGameCell(QPainter& painter, int x, int y, const view::CellView& cell);
    void cellOf(QPointF pos, int& x, int& y, double& fx, double& fy) const;

    kelvane::Session& session_;
    view::ViewState& state_;
    int cellSize_ = 30;
    QFont font_, boldFont_, numberFont_;
    int letterTop_ = 0;  // from the cell's top to the top of the text line
    bool narrowLetters_ = false;
    std::vector<uint8_t> deadEnds_;
    QHash<quint64, Glyph> glyphs_;
    qreal glyphRatio_ = 1.0;  // device pixels per pixel the glyphs were rendered for
    int lastCursorX_ = 0, lastCursorY_ = 0, lastDirection_ = 0;
};

class WorkArea : public QFrame {
    Q_OBJECT
public:
    WorkArea(kelvane::Session& session, view::ViewState& state, QWidget* parent = nullptr);

    GridView* grid() const { return grid_; }
    QScrollBar* horizontalBar() const { return hbar_; }
    QScrollBar* verticalBar() const { return vbar_; }
    const view::ScrollLayout& scrollLayout() const { return layout_; }

    // Picture size or work area size changed.
    void layoutScrollBars();
    void scrollToCursor();
    void scrollBy(int horizontalPages, int verticalPages);
    void centerOnCursor();
    void scrollToOrigin();
    void applyWorkColor();

signals:
    // A press on the work area around the grid or on the corner box.
    void areaPressed(kelvane::MouseButton button, kelvane::Modifiers modifiers);
    void areaReleased(kelvane::MouseButton button, kelvane::Modifiers modifiers);
    // Files dropped on the grid or the work area around it.
    void filesDropped(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeGrid();

    kelvane::Session& session_;
    view::ViewState& state_;
    QWidget* viewport_;
    GridView* grid_;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QWidget* corner_;
    view::ScrollLayout layout_;
    bool laying_ = false;
};

kelvane::Modifiers modifiersOf(Qt::KeyboardModifiers m);
kelvane::MouseButton buttonOf(Qt::MouseButton b);

}  // namespace kelvane::app
