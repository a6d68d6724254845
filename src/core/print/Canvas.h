#pragma once
// A drawing surface for pages and pictures. Coordinates are in the surface's own unit
// (millimetres for printed pages, pixels for bitmaps); the page and bitmap renderers
// decide where everything goes and the surface only draws it.

#include <cstdint>
#include <string>

namespace kelvane::print {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
// Colour 7 of the classic 16-colour palette: the margin guides of the preview.
inline constexpr Rgb LightGrey{192, 192, 192};

struct FontSpec {
    std::u32string name;
    double points = 9;  // size in typographic points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

struct TextExtent {
    double width = 0;
    double height = 0;  // the line height
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // A line of the given width (in the surface's unit; drawn at least one device pixel wide).
    virtual void line(double x1, double y1, double x2, double y2, double width, Rgb color, bool dotted = false) = 0;
    virtual void fillRect(double x, double y, double w, double h, Rgb color) = 0;
    // The outline of a rectangle, its lines centred on the rectangle's edges.
    virtual void strokeRect(double x, double y, double w, double h, double width, Rgb color) = 0;
    // Text with the top-left corner of its line box at (x, y).
    virtual void text(double x, double y, const std::u32string& text, const FontSpec& font, Rgb color) = 0;
    virtual TextExtent textExtent(const std::u32string& text, const FontSpec& font) = 0;
};

}  // namespace kelvane::print
