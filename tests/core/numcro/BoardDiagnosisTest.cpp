/*
 * Checks Diagnose, which fills a list with one row per board check, each holding an item label, a
 * status (Check or Caution) and details. A board is built from rows of characters with bulk
 * SetCell calls. statuses() reduces a result to one '!' or '.' per row, so a whole diagnosis can
 * be compared as a short string in the fixed row order asserted by the first test. A sixth row
 * appears only when Diagnose is asked for the number-crossword kind.
 */
#include <gtest/gtest.h>

#include "model/PuzzleDocument.h"
#include "numcro/BoardDiagnosis.h"
#include "text/Utf8.h"

using namespace kelvane;

namespace {

// Builds a document from rows of cell characters.
PuzzleDocument board(std::initializer_list<std::u32string_view> rows, int kind = Crossword) {
    PuzzleDocument doc;
    const int height = static_cast<int>(rows.size());
    // The width comes from the first row, so every row must have at least that many characters.
    const int width = static_cast<int>(rows.begin()->size());
    doc.initialise(kind, width, height);
    int y = 0;
    for (auto row : rows) {
        for (int x = 0; x < width; ++x) doc.SetCell(x, y, row.substr(x, 1), false);
        ++y;
    }
    return doc;
}

std::vector<DiagnosisRow> diagnose(const PuzzleDocument& doc, int kind = Crossword) {
    std::vector<DiagnosisRow> rows;
    Diagnose(rows, doc, kind);
    return rows;
}

std::string statuses(const std::vector<DiagnosisRow>& rows) {
    std::string s;
    // Writes '!' for Caution and '.' otherwise, one mark per row in order.
    for (const auto& r : rows) s += r.status == DiagnosisStatus::Caution ? '!' : '.';
    return s;
}

}  // namespace

TEST(BoardDiagnosis, CleanBoardHasFiveFineRows) {
    const auto rows = diagnose(board({U"アイウ", U"エ■オ", U"カキク"}));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].item, U"四隅の黒マス配置");
    EXPECT_EQ(rows[1].item, U"黒マスの連続");
    EXPECT_EQ(rows[2].item, U"マス目の分断");
    EXPECT_EQ(rows[3].item, U"ワードの重複");
    EXPECT_EQ(rows[4].item, U"語頭の「ン」「ー」");
    EXPECT_EQ(statuses(rows), ".....");
}

TEST(BoardDiagnosis, FourBlackCornersAreListedInOrder) {
    const auto rows = diagnose(board({U"■アイ■", U"ウエオカ", U"■キク■"}));
    EXPECT_EQ(rows[0].status, DiagnosisStatus::Caution);
    // The corners are named top-left, top-right, bottom-left, bottom-right, in that order, joined
    // by 、.
    EXPECT_EQ(rows[0].details, U"左上、右上、左下、右下");
}

TEST(BoardDiagnosis, ChecksByBoard) {
    struct Case {
        const char* name;
        std::initializer_list<std::u32string_view> rows;
        std::string expected;  // one mark per row: '!' Caution, '.' Check
    };
    // In "split only diagonally" the blacks touch only at corners, so the consecutive-black check
    // passes, but the white cells meet only diagonally and count as split. In "ン at the end of
    // runs" the bottom row of blacks trips the corner and adjacency checks, but ン ends its run, so
    // there is no head warning.
    const Case cases[] = {
        {"adjacent blacks across", {U"ア■■", U"イウエ", U"オカキ"}, "!!..."},
        {"adjacent blacks down", {U"ア■イ", U"ウ■エ", U"オカキ"}, ".!..."},
        {"split only diagonally", {U"アイ■", U"ウ■エ", U"■オカ"}, "!.!.."},
        {"all black", {U"■■", U"■■"}, "!!..."},
        {"ン heading a down word", {U"アンイ", U"ウエオ"}, "....!"},
        {"ー heading an across word", {U"■ーア", U"イウエ"}, "!...!"},
        {"ン at the end of runs", {U"アイン", U"■■■"}, "!!..."},
        {"empty neighbour is part of the run", {U"ン＿", U"■■"}, "!!..!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statuses(diagnose(board(c.rows))), c.expected) << c.name;
    }
}

TEST(BoardDiagnosis, OneCellWordHeadIsNoWarning) {
    // ン alone between black squares starts no run of two cells.
    const auto rows = diagnose(board({U"■■■", U"■ン■", U"■■■"}));
    // A one-cell run is no word, so there is nothing to warn about at its head.
    EXPECT_EQ(rows[4].status, DiagnosisStatus::Check);
}

TEST(BoardDiagnosis, RepeatedWordsAreReadFromTheBoard) {
    // アイ across in row 0 and down in column 0; the kept list is still "/" as after opening a file.
    PuzzleDocument doc = board({U"アイ", U"イ■"});
    ASSERT_EQ(doc.DuplicateWords, U"/");
    const auto rows = diagnose(doc);
    EXPECT_EQ(rows[3].status, DiagnosisStatus::Caution);
    // The details come from runs found on the board, even though DuplicateWords still holds only
    // "/".
    EXPECT_EQ(rows[3].details, U"アイ");

    PuzzleDocument two = board({U"アイ■アイ", U"■■■■■", U"ウエ■ウエ"});
    // Several repeated words are listed in reading order, joined by 、.
    EXPECT_EQ(diagnose(two)[3].details, U"アイ、ウエ");

    // A run containing an empty cell never counts.
    EXPECT_EQ(diagnose(board({U"ア＿■ア＿", U"■■■■■"}))[3].status, DiagnosisStatus::Check);
}

TEST(BoardDiagnosis, LettersUsedOnceOnlyForNumberCrosswords) {
    PuzzleDocument doc = board({U"アイア", U"１漢Ａ"}, NumCro);
    // The kind passed to Diagnose decides whether the sixth row appears, not the kind the document
    // was made with.
    EXPECT_EQ(diagnose(doc, Crossword).size(), 5u);
    const auto rows = diagnose(doc, NumCro);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[5].item, U"文字の1回使用");
    EXPECT_EQ(rows[5].status, DiagnosisStatus::Caution);
    // イ and Ａ from the letter table, then the full-width digit; 漢 is not reported.
    EXPECT_EQ(rows[5].details, U"イ、Ａ、１");
}
