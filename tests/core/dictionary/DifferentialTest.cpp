// The indexed engine against the reference scan: same words, same order, same records.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "DictionaryTestSupport.h"
#include "FakeHost.h"
#include "dictionary/SearchManager.h"
#include "dictionary/WildcardSearch.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

const std::u32string Kana =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワンーガギグゲゴ";

// The default dictionary when it has been built, otherwise random katakana words
// (with a few duplicates, rare letters and lines of every kind).
void loadRealOrRandom(WordDatabase& db, int maxLen) {
    const std::string lexilo = std::string(KELVANE_BIN_DIR) + "/lexilo.dic";
    if (std::filesystem::exists(lexilo)) {
        db.Build({lexilo}, maxLen);
        return;
    }
    std::mt19937 rng(7);
    std::vector<std::u32string> lines;
    for (int i = 0; i < 30000; ++i) {
        std::u32string w;
        const int len = 1 + static_cast<int>(rng() % 10);
        for (int k = 0; k < len; ++k) w.push_back(Kana[rng() % 12 == 0 ? rng() % Kana.size() : rng() % 20]);
        if (i % 997 == 0) w += U"ヲ";
        if (i % 1999 == 0) w += U"漢";
        lines.push_back(w);
        if (i % 101 == 0) lines.push_back(w);
    }
    lines.push_back(U"＃コメント");
    buildWords(db, lines, maxLen);
}

// Runs compared with a listed result (1 to 999 candidates), so the test is known to reach them.
int listedRuns = 0;

void expectSameRecord(const SearchRecord& a, const SearchRecord& b, const std::string& where) {
    ASSERT_EQ(a.InUse, b.InUse) << where;
    ASSERT_EQ(a.RunCount, b.RunCount) << where;
    EXPECT_EQ(a.Caption, b.Caption) << where;
    for (int j = 0; j < a.RunCount; ++j) {
        const SearchRun& x = a.Runs[j];
        const SearchRun& y = b.Runs[j];
        EXPECT_EQ(x.Pattern, y.Pattern) << where << " run " << j;
        EXPECT_EQ(x.Count, y.Count) << where << " run " << j << " " << toUtf8(x.Pattern);
        EXPECT_EQ(x.Candidates, y.Candidates) << where << " run " << j;
        if (a.InUse && x.Count > 0 && x.Count < MaxCandidates) ++listedRuns;
        EXPECT_EQ(x.Status, y.Status) << where << " run " << j;
        EXPECT_EQ(x.Caption, y.Caption) << where << " run " << j;
        EXPECT_EQ(x.LastPattern, y.LastPattern) << where << " run " << j;
        EXPECT_EQ(x.CrossLetters, y.CrossLetters) << where << " run " << j;
        EXPECT_EQ(x.AgreedLetters, y.AgreedLetters) << where << " run " << j;
    }
}

// A grid with random black squares, some cells filled from dictionary words.
PuzzleDocument randomGrid(std::mt19937& rng, const WordDatabase& db, int kind) {
    const int w = 5 + static_cast<int>(rng() % 5), h = 5 + static_cast<int>(rng() % 5);
    PuzzleDocument doc;
    doc.initialise(kind, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rng() % 6 == 0) doc.SetCell(x, y, U"■", false);
    // Letters: from random words, so that searches do find something.
    const auto [first, end] = db.LengthRange(4);
    for (int i = 0; i < 6 && end > first; ++i) {
        const std::u32string_view word = db.WordAt(first + rng() % (end - first));
        const int x = static_cast<int>(rng() % w), y = static_cast<int>(rng() % h);
        const int dir = static_cast<int>(rng() % 2);
        for (std::size_t k = 0; k < word.size(); ++k) {
            const int cx = x + (dir == 0 ? static_cast<int>(k) : 0), cy = y + (dir == 0 ? 0 : static_cast<int>(k));
            if (doc.inside(cx, cy) && rng() % 3 != 0) doc.SetCell(cx, cy, std::u32string(1, word[k]), false);
        }
    }
    if (kind == NumCro) doc.CantUseChar = std::u32string(1, Kana[rng() % 20]);
    return doc;
}

}  // namespace

