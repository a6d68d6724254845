/*
 * A Canvas test double that appends every draw call to a public vector per shape kind, in call
 * order, so tests can inspect positions, sizes and fonts afterwards. textExtent derives sizes only
 * from the font's point size and the character count, so layout results are predictable. find and
 * allTexts read back what was drawn.
 */
#pragma once
// Remembers what a renderer drew, with text measured as if every character were square.

#include <string>
#include <vector>

#include "print/Canvas.h"

namespace kelvane::print::test {

struct DrawnText {
    double x, y;
    std::u32string text;
    FontSpec font;
};

struct DrawnRect {
    double x, y, w, h;
    Rgb color;
    bool filled;
};

struct DrawnLine {
    double x1, y1, x2, y2, width;
    bool dotted;
};

class RecordingCanvas : public Canvas {
public:
    // Characters are pointSize * scale wide and high (scale turns points into the canvas unit).
    explicit RecordingCanvas(double scale) : scale_(scale) {}
    std::vector<DrawnText> texts;
    std::vector<DrawnRect> rects;
    std::vector<DrawnLine> lines;

    // The line colour is not recorded; tests can check only geometry, width and the dotted flag.
    void line(double x1, double y1, double x2, double y2, double width, Rgb, bool dotted) override {
        lines.push_back({x1, y1, x2, y2, width, dotted});
    }
    void fillRect(double x, double y, double w, double h, Rgb color) override {
        rects.push_back({x, y, w, h, color, true});
    }
    // The stroke width is dropped, and filled=false is what tells an outline from a fillRect
    // entry.
    void strokeRect(double x, double y, double w, double h, double, Rgb color) override {
        rects.push_back({x, y, w, h, color, false});
    }
    // Only position, string and font are kept; the text colour is ignored.
    void text(double x, double y, const std::u32string& t, const FontSpec& font, Rgb) override {
        texts.push_back({x, y, t, font});
    }
    TextExtent textExtent(const std::u32string& t, const FontSpec& font) override {
        const double size = font.points * scale_;
        // Each char32_t counts once, so a 10-point font at scale 0.5 gives size 5, and "abc"
        // measures 15 wide and 5 high.
        return {size * static_cast<double>(t.size()), size};
    }

    // Returns the first text drawn with exactly this string. The pointer points into texts and can
    // dangle once more text is drawn, since push_back may reallocate.
    const DrawnText* find(const std::u32string& t) const {
        for (const auto& d : texts)
            if (d.text == t) return &d;
        return nullptr;
    }
    std::vector<std::u32string> allTexts() const {
        std::vector<std::u32string> out;
        for (const auto& d : texts) out.push_back(d.text);
        return out;
    }

private:
    double scale_;
};

}  // namespace kelvane::print::test
