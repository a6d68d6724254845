/*
 * Drives SearchManager through the public calls a window would use, with each fixture test run
 * once per search engine. Each test builds a small dictionary with buildWords, lays out a grid
 * with makeGrid, and starts a search. It then reads back the runs' patterns, counts, candidates,
 * captions, colours and statuses, and the sound names played. Other tests cover the enabling
 * checks, the twelve-window limit and its slot order, re-evaluation after edits and undo,
 * insertion from a window, and releasing the dictionaries. The last tests cover sound choice with
 * fallbacks and RunPattern reading a straight line of cells.
 */
#include <gtest/gtest.h>

#include "DictionaryTestSupport.h"
#include "FakeHost.h"
#include "dictionary/SearchManager.h"
#include "files/Settings.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Parameterised by engine, so every expectation below must hold for the indexed and the reference
// search alike; db is declared before searches, which is built on it.
struct SearchFixture : ::testing::TestWithParam<SearchEngine> {
    WordDatabase db;
    SearchManager searches{db};
    FakeHost host;
    std::vector<std::u32string> sounds;

    // The engine is set before any search starts, since each test starts searching straight away.
    void SetUp() override { searches.setEngine(GetParam()); }

    // Records every sound name in the order played and reports it as played, so no fallback sound
    // is tried.
    SoundPlayer player() {
        return [this](std::u32string_view name) {
            sounds.emplace_back(name);
            return true;
        };
    }

    // Starts a search with no selection and returns the slot, or -1 when the search is refused.
    int start(const PuzzleDocument& doc, SearchCommand command, int x, int y, int dir) {
        SearchManager::Request request;
        request.command = command;
        request.cursorX = x;
        request.cursorY = y;
        request.direction = dir;
        request.playSound = player();
        return searches.StartSearch(doc, host, request).slot;
    }
    // Reads run j of an open window; slot must come from a start that succeeded.
    const SearchRun& run(int slot, int j) { return searches.record(slot).Runs[j]; }
};

}  // namespace

// The cursor at (1,0) across lies in the run of three cells before the black square, giving ア？？.
// This matches アイス and アンコ, but not イカ (wrong first letter) or アイロン (four letters). A count of 2
// is listed with a blue caption and plays SearchLow30.
TEST_P(SearchFixture, SearchFindsTheRunsCandidates) {
    buildWords(db, {U"アイス", U"アンコ", U"イカ", U"アイロン"});
    const PuzzleDocument doc = makeGrid({U"ア＿＿■"});
    const int slot = start(doc, SearchCommand::Search, 1, 0, 0);
    ASSERT_EQ(slot, 0);
    const SearchRun& r = run(slot, 0);
    EXPECT_EQ(r.Pattern, U"ア？？");
    EXPECT_EQ(r.Count, 2);
    EXPECT_EQ(r.Candidates, (std::vector<std::u32string>{U"アイス", U"アンコ"}));
    EXPECT_EQ(r.Caption, U"<2>");
    EXPECT_EQ(r.Colour, CaptionColour::Blue);
    EXPECT_EQ(r.Status, StatusSelect);
    EXPECT_EQ(searches.record(slot).Caption, U"検索");
    EXPECT_EQ(sounds, (std::vector<std::u32string>{U"SearchLow30"}));
}

struct StatusCase {
    const char32_t* row;
    int count;
    const char32_t* caption;
    CaptionColour colour;
    const char32_t* status;
};

