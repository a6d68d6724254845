#pragma once
// The game-progress file (x.ans beside x.crx): the solver's letter for every number.
//
//   [NumCro]
//   PlayHistory=<one character per number, "＿" where none>
//   (empty line)

#include <string>

#include "files/DistributionFile.h"  // progressPathFor

namespace kelvane {

// The stored PlayHistory of the file at path, as written (empty when the file is missing,
// unreadable or has no entry).
std::u32string ReadProgressFile(const std::u32string& progressPath);

// A stored progress made fit for a game of `solution` (Taiou), whose hint letters are hint
// and given letters given: padded with "＿" or cut to the number count, and every
// character that play could never have put there becomes "＿" — a letter already given to
// an earlier number, a given letter, a hint letter away from its own number, "■", "←",
// "＠" or anything outside the one-character cell alphabet.
std::u32string RepairProgress(const std::u32string& stored, const std::u32string& solution, const std::u32string& hint,
                              const std::u32string& given);

// Writes the three lines in one atomic replacement; false on failure.
bool WriteProgressFile(const std::u32string& progressPath, const std::u32string& playHistory);

// Deletes the progress file of a distribution file when it exists; errors are ignored.
void DeleteProgressFile(const std::u32string& distributionPath);

}  // namespace kelvane
