#pragma once
// A plain 24-bit picture in memory, the bitmap file writers and a canvas that draws its
// lines and rectangles (text is handed to an optional callback, since glyphs need a font engine).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "print/Canvas.h"

namespace kelvane::print {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, rows top to bottom

    PixelImage() = default;
    PixelImage(int w, int h, uint32_t fill = 0xFFFFFF) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    void set(int x, int y, uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[std::size_t(y) * width + x] = rgb;
    }
};

// A standard 24-bit bottom-up .bmp file.
std::string writeBmp24(const PixelImage& image);
// A one-bit .bmp file: exactly white pixels are 0 (white), every other pixel 1 (black).
std::string writeBmp1(const PixelImage& image);

class PixelCanvas : public Canvas {
public:
    explicit PixelCanvas(PixelImage& image) : image_(image) {}
    std::function<void(double, double, const std::u32string&, const FontSpec&, Rgb)> onText;
    std::function<TextExtent(const std::u32string&, const FontSpec&)> onTextExtent;

    void line(double x1, double y1, double x2, double y2, double width, Rgb color, bool dotted) override;
    void fillRect(double x, double y, double w, double h, Rgb color) override;
    void strokeRect(double x, double y, double w, double h, double width, Rgb color) override;
    void text(double x, double y, const std::u32string& text, const FontSpec& font, Rgb color) override;
    TextExtent textExtent(const std::u32string& text, const FontSpec& font) override;

private:
    PixelImage& image_;
};

}  // namespace kelvane::print
