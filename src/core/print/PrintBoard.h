#pragma once
// What the page and bitmap renderers and the text exports need to know about the puzzle:
// the board as edited, or the distribution file being played.

#include <cstdint>
#include <string>
#include <vector>

#include "files/DistributionFile.h"
#include "model/PuzzleDocument.h"

namespace kelvane::print {

enum class PageKind { Question, Answer, Work };

struct NumberedCell {
    int X = 0, Y = 0;
    std::u32string DownClue, AcrossClue;
};

struct PrintBoard {
    int16_t Kind = Crossword;
    int Width = 0, Height = 0;
    bool GameMode = false;
    // [row][column] one-character cells: the board as edited, or the solution while playing.
    std::vector<std::vector<std::u32string>> Cells;

    // Game mode only.
    std::vector<std::vector<int16_t>> CellNumbers;  // [row][column]
    std::vector<std::vector<uint8_t>> HintCells;    // [row][column], 1 for hint-word cells
    std::u32string Taiou, TaiouAny;
    std::vector<int16_t> HintNumbers;
    std::vector<int16_t> AnswerNumbers;
    std::vector<NumberedCell> NumberedCells;  // crossword: number n at index n - 1

    // The letter of a number: 0 "＿", -1 "■", n > 0 the n-th letter of Taiou, n < -1 the
    // (-n - 1)-th of TaiouAny; an empty text when there is no such letter.
    std::u32string letterForNumber(int n) const;
    char32_t cell(int x, int y) const;
    bool isHintNumber(int n) const;
    bool isHintCell(int x, int y) const;

    // The board as it is being edited.
    static PrintBoard fromDocument(const PuzzleDocument& doc);
    // A distribution file as it is played: question and answer pages.
    static PrintBoard fromDistribution(const DistributionData& data);
};

}  // namespace kelvane::print
