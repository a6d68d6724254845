#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "FakeHost.h"
#include "dictionary/WordDatabase.h"
#include "fill/DeadEnds.h"
#include "fill/FillLexicon.h"
#include "fill/Filler.h"
#include "fill/PatternFile.h"
#include "model/PuzzleDocument.h"

namespace kelvane {
namespace {

FillGrid grid(const std::u32string& rows) {
    auto g = parsePatternText(rows);
    EXPECT_TRUE(g.has_value());
    return *g;
}

FillLexicon lexicon(const std::vector<std::u32string>& words) {
    FillLexicon lex;
    lex.buildFromWords({words});
    return lex;
}

// Every run of the grid, read as text.
std::vector<std::u32string> runs(const FillGrid& g) {
    std::vector<std::u32string> out;
    for (const FillSlot& s : findSlots(g)) {
        std::u32string w;
        for (int i = 0; i < s.length; ++i) w += g.at(s.cellX(i), s.cellY(i));
        out.push_back(w);
    }
    return out;
}

// All words over the letters of the given length, for grids with many fills.
std::vector<std::u32string> allWords(const std::u32string& letters, int length) {
    std::vector<std::u32string> out{U""};
    for (int i = 0; i < length; ++i) {
        std::vector<std::u32string> next;
        for (const auto& w : out)
            for (char32_t c : letters) next.push_back(w + c);
        out = std::move(next);
    }
    return out;
}

const std::vector<std::u32string> Threes = {U"ＣＡＴ", U"ＣＡＢ", U"ＯＲＥ", U"ＤＥＮ", U"ＣＯＤ",
                                            U"ＡＲＥ", U"ＢＥＮ", U"ＴＥＡ", U"ＯＤＥ", U"ＢＡＤ"};

TEST(FillerTest, FillsEveryRunWithAWordOnce) {
    const FillLexicon lex = lexicon(Threes);
    const FillResult r = fillGrid(grid(U"...\n...\n...\n"), lex);
    ASSERT_EQ(r.status, FillStatus::Filled);
    EXPECT_EQ(r.slotCount, 6);
    const auto words = runs(r.grid);
    const std::set<std::u32string> dictionary(Threes.begin(), Threes.end());
    for (const auto& w : words) EXPECT_TRUE(dictionary.count(w)) << std::string(w.begin(), w.end()).size();
    EXPECT_EQ(std::set<std::u32string>(words.begin(), words.end()).size(), words.size());
}

TEST(FillerTest, ProvesImpossibleGrids) {
    struct Case {
        const char32_t* pattern;
        std::vector<std::u32string> words;
    };
    const Case cases[] = {
        {U"...\n...\n...\n", {U"ＣＡＴ", U"ＤＯＧ"}},  // no crossing agrees
        {U"..\n..\n", {U"ＡＢ", U"ＢＡ"}},             // only fills repeat a word
        {U"Q..\n...\n...\n", Threes},                  // a fixed letter no word starts with
        {U"....\n#...\n", Threes},                     // a run longer than any word
    };
    for (const auto& c : cases) {
        const FillResult r = fillGrid(grid(c.pattern), lexicon(c.words));
        EXPECT_EQ(r.status, FillStatus::Impossible) << r.nodes;
    }
}

TEST(FillerTest, KeepsFixedLettersAndBlackSquares) {
    const FillLexicon lex = lexicon(Threes);
    const FillGrid g = grid(U"..B\n...\n..N\n");
    const FillResult r = fillGrid(g, lex);
    ASSERT_EQ(r.status, FillStatus::Filled);
    EXPECT_EQ(r.grid.at(2, 0), U'Ｂ');
    EXPECT_EQ(r.grid.at(2, 2), U'Ｎ');
    EXPECT_EQ(r.grid.at(0, 0), U'Ｃ');  // CAB is the only word ending in B

    const FillResult blacks = fillGrid(grid(U"#..\n...\n...\n"), lexicon(allWords(U"ＡＢＣ", 2)));
    EXPECT_EQ(blacks.grid.at(0, 0), U'■');
}

TEST(FillerTest, RegionFillLeavesTheRestAlone) {
    const FillLexicon lex = lexicon(allWords(U"ＡＢＣ", 4));
    FillGrid g = grid(U"....\n....\n....\n....\n");
    g.restrictTo(0, 0, 1, 1);
    const FillResult r = fillGrid(g, lex);
    ASSERT_EQ(r.status, FillStatus::Filled);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(r.grid.at(x, y) == U'＿', x > 1 || y > 1) << x << "," << y;
}

TEST(FillerTest, RegionFillRespectsTheBoardAroundIt) {
    // The outside row holds ＣＡＴ across; the region is the two rows below it. ＣＡＴ may
    // not be used again, and each column must start with the letter above it.
    const FillLexicon lex = lexicon(Threes);
    FillGrid g = grid(U"CAB\n...\n...\n");
    g.restrictTo(0, 1, 2, 2);
    const FillResult r = fillGrid(g, lex);
    ASSERT_EQ(r.status, FillStatus::Filled);
    EXPECT_EQ(runs(r.grid),
              (std::vector<std::u32string>{U"ＣＡＢ", U"ＯＲＥ", U"ＤＥＮ", U"ＣＯＤ", U"ＡＲＥ", U"ＢＥＮ"}));
    // ＣＡＢ is the only B-word across the top; made a complete word outside, it is taken.
    FillGrid taken = grid(U"CAB#\n...#\n...#\n####\n");
    taken.restrictTo(0, 1, 2, 2);
    EXPECT_EQ(fillGrid(taken, lex).status, FillStatus::Filled);
}

TEST(FillerTest, SameSeedSameFill) {
    const FillLexicon lex = lexicon(allWords(U"ＡＢＣＤ", 5));
    const FillGrid g = grid(U".....\n.....\n.....\n.....\n.....\n");
    FillOptions a, b;
    a.seed = b.seed = 42;
    const FillResult r1 = fillGrid(g, lex, a);
    const FillResult r2 = fillGrid(g, lex, b);
    ASSERT_EQ(r1.status, FillStatus::Filled);
    EXPECT_EQ(r1.grid.cells, r2.grid.cells);
    EXPECT_EQ(r1.nodes, r2.nodes);
    std::set<std::vector<char32_t>> fills;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        FillOptions o;
        o.seed = seed;
        fills.insert(fillGrid(g, lex, o).grid.cells);
    }
    EXPECT_GT(fills.size(), 1u);  // the seed does change the fill
}

TEST(FillerTest, CancelStopsTheSearchAndKeepsTheBoard) {
    // Eight-letter runs over two letters with no repeats: a long search.
    const FillLexicon lex = lexicon(allWords(U"ＡＢ", 8));
    const FillGrid g =
        grid(std::u32string(8, U'.') + U"\n" + std::u32string(8, U'.') + U"\n" + std::u32string(8, U'.') + U"\n" +
             std::u32string(8, U'.') + U"\n" + std::u32string(8, U'.') + U"\n" + std::u32string(8, U'.') + U"\n" +
             std::u32string(8, U'.') + U"\n" + std::u32string(8, U'.') + U"\n");
    std::atomic<bool> cancel{false};
    FillOptions o;
    o.cancel = &cancel;
    o.progressInterval = 0;
    int reports = 0;
    o.progress = [&](const FillProgress& p) {
        ++reports;
        EXPECT_EQ(p.slotCount, 16);
        cancel = true;
    };
    const FillResult r = fillGrid(g, lex, o);
    EXPECT_EQ(r.status, FillStatus::Cancelled);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(r.grid.cells, g.cells);

    cancel = true;
    EXPECT_EQ(fillGrid(g, lex, o).status, FillStatus::Cancelled);
}

TEST(FillerTest, ForbiddenLettersAreNeverPlaced) {
    const FillLexicon lex = lexicon(allWords(U"アイカ", 3));
    FillOptions o;
    o.forbiddenLetters = U"カ";
    const FillResult r = fillGrid(grid(U"...\n.#.\n...\n"), lex, o);
    ASSERT_EQ(r.status, FillStatus::Filled);
    for (char32_t c : r.grid.cells) EXPECT_NE(c, U'カ');
}

TEST(FillerTest, LexiconFromTheDatabaseFoldsAndSkipsUnusableWords) {
    WordDatabase db;
    db.buildFromTexts({U"ァイス\r\nアイス\r\nンマ\r\nヲタ\r\nア＊\r\nカキ", U"カキ\r\nクケ"}, 8);
    FillLexicon lex;
    lex.build(db, {6});
    EXPECT_EQ(lex.wordCount(), 3u);  // アイス (folded ァイス, once), カキ, クケ
    EXPECT_GE(lex.find(U"アイス"), 0);
    EXPECT_EQ(lex.find(U"ンマ"), -1);
    const auto& two = lex.bucket(2);
    EXPECT_EQ(two.tier[static_cast<std::size_t>(lex.find(U"カキ"))], 0);  // its first dictionary
    EXPECT_EQ(two.tier[static_cast<std::size_t>(lex.find(U"クケ"))], 1);
}

// The searches keep words up to their longest length (8 by default) and set longer lines
// aside; a board's runs are longer, so the fill takes those lines as words too.
TEST(FillerTest, WordsLongerThanTheSearchesTakeFillsToo) {
    WordDatabase db;
    const std::u32string tooLong(21, U'ア');
    db.buildFromTexts(
        {U"アイウエオカキクケ\r\nアイ\r\n＃アイウエオカキクケコ\r\n" + tooLong + U"\r\nア＊イウエオカキクケ"}, 8);
    FillLexicon lex;
    lex.build(db);
    EXPECT_GE(lex.find(U"アイウエオカキクケ"), 0);
    EXPECT_GE(lex.find(U"アイ"), 0);
    EXPECT_EQ(lex.find(U"＃アイウエオカキクケコ"), -1);  // a comment
    EXPECT_EQ(lex.wordCount(), 2u);
    const FillResult r = fillGrid(grid(U".........\n#########\n"), lex);
    ASSERT_EQ(r.status, FillStatus::Filled);
    EXPECT_EQ(runs(r.grid), std::vector<std::u32string>{U"アイウエオカキクケ"});
}

// The dictionaries a fill prefers are told apart by the database's lines, so each file must
// count the lines the database reads from it, whatever its line ends.
TEST(FillerTest, TiersFollowTheFilesHoweverTheirLinesEnd) {
    const std::string dir = test::makeScratchDir("fill-tiers");
    struct Case {
        const char* bytes;
        const char* ends;
    };
    const Case cases[] = {
        {"\x83\x41\r\n\x83\x5d\x83\x5d\r\n", "CR LF"},  // Japanese code page: ア, ゾゾ
        {"\x83\x41\n\x83\x5d\x83\x5d\n", "LF"},
        {"\xe3\x82\xa2\n\xe3\x82\xbe\xe3\x82\xbe", "LF, UTF-8, no final line end"},
        {"\x83\x41\r\x83\x5d\x83\x5d\r", "CR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ends);
        const std::string first = dir + "/first.dic", second = dir + "/second.dic";
        test::writeFileBytes(first, c.bytes);
        test::writeFileBytes(second, "\x83\x4a\x83\x4c\r\n");  // カキ
        WordDatabase db;
        db.Build({first, second}, 8);
        FillLexicon lex;
        lex.build(db, dictionaryTierStarts(db));
        const auto& two = lex.bucket(2);
        ASSERT_GE(lex.find(U"ゾゾ"), 0);
        ASSERT_GE(lex.find(U"カキ"), 0);
        EXPECT_EQ(two.tier[static_cast<std::size_t>(lex.find(U"ゾゾ"))], 0);
        EXPECT_EQ(two.tier[static_cast<std::size_t>(lex.find(U"カキ"))], 1);
    }
}

TEST(DeadEndsTest, MarksRunsNoWordCanFill) {
    const FillLexicon lex = lexicon(Threes);
    // Q..: no word starts with Q. And the middle column ?R? crossing ...
    const auto dead = findDeadEnds(grid(U"Q..\n...\n...\n"), lex);
    ASSERT_FALSE(dead.empty());
    EXPECT_EQ(dead[0].x, 0);
    EXPECT_EQ(dead[0].y, 0);

    // Each run alone has words (Ｃ? across, ?Ｚ down), but they share the cell after Ｃ
    // and agree on no letter there.
    const auto crossing = findDeadEnds(grid(U"C.#\n#Z#\n"), lexicon({U"ＣＯ", U"ＡＺ"}));
    EXPECT_EQ(crossing.size(), 2u);
    EXPECT_TRUE(findDeadEnds(grid(U"C.#\n#Z#\n"), lexicon({U"ＣＡ", U"ＡＺ"})).empty());
    EXPECT_TRUE(findDeadEnds(grid(U"...\n...\n...\n"), lex).empty());
    EXPECT_TRUE(findDeadEnds(grid(U"CAB\n...\n...\n"), lex).empty());
}

TEST(PatternFileTest, ReadsAndWritesPatterns) {
    const auto g = parsePatternText(U"#.a\r\n..ア\r\n");
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->at(0, 0), U'■');
    EXPECT_EQ(g->at(2, 0), U'Ａ');
    EXPECT_FALSE(g->canWrite(2, 0));
    EXPECT_TRUE(g->canWrite(1, 0));
    EXPECT_EQ(patternText(*g), U"#.A\n..ア\n");
    EXPECT_FALSE(parsePatternText(U"...\n..\n").has_value());
    EXPECT_FALSE(parsePatternText(U"").has_value());
}

}  // namespace
}  // namespace kelvane
