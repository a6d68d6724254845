#include "model/PuzzleDocument.h"

#include "text/NumberFormat.h"

namespace kelvane {

PuzzleDocument::PuzzleDocument() { initialise(Crossword, 15, 15); }

void PuzzleDocument::allocate(int width, int height) {
    Width = static_cast<int16_t>(width);
    Height = static_cast<int16_t>(height);
    const auto rows = static_cast<std::size_t>(height);
    const auto cols = static_cast<std::size_t>(width);
    Cells.assign(rows, std::vector<std::u32string>(cols, std::u32string(1, EmptyCell)));
    MarkUp.assign(rows, std::vector<int16_t>(cols, 0));
    HighlightState.assign(rows, std::vector<int16_t>(cols, 0));
    DuplicateMark.assign(rows, std::vector<int16_t>(cols, 0));
    ThemeMark.assign(rows, std::vector<int16_t>(cols, 0));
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
    UseCount.fill(-1);
    ClearBoard();
}

void PuzzleDocument::notifyPalette(int index) {
    if (observer_) observer_->paletteButtonChanged(index);
}

void PuzzleDocument::untally(char32_t c, bool refreshPalette) {
    const int i = letterIndexOf(c);
    if (i >= 0) {
        UseCount[i] = static_cast<int16_t>(UseCount[i] - 1);
        if (refreshPalette && i <= 100 && UseCount[i] < 3) notifyPalette(i);
        return;
    }
    const auto k = ExtraLetters.find(c);
    if (k == std::u32string::npos) return;
    ExtraUseCount[k] = static_cast<int16_t>(ExtraUseCount[k] - 1);
    if (ExtraUseCount[k] <= 0) {
        ExtraUseCount[k] = 0;
        ExtraLetters[k] = EmptyCell;
    }
}

void PuzzleDocument::tally(char32_t c, bool refreshPalette) {
    const int j = letterIndexOf(c);
    if (j >= 0) {
        UseCount[j] = static_cast<int16_t>(UseCount[j] + 1);
        if (refreshPalette && j <= 100 && UseCount[j] < 4) notifyPalette(j);
        return;
    }
    auto k = ExtraLetters.find(c);
    if (k != std::u32string::npos) {
        ExtraUseCount[k] = static_cast<int16_t>(ExtraUseCount[k] + 1);
        return;
    }
    k = ExtraLetters.find(EmptyCell);
    if (k == std::u32string::npos) {
        k = ExtraLetters.size();
        ExtraLetters.push_back(c);
        if (ExtraUseCount.size() <= k) ExtraUseCount.resize(k + 1, 0);
    } else {
        ExtraLetters[k] = c;
    }
    ExtraUseCount[k] = 1;
}

void PuzzleDocument::SetCell(int x, int y, std::u32string_view text, bool refreshPalette) {
    const std::u32string folded = FoldLetter(text);
    if (folded.size() == 1 && folded[0] == KeepCell) return;
    // An empty text stores an empty cell: a cell always holds exactly one character.
    const char32_t c = folded.empty() ? EmptyCell : folded[0];
    if (!GameMode && c != cell(x, y)) {
        untally(cell(x, y), refreshPalette);
        Cells[y][x] = std::u32string(1, c);
        tally(c, refreshPalette);
    }
    if (observer_) observer_->cellWritten(x, y);
}

void PuzzleDocument::ResetCounts() {
    for (int i = 0; i <= 100; ++i) {
        if (UseCount[i] != 0) {
            UseCount[i] = 0;
            notifyPalette(i);
        }
    }
    for (int i = 101; i < LetterCount; ++i) UseCount[i] = 0;
    UseCount[EmptyIndex] = static_cast<int16_t>(Width * Height);
    ExtraLetters.clear();
    ExtraUseCount.assign(MaxCells, 0);
}

void PuzzleDocument::ClearBoard() {
    for (auto& row : Cells)
        for (auto& c : row) c = std::u32string(1, EmptyCell);
    for (auto* grid : {&MarkUp, &HighlightState, &DuplicateMark, &ThemeMark})
        for (auto& row : *grid) std::fill(row.begin(), row.end(), int16_t{0});
    ResetCounts();
    if (observer_) observer_->gridReset();
}

std::u32string PuzzleDocument::AcrossText() const {
    if (GameMode) return {};
    std::u32string text;
    text.reserve(static_cast<std::size_t>(Height) * (Width + 2));
    for (int y = 0; y < Height; ++y) {
        text.push_back(BlackCell);
        for (int x = 0; x < Width; ++x) text.push_back(cell(x, y));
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

PuzzleDocument::StatisticsText PuzzleDocument::Statistics() const {
    StatisticsText result;
    result.size = toU32(Width) + U" x " + toU32(Height);
    const double total = static_cast<double>(Width) * Height;
    const double empty = UseCount[EmptyIndex] < 0 ? total : UseCount[EmptyIndex];
    const double black = UseCount[BlackIndex] < 0 ? 0 : UseCount[BlackIndex];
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
