/*
 * Keeps the play state of a number crossword. Each number from 1 to count() has a guessed letter
 * in playHistory_, and data_.Taiou holds the answer letter of number n at index n - 1. Most input
 * methods change playHistory_ and return a GameChange listing the numbers, cells, palette letters
 * and flags they touched, merging in the changes of any follow-on step. record stores snapshots in
 * history_, and Back and Forward step through them. start must run first, since it sizes
 * playHistory_ and builds the value-to-cells index.
 */
#include "game/Game.h"

#include <algorithm>

#include "text/Fold.h"

namespace kelvane {

namespace {

// EnterGuess ignores this character, along with given letters, KeepCell, BlackCell and 0.
constexpr char32_t Erase = U'←';

}  // namespace

void GameChange::addNumber(int n) {
    // Number 0 is never listed; duplicates are skipped and the first-added order is kept.
    if (n == 0) return;
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
}

void GameChange::addCell(int x, int y) {
    const std::pair<int, int> c{x, y};
    if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
}

void GameChange::merge(const GameChange& other) {
    // Flags combine by or; a non-empty sound and a cursor move from other replace this change's
    // own.
    accepted = accepted || other.accepted;
    beep = beep || other.beep;
    if (!other.sound.empty()) sound = other.sound;
    for (int n : other.numbers) addNumber(n);
    for (const auto& [x, y] : other.cells) addCell(x, y);
    allCells = allCells || other.allCells;
    boxes = boxes || other.boxes;
    for (char32_t c : other.paletteLetters)
        if (paletteLetters.find(c) == std::u32string::npos) paletteLetters += c;
    allPalette = allPalette || other.allPalette;
    commands = commands || other.commands;
    if (other.moveCursor) {
        moveCursor = true;
        cursorX = other.cursorX;
        cursorY = other.cursorY;
    }
}

// Resets to empty data with no progress.
void Game::clear() { start(GameData{}, {}); }

void Game::start(GameData data, std::u32string progress) {
    data_ = std::move(data);
    hint_.clear();
    if (isNumCro()) {
        // The hint letters are the answers of the hint numbers, in their order, each once; numbers
        // without an answer add nothing.
        for (int n : data_.HintNumbers) {
            const char32_t c = solution(n);
            if (c != 0 && hint_.find(c) == std::u32string::npos) hint_ += c;
        }
    }
    const std::size_t n = static_cast<std::size_t>(count());
    // Saved progress is cut or padded to count(), e.g. 3 letters for 26 numbers become those 3 and
    // 23 empty cells.
    progress.resize(std::min(progress.size(), n));
    progress.append(n - progress.size(), EmptyCell);
    playHistory_ = startPlayHistory_ = savedPlayHistory_ = progress;
    wrongLetters_.clear();
    goal_ = true;

    // lo and hi start at 0, so value 0 always has an index even if no cell holds it; e.g. values
    // -3 to 40 give offset 3 and 44 lists.
    int lo = 0, hi = 0;
    for (const auto& row : data_.CellNumbers)
        for (int v : row) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    valueOffset_ = -lo;
    cellsByValue_.assign(static_cast<std::size_t>(hi - lo + 1), {});
    // numberAt returns 0 for cells beyond short rows, so those cells are listed under value 0.
    for (int y = 0; y < data_.Height; ++y)
        for (int x = 0; x < data_.Width; ++x)
            cellsByValue_[static_cast<std::size_t>(numberAt(x, y) + valueOffset_)].emplace_back(x, y);
    resetHistory();
}

void Game::resetHistory() {
    history_.clear();
    // The first entry is the starting board, with no cleared number.
    history_.push_back({0, 0, startPlayHistory_, -1});
    historyIndex_ = 0;
}

int Game::numberAt(int x, int y) const {
    // Cells outside the board or beyond a short row count as 0.
    if (!inside(x, y) || static_cast<std::size_t>(y) >= data_.CellNumbers.size() ||
        static_cast<std::size_t>(x) >= data_.CellNumbers[static_cast<std::size_t>(y)].size())
        return 0;
    return data_.CellNumbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

char32_t Game::solution(int n) const {
    // Numbers are 1-based; 0 means no answer.
    if (n < 1 || n > static_cast<int>(data_.Taiou.size())) return 0;
    return data_.Taiou[static_cast<std::size_t>(n - 1)];
}

char32_t Game::guess(int n) const {
    if (n < 1 || n > static_cast<int>(playHistory_.size())) return EmptyCell;
    return playHistory_[static_cast<std::size_t>(n - 1)];
}

std::u32string Game::LetterForNumber(int n) const {
    // 0 gives an empty cell, -1 a black square and a positive number its answer. -2 and below give
    // a given letter: -2 is TaiouAny[0], -3 TaiouAny[1]. Anything out of range gives an empty
    // string.
    if (n == 0) return std::u32string(1, EmptyCell);
    if (n == -1) return std::u32string(1, BlackCell);
    if (n > 0) {
        const char32_t c = solution(n);
        return c ? std::u32string(1, c) : std::u32string();
    }
    const std::size_t q = static_cast<std::size_t>(-n - 1);
    return q >= 1 && q <= data_.TaiouAny.size() ? std::u32string(1, data_.TaiouAny[q - 1]) : std::u32string();
}

bool Game::isHintLetter(char32_t c) const { return c != EmptyCell && hint_.find(c) != std::u32string::npos; }

bool Game::isGivenLetter(char32_t c) const { return data_.TaiouAny.find(c) != std::u32string::npos; }

bool Game::isHintCell(int x, int y) const {
    return inside(x, y) && static_cast<std::size_t>(y) < data_.HintCells.size() &&
           static_cast<std::size_t>(x) < data_.HintCells[static_cast<std::size_t>(y)].size() &&
           data_.HintCells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != 0;
}

// EmptyCell is never counted as placed, though unfilled numbers hold it.
bool Game::isPlaced(char32_t c) const { return c != EmptyCell && playHistory_.find(c) != std::u32string::npos; }

bool Game::complete() const { return playHistory_.find(EmptyCell) == std::u32string::npos; }

bool Game::restartEnabled() const {
    return std::any_of(playHistory_.begin(), playHistory_.end(), [](char32_t c) { return c != EmptyCell; });
}

void Game::record(int x, int y, int clearedNumber) {
    history_.resize(static_cast<std::size_t>(historyIndex_) + 1);  // later entries are dropped
    // Each entry stores the cursor, the letters after the move and the number it cleared: -1 for
    // none, a number that a moved letter left, or -2 for a whole-board change.
    history_.push_back(
        {static_cast<int16_t>(x), static_cast<int16_t>(y), playHistory_, static_cast<int16_t>(clearedNumber)});
    // A full history forgets its oldest entries; Back still reaches the oldest one kept.
    while (history_.size() > static_cast<std::size_t>(HistorySize)) history_.pop_front();
    historyIndex_ = HistoryLast();
}

void Game::addChangedNumbers(GameChange& change, const std::u32string& before, const std::u32string& after) {
    // Lists the 1-based positions whose letters differ, where a shorter string reads as empty past
    // its end; both the old and the new letter join the palette list.
    const std::size_t n = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t a = i < before.size() ? before[i] : EmptyCell;
        const char32_t b = i < after.size() ? after[i] : EmptyCell;
        if (a == b) continue;
        change.addNumber(static_cast<int>(i) + 1);
        for (char32_t c : {a, b})
            if (c != EmptyCell && change.paletteLetters.find(c) == std::u32string::npos) change.paletteLetters += c;
    }
}

GameChange Game::EnterGuess(int cursorX, int cursorY, char32_t letter, bool userMove) {
    GameChange change;
    // Only a number crossword takes guesses; anything else beeps.
    if (!isNumCro()) {
        change.beep = true;
        return change;
    }
    // Rejected input returns a change with nothing accepted and nothing recorded.
    if (isGivenLetter(letter) || letter == Erase || letter == KeepCell || letter == BlackCell || letter == 0)
        return change;
    const int n = numberAt(cursorX, cursorY);
    if (n < 1 || n > count()) return change;
    const char32_t s = solution(n);
    // Hint letters go only on their own number, and a hint number takes nothing else.
    if ((isHintLetter(letter) || isHintLetter(s)) && letter != s) return change;
    const char32_t old = guess(n);
    if (letter == old) return change;
    // Each letter stands on one number, so a letter already on number p moves. Example: A on 5,
    // entered on 9, leaves 9 with A and 5 empty, lists both numbers and records 5 as cleared.
    int p = 0;
    if (letter != EmptyCell) {
        const auto k = playHistory_.find(letter);
        if (k != std::u32string::npos) p = static_cast<int>(k) + 1;
    }
    playHistory_[static_cast<std::size_t>(n - 1)] = letter;
    if (p > 0) playHistory_[static_cast<std::size_t>(p - 1)] = EmptyCell;
    const int cleared = p > 0 ? p : -1;

    change.accepted = true;
    change.sound = U"Click";
    change.commands = true;
    goal_ = true;
    change.addNumber(n);
    if (p > 0) change.addNumber(p);
    for (char32_t c : {letter, old})
        if (c != EmptyCell && change.paletteLetters.find(c) == std::u32string::npos) change.paletteLetters += c;
    change.boxes = true;
    // Only user moves enter history; other callers change the board without adding an entry.
    if (userMove) record(cursorX, cursorY, cleared);
    return change;
}

GameChange Game::CursorArrived(int oldX, int oldY, int x, int y, bool userMove) {
    GameChange change;
    const int before = numberAt(oldX, oldY), after = numberAt(x, y);
    // The old and the new cursor cell, and every cell that gains or loses the highlight.
    change.addCell(oldX, oldY);
    change.addCell(x, y);
    if (before != after) {
        // Numbers 0 and -1 are plain and black cells, so only answer numbers and given-letter
        // numbers are listed.
        if (before >= 1 || before <= -2) change.addNumber(before);
        if (after >= 1 || after <= -2) change.addNumber(after);
        if (before > 0 || after > 0) change.boxes = true;
    }
    // A user moving onto a number whose answer is a hint letter gets that letter entered at once;
    // EnterGuess does nothing if the letter is already there.
    if (userMove && (oldX != x || oldY != y) && after >= 1 && isHintLetter(solution(after)))
        change.merge(EnterGuess(x, y, solution(after), true));
    return change;
}

GameChange Game::EnterKey(int cursorX, int cursorY) {
    const int n = numberAt(cursorX, cursorY);
    // Only hint numbers respond, and the key enters their answer.
    if (n < 1 || !isHintLetter(solution(n))) return {};
    return EnterGuess(cursorX, cursorY, solution(n), true);
}

GameChange Game::Back(int cursorX, int cursorY) {
    if (!backEnabled()) return {};
    // The move taken back says where its cursor was; the letters go back to the entry before it.
    const MoveEntry e = history_[static_cast<std::size_t>(historyIndex_)];
    --historyIndex_;
    return stepTo(history_[static_cast<std::size_t>(historyIndex_)].Letters, e, cursorX, cursorY);
}

GameChange Game::Forward(int cursorX, int cursorY) {
    if (!nextEnabled()) return {};
    // Forward replays the next entry: its letters and its cursor.
    ++historyIndex_;
    const MoveEntry e = history_[static_cast<std::size_t>(historyIndex_)];
    return stepTo(e.Letters, e, cursorX, cursorY);
}

GameChange Game::stepTo(const std::u32string& letters, const MoveEntry& move, int cursorX, int cursorY) {
    GameChange change;
    const std::u32string before = playHistory_;
    playHistory_ = letters;
    goal_ = true;
    change.accepted = true;
    change.commands = true;
    change.boxes = true;
    change.allPalette = true;
    // -2 marks a whole-board change, so every cell is listed rather than just the changed numbers.
    if (move.ClearedNumber == -2) change.allCells = true;
    addChangedNumbers(change, before, playHistory_);
    // With userMove false, CursorArrived only lists the highlight changes and enters nothing.
    change.merge(CursorArrived(cursorX, cursorY, move.X, move.Y, false));
    change.moveCursor = true;
    change.cursorX = move.X;
    change.cursorY = move.Y;
    return change;
}

GameChange Game::Restart() {
    GameChange change;
    // The cleared board becomes the new start, and history restarts from it, dropping the earlier
    // moves.
    playHistory_.assign(static_cast<std::size_t>(count()), EmptyCell);
    startPlayHistory_ = playHistory_;
    resetHistory();
    goal_ = true;
    wrongLetters_.clear();
    change.accepted = true;
    change.commands = true;
    change.allCells = true;
    change.boxes = true;
    change.allPalette = true;
    change.moveCursor = true;
    change.cursorX = 0;
    change.cursorY = 0;
    return change;
}

SolutionResult Game::ShowSolution(int cursorX, int cursorY) {
    SolutionResult result;
    if (!isNumCro()) {
        result.change.beep = true;
        return result;
    }
    result.shown = true;
    // wasComplete and correct describe the board before the answer is shown.
    result.wasComplete = complete();
    result.correct = playHistory_ == data_.Taiou;
    goal_ = false;
    wrongLetters_.clear();
    result.change.commands = true;
    if (!result.correct) {
        // Wrong letters are marked only on a complete board: the answers at every number whose
        // guess differs.
        if (result.wasComplete) {
            for (std::size_t k = 0; k < data_.Taiou.size(); ++k)
                if (playHistory_[k] != data_.Taiou[k]) wrongLetters_ += data_.Taiou[k];
        }
        // The answer replaces the board as a recorded whole-board move, so Back returns to the
        // guesses; a correct board is left as it is.
        playHistory_ = data_.Taiou;
        record(cursorX, cursorY, -2);
        result.change.accepted = true;
        result.change.allCells = true;
        result.change.boxes = true;
        result.change.allPalette = true;
    }
    result.wrongLetters = wrongLetters_;
    return result;
}

GameChange Game::EraseWrongLetters(int cursorX, int cursorY) {
    GameChange change;
    if (!isNumCro()) return change;
    // Starts from the answer and empties every number whose answer is a marked wrong letter, so
    // numbers that were empty before get filled in too.
    playHistory_ = data_.Taiou;
    for (char32_t& c : playHistory_)
        if (wrongLetters_.find(c) != std::u32string::npos) c = EmptyCell;
    record(cursorX, cursorY, -2);
    goal_ = true;
    change.accepted = true;
    change.commands = true;
    change.boxes = true;
    change.allPalette = true;
    for (std::size_t k = 0; k < data_.Taiou.size(); ++k)
        if (wrongLetters_.find(data_.Taiou[k]) != std::u32string::npos) change.addNumber(static_cast<int>(k) + 1);
    return change;
}

GameChange Game::ClearWrongMarks() {
    GameChange change;
    // The numbers whose answers were marked are listed before the marks are cleared.
    for (std::size_t k = 0; k < data_.Taiou.size(); ++k)
        if (wrongLetters_.find(data_.Taiou[k]) != std::u32string::npos) change.addNumber(static_cast<int>(k) + 1);
    // The boxes of the check table and the answer field show the red letters as well.
    change.boxes = !wrongLetters_.empty();
    wrongLetters_.clear();
    return change;
}

int Game::indexOfValue(int value) const {
    const int i = value + valueOffset_;
    // Gives -1 for values outside the range seen in start.
    return i >= 0 && i < static_cast<int>(cellsByValue_.size()) ? i : -1;
}

const std::vector<std::pair<int, int>>& Game::cellsOf(int value) const {
    // A shared empty list lets unknown values still return a reference.
    static const std::vector<std::pair<int, int>> none;
    const int i = indexOfValue(value);
    return i < 0 ? none : cellsByValue_[static_cast<std::size_t>(i)];
}

std::pair<int, int> Game::firstCellOf(int value) const {
    const auto& cells = cellsOf(value);
    return cells.empty() ? std::pair{-1, -1} : cells.front();
}

std::pair<int, int> Game::hintTarget(char32_t letter) const {
    std::pair<int, int> first{-1, -1};
    // The first hint cell among the numbers answered by letter wins; otherwise the first cell
    // found, or (-1, -1) when no number has that answer.
    for (int n = 1; n <= count(); ++n) {
        if (solution(n) != letter) continue;
        for (const auto& [x, y] : cellsOf(n)) {
            if (isHintCell(x, y)) return {x, y};
            if (first.first < 0) first = {x, y};
        }
    }
    return first;
}

}  // namespace kelvane
