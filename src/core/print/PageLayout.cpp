/*
 * Turns page settings and board size into a PageLayout: the cell size, how many cells fit on a
 * sheet, how many sheets the grid needs, and, for a number crossword in game mode, the shape and
 * placement of the check table and answer field. ComputeLayout fills the layout, pageRegion and
 * gridOrigin read it for each page index, and RenderPage draws from all three. The entry helpers
 * turn the board's numbers into table boxes in print order.
 */
#include "print/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace kelvane::print {

bool hasTables(const PrintBoard& board) { return board.GameMode && board.Kind == NumCro; }

// Both counts are 0 outside a played number crossword, which makes tableShape give zero rows so no
// table height is reserved.
int numberCount(const PrintBoard& board) { return hasTables(board) ? static_cast<int>(board.Taiou.size()) : 0; }

int answerCount(const PrintBoard& board) { return hasTables(board) ? static_cast<int>(board.AnswerNumbers.size()) : 0; }

std::vector<TableEntry> checkTableEntries(const PrintBoard& board, bool answerPage) {
    std::vector<TableEntry> entries;
    for (int n = 1; n <= numberCount(board); ++n) {
        TableEntry e{n, {}};
        // Non-hint numbers get an empty box except on the answer page.
        if (answerPage || board.isHintNumber(n)) e.letter = board.letterForNumber(n);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<TableEntry> answerFieldEntries(const PrintBoard& board, bool answerPage) {
    std::vector<TableEntry> entries;
    for (int n : board.AnswerNumbers) {
        TableEntry e;
        // Entries below 1 carry a fixed letter printed unnumbered on every page kind; a letter
        // that is a full-width underscore is printed as an empty box.
        if (n >= 1) {
            e.number = n;
            if (answerPage) e.letter = board.letterForNumber(n);
        } else {
            e.letter = board.letterForNumber(n);
            if (e.letter == U"＿") e.letter.clear();
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

bool answerIsQuestion(const PrintBoard& board) {
    // An empty answer field reads as 0, which is then looked up like any unnumbered entry.
    const int last = board.AnswerNumbers.empty() ? 0 : board.AnswerNumbers.back();
    return last < 1 && board.letterForNumber(last) == U"？";
}

void tableShape(int n, int maxCols, int& rows, int& cols) {
    maxCols = std::max(1, maxCols);
    if (n <= 0) {
        rows = 0;
        cols = maxCols;
        return;
    }
    // For example n = 10, maxCols = 8 gives rows 2, then even = 9 / 2 + 1 = 5, so the boxes are
    // spread 5 and 5 instead of 8 and 2; with one row cols stays maxCols.
    rows = (n - 1) / maxCols + 1;
    cols = maxCols;
    if (rows > 1) {
        const int even = (n - 1) / rows + 1;
        if (even < maxCols) cols = even;
    }
}

namespace {

// Below the grid both tables stay whole. On pages of their own each takes what room is left
// on the page, heading first, and carries its remaining rows over to the next page under its
// heading again; a heading never stands alone at the foot of a page.
void placeTables(PageLayout& layout, double room) {
    // The heading and row heights match those added into TablesHeight in ComputeLayout; slack
    // absorbs rounding so a piece that fits exactly is not pushed on.
    const double G = layout.G, heading = 1.5 * G, row = 1.6 * G, slack = 1e-6;
    const struct {
        bool answerField;
        int rows;
    } tables[] = {{false, layout.CheckRows}, {true, layout.AnswerRows}};
    int page = 0;
    double used = 0;
    for (const auto& table : tables) {
        for (int first = 0; first < table.rows;) {
            int rows = table.rows - first;
            if (layout.ExtraPage) {
                // A new page is started only once something is on the current one and not even the
                // heading and one row fit, so a fresh page always takes a piece.
                if (used > 0 && used + heading + row > room + slack) {
                    ++page;
                    used = 0;
                }
                // At least one row a page, so that a page too small for even that still ends.
                const int fit = static_cast<int>(std::floor((room - used - heading + slack) / row));
                rows = std::clamp(fit, 1, rows);
            }
            layout.TablePieces.push_back({table.answerField, first, rows, used, page});
            // Without an extra page every table is one piece on page 0 and top just stacks the
            // headings and rows below the grid.
            used += heading + rows * row;
            first += rows;
        }
    }
    layout.ExtraPages = layout.ExtraPage ? page + 1 : 0;
}

}  // namespace

// For example 4.4 mm gives round(325.6) / 25 = 13.04.
double mmToPoints(double mm) { return std::max(1.0, std::round(mm * 74.0) / 25.0); }

std::optional<PageLayout> ComputeLayout(const PrintBoard& board, const PageSettings& page, PageKind kind,
                                        double pageWidth, double pageHeight, std::u32string* error) {
    PageLayout layout;
    layout.kind = kind;
    layout.PageWidth = pageWidth;
    layout.PageHeight = pageHeight;
    const int g = (kind == PageKind::Answer && page.AnswerGridSizeEnabled) ? page.AnswerGridSize : page.GridSize;
    const long usableWidth = static_cast<long>(pageWidth) - page.MarginLeft - page.MarginRight;
    const long usableHeight = static_cast<long>(pageHeight) - page.MarginTop - page.MarginBottom;
    if (g <= 0 || usableWidth < g || usableHeight < g || board.Width <= 0 || board.Height <= 0) {
        // Only a settings file edited by hand gets here: the page setup never accepts such values.
        if (error) {
            *error =
                U"余白またはグリッドサイズが用紙に対して大きすぎるため、印刷できません。\r\n"
                U"ページ設定で余白とグリッドサイズを見直してください。";
        }
        return std::nullopt;
    }
    layout.G = g;
    layout.ColsPerPage = static_cast<int>(usableWidth / g);
    layout.RowsPerPage = static_cast<int>(usableHeight / g);
    // Ceiling division: a board 15 wide with 12 columns a sheet needs 14 / 12 + 1 = 2 sheets
    // across.
    layout.PagesAcross = (board.Width - 1) / layout.ColsPerPage + 1;
    layout.PagesDown = (board.Height - 1) / layout.RowsPerPage + 1;

    const int l = std::min(board.Width, layout.ColsPerPage);
    tableShape(numberCount(board), l, layout.CheckRows, layout.CheckCols);
    tableShape(answerCount(board), l, layout.AnswerRows, layout.AnswerCols);
    const double G = layout.G;
    if (layout.CheckRows > 0) layout.TablesHeight += 1.5 * G + 1.6 * G * layout.CheckRows;
    if (layout.AnswerRows > 0) layout.TablesHeight += 1.5 * G + 1.6 * G * layout.AnswerRows;

    if (hasTables(board)) {
        // Rows of the grid on the last row of sheets; the tables move to pages of their own when
        // they are taller than the height left below those rows.
        const int lastRows = board.Height - (layout.PagesDown - 1) * layout.RowsPerPage;
        const double left = static_cast<double>(usableHeight) - lastRows * G;
        layout.ExtraPage = layout.TablesHeight > left;
        placeTables(layout, static_cast<double>(usableHeight));
    }
    layout.TotalPages = layout.PagesAcross * layout.PagesDown + layout.ExtraPages;
    return layout;
}

PageRegion pageRegion(const PrintBoard& board, const PageLayout& layout, int pageIndex) {
    PageRegion region;
    const int gridPages = layout.PagesAcross * layout.PagesDown;
    if (layout.ExtraPage && pageIndex >= gridPages) {
        region.tablesOnly = true;
        region.tablesPage = pageIndex - gridPages;
        return region;
    }
    // Pages run across first: with 2 sheets across, page 3 starts at column ColsPerPage and row
    // RowsPerPage; the last sheet in each direction is cut at the board edge.
    region.c0 = (pageIndex % layout.PagesAcross) * layout.ColsPerPage;
    region.r0 = (pageIndex / layout.PagesAcross) * layout.RowsPerPage;
    region.c1 = std::min(region.c0 + layout.ColsPerPage - 1, board.Width - 1);
    region.r1 = std::min(region.r0 + layout.RowsPerPage - 1, board.Height - 1);
    return region;
}

void gridOrigin(const PrintBoard& board, const PageSettings& page, const PageLayout& layout, const PageRegion& region,
                double& x0, double& y0) {
    const double G = layout.G;
    // The tables-only page lines its tables up with the grid of the other pages.
    const int columns = region.tablesOnly ? std::min(board.Width, layout.ColsPerPage) : region.columns();
    const int rows = region.tablesOnly ? 0 : region.rows();
    if (layout.PagesAcross == 1 && page.CenterHorizontal) {
        // Centres the grid between the margins, only when the whole width fits on one sheet.
        x0 = (layout.PageWidth + page.MarginLeft - page.MarginRight - columns * G) / 2;
    } else {
        x0 = page.MarginLeft;
    }
    if (layout.PagesDown > 1 || region.tablesOnly || !page.CenterVertical) {
        y0 = page.MarginTop;
    } else {
        // Vertical centring counts the tables below the grid when they share the sheet.
        y0 = (layout.PageHeight + page.MarginTop - page.MarginBottom - rows * G -
              (layout.ExtraPage ? 0.0 : layout.TablesHeight)) /
             2;
    }
}

}  // namespace kelvane::print
