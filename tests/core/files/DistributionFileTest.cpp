/*
 * Tests the distribution (.crx) format end to end: a project document is turned into
 * DistributionData by PrepareForPublishing, written as text by BuildDistributionText and
 * CP932-encoded, then read back by readDistributionText or readDistributionFile and compared field
 * by field. The helpers load fixture projects through a FakeHost, build small grids from rows of
 * one-character cells, and encode or read text while checking the status. The tests also cover
 * cell numbering, clue lookup, hint-word marking, the number-to-letter mapping, the output paths,
 * and the messages and URLs that OpenDistributionFile produces through the host when a file cannot
 * be played.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeHost.h"
#include "files/DistributionFile.h"
#include "files/ProjectFile.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;
using kelvane::test::FakeHost;

namespace {

// The second argument is the backup flag, kept false so version questions would be asked; EXPECT
// rather than ASSERT means a failed load still returns the default document, and the fixture name
// shows up in the failure.
PuzzleDocument loadProject(const std::string& name) {
    PuzzleDocument doc;
    FakeHost host;
    const auto outcome = loadProjectFile(test::fixturePath(name), false, host, doc);
    EXPECT_TRUE(outcome.loaded()) << name;
    return doc;
}

// A document from rows of cells ("アイ■" …).
PuzzleDocument grid(int kind, const std::vector<std::u32string>& rows) {
    PuzzleDocument doc;
    // The width comes from the first row only, so rows must not be empty and every later row needs
    // at least Width characters; substr on a shorter row yields an empty cell or throws.
    doc.initialise(kind, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) doc.SetCell(x, y, rows[y].substr(x, 1), false);
    return doc;
}

std::string crxBytes(const DistributionData& data) {
    // An empty replaced list means every character had a CP932 form, so the bytes compared against
    // the golden files lose nothing.
    const auto encoded = encodeCp932(BuildDistributionText(data));
    EXPECT_TRUE(encoded.replaced.empty());
    return encoded.bytes;
}

DistributionData readText(const std::u32string& text, DistributionReadStatus expected = DistributionReadStatus::Read) {
    // The path only feeds the messages; RefusedFiles shows that every refused message begins with
    // it.
    auto result = readDistributionText(text, U"/tmp/x.crx");
    EXPECT_EQ(result.status, expected) << toUtf8(result.message);
    return result.data;
}

// ---- Golden files ----------------------------------------------------------------------------

struct GoldenCase {
    // Name of a project fixture under publish/.
    const char* project;
    // Letter order passed to publishing; the crossword cases leave it empty.
    const char32_t* order;
    // Chooses column-first numbering of the cells instead of row-first.
    bool columnFirst;
    // Golden .crx fixture that must match the written bytes exactly.
    const char* expected;
};

class DistributionGolden : public ::testing::TestWithParam<GoldenCase> {};

// Checks both directions: the written bytes equal the golden file, and reading the golden file
// yields data equal to what was published, so DistributionData equality must cover every written
// field.
TEST_P(DistributionGolden, WritesTheExpectedBytesAndReadsThemBack) {
    const auto& c = GetParam();
    const PuzzleDocument doc = loadProject(std::string("publish/") + c.project);
    const DistributionData data = PrepareForPublishing(doc, {c.order, c.columnFirst});
    const std::string expectedPath = test::fixturePath(std::string("publish/") + c.expected);
    EXPECT_EQ(crxBytes(data), test::readFileBytes(expectedPath));

    // The reader rebuilds the same puzzle from the bytes.
    const auto read = readDistributionFile(expectedPath);
    // ASSERT stops here so the comparison below never runs on data from a failed read.
    ASSERT_TRUE(read.ok()) << toUtf8(read.message);
    EXPECT_EQ(read.data, data);
}

// The two number crossword cases use the same letters with ス and カ swapped in the order, and each
// produces its own golden file.
INSTANTIATE_TEST_SUITE_P(Files, DistributionGolden,
                         ::testing::Values(GoldenCase{"crossword.crp", U"", false, "crossword_rows.crx"},
                                           GoldenCase{"crossword.crp", U"", true, "crossword_columns.crx"},
                                           GoldenCase{"numcro.crp", U"イカスンね", false, "numcro_list.crx"},
                                           GoldenCase{"numcro.crp", U"イスカンね", false, "numcro_board.crx"}));

// ---- Numbering -------------------------------------------------------------------------------

TEST(NumberCells, RowFirstAndColumnFirstOnAnOpenGrid) {
    // In an open 3 x 3 grid every top-row cell starts a down word and every left-column cell
    // starts an across word, so five cells are numbered; rows are indexed [y][x] and cells that
    // start nothing get 0.
    const PuzzleDocument doc = grid(Crossword, {U"アイウ", U"エオカ", U"キクケ"});
    std::vector<std::vector<int16_t>> numbers;
    EXPECT_EQ(NumberCells(doc, false, numbers), 5);
    EXPECT_EQ(numbers, (std::vector<std::vector<int16_t>>{{1, 2, 3}, {4, 0, 0}, {5, 0, 0}}));
    // Column-first walks down each column before moving right: (0,0)=1, (0,1)=2, (0,2)=3, then
    // (1,0)=4 and (2,0)=5.
    EXPECT_EQ(NumberCells(doc, true, numbers), 5);
    EXPECT_EQ(numbers, (std::vector<std::vector<int16_t>>{{1, 4, 5}, {2, 0, 0}, {3, 0, 0}}));
}

TEST(NumberCells, BlackSquaresAndLoneCells) {
    // (1,1) is a lone open cell; empty cells number like letters.
    const PuzzleDocument doc = grid(Crossword, {U"■■■", U"■＿■", U"＿＿■"});
    std::vector<std::vector<int16_t>> numbers;
    // Black cells come out as -1; (1,1) takes 1 and (0,2), which starts the across run of two
    // empty cells in the bottom row, takes 2, which is also the returned count.
    EXPECT_EQ(NumberCells(doc, false, numbers), 2);
    EXPECT_EQ(numbers, (std::vector<std::vector<int16_t>>{{-1, -1, -1}, {-1, 1, -1}, {2, 0, -1}}));
}

TEST(ClueValue, Cases) {
    // The entries are searched in list order, so a later entry for the same word never counts,
    // even when it has text and the first does not.
    const std::vector<ClueEntry> clues = {{U"アイ", U""}, {U"アイ", U"後"}, {U"ウエ", U"一"}, {U"ウエ", U"二"}};
    EXPECT_EQ(ClueValue(clues, U"ウエ"), U"一");        // the first entry wins
    EXPECT_EQ(ClueValue(clues, U"アイ"), U"｛アイ｝");  // the first entry has no text
    EXPECT_EQ(ClueValue(clues, U"オカ"), U"｛オカ｝");  // no entry
    EXPECT_EQ(ClueValue(clues, U"ウ＿"), U"");          // incomplete word
}

// ---- Number crossword preparation ------------------------------------------------------------

TEST(PrepareForPublishing, NumberCrosswordLettersOutsideTheOrderGetNegativeNumbers) {
    // The letters are ア, イ, ウ and あ; only ウ is in the order, and ゾ appears only in the answer.
    PuzzleDocument doc = grid(NumCro, {U"イアウ", U"ア■＿", U"ウイあ"});
    doc.Answer = U"ア ゾ";
    doc.Hint = U"ウ;ゥ;イ";
    const DistributionData data = PrepareForPublishing(doc, {U"ウ", false});
    EXPECT_EQ(data.Taiou, U"ウ");
    // Table order first (ア before イ), then letters outside the table, then the answer's.
    EXPECT_EQ(data.TaiouAny, U"アイあゾ");
    // Negative numbers follow TaiouAny from -2 on (ア=-2, イ=-3, あ=-4, ゾ=-5) because -1 is black; ウ
    // takes 1 from the order, and the empty cell stays 0.
    EXPECT_EQ(data.CellNumbers, (std::vector<std::vector<int16_t>>{{-3, -2, 1}, {-2, -1, 0}, {1, -3, -4}}));
    // The space in the answer gets no number.
    EXPECT_EQ(data.AnswerNumbers, (std::vector<int16_t>{-2, -5}));
    // The small ゥ is stored as the full-size ウ.
    EXPECT_EQ(data.HintOriginal, U"ウ;ウ;イ");
    // The two ウ entries give a single 1.
    EXPECT_EQ(data.HintNumbers, (std::vector<int16_t>{1}));  // イ has no positive number
    // Numbered cells with clues belong to crosswords only, so a number crossword publishes none.
    EXPECT_TRUE(data.NumberedCells.empty());
}

// An empty order gives no positive numbers at all, so every letter goes to TaiouAny in table
// order.
TEST(PrepareForPublishing, EmptyOrderGivesAnEmptyTaiou) {
    const PuzzleDocument doc = grid(NumCro, {U"アア", U"イイ"});
    const DistributionData data = PrepareForPublishing(doc, {});
    EXPECT_EQ(data.Taiou, U"");
    EXPECT_EQ(data.TaiouAny, U"アイ");
    const std::u32string text = BuildDistributionText(data);
    // Empty values are still written as their keys, each line ending in CRLF, and the text reads
    // back to equal data.
    EXPECT_NE(text.find(U"\r\nTaiou=\r\nTaiouAny=アイ\r\nHint=\r\n"), std::u32string::npos);
    EXPECT_EQ(readText(text), data);
}

// ---- Hint words ------------------------------------------------------------------------------

TEST(MarkHintWords, OnlyWholeRunsAreMarked) {
    // Data is built by hand here, so Width, Height and Cells must agree; MarkHintWords reads the
    // rows and runs directly.
    DistributionData data;
    data.PuzzleKind = NumCro;
    // Hint words are separated by ';', and the empty item between the two separators marks
    // nothing.
    data.HintOriginal = U"アイ;;ウ";
    const std::vector<std::u32string> rows = {U"アイ■アイ", U"■■■■ウ", U"アイウ■イ", U"ウ■■■■"};
    data.Height = static_cast<int16_t>(rows.size());
    data.Width = static_cast<int16_t>(rows[0].size());
    for (const auto& r : rows) {
        data.Cells.emplace_back();
        for (char32_t c : r) data.Cells.back().push_back(std::u32string(1, c));
    }
    // A cell is marked only when an across or down run between black squares or edges equals a
    // hint word exactly.
    MarkHintWords(data);
    const std::vector<std::vector<int16_t>> expected = {
        {1, 1, 0, 1, 1},  // two runs アイ in one row
        {0, 0, 0, 0, 1},  // column 4 reads イウイ: no; across, ウ alone: yes
        {0, 0, 1, 0, 0},  // アイウ holds アイ inside a longer word; its ウ is alone down column 2
        {1, 0, 0, 0, 0},  // ウ alone across
    };
    EXPECT_EQ(data.HintCells, expected);

    // Marking again as a crossword rebuilds HintCells at full size with no marks, rather than
    // keeping the earlier ones.
    data.PuzzleKind = Crossword;
    MarkHintWords(data);
    EXPECT_EQ(data.HintCells, std::vector<std::vector<int16_t>>(4, std::vector<int16_t>(5, 0)));
}

TEST(LetterForNumber, Cases) {
    DistributionData data;
    data.PuzzleKind = NumCro;
    data.Taiou = U"アイ";
    data.TaiouAny = U"ウ";
    // 0 is empty and -1 is black; n from 1 indexes Taiou at n-1, and n from -2 down indexes
    // TaiouAny at -n-2, so -2 is ウ; anything beyond either string, down to -32768, gives an empty
    // string.
    const std::vector<std::pair<int, std::u32string>> cases = {{0, U"＿"}, {-1, U"■"},  {1, U"ア"}, {2, U"イ"},
                                                               {3, U""},   {-2, U"ウ"}, {-3, U""},  {-32768, U""}};
    for (const auto& [n, letter] : cases) EXPECT_EQ(LetterForNumber(data, n), letter) << n;

    // The overload taking a host reports a mapping asked for on a crossword as one critical error
    // and returns the empty cell.
    FakeHost host;
    data.PuzzleKind = Crossword;
    EXPECT_EQ(LetterForNumber(data, 1, host), U"＿");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, U"ナンクロの処理が発生しました。");
    EXPECT_EQ(host.messages[0].title, U"Error");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Critical);
}

// ---- Paths and writing -----------------------------------------------------------------------

TEST(DistributionPath, BesideTheProject) {
    // Only the last extension of the file name is replaced; a dot in a folder name is not taken as
    // one.
    EXPECT_EQ(distributionPathFor(U"/p/x.crp"), U"/p/x.crx");
    EXPECT_EQ(distributionPathFor(U"/p/x.y.crp"), U"/p/x.y.crx");
    EXPECT_EQ(distributionPathFor(U"/p.d/x"), U"/p.d/x.crx");  // no extension: appended
    EXPECT_EQ(distributionPathFor(U"x"), U"x.crx");
    // The progress file sits beside the distribution file with .ans in place of .crx.
    EXPECT_EQ(progressPathFor(U"/p/x.crx"), U"/p/x.ans");
}

TEST(WriteDistributionFile, WritesAtomicallyAndReportsAFailure) {
    const std::string dir = test::makeScratchDir("crx-write");
    const PuzzleDocument doc = loadProject("publish/crossword.crp");
    FakeHost host;
    const std::u32string path = fromUtf8(dir + "/x.crx");
    // The existing content must be fully replaced, not merged with the new bytes.
    test::writeFileBytes(dir + "/x.crx", "old");
    // Empty options publish with row-first numbering, so the file equals the crossword_rows
    // golden.
    const auto written = WriteDistributionFile(path, doc, {}, host);
    EXPECT_TRUE(written.ok);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(test::readFileBytes(dir + "/x.crx"),
              test::readFileBytes(test::fixturePath("publish/crossword_rows.crx")));

    // The parent folders do not exist, so the write has to fail.
    const std::u32string missing = fromUtf8(dir + "/no/such/folder/x.crx");
    const auto failed = WriteDistributionFile(missing, doc, {}, host);
    EXPECT_FALSE(failed.ok);
    ASSERT_EQ(host.messages.size(), 1u);
    // The failure message is the fixed text followed by a blank line and the path; the same host
    // already showed nothing for the success, so exactly one message is expected.
    EXPECT_EQ(host.messages[0].text, U"このファイルの保存に失敗しました。\n\n" + missing);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Critical);
    std::filesystem::remove_all(dir);
}

// ---- Reading ---------------------------------------------------------------------------------

TEST(ReadDistribution, DefaultsForMissingKeysAndShortRows) {
    // Version 0.1.x: the kind defaults to the number crossword; rows and keys may be missing.
    const DistributionData num =
        readText(U"[Version]\r\nVer=0.1.5\r\n[Cross]\r\nWidth=3\r\nHeight=2\r\nTaiou=アイ\r\nHint=2\r\nLine1=1,-1\r\n");
    // A 0.1.x file without [Puzzle] is read as a number crossword.
    EXPECT_EQ(num.PuzzleKind, NumCro);
    // Line1 is short by one item and Line2 is missing; both are padded with 0.
    EXPECT_EQ(num.CellNumbers, (std::vector<std::vector<int16_t>>{{1, -1, 0}, {0, 0, 0}}));
    // Cells are rebuilt from the numbers through Taiou: 1 gives ア and 0 gives ＿.
    EXPECT_EQ(num.Cells[0][0], U"ア");
    EXPECT_EQ(num.Cells[1][2], U"＿");
    // Hint=2 is the second Taiou letter.
    EXPECT_EQ(num.HintOriginal, U"イ");  // rebuilt from the hint numbers
    EXPECT_TRUE(num.AnswerNumbers.empty());

    // Crossword: cells as stored, numbers placed from [Number], clues default empty.
    const DistributionData cross = readText(
        U"[Puzzle]\r\nPuzzle=7\r\n[Cross]\r\nWidth=2\r\nHeight=2\r\nLine1=ア,■\r\nLine2=ｲ\r\n"
        U"[Number]\r\nCount=1\r\nX1=1\r\n[Clue]\r\nAcross1=a=b\r\n");
    // Puzzle=7 is read as a crossword, while RefusedFiles uses 0 for a crossword and 1 for a
    // number crossword.
    EXPECT_EQ(cross.PuzzleKind, Crossword);
    // Crossword cells keep the half-width ｲ exactly as stored, and the missing second item of
    // Line2 becomes ＿.
    EXPECT_EQ(cross.Cells, (std::vector<std::vector<std::u32string>>{{U"ア", U"■"}, {U"ｲ", U"＿"}}));
    // The number goes to X1=1 and the missing Y1, which reads as 0.
    EXPECT_EQ(cross.CellNumbers, (std::vector<std::vector<int16_t>>{{0, 1}, {0, 0}}));
    ASSERT_EQ(cross.NumberedCount(), 1);
    // The clue keeps everything after the first '=', and the clue with no key stays empty.
    EXPECT_EQ(cross.NumberedCells[0], (NumberedCell{1, 0, U"", U"a=b"}));
}

TEST(ReadDistribution, RefusedFiles) {
    struct Case {
        const char32_t* text;
        DistributionReadStatus status;
    };
    // A 3 x 3 crossword has 9 cells, so a Count of 10 is refused while 9 is accepted, and
    // coordinates must lie in 0..2.
    const std::u32string cross = U"[Puzzle]\r\nPuzzle=0\r\n[Cross]\r\nWidth=3\r\nHeight=3\r\n";
    // With two Taiou letters and one TaiouAny letter the valid numbers are 1, 2, 0, -1 and -2;
    // Hint needs 1 or 2, and Answer refuses 0, since an answer cannot hold an empty cell.
    const std::u32string num =
        U"[Puzzle]\r\nPuzzle=1\r\n[Cross]\r\nWidth=3\r\nHeight=3\r\nTaiou=アイ\r\nTaiouAny=ウ\r\n";
    // The accepted width runs from 2 to 200; width 100 with height 31 is refused as well, which
    // rules out a per-axis check alone.
    const std::vector<std::pair<std::u32string, DistributionReadStatus>> cases = {
        {U"[Version]\r\nVer=0.2.1\r\n", DistributionReadStatus::Newer},
        {U"[Cross]\r\nWidth=201\r\nHeight=2\r\n", DistributionReadStatus::BadSize},
        {U"[Cross]\r\nWidth=100\r\nHeight=31\r\n", DistributionReadStatus::BadSize},
        {U"[Cross]\r\nWidth=1\r\nHeight=2\r\n", DistributionReadStatus::BadSize},
        {cross + U"[Number]\r\nCount=-1\r\n", DistributionReadStatus::Damaged},
        {cross + U"[Number]\r\nCount=10\r\n", DistributionReadStatus::Damaged},
        {cross + U"[Number]\r\nCount=1\r\nX1=3\r\nY1=0\r\n", DistributionReadStatus::Damaged},
        {cross + U"[Number]\r\nCount=1\r\nX1=0\r\nY1=-1\r\n", DistributionReadStatus::Damaged},
        {num + U"Hint=3\r\n", DistributionReadStatus::Damaged},   // only 2 numbers
        {num + U"Hint=-2\r\n", DistributionReadStatus::Damaged},  // a hint needs a positive number
        {num + U"Answer=0\r\n", DistributionReadStatus::Damaged},
        {num + U"Answer=-3\r\n", DistributionReadStatus::Damaged},
        {num + U"Line2=0,0,3\r\n", DistributionReadStatus::Damaged},
        {num + U"Line3=-3\r\n", DistributionReadStatus::Damaged},
        {num + U"Hint=2,1\r\nAnswer=-2,1\r\nLine1=1,2,-2\r\n", DistributionReadStatus::Read},
        {cross + U"[Number]\r\nCount=9\r\n", DistributionReadStatus::Read},
    };
    for (const auto& [text, status] : cases) {
        const auto result = readDistributionText(text, U"/p/x.crx");
        EXPECT_EQ(result.status, status) << toUtf8(text);
        if (status != DistributionReadStatus::Read) {
            // Every refused message starts with the path and a blank line.
            EXPECT_EQ(result.message.rfind(U"/p/x.crx\n\n", 0), 0u) << toUtf8(result.message);
        }
    }
}

TEST(OpenDistributionFile, TellsWhyAFileCannotBePlayed) {
    const std::string dir = test::makeScratchDir("crx-open");
    // One file is newer than the reader and the other is too large; a third name never exists.
    test::writeFileBytes(dir + "/new.crx", "[Version]\r\nVer=0.3.0\r\n");
    test::writeFileBytes(dir + "/big.crx", "[Cross]\r\nWidth=200\r\nHeight=200\r\n");

    FakeHost host;
    // The one queued answer says Yes to the newer-version question, which must open one URL.
    host.answers = {MessageAnswer::Yes};
    EXPECT_EQ(OpenDistributionFile(fromUtf8(dir + "/new.crx"), host).status, DistributionReadStatus::Newer);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(host.messages[0].text.find(U"新しいファイルバージョン"), std::u32string::npos);
    EXPECT_EQ(host.openedUrls.size(), 1u);

    // 200 x 200 fails as a whole even though each side alone is within the width limit, and the
    // message states the size.
    EXPECT_EQ(OpenDistributionFile(fromUtf8(dir + "/big.crx"), host).status, DistributionReadStatus::BadSize);
    EXPECT_NE(host.messages.back().text.find(U"200 x 200"), std::u32string::npos);
    // A missing file also shows a message, which brings the count to three.
    EXPECT_EQ(OpenDistributionFile(fromUtf8(dir + "/none.crx"), host).status, DistributionReadStatus::FileError);
    EXPECT_EQ(host.messages.size(), 3u);

    // A playable file shows nothing, so the count stays at three.
    EXPECT_TRUE(OpenDistributionFile(fromUtf8(test::fixturePath("publish/numcro_list.crx")), host).ok());
    EXPECT_EQ(host.messages.size(), 3u);
    std::filesystem::remove_all(dir);
}

}  // namespace
