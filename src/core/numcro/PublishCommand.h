#pragma once
// "発行(&B)..." (F12): asks about an unfinished board, runs the publish wizard, saves the
// project and writes the distribution file beside it.

#include <cstdint>
#include <optional>
#include <string>

#include "files/DistributionFile.h"
#include "numcro/Fairness.h"

namespace kelvane {

class Session;
class DocumentLifecycle;
class WordDatabase;

// The questions asked before the wizard, as the user reads them.
std::u32string unfilledCellsQuestion(int puzzleKind);
std::u32string wordsWithoutCluesQuestion();
inline constexpr const char32_t* PublishTitle = U"発行";

bool hasEmptyCells(const PuzzleDocument& doc);
// A complete word of the board that has no clue entry (the clue text is not looked at).
bool hasWordsWithoutClues(const PuzzleDocument& doc);

enum class PublishStatus {
    Published,    // the project was saved and the distribution file written
    Declined,     // No to a question before the wizard
    Cancelled,    // the wizard was cancelled
    NotSaved,     // saving the project failed or was cancelled
    WriteFailed,  // the distribution file could not be written
    NotAllowed    // in game mode
};

struct PublishOptions {
    const WordDatabase* dictionary = nullptr;  // for the decoding check; may be null
    std::optional<uint32_t> seed;              // the shuffles' seed; the clock when absent
};

struct PublishResult {
    PublishStatus status = PublishStatus::Declined;
    std::u32string path;  // the distribution file
    PublishChoices choices;
    DistributionData data;  // what was written
    FairnessReport fairness;
};

PublishResult PublishCommand(Session& session, DocumentLifecycle& lifecycle, const PublishOptions& options = {});

}  // namespace kelvane
