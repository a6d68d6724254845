#pragma once
// The one puzzle being made or played: grid, markup, clues, planning fields and
// the letter tallies that every cell write keeps in step.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text/Fold.h"

namespace kelvane {

enum PuzzleKind : int16_t { Crossword = 0, NumCro = 1 };

enum SymmetryType : int16_t {
    SymNone = 0,
    SymNormal = 1,
    SymDual = 2,
    SymLeftRight = 3,
    SymTopBottom = 4,
    SymForce = 5
};
inline constexpr const char32_t* SymmetryNames[6] = {U"None", U"Normal", U"Dual", U"LeftRight", U"TopBottom", U"Force"};

inline constexpr int MinSide = 2;
inline constexpr int MaxSide = 200;
inline constexpr int MaxCells = 3000;
inline constexpr int MaxClues = 3000;

struct ClueEntry {
    std::u32string Word;
    std::u32string ClueText;
    bool operator==(const ClueEntry&) const = default;
};

// Told about every change a view has to show. The core never paints.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // A cell was written (or, in game mode, only redrawn) with SetCell.
    virtual void cellWritten(int x, int y) = 0;
    // The palette button of letter index i must be refreshed (its count moved between 0, 1, 2, 3+).
    virtual void paletteButtonChanged(int letterIndex) = 0;
    // The grid was cleared or resized: repaint everything.
    virtual void gridReset() = 0;
};

class PuzzleDocument {
public:
    PuzzleDocument();

    int16_t PuzzleKind = Crossword;
    int16_t Width = 15;
    int16_t Height = 15;
    std::vector<std::vector<std::u32string>> Cells;  // [row][column], one character each
    std::vector<std::vector<int16_t>> MarkUp;        // [row][column]
    std::vector<ClueEntry> Clues;                    // ClueCount() entries
    // The clues held back by the last deletion of all clues, until they are brought back
    // or a clue edit is committed. Kept in memory only, never in a file.
    std::vector<ClueEntry> DeletedClues;
    std::u32string Hint, Answer, Theme, CantUseChar;
    int16_t Symmetry = SymNone;

    // Tallies.
    std::array<int16_t, LetterCount> UseCount{};
    std::u32string ExtraLetters;
    std::vector<int16_t> ExtraUseCount = std::vector<int16_t>(MaxCells, 0);
    std::vector<std::vector<int16_t>> HighlightState;  // 0 none, 1 one-use colour, 2 theme colour

    // Word state, maintained by the word statistics rebuild.
    std::u32string DuplicateWords = U"/";
    std::vector<std::vector<int16_t>> DuplicateMark;
    std::vector<std::vector<int16_t>> ThemeMark;

    // Set while a distribution file is played: cells keep the solution.
    bool GameMode = false;

    int ClueCount() const { return static_cast<int>(Clues.size()); }
    int DeletedClueCount() const { return static_cast<int>(DeletedClues.size()); }

    void setObserver(DocumentObserver* observer) { observer_ = observer; }
    DocumentObserver* observer() const { return observer_; }

    // Resizes every per-cell array to Height x Width and fills it empty; tallies untouched.
    void allocate(int width, int height);
    // Start-up and new document: planning fields emptied, no clues, DuplicateWords "/",
    // nothing counted, then ClearBoard.
    void initialise(int kind, int width, int height);

    void SetCell(int x, int y, std::u32string_view text, bool refreshPalette);
    // The mark of a cell (MarkUp); no tally depends on it.
    void SetMark(int x, int y, bool on) {
        MarkUp[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = on ? 1 : 0;
    }
    void ResetCounts();
    void ClearBoard();

    std::u32string AcrossText() const;
    std::u32string DownText() const;
    // Complete words: across words (rows top to bottom) then down words (columns left to right).
    std::vector<std::u32string> completeWords() const;
    // Appends the complete words of one row or column text ("■" + cells + "■" …) to out.
    static void appendCompleteWords(const std::u32string& text, std::vector<std::u32string>& out);

    struct StatisticsText {
        std::u32string size;
        std::u32string statistics;
    };
    StatisticsText Statistics() const;

    char32_t cell(int x, int y) const { return Cells[y][x].empty() ? EmptyCell : Cells[y][x][0]; }
    bool isBlack(int x, int y) const { return cell(x, y) == BlackCell; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

private:
    void untally(char32_t c, bool refreshPalette);
    void tally(char32_t c, bool refreshPalette);
    void notifyPalette(int index);

    DocumentObserver* observer_ = nullptr;
};

}  // namespace kelvane
