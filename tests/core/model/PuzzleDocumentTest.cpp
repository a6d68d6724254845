/*
 * Exercises PuzzleDocument's bookkeeping: per-letter use counts kept in step with SetCell,
 * observer callbacks for redraws and palette refreshes, the extra-character slots, the derived
 * across and down texts and complete words, the statistics line, game mode and transposition. Two
 * helpers build a crossword grid and write a row one cell at a time with notification on.
 * RecordingObserver logs every callback, so a test can check exactly which redraws and refreshes a
 * write caused. Each test that attaches the observer detaches it again before returning.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "model/PuzzleDocument.h"
#include "text/Utf8.h"

using namespace kelvane;

// Reaches the tallies of a document directly, for states no edit produces.
namespace kelvane {
struct PuzzleDocumentTestAccess {
    // Sets every tally to -1, so a test can see how the statistics read a document whose counts
    // were never taken.
    static void forgetCounts(PuzzleDocument& doc) { doc.useCount_.fill(-1); }
};
}  // namespace kelvane

namespace {

// Logs each callback in the order it arrives: written cells as (x, y) pairs, palette refreshes by
// letter index, and the number of grid resets.
struct RecordingObserver : DocumentObserver {
    std::vector<std::pair<int, int>> cells;
    std::vector<int> palette;
    int resets = 0;
    void cellWritten(int x, int y) override { cells.emplace_back(x, y); }
    void paletteButtonChanged(int i) override { palette.push_back(i); }
    void gridReset() override { ++resets; }
};

PuzzleDocument makeDocument(int width, int height) {
    PuzzleDocument doc;
    doc.initialise(Crossword, width, height);
    return doc;
}

// Writes text[x] into column x of row y, one character per cell from column 0, with the notify
// flag set so observers and palette refreshes fire as they do for typed input.
void writeRow(PuzzleDocument& doc, int y, std::u32string_view text) {
    for (std::size_t x = 0; x < text.size(); ++x) doc.SetCell(static_cast<int>(x), y, text.substr(x, 1), true);
}

}  // namespace

TEST(PuzzleDocument, FreshDocumentCountsEveryCellEmpty) {
    PuzzleDocument doc = makeDocument(15, 10);
    // A 15 x 10 grid starts with 15 * 10 = 150 cells in the empty tally and none black.
    EXPECT_EQ(doc.useCount(EmptyIndex), 150);
    EXPECT_EQ(doc.useCount(BlackIndex), 0);
    EXPECT_EQ(doc.DuplicateWords, U"/");
    EXPECT_EQ(doc.Statistics().size, U"15 x 10");
    EXPECT_EQ(doc.Statistics().statistics, U"合計 150 | 完成度 0.0% | 黒マス率 0.0%");
}

TEST(PuzzleDocument, SetCellKeepsTalliesInStep) {
    PuzzleDocument doc = makeDocument(5, 4);
    doc.SetCell(0, 0, U"ア", true);
    EXPECT_EQ(doc.useCount(0), 1);
    EXPECT_EQ(doc.useCount(EmptyIndex), 19);

    // Writing the same character again changes no tally.
    doc.SetCell(0, 0, U"ｱ", true);
    EXPECT_EQ(doc.useCount(0), 1);
    EXPECT_EQ(doc.useCount(EmptyIndex), 19);

    // ア replaced by a black square.
    doc.SetCell(0, 0, U"■", true);
    EXPECT_EQ(doc.useCount(0), 0);
    EXPECT_EQ(doc.useCount(BlackIndex), 1);
    // Of 20 cells, 1 is black and 19 are empty. The filled share is (20 - 19) / 20 = 5.0% and the
    // black share is 1 / 20 = 5.0%, so a black square counts as filled.
    EXPECT_EQ(doc.Statistics().statistics, U"合計 20 | 完成度 5.0% | 黒マス率 5.0%");
}

TEST(PuzzleDocument, AtSignLeavesTheCellAlone) {
    PuzzleDocument doc = makeDocument(3, 3);
    RecordingObserver observer;
    doc.setObserver(&observer);
    doc.SetCell(1, 1, U"ア", true);
    // Earlier writes are dropped so that only the at-sign writes are checked.
    observer.cells.clear();
    for (const char32_t* at : {U"@", U"＠"}) {
        doc.SetCell(1, 1, at, true);
        EXPECT_EQ(doc.cell(1, 1), U'ア');
    }
    EXPECT_TRUE(observer.cells.empty()) << "an at-sign must not even redraw the cell";
    // The observer was declared after the document and is destroyed first, so the document is
    // detached from it before that happens.
    doc.setObserver(nullptr);
}

TEST(PuzzleDocument, PaletteIsRefreshedOnlyBetweenCountLevels) {
    PuzzleDocument doc = makeDocument(6, 2);
    RecordingObserver observer;
    doc.setObserver(&observer);
    // Counts of カ (index 5) go 1, 2, 3, 4, 5: only the moves to 1, 2 and 3 matter to the palette.
    writeRow(doc, 0, U"カカカカカ");
    // Five writes give only three refreshes, so the palette tells apart just the counts 0, 1, 2
    // and three or more.
    EXPECT_EQ(observer.palette, (std::vector<int>{5, 5, 5}));
    observer.palette.clear();
    // Down from 5: 4 and 3 stay in the "three or more" level; 2, 1 and 0 are new levels.
    writeRow(doc, 0, U"＿＿＿＿＿");
    EXPECT_EQ(observer.palette, (std::vector<int>{5, 5, 5}));
    observer.palette.clear();
    // Bulk writes never refresh the palette.
    doc.SetCell(0, 1, U"カ", false);
    EXPECT_TRUE(observer.palette.empty());
    doc.setObserver(nullptr);
}

TEST(PuzzleDocument, FreedExtraSlotIsReused) {
    PuzzleDocument doc = makeDocument(4, 4);
    doc.SetCell(0, 0, U"あ", true);
    doc.SetCell(1, 0, U"あ", true);
    doc.SetCell(2, 0, U"１", true);
    // Characters outside the letter table take extra slots in order of first use. あ takes slot 0
    // and １ takes slot 1, and the second あ only raises slot 0's count to 2.
    EXPECT_EQ(doc.extraLetters(), U"あ１");
    EXPECT_EQ(doc.extraUseCounts()[0], 2);
    doc.SetCell(0, 0, U"＿", true);
    doc.SetCell(1, 0, U"＿", true);
    EXPECT_EQ(doc.extraLetters(), U"＿１") << "an extra character used twice and removed twice frees its slot";
    // 漢 reuses the freed slot 0 instead of taking a third slot.
    doc.SetCell(3, 0, U"漢", true);
    EXPECT_EQ(doc.extraLetters(), U"漢１");
    EXPECT_EQ(doc.extraUseCounts()[0], 1);
    // Both あ cells went back to ＿, so 16 cells minus the cells holding １ and 漢 leaves 14 empty.
    EXPECT_EQ(doc.useCount(EmptyIndex), 14);
}

TEST(PuzzleDocument, ResetCountsRefreshesOnlyUsedLetters) {
    PuzzleDocument doc = makeDocument(3, 3);
    writeRow(doc, 0, U"アイ");
    RecordingObserver observer;
    doc.setObserver(&observer);
    doc.ClearBoard();
    // Only letters with a nonzero count are refreshed, ア (index 0) and イ (index 1), in index
    // order; all 9 cells go back to the empty tally.
    EXPECT_EQ(observer.palette, (std::vector<int>{0, 1}));
    EXPECT_EQ(observer.resets, 1);
    EXPECT_EQ(doc.useCount(EmptyIndex), 9);
    EXPECT_EQ(doc.useCount(0), 0);
    doc.setObserver(nullptr);
}

TEST(PuzzleDocument, RowAndColumnTexts) {
    PuzzleDocument doc = makeDocument(3, 2);
    writeRow(doc, 0, U"アイ■");
    writeRow(doc, 1, U"ウ＿エ");
    // Each row or column is framed by ■ on both sides and the pieces are joined. A 3 x 2 grid
    // gives two 5-character across pieces and three 4-character down pieces, with ＿ kept in place.
    EXPECT_EQ(doc.AcrossText(), U"■アイ■■■ウ＿エ■");
    EXPECT_EQ(doc.DownText(), U"■アウ■■イ＿■■■エ■");
    doc.GameMode = true;
    EXPECT_EQ(doc.AcrossText(), U"");
    EXPECT_EQ(doc.DownText(), U"");
}

TEST(PuzzleDocument, CompleteWords) {
    struct Case {
        std::u32string row;
        std::vector<std::u32string> words;
    };
    const Case cases[] = {
        {U"ア＿ウ", {}},              // a run with an empty cell is no word
        {U"■アイ■", {U"アイ"}},       // bounded by black squares
        {U"ア■イウエ", {U"イウエ"}},  // a single letter between blacks is no word
        {U"アイ■ウエ", {U"アイ", U"ウエ"}},
    };
    for (const auto& c : cases) {
        PuzzleDocument doc = makeDocument(static_cast<int>(c.row.size()), 2);
        writeRow(doc, 0, c.row);
        // Row 1 is filled with black squares, so every column run is one letter long and no down
        // word appears; only the across runs of row 0 are judged.
        for (int x = 0; x < doc.Width; ++x) doc.SetCell(x, 1, U"■", false);
        EXPECT_EQ(doc.completeWords(), c.words) << toUtf8(c.row);
    }
}

TEST(PuzzleDocument, AcrossWordsComeBeforeDownWords) {
    PuzzleDocument doc = makeDocument(2, 2);
    writeRow(doc, 0, U"アイ");
    writeRow(doc, 1, U"ウエ");
    // Across words come row by row first, then down words column by column.
    EXPECT_EQ(doc.completeWords(), (std::vector<std::u32string>{U"アイ", U"ウエ", U"アウ", U"イエ"}));
}

TEST(PuzzleDocument, StatisticsExample) {
    // 15 x 15 with 31 empty and 31 black cells.
    PuzzleDocument doc = makeDocument(15, 15);
    int black = 0, letters = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            // Cells are filled in row-major order: the first 31 are black, the next 225 - 62 = 163
            // are letters, and the last 31 stay empty.
            if (black < 31) {
                doc.SetCell(x, y, U"■", false);
                ++black;
            } else if (letters < 225 - 62) {
                doc.SetCell(x, y, U"ア", false);
                ++letters;
            }
        }
    EXPECT_EQ(doc.useCount(EmptyIndex), 31);
    // The filled share is (225 - 31) / 225 = 86.2% and the black share is 31 / 225 = 13.8%.
    EXPECT_EQ(doc.Statistics().statistics, U"合計 225 | 完成度 86.2% | 黒マス率 13.8%");
    doc.GameMode = true;
    // In game mode only the total is shown.
    EXPECT_EQ(doc.Statistics().statistics, U"合計 225");
}

TEST(PuzzleDocument, UncountedDocumentReadsAsAllEmpty) {
    PuzzleDocument doc = makeDocument(10, 10);
    PuzzleDocumentTestAccess::forgetCounts(doc);
    // With every tally at -1, the line reads like a fresh 10 x 10 grid: 100 cells, none filled and
    // none black.
    EXPECT_EQ(doc.Statistics().statistics, U"合計 100 | 完成度 0.0% | 黒マス率 0.0%");
}

TEST(PuzzleDocument, GameModeDrawsButDoesNotStore) {
    PuzzleDocument doc = makeDocument(3, 3);
    RecordingObserver observer;
    doc.setObserver(&observer);
    doc.GameMode = true;
    doc.SetCell(0, 0, U"ア", true);
    EXPECT_EQ(doc.cell(0, 0), EmptyCell);
    // In game mode the write is still drawn (one cellWritten) but the stored cell stays EmptyCell.
    EXPECT_EQ(observer.cells.size(), 1u);
    doc.setObserver(nullptr);
}

TEST(PuzzleDocument, TransposeMovesCellsAndMarksToTheMirroredPlace) {
    PuzzleDocument doc = makeDocument(3, 2);
    writeRow(doc, 0, U"アイ■");
    writeRow(doc, 1, U"ウ＿エ");
    doc.setMarkValue(1, 0, 7);
    doc.setThemeMark(2, 1, 1);
    doc.setDuplicateMark(0, 0, 1);
    const auto counts = doc.useCounts();
    // Transposing swaps width and height and moves each cell (x, y) to (y, x), so row n of the new
    // 2 x 3 grid holds old column n.
    doc.transpose();
    ASSERT_EQ(doc.Width, 2);
    ASSERT_EQ(doc.Height, 3);
    EXPECT_EQ(doc.row(0), U"アウ");
    EXPECT_EQ(doc.row(1), U"イ＿");
    EXPECT_EQ(doc.row(2), U"■エ");
    // The mark set at (1, 0) is read back at (0, 1).
    EXPECT_EQ(doc.mark(0, 1), 7) << "the number read from a file moves as it is";
    // The theme mark set at (2, 1) is not carried to (1, 2), which reads -1.
    EXPECT_EQ(doc.themeMark(1, 2), -1);
    EXPECT_EQ(doc.duplicateMark(0, 0), 0) << "duplicates are found again after the move";
    // The same letters are still present, so every tally is unchanged.
    EXPECT_EQ(doc.useCounts(), counts);
}
