/*
 * Keeps one puzzle grid as a row-major string of one character per cell, with three parallel mark
 * arrays and letter tallies that follow every cell write. SetCell is the path for a change: it
 * folds the text, untallies the old character, stores the new one, tallies it and tells the
 * observer. Letters of LetterTable are counted in useCount_, and indices 0..100 notify their
 * palette button when a count crosses the 0, 1, 2, 3+ steps. Any other character gets a slot in
 * extraLetters_/extraUseCount_, and a slot is freed for reuse when its count falls to zero.
 * initialise runs allocate, then ClearBoard, then ResetCounts, so the cells and the tallies start
 * out matching.
 */
#include "model/PuzzleDocument.h"

#include <algorithm>

#include "text/NumberFormat.h"

namespace kelvane {

// A new document is a 15 x 15 crossword, built through the same initialise a new document uses.
PuzzleDocument::PuzzleDocument() { initialise(Crossword, 15, 15); }

// Only resizes and empties. The tallies are left as they were, so a caller must reset them
// (ClearBoard does) or they no longer match the cells.
void PuzzleDocument::allocate(int width, int height) {
    Width = static_cast<int16_t>(width);
    Height = static_cast<int16_t>(height);
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    cells_.assign(count, EmptyCell);
    marks_.assign(count, 0);
    duplicateMarks_.assign(count, 0);
    themeMarks_.assign(count, 0);
}

void PuzzleDocument::clearWordMarks() {
    std::fill(duplicateMarks_.begin(), duplicateMarks_.end(), int16_t{0});
    std::fill(themeMarks_.begin(), themeMarks_.end(), int16_t{0});
}

// The old contents are copied before allocate replaces every vector. The duplicate marks are not
// copied, so they come out all zero from allocate.
void PuzzleDocument::transpose() {
    const int oldWidth = Width, oldHeight = Height;
    const std::u32string oldCells = cells_;
    const std::vector<int16_t> oldMarks = marks_;
    const std::vector<int16_t> oldTheme = themeMarks_;
    allocate(oldHeight, oldWidth);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // Cell (x, y) of the new grid is cell (y, x) of the old one.
            const std::size_t from =
                static_cast<std::size_t>(x) * static_cast<std::size_t>(oldWidth) + static_cast<std::size_t>(y);
            cells_[at(x, y)] = oldCells[from];
            marks_[at(x, y)] = oldMarks[from];
            themeMarks_[at(x, y)] = oldTheme[from] != 0 ? int16_t{-1} : int16_t{0};
        }
}

void PuzzleDocument::initialise(int kind, int width, int height) {
    PuzzleKind = static_cast<int16_t>(kind);
    Hint.clear();
    Answer.clear();
    Theme.clear();
    CantUseChar.clear();
    Clues.clear();
    DeletedClues.clear();
    DuplicateWords = U"/";
    allocate(width, height);
    useCount_.fill(-1);
    ClearBoard();
}

void PuzzleDocument::notifyPalette(int index) {
    if (observer_) observer_->paletteButtonChanged(index);
}

// For table letters, a count that falls below 3 (3→2, 2→1, 1→0) can change the button's shown
// step, so only those drops notify. Index 101 and above never notify.
void PuzzleDocument::untally(char32_t c, bool refreshPalette) {
    const int i = letterIndexOf(c);
    if (i >= 0) {
        useCount_[i] = static_cast<int16_t>(useCount_[i] - 1);
        if (refreshPalette && i <= 100 && useCount_[i] < 3) notifyPalette(i);
        return;
    }
    // A character with no slot is ignored. When a slot's count reaches 0, it is set to EmptyCell
    // so that tally can reuse it.
    const auto k = extraLetters_.find(c);
    if (k == std::u32string::npos) return;
    extraUseCount_[k] = static_cast<int16_t>(extraUseCount_[k] - 1);
    if (extraUseCount_[k] <= 0) {
        extraUseCount_[k] = 0;
        extraLetters_[k] = EmptyCell;
    }
}

// The mirror of untally: a table letter notifies only when its count rises to 1, 2 or 3.
void PuzzleDocument::tally(char32_t c, bool refreshPalette) {
    const int j = letterIndexOf(c);
    if (j >= 0) {
        useCount_[j] = static_cast<int16_t>(useCount_[j] + 1);
        if (refreshPalette && j <= 100 && useCount_[j] < 4) notifyPalette(j);
        return;
    }
    auto k = extraLetters_.find(c);
    if (k != std::u32string::npos) {
        extraUseCount_[k] = static_cast<int16_t>(extraUseCount_[k] + 1);
        return;
    }
    // The first freed slot is reused; only when none is free does the list grow, with
    // extraUseCount_ widened to match.
    k = extraLetters_.find(EmptyCell);
    if (k == std::u32string::npos) {
        k = extraLetters_.size();
        extraLetters_.push_back(c);
        if (extraUseCount_.size() <= k) extraUseCount_.resize(k + 1, 0);
    } else {
        extraLetters_[k] = c;
    }
    extraUseCount_[k] = 1;
}