TEST(Differential, GridSearchesAndEditsAgree) {
    WordDatabase db;
    loadRealOrRandom(db, 8);
    std::mt19937 rng(12345);
    FakeHost host;
    for (int round = 0; round < 60; ++round) {
        const int kind = round % 4 == 3 ? NumCro : Crossword;
        PuzzleDocument doc = randomGrid(rng, db, kind);
        SearchManager indexed(db), reference(db);
        reference.setEngine(SearchEngine::Reference);
        for (int attempt = 0; attempt < 10; ++attempt) {
            SearchManager::Request request;
            request.command = static_cast<SearchCommand>(rng() % 3);
            request.cursorX = static_cast<int>(rng() % doc.Width);
            request.cursorY = static_cast<int>(rng() % doc.Height);
            request.direction = static_cast<int>(rng() % 2);
            if (request.command == SearchCommand::SkewerSearch &&
                !canSkewerSearch(doc, request.cursorX, request.cursorY, request.direction, request.selection, 8))
                continue;
            if (request.command == SearchCommand::CrossSearch &&
                !canCrossSearch(doc, request.cursorX, request.cursorY, request.selection, 8))
                continue;
            const int a = indexed.StartSearch(doc, host, request).slot;
            const int b = reference.StartSearch(doc, host, request).slot;
            ASSERT_EQ(a, b);
            if (a >= 0) expectSameRecord(indexed.record(a), reference.record(a), "start " + std::to_string(round));
        }
        // Edits: letters, blanks and black squares, each followed by the re-evaluation.
        for (int edit = 0; edit < 15; ++edit) {
            const int x = static_cast<int>(rng() % doc.Width), y = static_cast<int>(rng() % doc.Height);
            const int what = static_cast<int>(rng() % 6);
            doc.SetCell(x, y, what == 0 ? U"■" : what == 1 ? U"＿" : std::u32string(1, Kana[rng() % 25]), false);
            const bool lostA = indexed.ReevaluateAfterEdit(doc, false, {});
            const bool lostB = reference.ReevaluateAfterEdit(doc, false, {});
            EXPECT_EQ(lostA, lostB);
            for (int s = 0; s < MaxSearchWindows; ++s)
                expectSameRecord(indexed.record(s), reference.record(s),
                                 "edit " + std::to_string(round) + "/" + std::to_string(edit));
        }
        if (kind == NumCro) {
            doc.CantUseChar += Kana[rng() % 20];
            indexed.RefreshAllSearches(doc);
            reference.RefreshAllSearches(doc);
            for (int s = 0; s < MaxSearchWindows; ++s)
                expectSameRecord(indexed.record(s), reference.record(s), "refresh");
        }
    }
    EXPECT_GT(listedRuns, 200);
}

TEST(Differential, WildcardPatternsAgree) {
    WordDatabase db;
    loadRealOrRandom(db, 10);
    std::mt19937 rng(99);
    const std::u32string pieces[] = {U"？", U"＊", U"ア",       U"ン",         U"カ", U"ー", U"１",
                                     U"２", U"１", U"［アイ］", U"［！アカ］", U"ヲ", U"漢"};
    for (int i = 0; i < 300; ++i) {
        std::u32string pattern;
        const int parts = 1 + static_cast<int>(rng() % 7);
        for (int k = 0; k < parts; ++k) pattern += pieces[rng() % std::size(pieces)];
        const WildcardPlan plan = PrepareWildcardSearch(pattern);
        if (plan.refusal != WildcardRefusal::None) continue;
        const WildcardOutcome a = RunWildcardSearch(db, plan, SearchEngine::Indexed);
        const WildcardOutcome b = RunWildcardSearch(db, plan, SearchEngine::Reference);
        EXPECT_EQ(a.found, b.found) << toUtf8(pattern);
        EXPECT_EQ(a.overflow, b.overflow) << toUtf8(pattern);
        EXPECT_EQ(a.words, b.words) << toUtf8(pattern);
    }
}

TEST(Differential, QueriesVisitTheSameWordsInTheSameOrder) {
    WordDatabase db;
    loadRealOrRandom(db, 8);
    std::mt19937 rng(2024);
    for (int i = 0; i < 300; ++i) {
        const int length = 2 + static_cast<int>(rng() % 7);
        std::u32string pattern;
        for (int k = 0; k < length; ++k) pattern.push_back(rng() % 3 == 0 ? Kana[rng() % 20] : U'？');
        WordQuery query{CompiledPattern(pattern), {}, {}};
        if (rng() % 2) {
            std::u32string letters;
            for (int k = 0; k < 3; ++k) letters.push_back(Kana[rng() % 20]);
            query.allowed.emplace_back(static_cast<int>(rng() % length), letters);
        }
        if (rng() % 3 == 0) query.excluded = U"ヲ" + std::u32string(1, Kana[rng() % 20]);
        std::vector<uint32_t> a, b;
        forEachWord(db, query, SearchEngine::Indexed, [&](uint32_t p, std::u32string_view) {
            a.push_back(p);
            return true;
        });
        forEachWord(db, query, SearchEngine::Reference, [&](uint32_t p, std::u32string_view) {
            b.push_back(p);
            return true;
        });
        EXPECT_EQ(a, b) << toUtf8(pattern);
    }
}
