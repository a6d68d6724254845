/*
 * Lays out and draws the exported bitmap. ComputeBitmapLayout fixes the pitch, fonts, origin,
 * table shapes and picture size, and RenderBitmap takes that layout to draw the grid, the cell
 * contents and the check and answer tables below the board. Both use the same spacing constants,
 * so the table offsets in RenderBitmap match the heights added in the layout.
 */
#include "print/BitmapRenderer.h"

#include <algorithm>
#include <cmath>

#include "print/CellContent.h"
#include "print/PageLayout.h"
#include "print/PageRenderer.h"

namespace kelvane::print {

BitmapLayout ComputeBitmapLayout(const PrintBoard& board, const ExportOptionSettings& options, Canvas* measure) {
    BitmapLayout layout;
    // Minimized pictures use a pitch of 27 with 11- and 8-point fonts instead of the defaults 30,
    // 12 and 9.
    if (options.BitmapMinimized) {
        layout.pitch = 27;
        layout.letterPoints = 11;
        layout.numberPoints = 8;
    }
    const int margin = std::clamp<int>(options.BitmapMargin, 0, 99);
    // A bold outline is drawn at the margin, so the grid starts one pixel further in.
    layout.origin = options.OutlineBold ? margin + 1 : margin;
    const int P = layout.pitch, O = layout.origin;
    // tableShape gets a width of at least 1 even for a board with no columns.
    const int w = std::max(board.Width, 1);
    tableShape(numberCount(board), w, layout.checkRows, layout.checkCols);
    tableShape(answerCount(board), w, layout.answerRows, layout.answerCols);
    // Example: a 10×10 board with the default pitch, margin 5 and no outline is 300 + 10 + 3 = 313
    // pixels wide and, without tables, 313 high.
    layout.width = P * board.Width + 2 * O + 3;
    layout.height = 2 * O + P * board.Height + 3;
    // Each table row takes a cell plus 16 pixels for the number above it, and each table takes 35
    // more for its heading. Two check rows add 2 × 46 + 35 = 127.
    if (layout.checkRows > 0) layout.height += layout.checkRows * (P + 16) + 35;
    if (layout.answerRows > 0) layout.height += layout.answerRows * (P + 16) + 35;
    if (measure) {
        const FontSpec headingFont{U"ＭＳ ゴシック", layout.headingPoints, false, false};
        const auto fit = [&](const std::u32string& heading) {
            const double w = measure->textExtent(heading, headingFont).width;
            // This can only widen the picture: the heading starts at O and needs O of space on the
            // right as well.
            layout.width = std::max(layout.width, static_cast<int>(std::ceil(2 * O + w)));
        };
        if (layout.checkRows > 0) fit(options.OutputCheck);
        if (layout.answerRows > 0) fit(answerIsQuestion(board) ? options.OutputQuestion : options.OutputAnswer);
    }
    return layout;
}

namespace {

void drawTable(Canvas& canvas, int O, int top, int P, int cols, const std::u32string& heading,
               const std::vector<TableEntry>& entries, const FontSpec& headingFont, const FontSpec& numberFont,
               const FontSpec& letterFont, bool wide) {
    const TextExtent he = canvas.textExtent(heading, headingFont);
    // The heading's line box ends 20 pixels above the table's first row.
    canvas.text(O, top - 20 - he.height, heading, headingFont, Black);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const int x = O + P * static_cast<int>(k % cols);
        const int y = top + static_cast<int>(k / cols) * (P + 16);
        canvas.strokeRect(x, y, P, P, 1, Black);
        if (entries[k].number > 0) {
            const std::u32string n = numberText(entries[k].number, wide);
            const TextExtent e = canvas.textExtent(n, numberFont);
            // Numbers are centred over the box and end at its top edge, while letters are centred
            // inside the box.
            canvas.text(x + (P - e.width) / 2, y - e.height, n, numberFont, Black);
        }
        if (!entries[k].letter.empty()) {
            const TextExtent e = canvas.textExtent(entries[k].letter, letterFont);
            canvas.text(x + (P - e.width) / 2, y + (P - e.height) / 2, entries[k].letter, letterFont, Black);
        }
    }
}

}  // namespace

