#pragma once
// ipuz, the open JSON format of crossword programs (ipuz.org): a crossword as the standard
// crossword kind, a number crossword as the coded-crossword kind other tools read
// ("http://crosswordnexus.com/ipuz/coded#1" next to the crossword kind).
//
// Export works on a prepared puzzle (DistributionData), so a project and a distribution file are
// written the same way and numbered as publishing numbers them. Import gives the contents of a
// project (ProjectData); the caller makes it a new untitled document.

#include <string>
#include <string_view>

#include "files/DistributionFile.h"
#include "files/ProjectFile.h"

namespace kelvane {

inline constexpr const char* IpuzVersion = "http://ipuz.org/v2";
inline constexpr const char* IpuzCrosswordKind = "http://ipuz.org/crossword#1";
inline constexpr const char* IpuzCodedKind = "http://crosswordnexus.com/ipuz/coded#1";
// Larger files are refused before they are parsed: the largest board with clues is far smaller.
inline constexpr std::size_t MaxIpuzBytes = 8u << 20;
// Deeper nesting of arrays and objects is refused before parsing: ipuz needs a handful of levels.
inline constexpr std::size_t MaxIpuzNesting = 64;

// The UTF-8 text of the puzzle as ipuz, one grid row a line. Crossword: word-start numbers,
// blocks "#", the solution (null for a cell not yet filled) and the across and down clues (a word
// without a clue gets an empty clue). Number crossword: each cell's number, the solution, and the
// hint letters and the letters printed from the start as given values.
std::string BuildIpuzText(const DistributionData& data, const std::u32string& title);
// The same for a document being made, prepared as publishing prepares it: crossword numbers row by
// row; a number crossword numbers the letters used on two or more cells in letter-table order and
// prints the others from the start.
std::string BuildIpuzText(const PuzzleDocument& doc, const std::u32string& title);

// The title an export gets: the file name without folder and extension.
std::u32string ipuzTitleFor(const std::u32string& path);

struct IpuzExportResult {
    bool ok = false;
    std::u32string message;  // why nothing was written
};
// Reads a project (.crp) or a distribution file (.crx) and writes it as ipuz, replacing out
// atomically. Nothing is shown; the message says what went wrong.
IpuzExportResult ExportIpuzFile(const std::string& in, const std::string& out, Host& host);
// Writes text to path atomically; the message names the path when it fails.
IpuzExportResult WriteIpuzFile(const std::string& path, const std::string& text);

struct IpuzImport {
    bool ok = false;
    ProjectData project;     // the puzzle as a project: kind, size, cells, clues, hint letters
    std::u32string title;    // the file's title, when it has one
    std::u32string message;  // why the file was refused
    std::u32string notice;   // what of an accepted file could not be kept, for the user; empty when all was
};

// Reads ipuz text. Refused, with a message: bad JSON, a kind other than a crossword or a coded
// crossword, a size outside 2..200 a side or above 3000 cells, a grid that does not match its
// dimensions, a coded crossword whose numbers disagree with its solution.
IpuzImport parseIpuzText(std::string_view text);
IpuzImport readIpuzFile(const std::string& path);

// True for a path whose lower-cased extension is ".ipuz".
bool isIpuzPath(std::u32string_view path);

}  // namespace kelvane
