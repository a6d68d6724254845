/*
 * Tests RebuildWordStatistics on a bare PuzzleDocument. It counts words into stats.wordList, keeps
 * repeated words in doc.DuplicateWords with one outline per occurrence, and sets per-cell
 * duplicate and theme marks. It returns only duplicates not reported before, and
 * RedrawDuplicateOutlines rebuilds the outlines from DuplicateWords.
 */
#include <gtest/gtest.h>

#include "clues/WordStatistics.h"

namespace kelvane {
namespace {

class WordStatisticsTest : public ::testing::Test {
protected:
    PuzzleDocument doc;
    WordStatistics stats;

    // Only lays out cells; each test rebuilds the statistics itself.
    void board(const std::vector<std::u32string>& rows, int kind = Crossword) {
        doc.initialise(kind, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                doc.SetCell(static_cast<int>(x), static_cast<int>(y), std::u32string(1, rows[y][x]), false);
    }
    // -1 means the word is not listed, which differs from a listed word counted 0.
    int count(const std::u32string& word) const {
        for (const auto& item : stats.wordList)
            if (item.word == word) return item.count;
        return -1;
    }
};

TEST_F(WordStatisticsTest, RepeatedWordAcrossAndDown) {
    board({U"アイス■■", U"＿＿＿■ア", U"＿＿＿■イ", U"＿＿＿■ス", U"■■■■■"});
    // The first rebuild that finds アイス repeated returns it in 「」 and records it between slashes.
    EXPECT_EQ(RebuildWordStatistics(doc, stats), U"「アイス」");
    EXPECT_EQ(doc.DuplicateWords, U"/アイス/");
    EXPECT_EQ(count(U"アイス"), 2);
    ASSERT_EQ(stats.outlines.size(), 2u);
    EXPECT_EQ(stats.outlines[0], (DuplicateOutline{0, 0, 0, 3}));
    // Starts at x 4, y 1, running down for 3 cells, matching the column-4 run of the board.
    EXPECT_EQ(stats.outlines[1], (DuplicateOutline{4, 1, 1, 3}));
    EXPECT_EQ(doc.duplicateMark(2, 0), 1);
    EXPECT_EQ(doc.duplicateMark(4, 3), 1);
    EXPECT_EQ(doc.duplicateMark(1, 1), 0);
    // Reported once: the next rebuild returns nothing.
    doc.SetCell(0, 2, U"カ", false);
    EXPECT_EQ(RebuildWordStatistics(doc, stats), U"");
    // Removing one occurrence clears its outline and the count drops to 1.
    doc.SetCell(4, 2, U"＿", false);
    EXPECT_EQ(RebuildWordStatistics(doc, stats), U"");
    EXPECT_EQ(doc.DuplicateWords, U"/");
    EXPECT_EQ(count(U"アイス"), 1);
    EXPECT_TRUE(stats.outlines.empty());
    EXPECT_EQ(doc.duplicateMark(0, 0), 0);
}

TEST_F(WordStatisticsTest, WordsAreWholeCompleteRuns) {
    board({U"ア＿ウ■カ", U"■キ■■＿", U"アイ■ク＿"});
    RebuildWordStatistics(doc, stats);
    EXPECT_EQ(count(U"ア＿ウ"), -1) << "a run with an empty cell is no word";
    EXPECT_EQ(count(U"キ"), -1) << "a one-cell run is no word";
    EXPECT_EQ(count(U"アイ"), 1);
    // GridWords holds only complete runs of two or more filled cells. Column 4 (カ＿＿) is
    // incomplete, so アイ is the only word.
    EXPECT_EQ(GridWords(doc), (std::vector<std::u32string>{U"アイ"}));
}

TEST_F(WordStatisticsTest, ThemeMarksOnlyWholeRuns) {
    board({U"アイウエ■", U"■■■■■", U"■アイウ■"}, NumCro);
    // Theme words are separated by ';'. Only the whole run アイウ at x 1–3 of row 2 is marked -1; the
    // black cell at x 4 stays 0.
    doc.Theme = U"アイウ;ｶ";
    RebuildWordStatistics(doc, stats);
    EXPECT_EQ(doc.themeMark(0, 0), 0) << "アイウ inside アイウエ is no theme occurrence";
    EXPECT_EQ(doc.themeMark(1, 2), -1);
    EXPECT_EQ(doc.themeMark(3, 2), -1);
    EXPECT_EQ(doc.themeMark(4, 2), 0);
}

TEST_F(WordStatisticsTest, NumberCrosswordListsMissingThemeWords) {
    board({U"アイ■", U"■■■", U"＿＿＿"}, NumCro);
    doc.Theme = U"サクラ;アイ";
    doc.CantUseChar = U"ア";
    RebuildWordStatistics(doc, stats);
    EXPECT_EQ(count(U"サクラ"), 0);
    EXPECT_EQ(count(U"アイ"), 1);
    // ア is used on the board while CantUseChar lists it, and that is what turns crossAddEnabled
    // on.
    EXPECT_TRUE(stats.crossAddEnabled) << "ア is used although it may not be";
}

TEST_F(WordStatisticsTest, RedrawRecomputesOutlines) {
    board({U"アイ■アイ"});
    doc.DuplicateWords = U"/アイ/";
    // アイ is already in DuplicateWords, so the rebuild returns nothing.
    EXPECT_EQ(RebuildWordStatistics(doc, stats), U"") << "already known";
    stats.outlines.clear();
    // Rebuilds both outlines of アイ from DuplicateWords, after the test cleared them.
    RedrawDuplicateOutlines(doc, stats);
    EXPECT_EQ(stats.outlines.size(), 2u);
}

}  // namespace
}  // namespace kelvane