void RenderBitmap(Canvas& canvas, const PrintBoard& board, const ExportOptionSettings& options, PageKind kind,
                  const BitmapLayout& layout) {
    const int P = layout.pitch, O = layout.origin;
    const int margin = std::clamp<int>(options.BitmapMargin, 0, 99);
    const FontSpec letterFont{options.FontName, layout.letterPoints, options.FontBold, options.FontItalic};
    const FontSpec numberFont{options.NumberFontName, layout.numberPoints, options.NumberFontBold,
                              options.NumberFontItalic};
    const FontSpec headingFont{U"ＭＳ ゴシック", layout.headingPoints, false, false};
    // Monochrome serves as a single grey level for all three channels.
    const Rgb grey{static_cast<uint8_t>(options.Monochrome), static_cast<uint8_t>(options.Monochrome),
                   static_cast<uint8_t>(options.Monochrome)};

    if (options.OutlineBold) {
        // The outline lies one pixel outside the grid, which starts at margin + 1.
        canvas.strokeRect(margin, margin, P * board.Width + 2, P * board.Height + 2, 1, Black);
    }
    for (int r = 0; r < board.Height; ++r) {
        for (int c = 0; c < board.Width; ++c) {
            const int x = O + P * c, y = O + P * r;
            canvas.strokeRect(x, y, P, P, 1, Black);
            const CellContent content = cellContent(board, c, r, kind, options.GridNumber);
            if (content.black) {
                // Filled up to the cell's lines, or with a white border of two pixels.
                if (options.Edge) {
                    canvas.fillRect(x + 3, y + 3, P - 5, P - 5, grey);
                } else {
                    canvas.fillRect(x + 1, y + 1, P - 1, P - 1, grey);
                }
                // Black cells get no number or letter.
                continue;
            }
            if (content.number > 0) {
                // Numbers go at the cell's top-left corner, 3 pixels across and 2 down.
                canvas.text(x + 3, y + 2, numberText(content.number, options.WideNumber), numberFont, Black);
            }
            if (!content.letter.empty()) {
                const TextExtent e = canvas.textExtent(content.letter, letterFont);
                // Corner letters sit at the bottom-right, one pixel in; other letters are centred
                // across P + 1 pixels.
                if (content.letterInCorner) {
                    canvas.text(x + P - 1 - e.width, y + P - 1 - e.height, content.letter, letterFont, Black);
                } else {
                    canvas.text(x + (P + 1 - e.width) / 2, y + (P + 1 - e.height) / 2, content.letter, letterFont,
                                Black);
                }
            }
        }
    }

    if (!hasTables(board)) return;
    const bool answerPage = kind == PageKind::Answer;
    // With pitch 30, ten rows, margin 5 and no outline, T = 300 + 10 − 5 + 51 = 356, the top of
    // the first table's boxes; its heading and numbers are drawn above T.
    const int T = P * board.Height + 2 * O - margin + 51;
    if (layout.checkRows > 0) {
        const auto entries = checkTableEntries(board, answerPage);
        drawTable(canvas, O, T, P, layout.checkCols, options.OutputCheck, entries, headingFont, numberFont, letterFont,
                  options.WideNumber);
    }
    if (layout.answerRows > 0) {
        const auto entries = answerFieldEntries(board, answerPage);
        const bool question = answerIsQuestion(board);
        // The answer table starts below the check table by the same rows × (P + 16) + 35 that the
        // layout added for the check table.
        const int T2 = layout.checkRows > 0 ? T + layout.checkRows * (P + 16) + 35 : T;
        drawTable(canvas, O, T2, P, layout.answerCols, question ? options.OutputQuestion : options.OutputAnswer,
                  entries, headingFont, numberFont, letterFont, options.WideNumber);
    }
}

}  // namespace kelvane::print
