/*
 * Reads, repairs, writes and deletes the progress file that sits beside a distribution file and
 * holds one PlayHistory entry under the NumCro section. ReadProgressFile returns the entry exactly
 * as stored, and RepairProgress then fits it to the current puzzle before play uses it.
 * WriteProgressFile replaces the whole file in one atomic write, and DeleteProgressFile finds the
 * file from the distribution path through progressPathFor.
 */
#include "files/ProgressFile.h"

#include <filesystem>
#include <system_error>

#include "files/AtomicFile.h"
#include "files/SectionKeyText.h"
#include "text/Fold.h"
#include "text/Utf8.h"

namespace kelvane {

namespace fs = std::filesystem;

std::u32string ReadProgressFile(const std::u32string& progressPath) {
    std::error_code ec;
    const fs::path p = fs::u8path(toUtf8(progressPath));
    // A path that is missing or is not a regular file returns empty before any load is tried, and
    // no error is reported.
    if (!fs::is_regular_file(p, ec)) return {};
    const auto text = LoadTextFile(toUtf8(progressPath));
    if (!text) return {};
    return ReadKey(*text, U"NumCro", U"PlayHistory", U"");
}

std::u32string RepairProgress(const std::u32string& stored, const std::u32string& solution, const std::u32string& hint,
                              const std::u32string& given) {
    // Cut and padded to the number count: with a 3-letter solution, a stored "ABCDE" becomes "ABC"
    // and a stored "AB" becomes "AB" plus one EmptyCell.
    std::u32string fitted = stored.substr(0, std::min(stored.size(), solution.size()));
    fitted.append(solution.size() - fitted.size(), EmptyCell);
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const char32_t c = fitted[i];
        if (c == EmptyCell) continue;
        const int index = letterIndexOf(c);
        const bool cellLetter = index >= 0 && index <= 100 && c != KeepCell;
        // This searches the string as repaired so far, so if an earlier copy of a letter was
        // already blanked, a later copy of that letter is kept.
        const bool usedBefore = fitted.find(c) < i;
        const bool isGiven = given.find(c) != std::u32string::npos;
        // A hint letter may only sit at its own number: it is cleared if c is a hint letter or the
        // solution here is a hint letter, unless c matches the solution.
        const bool hintAway =
            (hint.find(c) != std::u32string::npos || hint.find(solution[i]) != std::u32string::npos) &&
            c != solution[i];
        // Letters outside the table are legal guesses too (a puzzle may use them), but
        // never the characters that stand for an empty cell, a black square or a key.
        const bool special = c == BlackCell || c == KeepCell || c == U'←' || c < 0x20;
        // A character found in the letter table is kept only when its index is 0..100 and it is
        // not KeepCell; characters absent from the table (negative index) survive unless another
        // test clears them.
        if (special || usedBefore || isGiven || hintAway || (index >= 0 && !cellLetter)) fitted[i] = EmptyCell;
    }
    return fitted;
}

bool WriteProgressFile(const std::u32string& progressPath, const std::u32string& playHistory) {
    SectionKeyWriter w;
    w.section(U"NumCro");
    w.entry(U"PlayHistory", playHistory);
    // The empty line gives the layout its closing blank line.
    w.line(U"");
    return writeTextFileAtomically(toUtf8(progressPath), w.text());
}

void DeleteProgressFile(const std::u32string& distributionPath) {
    std::error_code ec;
    // The error code swallows every failure, including the file not existing.
    fs::remove(fs::u8path(toUtf8(progressPathFor(distributionPath))), ec);
}

}  // namespace kelvane
