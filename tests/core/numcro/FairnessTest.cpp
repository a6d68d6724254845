#include <gtest/gtest.h>

#include "dictionary/WordDatabase.h"
#include "numcro/Fairness.h"

using namespace kelvane;

namespace {

// カラス across, スイカ down its last column; カ and ス get numbers, ラ and イ are printed.
DistributionData board() {
    PuzzleDocument doc;
    doc.initialise(NumCro, 3, 3);
    const std::vector<std::u32string> rows = {U"カラス", U"■■イ", U"■■カ"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) doc.SetCell(x, y, rows[y].substr(x, 1), false);
    doc.Hint = U"カ";
    return PrepareForPublishing(doc, {U"カス", false});
}

WordDatabase dictionary(const std::u32string& words) {
    WordDatabase db;
    db.buildFromTexts({words}, MaxWordLength);
    db.LoadedDictionaries = {"test"};
    return db;
}

TEST(Fairness, CrossingRunsDecideWhatOneRunLeavesOpen) {
    const DistributionData data = board();
    ASSERT_EQ(data.HintNumbers, (std::vector<int16_t>{1}));
    struct Case {
        const char32_t* words;
        std::vector<int> decided, open;
        int skipped;
    };
    const std::vector<Case> cases = {
        // カラ? fits ス and シ, ?イカ only ス: decided.
        {U"カラス\r\nカラシ\r\nスイカ\r\nイカ", {2}, {}, 0},
        // Both runs fit ス and シ: open.
        {U"カラス\r\nカラシ\r\nスイカ\r\nシイカ", {}, {2}, 0},
        // ?イカ would allow the printed ラ or the hint's カ, which the solver has placed already.
        {U"カラス\r\nスイカ\r\nラスカ\r\nカイカ\r\nライカ", {2}, {}, 0},
        // スイカ is not in the dictionary: its run says nothing.
        {U"カラス\r\nカラシ", {}, {2}, 1},
    };
    for (const auto& c : cases) {
        const WordDatabase db = dictionary(c.words);
        const FairnessReport report = CheckFairness(data, db);
        EXPECT_TRUE(report.checked);
        EXPECT_EQ(report.givenNumbers, (std::vector<int>{1}));
        EXPECT_EQ(report.decided, c.decided);
        EXPECT_EQ(report.open, c.open);
        EXPECT_EQ(report.runsSkipped, c.skipped);
        EXPECT_EQ(report.fair(), c.open.empty());
    }
}

TEST(Fairness, DecidedNumbersFeedTheNextRound) {
    // アイ across; イウ and ウエ go on from it: アイ → イ, then イウ → ウ, then ウエ → エ.
    PuzzleDocument doc;
    doc.initialise(NumCro, 4, 4);
    const std::vector<std::u32string> rows = {U"アイ■ア", U"■ウエ■", U"■■オエ", U"アイウオ"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) doc.SetCell(x, y, rows[y].substr(x, 1), false);
    doc.Hint = U"ア";
    const DistributionData data = PrepareForPublishing(doc, {U"アイウエオ", false});
    const WordDatabase db = dictionary(U"アイ\r\nアカ\r\nイウ\r\nイキ\r\nウエ\r\nエオ\r\nオエ\r\nアイウオ\r\nアカキク");
    const FairnessReport report = CheckFairness(data, db);
    EXPECT_TRUE(report.open.empty());
    EXPECT_EQ(report.decided.size(), 4u);
    EXPECT_EQ(fairnessSummary(report, 5), U"解読チェック: ヒントから 5 / 5 個の番号が決まります。");
}

TEST(Fairness, WithoutADictionaryNothingIsChecked) {
    const DistributionData data = board();
    WordDatabase empty;
    const FairnessReport report = CheckFairness(data, empty);
    EXPECT_FALSE(report.checked);
    EXPECT_EQ(report.open, (std::vector<int>{1, 2}));
    EXPECT_EQ(fairnessSummary(report, 2), U"解読チェック: 辞書が読み込まれていないため、確認できません。");
    FairnessReport open;
    open.checked = true;
    open.open = {2, 5};
    EXPECT_EQ(fairnessSummary(open, 5), U"解読チェック: ヒントから 3 / 5 個の番号が決まります。決まらない番号: 2, 5");
}

}  // namespace
