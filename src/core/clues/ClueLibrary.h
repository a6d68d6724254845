#pragma once
// The clue library: every clue committed in the clue editor, remembered with its word in
// one UTF-8 file in the settings folder, so that the same word in another puzzle is
// offered the clues written before. One line a clue: word, clue, the project's file
// name and the date, separated by tabs (a tab, line break, carriage return or backslash inside a field is
// written as \t, \n, \r or \\). Lines are kept in the order they were remembered.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/PuzzleDocument.h"

namespace kelvane {

inline constexpr const char* ClueLibraryFileName = "clues.tsv";
// The oldest lines are dropped when the file would grow beyond this.
inline constexpr std::size_t ClueLibraryMaxLines = 300000;
// A bigger file is not read (nor overwritten).
inline constexpr std::size_t ClueLibraryMaxBytes = 256u * 1024u * 1024u;

struct LibraryClue {
    std::u32string clue;
    std::u32string project;
    std::u32string date;
    bool operator==(const LibraryClue&) const = default;
};

class ClueLibrary {
public:
    // The library file in the given folder (the settings folder).
    explicit ClueLibrary(const std::string& folder);

    const std::string& path() const { return path_; }
    // Reads the file again. A missing file is an empty library; false (and an empty
    // library that will not be written) when the file exists but cannot be used.
    bool load(std::string* error = nullptr);
    // Reads the library from the bytes of a file.
    void parse(std::string bytes);
    // The clues remembered for a word, newest first, each text once.
    std::vector<LibraryClue> cluesFor(const std::u32string& word) const;
    std::size_t size() const { return lines_.size(); }

    // Remembers the clues not yet in the library (word and clue both equal) and writes
    // the file atomically; the file is read again first so that what another running
    // copy of the program remembered is kept. False when the file could not be written.
    bool remember(const std::vector<ClueEntry>& clues, const std::u32string& project, const std::u32string& date,
                  std::string* error = nullptr);

    // "2026-12-13 14:05", local time.
    static std::u32string today();
    static std::string escapeField(std::u32string_view text);
    static std::u32string unescapeField(std::string_view field);

private:
    static constexpr uint32_t NoLine = 0xFFFFFFFFu;
    struct Line {
        uint32_t begin = 0, end = 0;  // the line's bytes in data_, without its line break
        uint32_t previous = NoLine;   // the line before it with the same word
    };
    std::string_view lineText(const Line& line) const {
        return std::string_view(data_).substr(line.begin, line.end - line.begin);
    }
    bool holds(const std::string& word, const std::string& clue) const;

    std::string path_;
    std::string data_;
    std::vector<Line> lines_;
    std::unordered_map<std::string_view, uint32_t> byWord_;  // escaped word → its newest line
    bool writable_ = true;
};

}  // namespace kelvane
