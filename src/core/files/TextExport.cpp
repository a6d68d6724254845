/*
 * Turns a print board into the text of the two exports, proposes export file names and decides
 * what to do with a written file. BuildCsvText writes an edit-mode board as the bare solution
 * grid. A game-mode board gets up to six blocks separated by blank lines, built from the helpers
 * in the unnamed namespace for grids, number rows and answer headings. BuildClueText lists a
 * crossword's down clues, then its across clues. The name helpers look only at the last path
 * component, and openExportedAction checks the configured program on disk before choosing to start
 * it.
 */
#include "files/TextExport.h"

#include <sys/stat.h>
#include <unistd.h>

#include "text/NumberFormat.h"
#include "text/Utf8.h"

namespace kelvane {

namespace {

const std::u32string CrLf = U"\r\n";

// An empty cell becomes an empty field, so a row of three cells with the middle one empty reads
// "A,,B".
std::u32string solutionField(char32_t c) { return c == EmptyCell ? std::u32string() : std::u32string(1, c); }

void solutionGrid(std::u32string& out, const print::PrintBoard& board) {
    for (int y = 0; y < board.Height; ++y) {
        for (int x = 0; x < board.Width; ++x) {
            if (x) out += U',';
            out += solutionField(board.cell(x, y));
        }
        out += CrLf;
    }
}

// Positions beyond what CellNumbers holds read as 0, which BuildCsvText writes as an empty field;
// x and y are assumed non-negative.
int numberAt(const print::PrintBoard& board, int x, int y) {
    if (y >= static_cast<int>(board.CellNumbers.size()) || x >= static_cast<int>(board.CellNumbers[y].size())) {
        return 0;
    }
    return board.CellNumbers[y][x];
}

std::u32string numbersLine(int n) {
    std::u32string line;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) line += U',';
        line += toU32(i);
    }
    return line;
}

// Only called when AnswerNumbers is non-empty, since back() needs an element; the question heading
// is chosen when the last entry is negative and its letter is the full-width question mark.
std::u32string answerHeading(const print::PrintBoard& board, const ExportOptionSettings& options) {
    const int last = board.AnswerNumbers.back();
    return last < 0 && board.letterForNumber(last) == U"？" ? options.OutputQuestion : options.OutputAnswer;
}

// Positive entries are written as numbers and the rest leave an empty field, so {4, -2, 7} gives
// "4,,7".
std::u32string answerNumbersLine(const print::PrintBoard& board) {
    std::u32string line;
    for (std::size_t i = 0; i < board.AnswerNumbers.size(); ++i) {
        if (i) line += U',';
        if (board.AnswerNumbers[i] > 0) line += toU32(board.AnswerNumbers[i]);
    }
    return line;
}

}  // namespace

