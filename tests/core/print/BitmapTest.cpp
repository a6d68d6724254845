/*
 * Tests bitmap export. ComputeBitmapLayout sizes the picture for a PrintBoard and export options,
 * optionally measuring text on a canvas. RenderBitmap draws with that layout, either into a
 * PixelCanvas over a PixelImage or into a RecordingCanvas that logs text. writeBmp24 and writeBmp1
 * turn a PixelImage into BMP bytes, whose header fields are read back with le32. Golden files of a
 * board without text pin exact pixels, and those files are rewritten when KELVANE_UPDATE_GOLDEN is
 * set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RecordingCanvas.h"
#include "print/BitmapRenderer.h"
#include "print/PixelImage.h"

namespace kelvane::print {
namespace {

// One cell per character, with the width taken from the first row, so rows must be non-empty and
// equal in length.
PrintBoard grid(std::vector<std::u32string> rows) {
    PrintBoard b;
    b.Height = static_cast<int>(rows.size());
    b.Width = static_cast<int>(rows[0].size());
    for (const auto& row : rows) {
        std::vector<std::u32string> cells;
        for (char32_t c : row) cells.emplace_back(1, c);
        b.Cells.push_back(cells);
    }
    return b;
}

// A published 2 × 2 number crossword: アイ / ウエ numbered 1 to 4, answer 1 2.
PrintBoard publishedNumberCrossword() {
    PrintBoard b = grid({U"アイ", U"ウエ"});
    b.Kind = NumCro;
    b.GameMode = true;
    b.Taiou = U"アイウエ";
    b.CellNumbers = {{1, 2}, {3, 4}};
    b.AnswerNumbers = {1, 2};
    return b;
}

uint32_t le32(const std::string& s, std::size_t at) {
    uint32_t v = 0;
    // Builds the value from the highest byte down, so the byte at `at` ends lowest: bytes 3E 00 00
    // 00 read as 62.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(KELVANE_FIXTURES) + "/print/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

PixelImage draw(const PrintBoard& b, const ExportOptionSettings& options, PageKind kind = PageKind::Work) {
    // The image is sized from the same layout RenderBitmap then draws with, so drawing stays
    // inside the picture.
    const BitmapLayout layout = ComputeBitmapLayout(b, options);
    PixelImage image(layout.width, layout.height);
    PixelCanvas canvas(image);
    RenderBitmap(canvas, b, options, kind, layout);
    return image;
}

TEST(BitmapLayout, PictureSizes) {
    ExportOptionSettings options;
    const PrintBoard fifteen = grid(std::vector<std::u32string>(15, std::u32string(15, U'＿')));
    auto layout = ComputeBitmapLayout(fifteen, options);
    // 463 = 15 cells of 30 pixels + 5-pixel margins on both sides + 3, the same sum the
    // narrow-board test spells out for two cells.
    EXPECT_EQ(layout.width, 463);
    EXPECT_EQ(layout.height, 463);
    options.OutlineBold = true;
    layout = ComputeBitmapLayout(fifteen, options);
    // A bold outline adds 2 pixels.
    EXPECT_EQ(layout.width, 465);
    options.BitmapMinimized = true;
    options.OutlineBold = false;
    layout = ComputeBitmapLayout(fifteen, options);
    EXPECT_EQ(layout.width, 27 * 15 + 13);
}

TEST(BitmapLayout, NumberCrosswordTablesAddRows) {
    PrintBoard b = publishedNumberCrossword();
    auto layout = ComputeBitmapLayout(b, {});
    EXPECT_EQ(layout.checkRows, 2);
    EXPECT_EQ(layout.checkCols, 2);
    EXPECT_EQ(layout.answerRows, 1);
    // 2 × 5 + 30 × 2 + 3 is the grid picture. Two check-table rows and one answer row of 46 pixels
    // follow, each table adding 35.
    EXPECT_EQ(layout.height, 2 * 5 + 30 * 2 + 3 + 2 * 46 + 35 + 46 + 35);
}

TEST(BitmapLayout, NarrowBoardWidensForItsTableHeadings) {
    PrintBoard b = publishedNumberCrossword();
    ExportOptionSettings options;
    options.OutputCheck = U"数字→文字対応表";  // eight letters of 10 points: about 107 pixels
    test::RecordingCanvas measure(96.0 / 72);
    // Layout and rendering must measure on canvases of the same scale, or the widened width would
    // not fit the drawn heading.
    const auto layout = ComputeBitmapLayout(b, options, &measure);
    test::RecordingCanvas canvas(96.0 / 72);
    RenderBitmap(canvas, b, options, PageKind::Question, layout);
    const auto* heading = canvas.find(options.OutputCheck);
    ASSERT_TRUE(heading);
    const double right = heading->x + canvas.textExtent(heading->text, heading->font).width;
    EXPECT_LE(right + layout.origin, layout.width);
    // Without a canvas to measure on (and on wider boards) the size stays as it always was.
    EXPECT_EQ(ComputeBitmapLayout(b, options).width, 2 * 30 + 2 * 5 + 3);
}

TEST(Bmp1, RowLengthIsPaddedToFourBytes) {
    PixelImage image(463, 2);
    const std::string bytes = writeBmp1(image);
    // 463 one-bit pixels need 58 bytes, padded to 60 per row, after a 62-byte header (14 + 40 + a
    // two-entry palette).
    EXPECT_EQ(bytes.size(), 62u + 60 * 2);
    // The file size sits at offset 2 and the pixel-data size at offset 34, as the BMP format
    // defines.
    EXPECT_EQ(le32(bytes, 2), 62u + 120);
    EXPECT_EQ(le32(bytes, 34), 120u);
}

TEST(Bmp1, GreyBlackSquaresBecomeSolidBlack) {
    ExportOptionSettings options;
    options.Monochrome = 128;
    const PixelImage image = draw(grid({U"■＿"}), options);
    // Pixel (20, 20) lies inside the first 30-pixel cell, which starts after the 5-pixel margin.
    EXPECT_EQ(image.at(5 + 15, 5 + 15), 0x808080u);
    const std::string bmp = writeBmp1(image);
    // The pixel row of the square's middle: bottom-up rows, leftmost pixel in the top bit.
    const uint32_t stride = ((image.width - 1) / 8 + 1 + 3) / 4 * 4;
    // BMP rows are stored bottom-up, so pixel row 20 is file row height − 1 − 20.
    const std::size_t row = 62 + static_cast<std::size_t>(image.height - 1 - 20) * stride;
    // Pixel x is bit 0x80 >> (x % 8) of byte x / 8, and it is set for the grey square.
    EXPECT_EQ(static_cast<uint8_t>(bmp[row + 20 / 8]) & (0x80 >> (20 % 8)), 0x80 >> (20 % 8));
    const std::size_t white = 62 + static_cast<std::size_t>(image.height - 1 - 20) * stride;
    EXPECT_EQ(static_cast<uint8_t>(bmp[white + 50 / 8]) & (0x80 >> (50 % 8)), 0);  // inside the empty cell
}

// A 3 x 2 board of black squares and empty cells has no text, so its pictures are exact.
TEST(Bmp, GoldenFilesOfASmallBoard) {
    ExportOptionSettings options;
    // This board has no text, so no font rendering can change the pixels.
    options.BitmapMargin = 2;
    options.Edge = true;
    const PixelImage image = draw(grid({U"■＿■", U"＿■＿"}), options);
    const std::string bmp24 = writeBmp24(image), bmp1 = writeBmp1(image);
    // With the variable set, the fixtures are overwritten before the comparison and so always
    // match.
    if (std::getenv("KELVANE_UPDATE_GOLDEN")) {
        std::ofstream(std::string(KELVANE_FIXTURES) + "/print/small24.bmp", std::ios::binary) << bmp24;
        std::ofstream(std::string(KELVANE_FIXTURES) + "/print/small1.bmp", std::ios::binary) << bmp1;
    }
    EXPECT_TRUE(bmp24 == readFixture("small24.bmp"));
    EXPECT_TRUE(bmp1 == readFixture("small1.bmp"));
}

TEST(Bmp24, HeaderAndPadding) {
    PixelImage image(3, 1, 0x102030);
    const std::string bmp = writeBmp24(image);
    // Three pixels of 3 bytes make 9, padded to 12, after a 54-byte header.
    ASSERT_EQ(bmp.size(), 54u + 12);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(le32(bmp, 10), 54u);
    // Colour 0x102030 is stored as blue 0x30, green 0x20, red 0x10.
    EXPECT_EQ(static_cast<uint8_t>(bmp[54]), 0x30);  // blue first
    EXPECT_EQ(static_cast<uint8_t>(bmp[56]), 0x10);
    EXPECT_EQ(bmp[63], 0);  // padding
}

TEST(RenderBitmap, CheckTableShowsHintLettersOnQuestionPage) {
    PrintBoard b = grid({U"アイ", U"ウエ"});
    b.Kind = NumCro;
    b.GameMode = true;
    b.Taiou = U"アイウエ";
    b.CellNumbers = {{1, 2}, {3, 4}};
    // Hint number 2 makes イ a given letter, and HintCells marks its cell at row 0, column 1.
    b.HintNumbers = {2};
    b.HintCells = {{0, 1}, {0, 0}};
    const auto layout = ComputeBitmapLayout(b, {});
    test::RecordingCanvas canvas(96.0 / 72);
    RenderBitmap(canvas, b, {}, PageKind::Question, layout);
    const auto texts = canvas.allTexts();
    // On the question page ア, number 1, is neither a hint nor written anywhere.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"イ"), 2);  // the hint cell and its table box
    EXPECT_EQ(std::count(texts.begin(), texts.end(), U"ア"), 0);
    test::RecordingCanvas answer(96.0 / 72);
    RenderBitmap(answer, b, {}, PageKind::Answer, layout);
    const auto all = answer.allTexts();
    // The answer page writes ア in its cell and in its table box.
    EXPECT_EQ(std::count(all.begin(), all.end(), U"ア"), 2);
}

}  // namespace
}  // namespace kelvane::print
