#pragma once
// The page and bitmap renderers drawing through a QPainter: onto a printer, a PDF or SVG
// file, the print preview or an image.

#include <QFont>
#include <QPainter>

#include "print/Canvas.h"

namespace kelvane::app {

class QtCanvas : public print::Canvas {
public:
    // unitToDevice: device pixels per canvas unit; pointToDevice: device pixels per point.
    QtCanvas(QPainter& painter, double unitToDevice, double pointToDevice);

    // A canvas in millimetres on a device of the given resolution (dots per inch).
    static QtCanvas millimetres(QPainter& painter, double dpi);
    // A canvas in pixels on an image at 96 dots per inch.
    static QtCanvas pixels(QPainter& painter);

    void line(double x1, double y1, double x2, double y2, double width, print::Rgb color, bool dotted) override;
    void fillRect(double x, double y, double w, double h, print::Rgb color) override;
    void strokeRect(double x, double y, double w, double h, double width, print::Rgb color) override;
    void text(double x, double y, const std::u32string& text, const print::FontSpec& font, print::Rgb color) override;
    print::TextExtent textExtent(const std::u32string& text, const print::FontSpec& font) override;

    QFont qfont(const print::FontSpec& font) const;

private:
    QPainter& painter_;
    double unit_;
    double point_;
};

}  // namespace kelvane::app
