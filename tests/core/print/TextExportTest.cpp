/*
 * Checks the CSV and clue-text builders on small boards made by grid, the proposed export file
 * names, and how the open-after-export settings choose an action. The CSV cases cover edit mode, a
 * played crossword, and a played number crossword with its check table and question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/TextExport.h"
#include "text/Utf8.h"

namespace kelvane {
namespace {

// Each character becomes one cell. Width is taken from the first row, so callers must pass at
// least one row and rows of equal length.
print::PrintBoard grid(std::vector<std::u32string> rows) {
    print::PrintBoard b;
    b.Height = static_cast<int>(rows.size());
    b.Width = static_cast<int>(rows[0].size());
    for (const auto& row : rows) {
        std::vector<std::u32string> cells;
        for (char32_t c : row) cells.emplace_back(1, c);
        b.Cells.push_back(cells);
    }
    return b;
}

TEST(CsvExport, EditModeLeavesEmptyCellsEmpty) {
    // In edit mode the blank marker ＿ becomes an empty field, ■ is kept, and every row, including
    // the last, ends with CRLF.
    EXPECT_EQ(BuildCsvText(grid({U"アイ■", U"＿ウ＿"}), {}), U"ア,イ,■\r\n,ウ,\r\n");
}

TEST(CsvExport, PlayedCrosswordHasNumbersThenLetters) {
    print::PrintBoard b = grid({U"アイ", U"ウ■"});
    b.GameMode = true;
    // A played board writes the number grid first, then a blank line, then the letters. The -1
    // block cell shows ■ in both parts.
    b.CellNumbers = {{1, 2}, {3, -1}};
    EXPECT_EQ(BuildCsvText(b, {}), U"1,2\r\n3,■\r\n\r\nア,イ\r\nウ,■\r\n");
}

TEST(CsvExport, PlayedNumberCrosswordWithQuestion) {
    print::PrintBoard b = grid({U"アイ■", U"ウ＿エ"});
    b.Kind = NumCro;
    b.GameMode = true;
    b.Taiou = U"アイウ";
    b.TaiouAny = U"エ？";
    // Number 0 prints as an empty field. The negative numbers -2 and -3 print TaiouAny's
    // characters エ and ？, with an empty number field in the answer rows.
    b.CellNumbers = {{1, 2, -1}, {3, 0, -2}};
    b.HintNumbers = {1};
    b.AnswerNumbers = {2, 3, -3};
    // Question part first, showing only hint number 1 (ア) in the check table and question row,
    // then the answer part with every letter filled in.
    const std::u32string expected =
        U"1,2,■\r\n3,,エ\r\n"
        U"\r\nチェック表\r\n1,2,3\r\nア,,\r\n"
        U"\r\n質問文\r\n2,3,\r\n,,？\r\n"
        U"\r\nア,イ,■\r\nウ,,エ\r\n"
        U"\r\nチェック表\r\n1,2,3\r\nア,イ,ウ\r\n"
        U"\r\n質問文\r\n2,3,\r\nイ,ウ,？\r\n";
    EXPECT_EQ(BuildCsvText(b, {}), expected);
}

TEST(ClueTextExport, NumbersAlignedAndMissingDirectionsLeftOut) {
    print::PrintBoard b = grid({U"ア"});
    b.GameMode = true;
    for (int n = 1; n <= 12; ++n) {
        print::NumberedCell cell;
        // Down clues use the fullwidth digit of n % 10, so clue 10 reads 下０. Clue 3 has only
        // "{N/A}" entries, and only clue 12 has an across clue.
        cell.DownClue = n == 3 ? U"{N/A}" : U"下" + std::u32string(1, static_cast<char32_t>(U'０' + n % 10));
        cell.AcrossClue = n == 12 ? U"｛アイ｝" : U"{N/A}";
        b.NumberedCells.push_back(cell);
    }
    const std::u32string text = BuildClueText(b, {});
    // The first 14 characters are the heading plus " 1 下１": numbers are padded to the width of the
    // largest one, 12.
    EXPECT_EQ(text.substr(0, 14), U"タテのカギ\r\n 1 下１\r\n");
    EXPECT_EQ(text.find(U" 3 "), std::u32string::npos);
    EXPECT_NE(text.find(U"\r\n10 下０\r\n"), std::u32string::npos);
    EXPECT_NE(text.find(U"\r\n\r\nヨコのカギ\r\n12 ｛アイ｝\r\n"), std::u32string::npos);
    b.Kind = NumCro;
    // A number-crossword board yields no clue text at all.
    EXPECT_TRUE(BuildClueText(b, {}).empty());
}

TEST(ExportNames, Proposed) {
    // The CSV name keeps the project extension and adds ".csv". The clue name drops only the last
    // extension, so a dot in a folder name has no effect.
    EXPECT_EQ(csvExportName(U"/a/x.crp"), U"x.crp.csv");
    EXPECT_EQ(clueTextExportName(U"/a/b.c/x.crx"), U"x.clue.txt");
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

// Off gives Nothing and on with no program gives the desktop opener. A named program starts only
// if it is an executable file; a readable file without execute permission gives Nothing, and so
// does a name that is no file at all.
TEST(OpenExported, FollowsTheToolSettings) {
    EXPECT_EQ(openExportedAction(false, U"").kind, OpenExportedAction::Nothing);
    EXPECT_EQ(openExportedAction(true, U"").kind, OpenExportedAction::OpenWithDesktop);
    EXPECT_EQ(openExportedAction(true, U"/bin/true").kind, OpenExportedAction::StartProgram);
    EXPECT_EQ(openExportedAction(true, U"/bin/true").program, "/bin/true");
    const std::string plain = ::testing::TempDir() + "kelvane-not-a-program.txt";
    std::ofstream(plain) << "text";
    // Set explicitly so the file has no execute bit whatever the process umask is.
    std::filesystem::permissions(plain, std::filesystem::perms(0644));
    EXPECT_EQ(openExportedAction(true, fromUtf8(plain)).kind, OpenExportedAction::Nothing);
    EXPECT_EQ(openExportedAction(true, U"notepad.exe; rm -rf ~").kind, OpenExportedAction::Nothing);
}

}  // namespace
}  // namespace kelvane
