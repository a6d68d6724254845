/*
 * Draws one page onto a Canvas in millimetres from a finished PageLayout. RenderPage works out the
 * page's region and grid origin, fills the cells from cellContent, draws the grid lines, then the
 * table pieces whose page matches this one, and last the header and footer with their codes
 * expanded. Fonts are scaled from the cell size, so text grows with the grid.
 */
#include "print/PageRenderer.h"

#include <algorithm>

#include "print/CellContent.h"
#include "text/NumberFormat.h"

namespace kelvane::print {

namespace {

// Header and footer font size and their distance from the top or bottom edge of the page, in mm.
constexpr double HeaderFontMm = 3.5;
constexpr double HeaderInsetMm = 5;

void replaceAll(std::u32string& text, std::u32string_view code, const std::u32string& value) {
    std::size_t at = 0;
    // Searching resumes after the inserted value, so a value that itself contains the code is not
    // expanded again.
    while ((at = text.find(code, at)) != std::u32string::npos) {
        text.replace(at, code.size(), value);
        at += value.size();
    }
}

std::u32string fileNameOf(const std::u32string& path) {
    // Both separators count, so either kind of path gives its last component; with neither the
    // whole path is the name.
    const auto slash = path.find_last_of(U"/\\");
    return slash == std::u32string::npos ? path : path.substr(slash + 1);
}

std::u32string withoutExtension(const std::u32string& name) {
    // Cuts at the last dot: "puzzle.v2.txt" gives "puzzle.v2", and a name without a dot stays
    // whole.
    const auto dot = name.rfind(U'.');
    return dot == std::u32string::npos ? name : name.substr(0, dot);
}

// Splits at each "&b": "L&bC&bR" gives three parts and text with no code gives one, so the result
// is never empty and drawHeaderLine can read parts[0].
std::vector<std::u32string> splitParts(const std::u32string& text) {
    std::vector<std::u32string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(U"&b", start);
        if (at == std::u32string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 2;
    }
}

struct Fonts {
    FontSpec letter, number, heading, header;
};

Fonts fontsFor(const ExportOptionSettings& options, double G) {
    Fonts f;
    // Sizes scale with G: with G = 8 the letter font is 0.55 * 8 = 4.4 mm and the number font 2.8
    // mm, each then passed through mmToPoints.
    f.letter = {options.FontName, mmToPoints(0.55 * G), options.FontBold, options.FontItalic};
    f.number = {options.NumberFontName, mmToPoints(0.35 * G), options.NumberFontBold, options.NumberFontItalic};
    f.heading = {U"ＭＳ ゴシック", mmToPoints(0.45 * G), false, false};
    f.header = {U"ＭＳ Ｐゴシック", mmToPoints(HeaderFontMm), false, false};
    return f;
}

void centredText(Canvas& canvas, double x, double y, double w, double h, const std::u32string& text,
                 const FontSpec& font) {
    const TextExtent e = canvas.textExtent(text, font);
    canvas.text(x + (w - e.width) / 2, y + (h - e.height) / 2, text, font, Black);
}

void cornerText(Canvas& canvas, double right, double bottom, const std::u32string& text, const FontSpec& font) {
    const TextExtent e = canvas.textExtent(text, font);
    canvas.text(right - e.width, bottom - e.height, text, font, Black);
}

void drawCells(Canvas& canvas, const PrintBoard& board, const ExportOptionSettings& options, const PageLayout& layout,
               const PageRegion& region, double x0, double y0, const Fonts& fonts) {
    const double G = layout.G;
    // Monochrome is used as one grey level for all three channels of black cells.
    const Rgb grey{static_cast<uint8_t>(options.Monochrome), static_cast<uint8_t>(options.Monochrome),
                   static_cast<uint8_t>(options.Monochrome)};
    for (int r = region.r0; r <= region.r1; ++r) {
        for (int c = region.c0; c <= region.c1; ++c) {
            const double x = x0 + (c - region.c0) * G;
            const double y = y0 + (r - region.r0) * G;
            const CellContent content = cellContent(board, c, r, layout.kind, options.GridNumber);
            if (content.black) {
                if (options.Edge) {
                    // With Edge the black square is inset by a tenth of a cell on each side,
                    // leaving white around it.
                    canvas.fillRect(x + 0.1 * G, y + 0.1 * G, 0.8 * G, 0.8 * G, grey);
                } else {
                    canvas.fillRect(x, y, G, G, grey);
                }
                continue;
            }
            if (content.number > 0) {
                // The number sits at the top-left, inset by 0.05 G; a corner letter is aligned to
                // the bottom-right at the same inset.
                canvas.text(x + 0.05 * G, y + 0.05 * G, numberText(content.number, options.WideNumber), fonts.number,
                            Black);
            }
            if (!content.letter.empty()) {
                if (content.letterInCorner) {
                    cornerText(canvas, x + G - 0.05 * G, y + G - 0.05 * G, content.letter, fonts.letter);
                } else {
                    centredText(canvas, x, y, G, G, content.letter, fonts.letter);
                }
            }
        }
    }
}

void drawGridLines(Canvas& canvas, const PrintBoard& board, const ExportOptionSettings& options,
                   const PageLayout& layout, const PageRegion& region, double x0, double y0) {
    const double G = layout.G;
    const double thin = 0.02 * G;
    const double outer = options.OutlineBold ? 0.05 * G : thin;
    const int rows = region.rows();
    const int columns = region.columns();
    for (int i = 0; i <= rows; ++i) {
        // Only lines on the board's own edge get the outer width; lines where the board is split
        // across sheets stay thin.
        const bool frame = (i == 0 && region.r0 == 0) || (i == rows && region.r1 == board.Height - 1);
        canvas.line(x0, y0 + i * G, x0 + columns * G, y0 + i * G, frame ? outer : thin, Black);
    }
    for (int j = 0; j <= columns; ++j) {
        const bool frame = (j == 0 && region.c0 == 0) || (j == columns && region.c1 == board.Width - 1);
        canvas.line(x0 + j * G, y0, x0 + j * G, y0 + rows * G, frame ? outer : thin, Black);
    }
}

// Rows firstRow .. firstRow + rows - 1 of a row-wrapped table of numbered boxes (the check
// table or the answer field) under its heading.
void drawTable(Canvas& canvas, double x, double y, double G, const std::u32string& heading,
               const std::vector<TableEntry>& entries, int cols, int firstRow, int rows, const Fonts& fonts,
               bool wide) {
    const TextExtent he = canvas.textExtent(heading, fonts.heading);
    // The heading occupies a 1.5 G band, and its text ends 0.3 G above the band's bottom.
    canvas.text(x, y + 1.5 * G - 0.3 * G - he.height, heading, fonts.heading, Black);
    const double thin = 0.02 * G;
    // Entries are laid out row by row, cols to a row; the slice is cut at the end of the vector,
    // so the last row may be short.
    const std::size_t from = static_cast<std::size_t>(firstRow) * static_cast<std::size_t>(cols);
    const std::size_t to = std::min(entries.size(), static_cast<std::size_t>(firstRow + rows) * cols);
    for (std::size_t k = from; k < to; ++k) {
        const double bx = x + static_cast<double>(k % cols) * G;
        // Rows are 1.6 G apart and each box starts 0.6 G into its row, leaving room for the number
        // drawn just above it.
        const double by = y + 1.5 * G + static_cast<double>(k / cols - firstRow) * 1.6 * G + 0.6 * G;
        canvas.strokeRect(bx, by, G, G, thin, Black);
        if (entries[k].number > 0) {
            const std::u32string n = numberText(entries[k].number, wide);
            const TextExtent e = canvas.textExtent(n, fonts.number);
            canvas.text(bx + (G - e.width) / 2, by - 0.05 * G - e.height, n, fonts.number, Black);
        }
        if (!entries[k].letter.empty()) centredText(canvas, bx, by, G, G, entries[k].letter, fonts.letter);
    }
}

}  // namespace

std::u32string pageKindName(PageKind kind) {
    // Work pages get the work-in-progress name.
    switch (kind) {
        case PageKind::Question:
            return U"問題";
        case PageKind::Answer:
            return U"解答";
        case PageKind::Work:
            break;
    }
    return U"作成中";
}

std::u32string pageKindLabel(PageKind kind) { return U"[" + pageKindName(kind) + U"ページ]"; }

std::u32string numberText(int n, bool wide) {
    // Adds n to the full-width zero, so 3 becomes a full-width 3; 0, negatives and 10 or more keep
    // the digits from toU32.
    if (wide && n >= 1 && n <= 9) return std::u32string(1, static_cast<char32_t>(U'０' + n));
    return toU32(n);
}

std::u32string expandHeaderCodes(const std::u32string& text, const HeaderContext& context, int pageIndex,
                                 int totalPages, PageKind kind) {
    // Codes are case-sensitive: &f is the file name and &F the full path, &p counts pages from 1,
    // &n drops the extension, and &a and &u are removed.
    std::u32string out = text;
    const std::u32string name = fileNameOf(context.path);
    replaceAll(out, U"&f", name);
    replaceAll(out, U"&F", context.path);
    replaceAll(out, U"&p", toU32(pageIndex + 1));
    replaceAll(out, U"&P", toU32(totalPages));
    replaceAll(out, U"&d", context.date);
    replaceAll(out, U"&t", context.time);
    replaceAll(out, U"&n", withoutExtension(name));
    replaceAll(out, U"&a", U"");
    replaceAll(out, U"&m", pageKindName(kind));
    replaceAll(out, U"&u", U"");
    return out;
}

namespace {

void drawHeaderLine(Canvas& canvas, const std::u32string& expanded, const PageSettings& page, const PageLayout& layout,
                    const FontSpec& font, bool footer) {
    const auto parts = splitParts(expanded);
    auto place = [&](const std::u32string& part, int align) {  // -1 left, 0 centre, 1 right
        // Empty parts are skipped; the centre position ignores the margins, while left and right
        // sit on them.
        if (part.empty()) return;
        const TextExtent e = canvas.textExtent(part, font);
        double x = page.MarginLeft;
        if (align > 0) x = layout.PageWidth - page.MarginRight - e.width;
        if (align == 0) x = (layout.PageWidth - e.width) / 2;
        const double y = footer ? layout.PageHeight - HeaderInsetMm - e.height : HeaderInsetMm;
        canvas.text(x, y, part, font, Black);
    };
    // One part goes left, two go left and right, three go left, centre and right; parts past the
    // third are not drawn.
    place(parts[0], -1);
    if (parts.size() == 2) place(parts[1], 1);
    if (parts.size() >= 3) {
        place(parts[1], 0);
        place(parts[2], 1);
    }
}

}  // namespace

void RenderPage(Canvas& canvas, const PrintBoard& board, const PageSettings& page, const ExportOptionSettings& options,
                const PageLayout& layout, int pageIndex, const HeaderContext& context, const PageOptions& pageOptions) {
    const double G = layout.G;
    const Fonts fonts = fontsFor(options, G);
    const double W = layout.PageWidth, H = layout.PageHeight;
    // Light-grey guides along the four margins, stopping 5 mm short of the page edges.
    if (pageOptions.preview) {
        canvas.line(5, page.MarginTop, W - 5, page.MarginTop, 0, LightGrey, true);
        canvas.line(5, H - page.MarginBottom, W - 5, H - page.MarginBottom, 0, LightGrey, true);
        canvas.line(page.MarginLeft, 5, page.MarginLeft, H - 5, 0, LightGrey, true);
        canvas.line(W - page.MarginRight, 5, W - page.MarginRight, H - 5, 0, LightGrey, true);
    }
    const PageRegion region = pageRegion(board, layout, pageIndex);
    double x0 = 0, y0 = 0;
    gridOrigin(board, page, layout, region, x0, y0);
    if (!region.tablesOnly) {
        drawCells(canvas, board, options, layout, region, x0, y0, fonts);
        drawGridLines(canvas, board, options, layout, region, x0, y0);
    }

    // The tables go under the grid of the last row of sheets, or onto the pages of their own.
    int tablesPage = -1;
    // Without extra pages the tables are drawn once, on page TotalPages - PagesAcross, the first
    // sheet of the last row of sheets: with 2 across and 3 down that is index 4.
    if (region.tablesOnly)
        tablesPage = region.tablesPage;
    else if (!layout.ExtraPage && pageIndex == layout.TotalPages - layout.PagesAcross)
        tablesPage = 0;
    if (hasTables(board) && tablesPage >= 0) {
        // On a tables-only page the pieces start at the top margin; otherwise they start just
        // under the grid's last row.
        const double y = region.tablesOnly ? y0 : y0 + region.rows() * G;
        const bool answerPage = layout.kind == PageKind::Answer;
        const auto checks = checkTableEntries(board, answerPage);
        const auto answers = answerFieldEntries(board, answerPage);
        // The answer field heading switches to the question caption when the answer ends in a
        // question mark.
        const std::u32string answerHeading = answerIsQuestion(board) ? options.OutputQuestion : options.OutputAnswer;
        for (const TablePiece& piece : layout.TablePieces) {
            // Pieces of other tables pages are skipped; on a grid page only page-0 pieces are
            // drawn.
            if (piece.page != tablesPage) continue;
            if (piece.answerField) {
                drawTable(canvas, x0, y + piece.top, G, answerHeading, answers, layout.AnswerCols, piece.firstRow,
                          piece.rows, fonts, options.WideNumber);
            } else {
                drawTable(canvas, x0, y + piece.top, G, options.OutputCheck, checks, layout.CheckCols, piece.firstRow,
                          piece.rows, fonts, options.WideNumber);
            }
        }
    }

    if (page.HeaderVisible) {
        // Page numbers and the total come from the layout, so &P counts tables-only pages too.
        drawHeaderLine(canvas, expandHeaderCodes(page.Header, context, pageIndex, layout.TotalPages, layout.kind), page,
                       layout, fonts.header, false);
    }
    if (page.FooterVisible) {
        drawHeaderLine(canvas, expandHeaderCodes(page.Footer, context, pageIndex, layout.TotalPages, layout.kind), page,
                       layout, fonts.header, true);
    }
}

}  // namespace kelvane::print
