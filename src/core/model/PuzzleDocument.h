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
    std::vector<ClueEntry> Clues;  // ClueCount() entries
    // The clues held back by the last deletion of all clues, until they are brought back
    // or a clue edit is committed. Kept in memory only, never in a file.
    std::vector<ClueEntry> DeletedClues;
    std::u32string Hint, Answer, Theme, CantUseChar;
    int16_t Symmetry = SymNone;

    // Word state, maintained by the word statistics rebuild (with the cells' marks below).
    std::u32string DuplicateWords = U"/";

    // Set while a distribution file is played: cells keep the solution.
    bool GameMode = false;

    int ClueCount() const { return static_cast<int>(Clues.size()); }
    int DeletedClueCount() const { return static_cast<int>(DeletedClues.size()); }

    void setObserver(DocumentObserver* observer) { observer_ = observer; }
    DocumentObserver* observer() const { return observer_; }

    // Resizes the grid and every per-cell mark to height x width, all empty; tallies untouched.
    void allocate(int width, int height);
    // Start-up and new document: planning fields emptied, no clues, DuplicateWords "/",
    // nothing counted, then ClearBoard.
    void initialise(int kind, int width, int height);

    // The one way a cell's character changes: folds the text, keeps the tallies and tells
    // the observer. "＠" leaves the cell as it is; an empty text empties it.
    void SetCell(int x, int y, std::u32string_view text, bool refreshPalette);

    // The user's mark of a cell ("MarkUpLine" in a project file): 1 marked, 0 not. A file
    // may hold any other number, which is kept as it is; only a positive one shows.
    int16_t mark(int x, int y) const { return marks_[at(x, y)]; }
    bool marked(int x, int y) const { return mark(x, y) > 0; }
    void SetMark(int x, int y, bool on) { setMarkValue(x, y, on ? 1 : 0); }
    void setMarkValue(int x, int y, int16_t value) { marks_[at(x, y)] = value; }

    // Marks of the word statistics: a cell of a duplicate word (1), of a theme word (-1).
    int16_t duplicateMark(int x, int y) const { return duplicateMarks_[at(x, y)]; }
    int16_t themeMark(int x, int y) const { return themeMarks_[at(x, y)]; }
    void setDuplicateMark(int x, int y, int16_t value) { duplicateMarks_[at(x, y)] = value; }
    void setThemeMark(int x, int y, int16_t value) { themeMarks_[at(x, y)] = value; }
    void clearWordMarks();

    // Swaps rows and columns: cells, marks and theme marks move to the mirrored place (a
    // theme mark becomes -1), the duplicate marks are cleared; the tallies stay as they are
    // because the same characters remain. The observer is not told.
    void transpose();

    // Tallies, kept in step with the cells by SetCell: uses of each letter of LetterTable
    // (EmptyIndex counts the empty cells), and of the characters outside it, slot by slot.
    const std::array<int16_t, LetterCount>& useCounts() const { return useCount_; }
    int16_t useCount(int letterIndex) const { return useCount_[static_cast<std::size_t>(letterIndex)]; }
    const std::u32string& extraLetters() const { return extraLetters_; }
    const std::vector<int16_t>& extraUseCounts() const { return extraUseCount_; }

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

    char32_t cell(int x, int y) const { return cells_[at(x, y)]; }
    bool isBlack(int x, int y) const { return cell(x, y) == BlackCell; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // The characters of row y, left to right.
    std::u32string_view row(int y) const {
        return std::u32string_view(cells_).substr(static_cast<std::size_t>(y) * static_cast<std::size_t>(Width),
                                                  static_cast<std::size_t>(Width));
    }
    // Every cell, row after row.
    std::u32string_view cells() const { return cells_; }
    const std::vector<int16_t>& marks() const { return marks_; }

private:
    friend struct PuzzleDocumentTestAccess;

    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x);
    }
    void untally(char32_t c, bool refreshPalette);
    void tally(char32_t c, bool refreshPalette);
    void notifyPalette(int index);

    // Height x Width, row after row; every cell holds exactly one character.
    std::u32string cells_;
    std::vector<int16_t> marks_;
    std::vector<int16_t> duplicateMarks_;
    std::vector<int16_t> themeMarks_;

    std::array<int16_t, LetterCount> useCount_{};
    std::u32string extraLetters_;
    std::vector<int16_t> extraUseCount_ = std::vector<int16_t>(MaxCells, 0);

    DocumentObserver* observer_ = nullptr;
};

}  // namespace kelvane
