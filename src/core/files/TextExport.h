#pragma once
// The CSV export of the grid and the clue-text export of a played crossword: text for other
// programs, CR LF line ends, written in CP932 like the other files.

#include <string>

#include "files/Settings.h"
#include "print/PrintBoard.h"

namespace kelvane {

// Edit mode: one line per row. Game mode: the question grid, the check table and answer as
// given, the solution grid and the full check table and answer, blocks separated by an empty line.
std::u32string BuildCsvText(const print::PrintBoard& board, const ExportOptionSettings& options);

// The down and across clues of a played crossword; empty when there is nothing to export.
std::u32string BuildClueText(const print::PrintBoard& board, const ExportOptionSettings& options);

// The name the export dialogs propose: x.crp gives x.crp.csv; x.crx gives x.clue.txt.
std::u32string csvExportName(const std::u32string& path);
std::u32string clueTextExportName(const std::u32string& path);

// What happens to a file after an export: nothing, open it with the desktop's program for it,
// or start the program the settings name (when it is an executable file) with the file.
struct OpenExportedAction {
    enum Kind { Nothing, OpenWithDesktop, StartProgram } kind = Nothing;
    std::string program;
};
OpenExportedAction openExportedAction(bool useTools, const std::u32string& programSetting);

}  // namespace kelvane
