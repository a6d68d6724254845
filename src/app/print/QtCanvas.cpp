/*
 * Adapts the core's device-independent Canvas to QPainter. Every coordinate and line width is
 * multiplied by a units-to-device factor, and every font size by a points-to-device factor. The
 * two factories fix these factors either for millimetre pages on a printer or for pixel pictures
 * at 96 dpi. Text is placed by its top edge and measured back in canvas units, so layout code
 * never sees device pixels.
 */
#include "print/QtCanvas.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace kelvane::app {

namespace {

QColor qcolor(print::Rgb c) { return QColor(c.r, c.g, c.b); }

// The explicit length hands every UTF-32 code point over, without relying on a terminator.
QString qstring(const std::u32string& s) { return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, double unitToDevice, double pointToDevice)
    : painter_(painter), unit_(unitToDevice), point_(pointToDevice) {}

// At 600 dpi, a millimetre is 600 / 25.4 ≈ 23.6 device pixels and a point is 600 / 72 ≈ 8.33.
QtCanvas QtCanvas::millimetres(QPainter& painter, double dpi) { return QtCanvas(painter, dpi / 25.4, dpi / 72.0); }

// One canvas unit is one pixel, and points convert at 96/72, so a 12-point font is 16 pixels.
QtCanvas QtCanvas::pixels(QPainter& painter) { return QtCanvas(painter, 1.0, 96.0 / 72.0); }

QFont QtCanvas::qfont(const print::FontSpec& font) const {
    QFont f(qstring(font.name));
    // The pixel size is rounded and kept at 1 or more, so a zero or tiny point size still gives a
    // usable font.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * point_))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void QtCanvas::line(double x1, double y1, double x2, double y2, double width, print::Rgb color, bool dotted) {
    QPen pen(qcolor(color));
    // Widths under one device pixel are widened to one, so hairlines stay visible at any scale.
    pen.setWidthF(std::max(1.0, width * unit_));
    pen.setCapStyle(Qt::SquareCap);
    if (dotted) pen.setStyle(Qt::DotLine);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1 * unit_, y1 * unit_), QPointF(x2 * unit_, y2 * unit_));
}

void QtCanvas::fillRect(double x, double y, double w, double h, print::Rgb color) {
    // No minimum size applies to fills; a rect that scales below a pixel may vanish.
    painter_.fillRect(QRectF(x * unit_, y * unit_, w * unit_, h * unit_), qcolor(color));
}

void QtCanvas::strokeRect(double x, double y, double w, double h, double width, print::Rgb color) {
    QPen pen(qcolor(color));
    pen.setWidthF(std::max(1.0, width * unit_));
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(x * unit_, y * unit_, w * unit_, h * unit_));
}

void QtCanvas::text(double x, double y, const std::u32string& text, const print::FontSpec& font, print::Rgb color) {
    const QFont f = qfont(font);
    painter_.setFont(f);
    painter_.setPen(qcolor(color));
    const QFontMetricsF metrics(f, painter_.device());
    // Canvas y is the text's top edge; adding the ascent moves it to the baseline that drawText
    // expects.
    painter_.drawText(QPointF(x * unit_, y * unit_ + metrics.ascent()), qstring(text));
}

print::TextExtent QtCanvas::textExtent(const std::u32string& text, const print::FontSpec& font) {
    // Metrics are taken on the painter's device so they match its resolution, then divided by
    // unit_ to give canvas units.
    const QFontMetricsF metrics(qfont(font), painter_.device());
    return {metrics.horizontalAdvance(qstring(text)) / unit_, metrics.height() / unit_};
}

}  // namespace kelvane::app