// Each row is a whole run searched from (0,0). アイス is listed twice yet counts once, as Complete.
// ンマ, ーア, ヲカ and オヲリ are listed, but their rows must still give 0.
TEST_P(SearchFixture, StatusOfARunWithoutUnknownLetters) {
    buildWords(db, {U"アイス", U"アイス", U"ンマ", U"ーア", U"オヲリ", U"ヲカ"});
    const StatusCase cases[] = {
        {U"アイス", 1, U"Complete", CaptionColour::Green, StatusInput},
        {U"アイカ", 0, U"<0>", CaptionColour::Red, StatusNothing},
        {U"ンマ", 0, U"<0>", CaptionColour::Red, StatusNothing},
        {U"ーア", 0, U"<0>", CaptionColour::Red, StatusNothing},
        {U"ヲ＿", 0, U"<0>", CaptionColour::Red, StatusNothing},
        {U"＿ヲ＿", 0, U"<0>", CaptionColour::Red, StatusNothing},
    };
    for (const auto& c : cases) {
        // Windows from the previous row are closed so that each row's start finds a free slot.
        searches.CloseAllSearches();
        const int slot = start(makeGrid({c.row}), SearchCommand::Search, 0, 0, 0);
        ASSERT_GE(slot, 0) << toUtf8(c.row);
        EXPECT_EQ(run(slot, 0).Count, c.count) << toUtf8(c.row);
        EXPECT_EQ(run(slot, 0).Caption, c.caption) << toUtf8(c.row);
        EXPECT_EQ(run(slot, 0).Colour, c.colour) << toUtf8(c.row);
        EXPECT_EQ(run(slot, 0).Status, c.status) << toUtf8(c.row);
    }
}

TEST_P(SearchFixture, NineHundredNinetyNineAreListedAThousandIsOver) {
    std::vector<std::u32string> words;
    // These 35 letters give 1225 three-letter words starting with カ, cut to 999 so that every word
    // matches カ？？.
    const std::u32string letters = U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ";
    for (char32_t a : letters)
        for (char32_t b : letters) words.push_back(std::u32string{U'カ', a, b});
    words.resize(999);
    buildWords(db, words);
    const PuzzleDocument doc = makeGrid({U"カ＿＿"});
    int slot = start(doc, SearchCommand::Search, 0, 0, 0);
    EXPECT_EQ(run(slot, 0).Count, 999);
    EXPECT_EQ(run(slot, 0).Candidates.size(), 999u);
    EXPECT_EQ(run(slot, 0).Caption, U"<999>");
    EXPECT_EQ(run(slot, 0).Colour, CaptionColour::Black);

    // The thousandth match makes the run Over and drops its list; RefreshAllSearches re-runs the
    // open window against the rebuilt dictionary.
    words.push_back(U"カンン");
    buildWords(db, words);
    searches.RefreshAllSearches(doc);
    EXPECT_EQ(run(slot, 0).Count, 1000);
    EXPECT_TRUE(run(slot, 0).Candidates.empty());
    EXPECT_EQ(run(slot, 0).Caption, U"Over");
    EXPECT_EQ(run(slot, 0).Status, StatusOver);
    searches.CloseAllSearches();
    sounds.clear();
    // A new search that finds 1000 words plays SearchOver.
    slot = start(doc, SearchCommand::Search, 0, 0, 0);
    EXPECT_EQ(sounds, (std::vector<std::u32string>{U"SearchOver"}));
}

