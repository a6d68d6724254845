/*
 * Tests the numbering helpers and the publish wizard. numberingCandidates picks letters from a
 * board, BringForward moves a text's letters into consecutive rows of a numbering table,
 * NumberingOrder orders candidates by sort method and random source, and checkGoNumber parses a
 * row number. The wizard tests page through with next and back, tick candidates, choose a sort
 * method, edit the check table, and then read the confirmed choices. Golden distribution files pin
 * every sort method at seed 7, and a small word database lets the wizard report which numbers the
 * hint decides.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "dictionary/WordDatabase.h"
#include "files/ProjectFile.h"
#include "numcro/PublishWizard.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;

namespace {

// Width comes from the first row's length in characters and each cell holds one character, so rows
// must be non-empty and of equal length.
PuzzleDocument grid(int kind, const std::vector<std::u32string>& rows) {
    PuzzleDocument doc;
    doc.initialise(kind, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) doc.SetCell(x, y, rows[y].substr(x, 1), false);
    return doc;
}

PuzzleDocument loadProject(const std::string& name) {
    PuzzleDocument doc;
    test::FakeHost host;
    // The false argument is passed through unchanged. The EXPECT lets a failed load continue with
    // a default document, so later checks report the damage.
    EXPECT_TRUE(loadProjectFile(test::fixturePath(name), false, host, doc).loaded());
    return doc;
}

TEST(NumberingCandidates, LettersUsedTwiceInTableOrderThenExtraLetters) {
    // ね and あ are outside the table (stored in order of appearance); コ and ン are used once.
    const PuzzleDocument doc = grid(NumCro, {U"ねＡイあコ", U"イＡあねン", U"アア■■■"});
    // ア, イ, Ａ, ね and あ each appear twice, while コ and ン appear once and are dropped. ア comes first
    // although it is last on the board, because table letters follow the table's order. ね precedes
    // あ because it is met first.
    EXPECT_EQ(numberingCandidates(doc), U"アイＡねあ");
}

TEST(BringForward, Cases) {
    struct Case {
        const char32_t* table;
        const char32_t* text;
        int start;
        const char32_t* after;
        int returned;
    };
    // Rows count from 1. Each letter of the text that is in the table and not yet placed is
    // swapped into the next row. Case three: ウ swaps with オ into row 5, giving アイオエウカ; ア swaps
    // with カ into row 6, giving カイオエウア. Filling the last row returns 6 rather than 7. Characters
    // outside the table, repeats and a start beyond the table leave everything unchanged.
    const std::vector<Case> cases = {
        {U"ウイア", U"ア;イア", 1, U"アイウ", 3},           // hint ア;イア: ア 1, イ 2, ウ 3
        {U"ウイア", U"コイ", 1, U"イウア", 2},              // コ is no target: イ takes its place
        {U"アイウエオカ", U"ウア", 5, U"カイオエウア", 6},  // row 5: ウ to 5, ア to 6, the last row
        {U"アイウエオカキ", U"ウア", 5, U"カイオエウアキ", 7},
        {U"アイウ", U"", 1, U"アイウ", 1},
        {U"アイウ", U"ア", 4, U"アイウ", 4},  // start outside the table
        {U"アイウ", U"アアア", 1, U"アイウ", 2},
    };
    for (const auto& c : cases) {
        std::u32string table = c.table;
        EXPECT_EQ(BringForward(table, c.text, c.start), c.returned) << toUtf8(c.table) << " " << toUtf8(c.text);
        EXPECT_EQ(table, c.after) << toUtf8(c.table) << " " << toUtf8(c.text);
    }
}

TEST(NumberingOrder, SortMethods) {
    PuzzleDocument doc = grid(NumCro, {U"ウウア", U"アイイ", U"ＡＡ■"});
    doc.Hint = U"イ ア";
    RandomSource random(1);
    // SortNone keeps the candidate order.
    EXPECT_EQ(NumberingOrder(U"アイウＡ", SortNone, doc, random), U"アイウＡ");
    // Board order takes first appearances row by row: ウ at the top left, ア at the end of row one,
    // イ on row two, then Ａ.
    EXPECT_EQ(NumberingOrder(U"アイウＡ", SortBoardOrder, doc, random), U"ウアイＡ");
    // Only the hint's two letters are fixed at the front; the rest may vary with the random
    // source.
    EXPECT_EQ(NumberingOrder(U"アイウＡ", SortHintFirst, doc, random).substr(0, 2), U"イア");
    EXPECT_EQ(NumberingOrder(U"ウ", SortFullRandom, doc, random), U"ウ");
    EXPECT_EQ(NumberingOrder(U"", SortHintFirst, doc, random), U"");

    // The same seed gives the same shuffle; the shuffle is a permutation.
    RandomSource a(42), b(42);
    const std::u32string first = NumberingOrder(U"アイウＡ", SortFullRandom, doc, a);
    // Two sources with the same seed give the same order.
    EXPECT_EQ(NumberingOrder(U"アイウＡ", SortFullRandom, doc, b), first);
    std::u32string sorted = first;
    // Sorting the shuffle gives back the candidates, so no letter is lost or duplicated.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, U"アイウＡ");
}

TEST(CheckGoNumber, Cases) {
    // Surrounding spaces are ignored, a leading number is read before other characters, and halves
    // round to the even neighbour (2.5 gives 2, 3.5 gives 4). 123456 yields its first four digits,
    // and empty or non-numeric text gives 0.
    const std::vector<std::pair<std::u32string, int>> cases = {{U"3", 3},   {U" 12 ", 12},     {U"2.5", 2}, {U"3.5", 4},
                                                               {U"7ab", 7}, {U"123456", 1234}, {U"", 0},    {U"x", 0}};
    for (const auto& [text, n] : cases) EXPECT_EQ(checkGoNumber(text), n) << toUtf8(text);
}

// ---- The wizard ------------------------------------------------------------------------------

TEST(PublishWizard, NumberCrosswordPages) {
    const PuzzleDocument doc = loadProject("publish/numcro.crp");
    PublishWizard wizard(doc, RandomSource(7));
    EXPECT_TRUE(wizard.numberCrossword());
    // A number crossword has four pages, shown as page/total in the title; the first page has no
    // back button.
    EXPECT_EQ(wizard.title(), U"ナンクロ発行ウィザード (1/4)");
    EXPECT_FALSE(wizard.backEnabled());
    EXPECT_EQ(wizard.forwardCaption(), U"次へ(&N) >");
    EXPECT_EQ(wizard.diagnosis().size(), 6u);
    EXPECT_EQ(wizard.candidates(), U"イカスンね");
    EXPECT_EQ(wizard.targetsLabel(), U"ナンバリング対象(&T):  <5>");

    wizard.next();
    EXPECT_EQ(wizard.Step(), 1);
    EXPECT_TRUE(wizard.backEnabled());
    // Tick indices count from 0, so index 4 is ね, the last candidate.
    wizard.setTicked(4, false);
    EXPECT_EQ(wizard.targetsLabel(), U"ナンバリング対象(&T):  <4>");
    wizard.selectAll();
    EXPECT_EQ(wizard.tickedCount(), 5);
    wizard.selectKatakanaOnly();  // ね is outside the letter table
    EXPECT_EQ(wizard.tickedCount(), 4);
    EXPECT_FALSE(wizard.ticked(4));

    wizard.next();
    EXPECT_EQ(wizard.Step(), 2);
    // A new wizard defaults to putting the hint letters first.
    EXPECT_EQ(wizard.SortMethod, SortHintFirst);
    wizard.SortMethod = SortNone;
    wizard.next();
    EXPECT_EQ(wizard.Step(), 3);
    EXPECT_EQ(wizard.title(), U"ナンクロ発行ウィザード (4/4)");
    EXPECT_EQ(wizard.forwardCaption(), U"完了");
    // With SortNone the check table holds the ticked candidates in order; ね stays out because
    // selectKatakanaOnly unticked it.
    EXPECT_EQ(wizard.NumberingTable(), U"イカスン");
    // Row numbers are right-aligned in a field of seven characters.
    EXPECT_EQ(wizard.rowNumberText(3), U"      3");

    // Manual edits: the numbers stay, the letters move.
    wizard.selectedRow = 1;
    wizard.moveUp();  // nothing on row 1
    EXPECT_EQ(wizard.NumberingTable(), U"イカスン");
    wizard.moveDown();
    EXPECT_EQ(wizard.NumberingTable(), U"カイスン");
    EXPECT_EQ(wizard.selectedRow, 2);
    // Row 2's イ and row 4's ン change places, and the selection moves to row 4.
    wizard.swapWith(4);
    EXPECT_EQ(wizard.NumberingTable(), U"カンスイ");
    EXPECT_EQ(wizard.selectedRow, 4);
    wizard.swapWith(5);  // out of range
    wizard.swapWith(4);  // itself
    EXPECT_EQ(wizard.NumberingTable(), U"カンスイ");
    wizard.moveDown();  // nothing on the last row
    EXPECT_EQ(wizard.selectedRow, 4);
    wizard.selectedRow = 2;
    wizard.inputSpecification(U"ｲｶ");  // folded to イカ
    // From row 2 of カンスイ: イ swaps with ン, giving カイスン; カ swaps with row 3's ス, giving スイカン. The
    // selection lands on row 4, the row after the last one filled.
    EXPECT_EQ(wizard.NumberingTable(), U"スイカン");
    EXPECT_EQ(wizard.selectedRow, 4);

    wizard.next();  // finishes
    EXPECT_TRUE(wizard.closed());
    EXPECT_TRUE(wizard.PublishConfirmed);
    // Finishing copies the check table into TaiouOrder.
    EXPECT_EQ(wizard.TaiouOrder, U"スイカン");
}

TEST(PublishWizard, GoingBackFromTheCheckTableDrawsANewOrder) {
    const PuzzleDocument doc = loadProject("publish/numcro.crp");
    PublishWizard wizard(doc, RandomSource(3));
    wizard.next();
    wizard.next();
    wizard.SortMethod = SortFullRandom;
    std::vector<std::u32string> orders;
    // Each return to step 3 draws a fresh full-random order from the same source, so six draws
    // must yield at least two different orders.
    for (int i = 0; i < 6; ++i) {
        wizard.next();
        orders.push_back(wizard.NumberingTable());
        wizard.back();
    }
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1);
}

TEST(PublishWizard, QuickPublishTicksEveryCandidateAndPutsTheHintFirst) {
    const PuzzleDocument doc = loadProject("publish/numcro.crp");
    PublishWizard wizard(doc, RandomSource(7));
    wizard.next();
    wizard.setTicked(0, false);
    wizard.back();
    // quickPublish ticks every candidate again, undoing the untick made on step 1, and sorts with
    // the hint first.
    wizard.quickPublish();
    EXPECT_TRUE(wizard.PublishConfirmed);
    EXPECT_TRUE(wizard.closed());
    EXPECT_EQ(wizard.TaiouOrder.size(), 5u);
    EXPECT_EQ(wizard.TaiouOrder.substr(0, 3), U"スカイ");
}

TEST(PublishWizard, CrosswordHasTwoPages) {
    const PuzzleDocument doc = loadProject("publish/crossword.crp");
    PublishWizard wizard(doc, RandomSource(1));
    EXPECT_EQ(wizard.title(), U"クロスワード発行ウィザード (1/2)");
    EXPECT_EQ(wizard.diagnosis().size(), 5u);
    wizard.next();
    // A crossword skips the three numbering pages and jumps from step 0 to step 4, and back
    // returns to 0.
    EXPECT_EQ(wizard.Step(), 4);
    EXPECT_EQ(wizard.title(), U"クロスワード発行ウィザード (2/2)");
    EXPECT_EQ(wizard.forwardCaption(), U"完了");
    wizard.back();
    EXPECT_EQ(wizard.Step(), 0);
    wizard.next();
    wizard.nikoliStyle = true;
    wizard.next();
    EXPECT_TRUE(wizard.PublishConfirmed);
    // nikoliStyle on the last page becomes ColumnFirstNumbering, while a crossword leaves
    // TaiouOrder empty.
    EXPECT_TRUE(wizard.ColumnFirstNumbering);
    EXPECT_TRUE(wizard.TaiouOrder.empty());

    PublishWizard quick(doc, RandomSource(1));
    quick.next();
    quick.nikoliStyle = true;
    quick.quickPublish();
    // quickPublish ignores nikoliStyle, so numbering stays row first.
    EXPECT_FALSE(quick.ColumnFirstNumbering);
}

TEST(PublishWizard, NoCandidates) {
    // Each letter is used once, so there are no candidates and the check table is empty.
    const PuzzleDocument doc = grid(NumCro, {U"アイ", U"ウエ"});
    PublishWizard wizard(doc, RandomSource(1));
    EXPECT_FALSE(wizard.selectAllEnabled());
    EXPECT_FALSE(wizard.katakanaOnlyEnabled());
    wizard.next();
    wizard.next();
    wizard.next();
    EXPECT_FALSE(wizard.tableButtonsEnabled());
    // Table edits on an empty table do nothing, and finishing still confirms with an empty order.
    wizard.moveDown();
    wizard.swapWith(1);
    wizard.inputSpecification(U"ア");
    wizard.finish();
    EXPECT_TRUE(wizard.PublishConfirmed);
    EXPECT_EQ(wizard.TaiouOrder, U"");
}

// Each sort method with a fixed seed writes the expected file.
TEST(PublishWizard, SortMethodsGiveTheGoldenFiles) {
    const PuzzleDocument doc = loadProject("publish/numcro.crp");
    const std::vector<std::pair<int, const char*>> cases = {{SortFullRandom, "numcro_random_seed7.crx"},
                                                            {SortHintFirst, "numcro_hint_seed7.crx"},
                                                            {SortBoardOrder, "numcro_board.crx"},
                                                            {SortNone, "numcro_list.crx"}};
    for (const auto& [method, file] : cases) {
        // A fresh wizard and source for each method keeps every draw starting from seed 7, as the
        // golden files need.
        PublishWizard wizard(doc, RandomSource(7));
        wizard.next();
        wizard.next();
        wizard.SortMethod = method;
        wizard.next();
        wizard.next();
        // The confirmed choices go through PrepareForPublishing and BuildDistributionText, then to
        // CP932 bytes compared byte for byte with the fixture.
        const auto bytes = encodeCp932(BuildDistributionText(PrepareForPublishing(doc, wizard.choices()))).bytes;
        EXPECT_EQ(bytes, test::readFileBytes(test::fixturePath(std::string("publish/") + file))) << file;
    }
}

// The undecided numbers the check table page names follow the rows when the author reorders them.
TEST(PublishWizard, UndecidedNumbersFollowTheCheckTable) {
    // スイカ / カラス across and down; with the hint カ, イ and ラ are decided, ス could be シ.
    const PuzzleDocument hinted = [] {
        PuzzleDocument doc = grid(NumCro, {U"スイカ", U"イ■ラ", U"カラス"});
        doc.Hint = U"カ";
        return doc;
    }();
    WordDatabase db;
    // スイカ/シイカ and カラス/カラシ each differ only in one letter, so the dictionary cannot tell ス from シ.
    db.buildFromTexts({U"スイカ\r\nシイカ\r\nカラス\r\nカラシ"}, MaxWordLength);
    db.LoadedDictionaries = {"test"};
    PublishWizard wizard(hinted, RandomSource(7), &db);
    wizard.next();
    wizard.next();
    wizard.SortMethod = SortNone;
    wizard.next();
    // The candidates are the four letters used twice; SortNone keeps them in table order.
    ASSERT_EQ(wizard.NumberingTable(), U"イカスラ");
    // ス, number 3, stays open, while カ, number 2, is given by the hint.
    EXPECT_EQ(wizard.fairness().open, (std::vector<int>{3}));
    EXPECT_EQ(wizard.fairness().givenNumbers, (std::vector<int>{2}));

    wizard.selectedRow = 3;
    wizard.moveUp();  // ス is number 2 now, カ number 3
    // Moving row 3 up swaps ス and カ, so the open and given numbers swap too.
    EXPECT_EQ(wizard.fairness().open, (std::vector<int>{2}));
    EXPECT_EQ(wizard.fairness().givenNumbers, (std::vector<int>{3}));
    EXPECT_EQ(wizard.fairnessWarning(), U"解読チェック: ヒントから 3 / 4 個の番号が決まります。決まらない番号: 2");

    wizard.selectedRow = 1;
    wizard.swapWith(4);  // ラ 1, イ 4
    wizard.selectedRow = 1;
    wizard.inputSpecification(U"ス");  // ス to row 1: ス ラ カ イ
    // From イスカラ, swapping rows 1 and 4 gives ラスカイ, and bringing ス to row 1 gives スラカイ.
    ASSERT_EQ(wizard.NumberingTable(), U"スラカイ");
    EXPECT_EQ(wizard.fairness().open, (std::vector<int>{1}));
    // ス is now number 1 and stays open, while イ (4) and ラ (2) are decided.
    EXPECT_EQ(wizard.fairness().decided, (std::vector<int>{4, 2}));
}

}  // namespace