void PuzzleDocument::SetCell(int x, int y, std::u32string_view text, bool refreshPalette) {
    const std::u32string folded = FoldLetter(text);
    // KeepCell returns before anything happens, so the observer is not told either. Only the first
    // character of the folded text is stored.
    if (folded.size() == 1 && folded[0] == KeepCell) return;
    // An empty text stores an empty cell: a cell always holds exactly one character.
    const char32_t c = folded.empty() ? EmptyCell : folded[0];
    // In game mode the cell and the tallies stay as they are, but the observer is still told so
    // the view redraws. Rewriting the same character changes no count.
    if (!GameMode && c != cell(x, y)) {
        untally(cell(x, y), refreshPalette);
        cells_[at(x, y)] = c;
        tally(c, refreshPalette);
    }
    if (observer_) observer_->cellWritten(x, y);
}

// Setting the empty count to Width*Height is right only for an all-empty grid, as ClearBoard
// leaves it. Called on a filled grid, the counts would no longer match the cells.
void PuzzleDocument::ResetCounts() {
    for (int i = 0; i <= 100; ++i) {
        if (useCount_[i] != 0) {
            useCount_[i] = 0;
            notifyPalette(i);
        }
    }
    for (int i = 101; i < LetterCount; ++i) useCount_[i] = 0;
    useCount_[EmptyIndex] = static_cast<int16_t>(Width * Height);
    extraLetters_.clear();
    extraUseCount_.assign(MaxCells, 0);
}

void PuzzleDocument::ClearBoard() {
    std::fill(cells_.begin(), cells_.end(), EmptyCell);
    std::fill(marks_.begin(), marks_.end(), int16_t{0});
    clearWordMarks();
    ResetCounts();
    if (observer_) observer_->gridReset();
}

// Returns nothing in game mode, so completeWords and the duplicate check find no words there. Each
// row is framed by BlackCell: a row "AB_" becomes "■AB_■".
std::u32string PuzzleDocument::AcrossText() const {
    if (GameMode) return {};
    std::u32string text;
    text.reserve(static_cast<std::size_t>(Height) * (Width + 2));
    for (int y = 0; y < Height; ++y) {
        text.push_back(BlackCell);
        text += row(y);
        text.push_back(BlackCell);
    }
    return text;
}

std::u32string PuzzleDocument::DownText() const {
    if (GameMode) return {};
    std::u32string text;
    text.reserve(static_cast<std::size_t>(Width) * (Height + 2));
    for (int x = 0; x < Width; ++x) {
        text.push_back(BlackCell);
        for (int y = 0; y < Height; ++y) text.push_back(cell(x, y));
        text.push_back(BlackCell);
    }
    return text;
}

// Splits on BlackCell and keeps the pieces of two or more cells that hold no EmptyCell. "■アイ■ウ■"
// gives "", "アイ", "ウ", "", and only "アイ" is kept. The loop stops when start passes the end, at
// size + 1.
void PuzzleDocument::appendCompleteWords(const std::u32string& text, std::vector<std::u32string>& out) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(BlackCell, start);
        if (end == std::u32string::npos) end = text.size();
        if (end - start >= 2) {
            std::u32string piece = text.substr(start, end - start);
            if (piece.find(EmptyCell) == std::u32string::npos) out.push_back(std::move(piece));
        }
        start = end + 1;
    }
}

std::vector<std::u32string> PuzzleDocument::completeWords() const {
    std::vector<std::u32string> words;
    appendCompleteWords(AcrossText(), words);
    appendCompleteWords(DownText(), words);
    return words;
}

// A negative empty or black count, as after initialise's fill before the reset, is read as all
// empty or no black. On 15 x 15 with 180 empty and 20 black cells, done is 20.00 and the black
// share is 8.89 before formatting; game mode shows only the total.
PuzzleDocument::StatisticsText PuzzleDocument::Statistics() const {
    StatisticsText result;
    result.size = toU32(Width) + U" x " + toU32(Height);
    const double total = static_cast<double>(Width) * Height;
    const double empty = useCount_[EmptyIndex] < 0 ? total : useCount_[EmptyIndex];
    const double black = useCount_[BlackIndex] < 0 ? 0 : useCount_[BlackIndex];
    result.statistics = U"合計 " + formatNumber(total, "#,##0");
    if (!GameMode) {
        const double done = roundHalfEven((1.0 - empty / total) * 100.0, 2);
        const double blackShare = roundHalfEven(black / total * 100.0, 2);
        result.statistics +=
            U" | 完成度 " + formatNumber(done, "##0.0") + U"% | 黒マス率 " + formatNumber(blackShare, "##0.0") + U"%";
    }
    return result;
}

}  // namespace kelvane
