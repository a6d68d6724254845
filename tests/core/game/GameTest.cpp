/*
 * These tests drive a Game started from the sample fixture through guesses, cursor arrivals, Back
 * and Forward, Restart and the solution check. They compare its play history, its history counters
 * and the change record each call returns. The play history holds one letter per number at index
 * number − 1, so カ on number 3 sits at index 2, and ＿ marks an empty number. Every fixture test
 * starts the game in SetUp before any move. The crossword test builds its own GameData instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "game/Game.h"
#include "text/Utf8.h"

using namespace kelvane;
using kelvane::test::sampleGame;

namespace {

// Both sides of each comparison go through UTF-8 std::string, so a failed EXPECT_EQ prints the
// kana as text.
std::string u8(const std::u32string& s) { return toUtf8(s); }

// Cells of the sample: number 3 at (0,1) and (0,3), 4 at (2,1), 5 at (0,2), 1 at (0,0) and (2,3).
struct Guess {
    // One row of the EnterGuess table: the history before the move, the cell and letter entered,
    // the history expected afterwards, and whether the move is kept.
    const char* name;
    std::u32string start;  // PlayHistory before
    int x, y;
    char32_t letter;
    std::u32string after;  // PlayHistory after
    // This one flag drives three checks: change.accepted, HistoryLast being 1 rather than 0, and
    // the sound being "Click" rather than empty.
    bool recorded;
};

class GameTest : public ::testing::Test {
protected:
    // An empty saved history is padded to the seven numbers of the sample, so every test begins at
    // ＿＿＿＿＿＿＿ with only the start entry.
    void SetUp() override { game.start(sampleGame(), U""); }
    Game game;
};

}  // namespace

// start sizes the history to count() numbers. A shorter saved string is padded with ＿ and a longer
// one is cut, and right after start Back, Next and Restart are all off.
TEST_F(GameTest, StartFitsTheProgressAndResetsTheHistory) {
    EXPECT_EQ(game.count(), 7);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿＿＿＿＿＿"));
    EXPECT_EQ(u8(game.Hint()), u8(U"アイ"));
    EXPECT_FALSE(game.backEnabled());
    EXPECT_FALSE(game.nextEnabled());
    EXPECT_FALSE(game.restartEnabled());

    // With a partial saved history, StartPlayHistory and SavedPlayHistory both hold the fitted
    // seven-letter string, not the three letters passed in.
    game.start(sampleGame(), U"＿＿カ");
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿カ＿＿＿＿"));
    EXPECT_EQ(u8(game.StartPlayHistory()), u8(game.PlayHistory()));
    EXPECT_EQ(u8(game.SavedPlayHistory()), u8(game.PlayHistory()));
    game.start(sampleGame(), U"＿＿カ＿＿＿＿キクケ");
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿カ＿＿＿＿"));
}

// Traces from the table: カ entered on number 4 while it is on 3 moves it, giving ＿＿＿カ. Entering カ
// again at (0,3), which is also number 3, changes nothing and records nothing. Number 1 holds the
// hint letter ア: it takes only ア, entered at (2,3), and it rejects other letters and the erase
// letter. Palette-only letters (■, ←), the given letter ヲ, black cells and given cells are all
// refused.
TEST_F(GameTest, EnterGuessCases) {
    const Guess cases[] = {
        {"a letter on a number", U"＿＿＿＿＿＿＿", 0, 1, U'カ', U"＿＿カ＿＿＿＿", true},
        {"a letter moves from 3 to 4", U"＿＿カ＿＿＿＿", 2, 1, U'カ', U"＿＿＿カ＿＿＿", true},
        {"the same letter again", U"＿＿カ＿＿＿＿", 0, 3, U'カ', U"＿＿カ＿＿＿＿", false},
        {"erasing a guess", U"＿＿カ＿＿＿＿", 0, 1, U'＿', U"＿＿＿＿＿＿＿", true},
        {"a hint number takes nothing else", U"＿＿＿＿＿＿＿", 0, 0, U'カ', U"＿＿＿＿＿＿＿", false},
        {"a hint number keeps its letter", U"ア＿＿＿＿＿＿", 0, 0, U'＿', U"ア＿＿＿＿＿＿", false},
        {"a hint letter off its number", U"＿＿＿＿＿＿＿", 0, 1, U'ア', U"＿＿＿＿＿＿＿", false},
        {"a hint letter on its own number", U"＿＿＿＿＿＿＿", 2, 3, U'ア', U"ア＿＿＿＿＿＿", true},
        {"a given letter", U"＿＿＿＿＿＿＿", 0, 1, U'ヲ', U"＿＿＿＿＿＿＿", false},
        {"a black square", U"＿＿＿＿＿＿＿", 0, 1, U'■', U"＿＿＿＿＿＿＿", false},
        {"the palette's back space", U"＿＿＿＿＿＿＿", 0, 1, U'←', U"＿＿＿＿＿＿＿", false},
        {"on a black cell", U"＿＿＿＿＿＿＿", 2, 0, U'カ', U"＿＿＿＿＿＿＿", false},
        {"on a given cell", U"＿＿＿＿＿＿＿", 1, 3, U'カ', U"＿＿＿＿＿＿＿", false},
    };
    // Each case restarts the game, so history and letters never carry over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.start(sampleGame(), c.start);
        const auto change = game.EnterGuess(c.x, c.y, c.letter, true);
        EXPECT_EQ(u8(game.PlayHistory()), u8(c.after));
        EXPECT_EQ(change.accepted, c.recorded);
        // HistoryLast counts entries after the start entry at index 0, so one kept move gives 1.
        EXPECT_EQ(game.HistoryLast(), c.recorded ? 1 : 0);
        EXPECT_EQ(change.sound, c.recorded ? U"Click" : U"");
    }
}

// Entry 0 is the start, entry 1 is カ on 3 and entry 2 is the move of カ to 4. Back and Forward
// therefore each take two steps to cross the history.
TEST_F(GameTest, MovedLetterRedrawsBothNumbersAndBackForwardWalkAcrossIt) {
    game.EnterGuess(0, 1, U'カ', true);                     // 3 = カ
    const auto moved = game.EnterGuess(2, 1, U'カ', true);  // カ moves to 4
    // The number that gained the letter comes first, then the number it was taken from.
    EXPECT_EQ(moved.numbers, (std::vector<int>{4, 3}));
    EXPECT_EQ(game.entry(2).ClearedNumber, 3);
    EXPECT_TRUE(moved.boxes);
    EXPECT_NE(moved.paletteLetters.find(U'カ'), std::u32string::npos);

    // The cursor arguments are ignored for placement here: Back reports the cell where the undone
    // move was made, (2,1).
    auto back = game.Back(0, 0);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿カ＿＿＿＿"));
    EXPECT_TRUE(back.moveCursor);
    EXPECT_EQ(std::pair(back.cursorX, back.cursorY), std::pair(2, 1));  // where the undone move was made
    EXPECT_NE(std::find(back.numbers.begin(), back.numbers.end(), 3), back.numbers.end());
    EXPECT_NE(std::find(back.numbers.begin(), back.numbers.end(), 4), back.numbers.end());
    EXPECT_TRUE(game.backEnabled());
    EXPECT_TRUE(game.nextEnabled());

    game.Back(2, 1);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿＿＿＿＿＿"));
    EXPECT_FALSE(game.backEnabled());
    // At index 0 Back is disabled, and a call returns an empty change instead of moving.
    EXPECT_TRUE(game.Back(0, 1).numbers.empty());  // disabled: nothing happens

    // Forward places the cursor on the cell of the redone move, (0,1) for the first guess.
    auto forward = game.Forward(0, 1);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿カ＿＿＿＿"));
    EXPECT_EQ(std::pair(forward.cursorX, forward.cursorY), std::pair(0, 1));
    game.Forward(0, 1);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿＿カ＿＿＿"));
    EXPECT_FALSE(game.nextEnabled());

    // A new move after Back drops the later entries.
    game.Back(2, 1);
    // From index 1 this new entry becomes index 2 and replaces the old entry 2, so Next turns off
    // and HistoryLast is 2.
    game.EnterGuess(0, 2, U'キ', true);
    EXPECT_FALSE(game.nextEnabled());
    EXPECT_EQ(game.HistoryLast(), 2);
}

// Restart drops every guess and every history entry, resets StartPlayHistory to the empty board,
// and asks for a full redraw with the cursor at (0,0).
TEST_F(GameTest, RestartEmptiesEverythingAndDisablesBack) {
    game.EnterGuess(0, 1, U'カ', true);
    EXPECT_TRUE(game.restartEnabled());
    const auto change = game.Restart();
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"＿＿＿＿＿＿＿"));
    EXPECT_EQ(u8(game.StartPlayHistory()), u8(game.PlayHistory()));
    EXPECT_TRUE(change.allCells);
    EXPECT_EQ(std::pair(change.cursorX, change.cursorY), std::pair(0, 0));
    EXPECT_FALSE(game.backEnabled());
    EXPECT_FALSE(game.nextEnabled());
    EXPECT_FALSE(game.restartEnabled());
    EXPECT_TRUE(game.goalEnabled());
}

// The history is capped at HistorySize entries, indexes 0 to HistorySize − 1. Once it is full,
// each new move drops the oldest entry.
TEST_F(GameTest, HistoryPast1024EntriesDropsTheOldestAndBackReachesTheOldestKept) {
    // 1100 moves alternating two letters on number 3: entries 1..1100 would be needed.
    for (int i = 0; i < 1100; ++i) game.EnterGuess(0, 1, i % 2 ? U'キ' : U'カ', true);
    // Move 1100 is i = 1099, which is odd, so the newest entry has キ on number 3 at index 2.
    EXPECT_EQ(game.HistoryLast(), Game::HistorySize - 1);
    EXPECT_EQ(game.HistoryIndex(), Game::HistorySize - 1);
    EXPECT_EQ(game.PlayHistory()[2], U'キ');
    int steps = 0;
    while (game.backEnabled()) {
        game.Back(0, 1);
        ++steps;
    }
    // Back steps from HistorySize − 1 down to 0, one entry per call, and reaches the oldest entry
    // still kept.
    EXPECT_EQ(steps, Game::HistorySize - 1);
    EXPECT_EQ(game.HistoryIndex(), 0);
    // The oldest kept entry is move 1100 - 1023 = 77 (odd count: カ was last written at move 77).
    EXPECT_EQ(game.PlayHistory()[2], U'カ');
    while (game.nextEnabled()) game.Forward(0, 1);
    EXPECT_EQ(game.PlayHistory()[2], U'キ');
}

// CursorArrived fills a hint number only when the user moves the cursor onto its cell and the
// number is still empty. A filling is kept as a history entry and clicks.
TEST_F(GameTest, ArrivingOnAHintNumberFillsItOnce) {
    // A user move onto the ア of row 3 (number 1, a hint letter) places ア and records it.
    auto change = game.CursorArrived(1, 2, 2, 3, true);
    EXPECT_EQ(game.PlayHistory()[0], U'ア');
    EXPECT_TRUE(change.accepted);
    EXPECT_EQ(change.sound, U"Click");
    EXPECT_EQ(game.HistoryLast(), 1);
    // Arriving again records nothing.
    game.CursorArrived(2, 3, 2, 2, true);
    change = game.CursorArrived(2, 2, 2, 3, true);
    EXPECT_FALSE(change.accepted);
    EXPECT_EQ(game.HistoryLast(), 1);

    // A move that is not the user's (Back, Forward) does not fill.
    game.start(sampleGame(), U"");
    game.CursorArrived(0, 1, 0, 0, false);
    EXPECT_EQ(game.PlayHistory()[0], U'＿');
    // Nor does a click on the cell the cursor is on; Enter does.
    game.CursorArrived(0, 0, 0, 0, true);
    EXPECT_EQ(game.PlayHistory()[0], U'＿');
    // EnterKey on the hint cell places ア even though arriving on that same cell did not.
    game.EnterKey(0, 0);
    EXPECT_EQ(game.PlayHistory()[0], U'ア');
}

// Only numbers whose highlight changes are listed, old number first. Moving within one number, or
// between black cells, asks for no redraw of numbers or boxes.
TEST_F(GameTest, CursorMoveRedrawsOnlyTheNumbersWhoseHighlightChanges) {
    const auto change = game.CursorArrived(0, 1, 0, 2, true);  // 3 → 5
    EXPECT_EQ(change.numbers, (std::vector<int>{3, 5}));
    EXPECT_TRUE(change.boxes);
    const auto same = game.CursorArrived(0, 1, 0, 3, true);  // 3 → 3
    EXPECT_TRUE(same.numbers.empty());
    EXPECT_FALSE(same.boxes);
    const auto blacks = game.CursorArrived(2, 0, 1, 1, true);  // black to black
    EXPECT_TRUE(blacks.numbers.empty());
    EXPECT_FALSE(blacks.boxes);
}

// ShowSolution writes the full solution over the guesses, so キカケ becomes カキク. Its wrongLetters are
// the solution letters of numbers 5, 6 and 7, and the check is kept as a history entry.
TEST_F(GameTest, SolutionCheckWithThreeWrongLettersAndErase) {
    // ア イ are hints; 3..7 solved ウエカキク, here three of them wrong.
    game.start(sampleGame(), U"アイウエキカケ");
    ASSERT_TRUE(game.complete());
    const auto result = game.ShowSolution(0, 1);
    EXPECT_TRUE(result.shown);
    EXPECT_TRUE(result.wasComplete);
    EXPECT_FALSE(result.correct);
    EXPECT_EQ(u8(result.wrongLetters), u8(U"カキク"));
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"アイウエカキク"));
    EXPECT_FALSE(game.goalEnabled());
    // The entry the check adds is tagged with ClearedNumber -2 rather than a number.
    EXPECT_EQ(game.entry(game.HistoryIndex()).ClearedNumber, -2);

    // EraseWrongLetters blanks numbers 5 to 7 and turns Goal back on. ClearWrongMarks then reports
    // those numbers once; a second call has nothing left to redraw.
    const auto erased = game.EraseWrongLetters(0, 1);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"アイウエ＿＿＿"));
    EXPECT_TRUE(game.goalEnabled());
    EXPECT_TRUE(erased.accepted);
    const auto cleared = game.ClearWrongMarks();
    EXPECT_EQ(cleared.numbers, (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(cleared.boxes);  // the check table and the answer field drew them red too
    EXPECT_FALSE(game.ClearWrongMarks().boxes);
    EXPECT_TRUE(game.WrongLetters().empty());
    // Back walks over both entries of the check.
    game.Back(0, 1);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"アイウエカキク"));
    game.Back(0, 1);
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"アイウエキカケ"));
}

// A correct, complete board adds no history entry but still turns Goal off.
TEST_F(GameTest, SolutionCheckCorrectAndIncomplete) {
    game.start(sampleGame(), U"アイウエカキク");
    auto result = game.ShowSolution(0, 0);
    EXPECT_TRUE(result.correct);
    EXPECT_TRUE(result.wasComplete);
    EXPECT_EQ(game.HistoryLast(), 0);  // nothing to record
    EXPECT_FALSE(game.goalEnabled());

    // An incomplete board is filled with the solution without any red marks, because nothing was
    // wrong.
    game.start(sampleGame(), U"ア＿ウ");
    result = game.ShowSolution(0, 0);
    EXPECT_FALSE(result.wasComplete);
    EXPECT_TRUE(result.wrongLetters.empty());  // no red marks
    EXPECT_EQ(u8(game.PlayHistory()), u8(U"アイウエカキク"));
}

// A crossword has no numbers: count() is 0, the saved "ア" is ignored, and typing and the check
// only beep.
TEST(GameCrossword, TypingAndTheCheckOnlyBeep) {
    GameData data;
    data.PuzzleKind = Crossword;
    data.Width = data.Height = 2;
    data.Cells = {{U"ア", U"イ"}, {U"ウ", U"■"}};
    data.CellNumbers = {{1, 2}, {3, -1}};
    Game game;
    game.start(data, U"ア");
    EXPECT_EQ(game.count(), 0);
    EXPECT_TRUE(game.PlayHistory().empty());
    EXPECT_TRUE(game.EnterGuess(0, 0, U'ア', true).beep);
    EXPECT_TRUE(game.ShowSolution(0, 0).change.beep);
}

// hintTarget returns the hint word cell of a hint letter. firstCellOf returns (-1,-1) for a number
// that is not on the board, and cellsOf(3) finds both cells of number 3.
TEST_F(GameTest, HintTargetPrefersTheHintWord) {
    EXPECT_EQ(game.hintTarget(U'ア'), std::pair(0, 0));
    EXPECT_EQ(game.hintTarget(U'イ'), std::pair(1, 0));
    EXPECT_EQ(game.firstCellOf(3), std::pair(0, 1));
    EXPECT_EQ(game.firstCellOf(99), std::pair(-1, -1));
    EXPECT_EQ(game.cellsOf(3).size(), 2u);
}