std::u32string BuildCsvText(const print::PrintBoard& board, const ExportOptionSettings& options) {
    std::u32string out;
    if (!board.GameMode) {
        solutionGrid(out, board);
        return out;
    }
    const bool numcro = board.Kind == NumCro;
    const bool table = numcro && !board.Taiou.empty();
    const bool answer = numcro && !board.AnswerNumbers.empty();
    const int n = static_cast<int>(board.Taiou.size());

    // 1. The question grid.
    for (int y = 0; y < board.Height; ++y) {
        for (int x = 0; x < board.Width; ++x) {
            if (x) out += U',';
            const int v = numberAt(board, x, y);
            // Positive cell numbers print as numbers, negative ones as their letter, and 0 leaves
            // the field empty.
            if (v >= 1) {
                out += toU32(v);
            } else if (v < 0) {
                out += board.GameMode && numcro ? board.letterForNumber(v) : std::u32string(1, board.cell(x, y));
            }
        }
        out += CrLf;
    }
    // 2. The check table as the solver gets it.
    if (table) {
        out += CrLf + options.OutputCheck + CrLf + numbersLine(n) + CrLf;
        // The solver's copy of the table shows a letter only under the hint numbers and leaves the
        // other fields empty.
        for (int i = 1; i <= n; ++i) {
            if (i > 1) out += U',';
            if (board.isHintNumber(i)) out += board.letterForNumber(i);
        }
        out += CrLf;
    }
    // 3. The answer as given.
    if (answer) {
        out += CrLf + answerHeading(board, options) + CrLf + answerNumbersLine(board) + CrLf;
        // Only entries with a negative number show their letter here; positive entries stay empty.
        for (std::size_t i = 0; i < board.AnswerNumbers.size(); ++i) {
            if (i) out += U',';
            if (board.AnswerNumbers[i] < 0) out += board.letterForNumber(board.AnswerNumbers[i]);
        }
        out += CrLf;
    }
    // 4. The solution grid.
    out += CrLf;
    solutionGrid(out, board);
    // 5. The whole check table.
    if (table) {
        out += CrLf + options.OutputCheck + CrLf + numbersLine(n) + CrLf;
        for (int i = 0; i < n; ++i) {
            if (i) out += U',';
            out += board.Taiou[i];
        }
        out += CrLf;
    }
    // 6. The whole answer.
    if (answer) {
        out += CrLf + answerHeading(board, options) + CrLf + answerNumbersLine(board) + CrLf;
        for (std::size_t i = 0; i < board.AnswerNumbers.size(); ++i) {
            if (i) out += U',';
            // Unlike the block given to the solver, every entry's letter is written here, whatever
            // its sign.
            out += board.letterForNumber(board.AnswerNumbers[i]);
        }
        out += CrLf;
    }
    return out;
}

std::u32string BuildClueText(const print::PrintBoard& board, const ExportOptionSettings& options) {
    if (!board.GameMode || board.Kind != Crossword || board.NumberedCells.empty()) return {};
    const std::size_t count = board.NumberedCells.size();
    // The width of the largest clue number, e.g. 12 numbered cells give 2, which alignRight pads
    // numbers 1 to 12 to.
    const std::size_t digits = toU32(static_cast<long long>(count)).size();
    std::u32string out = options.OutputDown + CrLf;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& clue = board.NumberedCells[i].DownClue;
        // Entries marked {N/A} are skipped, but the number still comes from the position i, so the
        // remaining clues keep their numbers.
        if (clue == U"{N/A}") continue;
        out += alignRight(toU32(static_cast<long long>(i + 1)), digits) + U' ' + clue + CrLf;
    }
    out += CrLf + options.OutputAcross + CrLf;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& clue = board.NumberedCells[i].AcrossClue;
        if (clue == U"{N/A}") continue;
        out += alignRight(toU32(static_cast<long long>(i + 1)), digits) + U' ' + clue + CrLf;
    }
    return out;
}

std::u32string csvExportName(const std::u32string& path) {
    const auto slash = path.find_last_of(U"/\\");
    return (slash == std::u32string::npos ? path : path.substr(slash + 1)) + U".csv";
}

std::u32string clueTextExportName(const std::u32string& path) {
    const auto slash = path.find_last_of(U"/\\");
    std::u32string name = slash == std::u32string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "a.b.crx" gives "a.b.clue.txt", a name with no dot keeps its
    // whole text, and ".crx" becomes ".clue.txt".
    const auto dot = name.rfind(U'.');
    if (dot != std::u32string::npos) name.resize(dot);
    return name + U".clue.txt";
}

OpenExportedAction openExportedAction(bool useTools, const std::u32string& programSetting) {
    OpenExportedAction action;
    if (!useTools) return action;
    if (programSetting.empty()) {
        action.kind = OpenExportedAction::OpenWithDesktop;
        return action;
    }
    // The program is started with the file as its one argument, never through a shell; a
    // setting that names no executable file does nothing.
    const std::string program = toUtf8(programSetting);
    struct stat st {};
    // The path must exist, be a regular file and be executable by this process; otherwise the
    // action stays Nothing.
    if (::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(program.c_str(), X_OK) == 0) {
        action.kind = OpenExportedAction::StartProgram;
        action.program = program;
    }
    return action;
}

}  // namespace kelvane
