/*
 * Turns a PixelImage into uncompressed .bmp bytes, either 24-bit colour or a two-colour one-bit
 * form, and implements a Canvas that draws lines and rectangles into a PixelImage held by
 * reference. Both writers share the little-endian helpers and the 40-byte info header, and each
 * writes rows bottom-up, padded to a multiple of four bytes. The canvas draws only through
 * PixelImage::set, which ignores pixels outside the image. Text drawing and text measuring go to
 * the optional callbacks, and measuring falls back to an estimate from the font's point size.
 */
#include "print/PixelImage.h"

#include <algorithm>
#include <cmath>

namespace kelvane::print {

namespace {

// Low byte first, as every BMP field is stored little-endian.
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Least significant byte first: 0x00FFFFFF goes out as FF FF FF 00.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Writes the 14-byte file header and the 40-byte info header, 54 bytes in all, which is why the
// writers start pixel data at 54, or at 54 plus the palette.
void header(std::string& out, uint32_t fileSize, uint32_t dataOffset, int width, int height, uint16_t bits,
            uint32_t imageSize) {
    out += "BM";
    put32(out, fileSize);
    // The two reserved 16-bit fields, written together as one zero word.
    put32(out, 0);
    put32(out, dataOffset);
    // Size of the info header. The positive height that follows marks the rows as stored
    // bottom-up.
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    // One colour plane, then the bits per pixel.
    put16(out, 1);
    put16(out, bits);
    // Compression 0: uncompressed.
    put32(out, 0);
    put32(out, imageSize);
    // Horizontal and vertical resolution, the palette colour count and the important colour count,
    // all left at zero.
    for (int i = 0; i < 4; ++i) put32(out, 0);
}

// Packs a colour into the 0xRRGGBB form that PixelImage stores.
uint32_t rgbOf(Rgb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

}  // namespace

std::string writeBmp24(const PixelImage& image) {
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels, and (15
    // + 3) / 4 * 4 = 16.
    const uint32_t stride = (static_cast<uint32_t>(image.width) * 3 + 3) / 4 * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(image.height);
    std::string out;
    out.reserve(54 + imageSize);
    header(out, 54 + imageSize, 54, image.width, image.height, 24, imageSize);
    // Bottom row first, as the positive height requires.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.at(x, y);
            // Stored in blue, green, red order, so 0xRRGGBB is written low byte first.
            out.push_back(static_cast<char>(p & 0xFF));
            out.push_back(static_cast<char>((p >> 8) & 0xFF));
            out.push_back(static_cast<char>((p >> 16) & 0xFF));
        }
        // Pads the row with zero bytes up to the stride.
        out.resize(rowStart + stride, '\0');
    }
    return out;
}

std::string writeBmp1(const PixelImage& image) {
    // One bit per pixel, rounded up to whole bytes: a width of 9 gives 8 / 8 + 1 = 2 bytes. A
    // width of zero or less gives 0 bytes.
    const uint32_t bytes = image.width > 0 ? static_cast<uint32_t>(image.width - 1) / 8 + 1 : 0;
    const uint32_t stride = (bytes + 3) / 4 * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(image.height);
    std::string out;
    out.reserve(62 + imageSize);
    // 62 is the 54 header bytes plus two 4-byte palette entries.
    header(out, imageSize + 62, 62, image.width, image.height, 1, imageSize);
    put32(out, 0x00FFFFFF);  // colour 0: white (blue, green, red, 0)
    put32(out, 0x00000000);  // colour 1: black
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < image.width; ++x) {
            // The leftmost pixel is the highest bit of its byte, so x = 10 sets 0x80 >> 2 = 0x20
            // in byte 1. Only exactly 0xFFFFFF stays white, and even a near-white pixel becomes
            // black.
            if (image.at(x, y) != 0xFFFFFF) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

// Steps along the longer axis with integer interpolation, so each step lands on one pixel. The
// width parameter is ignored and every line is one pixel wide. From (0,0) to (4,2) there are 4
// steps, and y = 2 * i / 4 gives 0, 0, 1, 1, 2. Dotted lines skip the odd steps, and a zero-length
// line sets the single pixel at the start.
void PixelCanvas::line(double x1, double y1, double x2, double y2, double, Rgb color, bool dotted) {
    const int ax = static_cast<int>(std::lround(x1)), ay = static_cast<int>(std::lround(y1));
    const int bx = static_cast<int>(std::lround(x2)), by = static_cast<int>(std::lround(y2));
    const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    for (int i = 0; i <= steps; ++i) {
        if (dotted && i % 2) continue;
        const int x = steps ? ax + (bx - ax) * i / steps : ax;
        const int y = steps ? ay + (by - ay) * i / steps : ay;
        image_.set(x, y, rgbOf(color));
    }
}

// Rounds both corners and paints columns x0 to x1 - 1 and rows y0 to y1 - 1, so a zero or negative
// size paints nothing.
void PixelCanvas::fillRect(double x, double y, double w, double h, Rgb color) {
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    const int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) image_.set(xx, yy, rgbOf(color));
}

// line includes both of its endpoints, so the right and bottom edges land on x + w and y + h. That
// is one pixel beyond the area fillRect covers for the same rectangle.
void PixelCanvas::strokeRect(double x, double y, double w, double h, double width, Rgb color) {
    // One-pixel outlines cover both edges, as a one-pixel pen does on screen.
    line(x, y, x + w, y, width, color, false);
    line(x, y + h, x + w, y + h, width, color, false);
    line(x, y, x, y + h, width, color, false);
    line(x + w, y, x + w, y + h, width, color, false);
}

// Without onText, text draws nothing at all.
void PixelCanvas::text(double x, double y, const std::u32string& text, const FontSpec& font, Rgb color) {
    if (onText) onText(x, y, text, font, color);
}

TextExtent PixelCanvas::textExtent(const std::u32string& text, const FontSpec& font) {
    if (onTextExtent) return onTextExtent(text, font);
    // The fallback treats each character as a square of the font size at 96 pixels per inch: 12
    // points gives 16 px, so three characters measure 48 by 16.
    const double px = font.points * 96.0 / 72.0;
    return {px * static_cast<double>(text.size()), px};
}

}  // namespace kelvane::print