TEST_P(SearchFixture, CrossSearchKeepsOnlyAgreeingWords) {
    // The across run ア？ allows アイ and アカ, so the down run at column 1 must start with イ or カ. That
    // keeps イス and カス and drops キス and ウシ.
    buildWords(db, {U"アイ", U"アカ", U"イス", U"カス", U"キス", U"ウシ"});
    // Across ア＿ from (0,0); down from (1,0): ＿＿.
    const PuzzleDocument doc = makeGrid({U"ア＿", U"■＿"});
    const int slot = start(doc, SearchCommand::CrossSearch, 1, 0, 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(searches.record(slot).Caption, U"交差検索");
    // Across words ア？ agree with a down word ？？ starting with their second letter.
    EXPECT_EQ(run(slot, 0).Candidates, (std::vector<std::u32string>{U"アイ", U"アカ"}));
    EXPECT_EQ(run(slot, 1).Candidates, (std::vector<std::u32string>{U"イス", U"カス"}));
    EXPECT_EQ(run(slot, 0).AgreedLetters, U"/イカ/");
}

TEST_P(SearchFixture, CrossSearchWithNoAgreementIsNothingOnBothRuns) {
    // アイ needs a down word starting with イ, but only カス is listed, so neither run keeps a word.
    buildWords(db, {U"アイ", U"カス"});
    const PuzzleDocument doc = makeGrid({U"ア＿", U"■＿"});
    const int slot = start(doc, SearchCommand::CrossSearch, 1, 0, 0);
    EXPECT_EQ(run(slot, 0).Caption, U"<0>");
    EXPECT_EQ(run(slot, 1).Caption, U"<0>");
    EXPECT_TRUE(run(slot, 0).LastPattern.empty());
    EXPECT_EQ(sounds, (std::vector<std::u32string>{U"SearchZero"}));
}

TEST_P(SearchFixture, SkewerSearchRunsAndCaption) {
    // Only the main run's letter at (1,0) has a crossing run. The main run must be アイウ, so that
    // letter is イ and the down run keeps イカ but not カイ.
    buildWords(db, {U"アイウ", U"イカ", U"カイ"});
    // Main run (0,0)-(2,0) across; only (1,0) has a crossing run of 2 cells.
    const PuzzleDocument doc = makeGrid({U"＿＿＿", U"■＿■"});
    Selection none;
    EXPECT_TRUE(canSkewerSearch(doc, 0, 0, 0, none, 8));
    const int slot = start(doc, SearchCommand::SkewerSearch, 0, 0, 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(searches.record(slot).RunCount, 2);
    EXPECT_EQ(searches.record(slot).Caption, U"交差検索");
    EXPECT_EQ(run(slot, 0).Candidates, (std::vector<std::u32string>{U"アイウ"}));
    EXPECT_EQ(run(slot, 1).Candidates, (std::vector<std::u32string>{U"イカ"}));
}

TEST_P(SearchFixture, SkewerSearchOnNineCellsIsNotAvailable) {
    // Nine cells are refused even with a maximum length of 20, and eight are allowed.
    const PuzzleDocument nine = makeGrid({U"＿＿＿＿＿＿＿＿＿", U"＿■■■■■■■■"});
    const PuzzleDocument eight = makeGrid({U"＿＿＿＿＿＿＿＿■", U"＿■■■■■■■■"});
    Selection none;
    EXPECT_FALSE(canSkewerSearch(nine, 0, 0, 0, none, 20));
    EXPECT_TRUE(canSkewerSearch(eight, 0, 0, 0, none, 20));
    // A crossing run longer than MaxLen disables it; no crossing run at all too.
    EXPECT_FALSE(canSkewerSearch(makeGrid({U"＿＿■"}), 0, 0, 0, none, 8));
    Selection active;
    active.SelectionActive = true;
    // An active selection also disables skewer search.
    EXPECT_FALSE(canSkewerSearch(eight, 0, 0, 0, active, 20));
}

TEST_P(SearchFixture, EnablingOfSearchAndCrossSearch) {
    // At (0,0) the across run is three cells and the down run two, so both commands are enabled.
    const PuzzleDocument doc = makeGrid({U"＿＿＿", U"＿■■"});
    Selection none;
    EXPECT_TRUE(canSearch(doc, 0, 0, 0, none, 8));
    EXPECT_TRUE(canCrossSearch(doc, 0, 0, none, 8));
    EXPECT_FALSE(canCrossSearch(doc, 2, 0, none, 8));  // the down run is one cell
    // On the black square just after a word: that word.
    EXPECT_TRUE(canSearch(makeGrid({U"＿＿■"}), 2, 0, 0, none, 8));
    Selection sel;
    sel.SelectionActive = true;
    sel.AnchorX = 0, sel.EndX = 11;
    // A twelve-cell selection exceeds the maximum length of 8.
    EXPECT_FALSE(canSearch(makeGrid({std::u32string(12, U'＿')}), 0, 0, 0, sel, 8));
    // A selection with highlighted letters disables Search even on a grid where it is otherwise
    // enabled.
    sel.HighlightLetters = U"ア";
    EXPECT_FALSE(canSearch(doc, 0, 0, 0, sel, 8));
}

TEST_P(SearchFixture, RuleRefusesLettersOfANumberCrossword) {
    // In a number crossword, words using a letter in CantUseChar are dropped, so アカ goes. アヲ also
    // goes, in line with the status cases above, which leaves アサ.
    buildWords(db, {U"アカ", U"アサ", U"アヲ", U"カア"});
    PuzzleDocument doc = makeGrid({U"ア＿"}, NumCro);
    doc.CantUseChar = U"カ";
    int slot = start(doc, SearchCommand::Search, 0, 0, 0);
    EXPECT_EQ(run(slot, 0).Candidates, (std::vector<std::u32string>{U"アサ"}));
    PuzzleDocument holding = makeGrid({U"カ＿"}, NumCro);
    holding.CantUseChar = U"カ";
    slot = start(holding, SearchCommand::Search, 0, 0, 0);
    // A run that already holds a refused letter finds nothing.
    EXPECT_EQ(run(slot, 0).Caption, U"<0>");
    // In a crossword the same words pass.
    slot = start(makeGrid({U"カ＿"}), SearchCommand::Search, 0, 0, 0);
    EXPECT_EQ(run(slot, 0).Candidates, (std::vector<std::u32string>{U"カア"}));
}

TEST_P(SearchFixture, TheThirteenthWindowIsRefused) {
    buildWords(db, {U"アイ"});
    const PuzzleDocument doc = makeGrid({U"ア＿"});
    // Slots are handed out in order 0 to MaxSearchWindows-1.
    for (int i = 0; i < MaxSearchWindows; ++i) ASSERT_EQ(start(doc, SearchCommand::Search, 0, 0, 0), i);
    // Once every slot is taken, the next search of any kind returns -1 and shows one exclamation
    // message naming the limit and the command.
    EXPECT_EQ(start(doc, SearchCommand::CrossSearch, 0, 0, 0), -1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              U"ウインドウが 12 個を超えてしまうため、交差検索を実行できません。\r\n\r\nヒント :\r\n"
              U"辞書メニューの 「既入力のウインドウを閉じる」「すべてのウインドウを閉じる」から、"
              U"検索ウインドウを一括で閉じることができます。");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    // A closed window frees its slot; the next search takes the lowest free one.
    searches.CloseSearch(4);
    // order() lists open slots in opening order. Closing slot 4 shifts the later ones down and
    // leaves -1 at the end.
    EXPECT_EQ(searches.order()[4], 5);
    EXPECT_EQ(searches.order()[11], -1);
    EXPECT_EQ(start(doc, SearchCommand::Search, 0, 0, 0), 4);
    // The reused slot 4 is appended as the newest window in the order.
    EXPECT_EQ(searches.order()[11], 4);
}

TEST_P(SearchFixture, NoDictionaryAsksForRegistration) {
    const PuzzleDocument doc = makeGrid({U"ア＿"});
    int registrations = 0;
    SearchManager::Request request;
    // When openDictionaries reports failure, the search is refused, the registration dialog is
    // shown once, and NoDictionaryMessage is displayed.
    request.openDictionaries = [] { return false; };
    request.showRegistration = [&] { ++registrations; };
    EXPECT_EQ(searches.StartSearch(doc, host, request).slot, -1);
    EXPECT_EQ(registrations, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, NoDictionaryMessage);
}

TEST_P(SearchFixture, BlackSquareInsideASearchedRunPlaysSearchZero) {
    buildWords(db, {U"アイス", U"アンコ"});
    PuzzleDocument doc = makeGrid({U"ア＿＿"});
    const int slot = start(doc, SearchCommand::Search, 0, 0, 0);
    ASSERT_EQ(run(slot, 0).Count, 2);
    sounds.clear();
    // A black square inside an open run stays in its pattern as ■, so nothing matches.
    // ReevaluateAfterEdit returns true and plays SearchZero.
    doc.SetCell(1, 0, U"■", false);
    EXPECT_TRUE(searches.ReevaluateAfterEdit(doc, false, player()));
    EXPECT_EQ(run(slot, 0).Pattern, U"ア■？");
    EXPECT_EQ(run(slot, 0).Caption, U"<0>");
    EXPECT_EQ(sounds, (std::vector<std::u32string>{U"SearchZero"}));
    // Undoing the edit brings the candidates back; no sound while undoing.
    sounds.clear();
    doc.SetCell(1, 0, U"＿", false);
    // The true argument marks the edit as an undo: it returns false and plays no sound.
    EXPECT_FALSE(searches.ReevaluateAfterEdit(doc, true, player()));
    EXPECT_EQ(run(slot, 0).Count, 2);
    EXPECT_TRUE(sounds.empty());
}

TEST_P(SearchFixture, ReleasingTheDictionariesClosesEveryWindow) {
    const std::string dir = makeScratchDir("dict-release");
    // One dictionary file holding a single line, which OpenDictionaries finds through the first
    // entry of default settings.
    writeFileBytes(dir + "/lexilo.dic", "\x83\x41\x83\x43\r\n");  // アイ in CP932
    DictionarySettings list;
    const PuzzleDocument doc = makeGrid({U"ア＿"});
    SearchManager::Request request;
    request.openDictionaries = [&] { return OpenDictionaries(db, list, dir, 8); };
    ASSERT_EQ(searches.StartSearch(doc, host, request).slot, 0);
    EXPECT_EQ(run(0, 0).Candidates, (std::vector<std::u32string>{U"アイ"}));
    // Turning that file off unloads the database, and DictionariesChanged then closes every window
    // and clears the order.
    list.Files[0].Open = false;
    searches.DictionariesChanged(OpenDictionaries(db, list, dir, 8), doc);
    EXPECT_FALSE(db.IsLoaded());
    EXPECT_FALSE(searches.anyOpen());
    EXPECT_EQ(searches.order()[0], -1);
}

TEST_P(SearchFixture, InsertionFinishesAsComplete) {
    buildWords(db, {U"アイス", U"アイロ"});
    PuzzleDocument doc = makeGrid({U"ア＿＿", U"＿＿＿"});
    const int slot = start(doc, SearchCommand::Search, 0, 0, 0);
    // The window writes アイス into its run.
    searches.beginWriting(slot, 0);
    doc.SetCell(1, 0, U"イ", false);
    doc.SetCell(2, 0, U"ス", false);
    searches.ReevaluateAfterEdit(doc, false, player());
    EXPECT_EQ(run(slot, 0).Pattern, U"アイス");
    EXPECT_EQ(run(slot, 0).Candidates.size(), 2u);  // the list the word came from is kept
    searches.endWriting();
    // After the insertion is recorded, the window cannot be closed as filled until the next edit
    // finishes it.
    searches.recordInsertion({slot, 0, U"アイス"});
    EXPECT_FALSE(searches.canCloseFilled());
    // Any later edit finishes the insertion.
    doc.SetCell(0, 1, U"カ", false);
    searches.ReevaluateAfterEdit(doc, false, player());
    EXPECT_EQ(run(slot, 0).Status, StatusInput);
    EXPECT_EQ(run(slot, 0).Caption, U"Complete");
    EXPECT_EQ(run(slot, 0).Candidates, (std::vector<std::u32string>{U"アイス"}));
    EXPECT_TRUE(searches.canCloseFilled());
    // Exactly one filled window is closed.
    EXPECT_EQ(searches.CloseFilledSearches(), 1);
    EXPECT_FALSE(searches.anyOpen());
}

TEST_P(SearchFixture, SearchNormalisesTheSelection) {
    buildWords(db, {U"アイ"});
    const PuzzleDocument doc = makeGrid({U"ア＿", U"＿＿"});
    SearchManager::Request request;
    request.selection.SelectionActive = true;
    // A vertical two-cell selection sets direction 1 and searches column 0, which reads ア？. The
    // given selection is kept, so selectionSet is false.
    request.selection.AnchorX = 0, request.selection.AnchorY = 0, request.selection.EndX = 0,
    request.selection.EndY = 1;
    const auto started = searches.StartSearch(doc, host, request);
    EXPECT_EQ(started.direction, 1);
    EXPECT_FALSE(started.selectionSet);
    EXPECT_EQ(run(started.slot, 0).Pattern, U"ア？");
    // Without a selection the run in the entry direction becomes the selection.
    request.selection = Selection{};
    // With no selection, the across run (0,0)-(1,0) becomes the new selection, ending at x 1.
    const auto second = searches.StartSearch(doc, host, request);
    EXPECT_TRUE(second.selectionSet);
    EXPECT_EQ(second.selectionEndX, 1);
}

// Names each instance after its engine so failures show which engine disagreed.
INSTANTIATE_TEST_SUITE_P(Engines, SearchFixture, ::testing::Values(SearchEngine::Indexed, SearchEngine::Reference),
                         [](const auto& info) {
                             return info.param == SearchEngine::Indexed ? std::string("Indexed")
                                                                        : std::string("Reference");
                         });

TEST(SearchSound, ChoiceAndFallbacks) {
    struct Case {
        std::vector<int> counts;
        bool low30Plays;
        std::vector<std::u32string> expected;
    };
    // For single runs, 0 plays SearchZero, 1000 plays SearchOver, 30 plays SearchLow30, 31 plays
    // SearchLow100 and 101 plays Search. When SearchLow30 reports it did not play, SearchLow100 is
    // tried next. The rows with several runs fix the sound chosen from the record as a whole.
    const Case cases[] = {
        {{0}, true, {U"SearchZero"}},        {{1000}, true, {U"SearchOver"}},
        {{30}, true, {U"SearchLow30"}},      {{30}, false, {U"SearchLow30", U"SearchLow100"}},
        {{31}, true, {U"SearchLow100"}},     {{101}, true, {U"Search"}},
        {{5, 1000}, true, {U"SearchLow30"}}, {{0, 1000, 1000}, true, {U"SearchOver"}},
        {{0, 0, 0}, true, {U"SearchZero"}},  {{0, 5, 1000}, true, {U"Search"}},
    };
    for (const auto& c : cases) {
        SearchRecord record;
        record.RunCount = static_cast<int16_t>(c.counts.size());
        for (std::size_t j = 0; j < c.counts.size(); ++j) record.Runs[j].Count = c.counts[j];
        std::vector<std::u32string> played;
        playNewSearchSound(record, [&](std::u32string_view name) {
            played.emplace_back(name);
            // Returning false reports that the sound did not play, so the manager tries its
            // fallback.
            return c.low30Plays || name != U"SearchLow30";
        });
        EXPECT_EQ(played, c.expected) << c.counts.size() << " runs, first " << c.counts[0];
    }
}

// RunPattern reads the straight line between two cells, with a blank cell read as ？. Two cells in
// neither the same row nor the same column give an empty pattern.
TEST(RunPattern, ReadsLinesOnly) {
    const PuzzleDocument doc = makeGrid({U"ア＿", U"■イ"});
    EXPECT_EQ(RunPattern(doc, 0, 0, 1, 0), U"ア？");
    EXPECT_EQ(RunPattern(doc, 1, 0, 1, 1), U"？イ");
    EXPECT_EQ(RunPattern(doc, 0, 0, 1, 1), U"");
    EXPECT_EQ(RunPattern(doc, 1, 1, 2, 1), U"イ■");  // outside the grid reads as a black square
}
