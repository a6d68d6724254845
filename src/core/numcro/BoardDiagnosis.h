#pragma once
// The board diagnosis: the usual faults of a grid, one row per check. It only
// reports; the board is never changed.

#include <string>
#include <vector>

#include "model/PuzzleDocument.h"

namespace kelvane {

enum class DiagnosisStatus { Check, Caution };

struct DiagnosisRow {
    std::u32string item;
    DiagnosisStatus status = DiagnosisStatus::Check;
    std::u32string details;
};

// The repeated words of the board as it stands: "/" then every word that occurs more
// than once, each followed by "/", listed once at its first occurrence (across words
// before down words).
std::u32string duplicateWordList(const PuzzleDocument& doc);

// Appends the rows to target. The sixth row (letters used once) is added only for
// a number crossword.
void Diagnose(std::vector<DiagnosisRow>& target, const PuzzleDocument& doc, int puzzleKind);

const char32_t* statusKey(DiagnosisStatus status);  // "Check" / "Caution"

}  // namespace kelvane
