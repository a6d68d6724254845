/*
 * Exercises the free functions behind the new-document dialog and the information panel: spinning
 * and reading a size, accepting a new puzzle with the field to focus on when it is refused, the
 * board figures, and dialog placement.
 */
#include <gtest/gtest.h>

#include "session/NewDocumentRules.h"
#include "text/Utf8.h"

using namespace kelvane;

// With shift the size jumps to the next multiple of five in that direction, so 9 up gives 10 and
// 12 down gives 10. Without shift it moves by one. Results stay within 2 to 200, so 3 down with
// shift gives 2 rather than 0.
TEST(NewDocumentRules, SpinKeys) {
    struct Case {
        int value;
        bool up, shift;
        int expected;
    } cases[] = {
        {9, true, true, 10},    {10, true, true, 15}, {10, false, true, 5},
        {12, false, true, 10},  {2, false, false, 2}, {200, true, false, 200},
        {199, true, true, 200}, {3, false, true, 2},  {14, true, false, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spinSize(c.value, c.up, c.shift), c.expected)
            << c.value << (c.up ? " up" : " down") << (c.shift ? " shift" : "");
}

// Leading blanks are skipped and reading stops at the first non-digit; with no leading number the
// value is 0.
TEST(NewDocumentRules, SizeFieldValue) {
    EXPECT_EQ(sizeFieldValue(U"12ab"), 12);
    EXPECT_EQ(sizeFieldValue(U"  20 "), 20);
    EXPECT_EQ(sizeFieldValue(U"abc"), 0);
    EXPECT_EQ(sizeFieldValue(U"150000"), 1500);  // whole text of number characters is cut to four
}

// Refusals name the field to focus. 60 by 60 is 3600 cells and fails on Width, while 50 by 60 is
// exactly 3000 and passes. SymDual needs a square board, so 15 by 20 fails on Symmetry. Accepted
// names are trimmed, get .crp in place of any other extension, and an empty name gets a default.
TEST(NewDocumentRules, Validation) {
    struct Case {
        std::u32string name, width, height;
        int symmetry;
        bool accepted;
        NewPuzzleField focus;
        std::u32string result;
    } cases[] = {
        {U"abc.txt", U"15", U"15", SymNone, true, NewPuzzleField::None, U"abc.crp"},
        {U"", U"15", U"15", SymNone, true, NewPuzzleField::None, U"無題.crp"},
        {U"  パズル", U"15", U"15", SymNone, true, NewPuzzleField::None, U"パズル.crp"},
        {U"a:b", U"15", U"15", SymNone, false, NewPuzzleField::Name, U""},
        {U"x", U"201", U"15", SymNone, false, NewPuzzleField::Width, U""},
        {U"x", U"15", U"1", SymNone, false, NewPuzzleField::Height, U""},
        {U"x", U"60", U"60", SymNone, false, NewPuzzleField::Width, U""},
        {U"x", U"50", U"60", SymNone, true, NewPuzzleField::None, U"x.crp"},
        {U"x", U"15", U"20", SymDual, false, NewPuzzleField::Symmetry, U""},
        {U"x", U"20", U"20", SymDual, true, NewPuzzleField::None, U"x.crp"},
    };
    for (const auto& c : cases) {
        const auto check = checkNewPuzzle({c.name, Crossword, c.width, c.height, c.symmetry});
        EXPECT_EQ(check.accepted, c.accepted) << toUtf8(c.name) << " " << toUtf8(c.width) << "x" << toUtf8(c.height);
        EXPECT_EQ(check.focus, c.focus) << toUtf8(c.name);
        if (c.accepted) {
            EXPECT_EQ(check.untitledName, c.result);
        }
    }
    EXPECT_EQ(checkNewPuzzle({U"a:b", 0, U"15", U"15", 0}).message,
              U"ファイル名には次の文字は使えません ：\n\n\\/:*?\"<>|");
    EXPECT_EQ(checkNewPuzzle({U"x", 0, U"60", U"60", 0}).message, U"マスの総数は 3000 以下でなければなりません。");
}

TEST(NewDocumentRules, InformationFigures) {
    PuzzleDocument doc;
    doc.initialise(Crossword, 15, 15);
    int n = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x, ++n) doc.SetCell(x, y, n < 31 ? U"■" : (n < 194 ? U"ア" : U"＿"), false);
    // Of the 225 cells, 31 are black, 163 hold a letter and 31 are empty. Completion counts black
    // and lettered cells: 194 / 225 = 86.22%. The black ratio is 31 / 225 = 13.78%.
    const auto info = documentInformation(doc);
    EXPECT_EQ(info.size, U"15 x 15  /  225 Grid(s)");
    EXPECT_EQ(info.completion, U"86.22%  /  194 Grid(s)");
    EXPECT_EQ(info.blackRatio, U"13.78%  /  31 Grid(s)");
}

TEST(NewDocumentRules, DialogPlacement) {
    // The dialog is centred on the owner: 100 + (800 - 400) / 2 = 300 across and 100 + (600 - 300)
    // / 2 = 250 down. It is then kept on the 1920 by 1080 screen. In the second case -400 and -300
    // clip to 0. In the third, 1800 + 400 overruns, so left becomes 1920 - 400 = 1520 and the top
    // of 1000 is pushed to 1080 - 300 = 780.
    const auto centred = placeDialog(100, 100, 800, 600, 400, 300, 1920, 1080);
    EXPECT_EQ(centred.left, 300);
    EXPECT_EQ(centred.top, 250);
    const auto clipped = placeDialog(-500, -400, 600, 500, 400, 300, 1920, 1080);
    EXPECT_EQ(clipped.left, 0);
    EXPECT_EQ(clipped.top, 0);
    const auto pushed = placeDialog(1700, 900, 600, 500, 400, 300, 1920, 1080);
    EXPECT_EQ(pushed.left, 1520);
    EXPECT_EQ(pushed.top, 780);
}
