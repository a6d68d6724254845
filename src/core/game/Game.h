#pragma once
// Playing a distribution file: the solver's letter for every number, the move history
// with back, forward and restart, and the solution check. The model never paints and
// never asks; every operation returns what the views have to redraw and which sound to
// play, and the session turns that into notifications and questions.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/GameData.h"

namespace kelvane {

// What one game operation changed.
struct GameChange {
    bool accepted = false;  // PlayHistory changed
    bool beep = false;
    std::u32string sound;                    // "Click", or empty
    std::vector<int> numbers;                // numbers whose cells are redrawn
    std::vector<std::pair<int, int>> cells;  // further single cells redrawn (x, y)
    bool allCells = false;
    bool boxes = false;             // the answer field and the check table are redrawn
    std::u32string paletteLetters;  // palette buttons to refresh
    bool allPalette = false;
    bool commands = false;  // the game commands' enabling may have changed
    bool moveCursor = false;
    int cursorX = 0, cursorY = 0;

    void addNumber(int n);
    void addCell(int x, int y);
    void merge(const GameChange& other);
};

struct MoveEntry {
    int16_t X = 0, Y = 0;
    std::u32string Letters;      // PlayHistory after the move
    int16_t ClearedNumber = -1;  // the number that lost its letter; -2: every cell changed
};

// The outcome of the solution check.
struct SolutionResult {
    bool shown = false;        // the solution was put on the board (or was already there)
    bool wasComplete = false;  // every number had a letter: the result dialog follows
    bool correct = false;
    std::u32string wrongLetters;
    GameChange change;
};

class Game {
public:
    static constexpr int HistorySize = 1024;

    // Starts a game on data with the stored progress (fitted to the number count and
    // repaired by the reader). The move history starts afresh.
    void start(GameData data, std::u32string progress);
    void clear();

    const GameData& data() const { return data_; }
    bool isNumCro() const { return data_.PuzzleKind == NumCro; }
    // N: how many numbers the puzzle has (0 for a crossword).
    int count() const { return isNumCro() ? static_cast<int>(data_.Taiou.size()) : 0; }
    // The value of a cell; 0 outside the board.
    int numberAt(int x, int y) const;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < data_.Width && y < data_.Height; }
    // The solution letter of number n (1-based), or 0.
    char32_t solution(int n) const;
    // The solver's letter of number n, "＿" when none.
    char32_t guess(int n) const;
    // "＿" for 0, "■" for -1, Taiou for n > 0, TaiouAny for n < -1; empty when out of range.
    std::u32string LetterForNumber(int n) const;
    // The hint letters, in hint order.
    const std::u32string& Hint() const { return hint_; }
    bool isHintLetter(char32_t c) const;
    bool isGivenLetter(char32_t c) const;
    bool isHintCell(int x, int y) const;

    const std::u32string& PlayHistory() const { return playHistory_; }
    const std::u32string& StartPlayHistory() const { return startPlayHistory_; }
    const std::u32string& SavedPlayHistory() const { return savedPlayHistory_; }
    void setSavedPlayHistory(const std::u32string& saved) { savedPlayHistory_ = saved; }
    bool isPlaced(char32_t c) const;
    bool complete() const;
    const std::u32string& WrongLetters() const { return wrongLetters_; }

    int HistoryIndex() const { return historyIndex_; }
    int HistoryLast() const { return static_cast<int>(history_.size()) - 1; }
    const MoveEntry& entry(int i) const { return history_[static_cast<std::size_t>(i)]; }
    bool backEnabled() const { return historyIndex_ > 0; }
    bool nextEnabled() const { return historyIndex_ < HistoryLast(); }
    // 最初からやり直す: some number has a letter.
    bool restartEnabled() const;
    // 正解の表示: on after every move, off after the check.
    bool goalEnabled() const { return goal_; }

    // The one operation that changes PlayHistory during play: letter at the cursor cell.
    // userMove records a move history entry when the letter is taken.
    GameChange EnterGuess(int cursorX, int cursorY, char32_t letter, bool userMove);
    // The cursor moved from (oldX, oldY) to (x, y): the cells whose highlight changes are
    // redrawn, and a user move onto a hint number fills in its letter.
    GameChange CursorArrived(int oldX, int oldY, int x, int y, bool userMove);
    // Enter on the cursor cell: its hint letter, without moving.
    GameChange EnterKey(int cursorX, int cursorY);
    // Back and forward through the move history; the change carries the cursor's new place.
    GameChange Back(int cursorX, int cursorY);
    GameChange Forward(int cursorX, int cursorY);
    // Every number empty again; the history starts afresh; the cursor goes home.
    GameChange Restart();
    // The solution check, after the caller has asked about an incomplete board.
    SolutionResult ShowSolution(int cursorX, int cursorY);
    // The result dialog's "間違いを消去": the wrong numbers are blank again, the rest solved.
    GameChange EraseWrongLetters(int cursorX, int cursorY);
    // The red marks of the check go away.
    GameChange ClearWrongMarks();

    // The cells of a number (or a given letter's value), in reading order.
    const std::vector<std::pair<int, int>>& cellsOf(int value) const;
    // The first cell in reading order whose value is value; (-1, -1) when there is none.
    std::pair<int, int> firstCellOf(int value) const;
    // Where a palette click of a hint letter goes: among the cells whose solution is the
    // letter, the first that lies in a hint word, else the first; (-1, -1) when none.
    std::pair<int, int> hintTarget(char32_t letter) const;

private:
    void record(int x, int y, int clearedNumber);
    void resetHistory();
    // Redraws every number whose letter differs between two states.
    // Back and Forward: the letters of a history entry become the play, the cursor goes to
    // where move was made.
    GameChange stepTo(const std::u32string& letters, const MoveEntry& move, int cursorX, int cursorY);
    static void addChangedNumbers(GameChange& change, const std::u32string& before, const std::u32string& after);
    int indexOfValue(int value) const;

    GameData data_;
    std::u32string hint_;
    std::u32string playHistory_, startPlayHistory_, savedPlayHistory_;
    std::u32string wrongLetters_;
    std::deque<MoveEntry> history_;
    int historyIndex_ = 0;
    bool goal_ = true;
    // Cells of every value, so a move redraws only the cells it touches. Index: value + offset.
    std::vector<std::vector<std::pair<int, int>>> cellsByValue_;
    int valueOffset_ = 0;
};

}  // namespace kelvane
