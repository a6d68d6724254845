#pragma once
// Where a printed page puts the board: cell size, how many cells fit on a sheet, how many
// sheets the board needs and whether the number-crossword tables need a sheet of their own.

#include <optional>
#include <string>
#include <vector>

#include "files/Settings.h"
#include "print/PrintBoard.h"

namespace kelvane::print {

// Rows of one number-crossword table printed together under the table's heading: the check
// table's (or the answer field's) rows firstRow .. firstRow + rows - 1, their heading `top` mm
// below where the tables begin on the page, on tables page `page` (0 for the first).
struct TablePiece {
    bool answerField = false;
    int firstRow = 0, rows = 0;
    double top = 0;
    int page = 0;
};

struct PageLayout {
    PageKind kind = PageKind::Work;
    double PageWidth = 0, PageHeight = 0;  // printable area in mm
    double G = 8;                          // cell size in mm
    int ColsPerPage = 0, RowsPerPage = 0;
    int PagesAcross = 0, PagesDown = 0;
    int CheckRows = 0, CheckCols = 0;
    int AnswerRows = 0, AnswerCols = 0;
    double TablesHeight = 0;
    bool ExtraPage = false;
    // Tables too tall for one sheet run on over as many tables-only pages as they need.
    int ExtraPages = 0;
    std::vector<TablePiece> TablePieces;
    int TotalPages = 0;
};

// The cells a page shows: columns c0..c1 and rows r0..r1.
struct PageRegion {
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    bool tablesOnly = false;  // an extra page that holds only the number-crossword tables
    int tablesPage = 0;       // which of them (0 for the first)
    int columns() const { return c1 - c0 + 1; }
    int rows() const { return r1 - r0 + 1; }
};

// The number-crossword tables are printed only while a number crossword is played.
bool hasTables(const PrintBoard& board);
int numberCount(const PrintBoard& board);
int answerCount(const PrintBoard& board);

// One box of the check table or the answer field.
struct TableEntry {
    int number = 0;         // 0: no number above the box
    std::u32string letter;  // empty: the box stays empty
};
// The check table: a box per number; the letter shown for hint numbers, and for every
// number on the answer page.
std::vector<TableEntry> checkTableEntries(const PrintBoard& board, bool answerPage);
// The answer field: a box per answer letter, numbered where the letter has a number.
std::vector<TableEntry> answerFieldEntries(const PrintBoard& board, bool answerPage);
// True when the answer ends in "？": the field is headed as a question.
bool answerIsQuestion(const PrintBoard& board);

// Rows and columns of a table of n boxes when at most maxCols fit on a line.
void tableShape(int n, int maxCols, int& rows, int& cols);

// The layout for a page kind on a printable area of pageWidth x pageHeight mm. Margins or a
// cell size that leave no room for a single cell are refused: nullopt and *error says why.
std::optional<PageLayout> ComputeLayout(const PrintBoard& board, const PageSettings& page, PageKind kind,
                                        double pageWidth, double pageHeight, std::u32string* error = nullptr);

PageRegion pageRegion(const PrintBoard& board, const PageLayout& layout, int pageIndex);

// Top-left corner of the grid on a page, in mm.
void gridOrigin(const PrintBoard& board, const PageSettings& page, const PageLayout& layout, const PageRegion& region,
                double& x0, double& y0);

// Millimetres to the point size a printed font is given (rounded to a 25th of a point, at least 1).
double mmToPoints(double mm);

}  // namespace kelvane::print
