#pragma once
// The commands of the number-crossword tools and of publishing, registered with the
// session's command registry: 使用文字の選出 (mnuCrossSelect, Ctrl+L; Ctrl+Shift+L opens
// straight at the katakana page), 使用文字リストに追加 (mnuCrossAdd), 発行 (mnuFileCrx).
// The wizards' windows are the Host's.

#include <cstdint>
#include <functional>
#include <optional>

#include "numcro/PublishCommand.h"

namespace kelvane {

class Session;
class DocumentLifecycle;
class SearchManager;

// The index mnuCrossSelect is run with right after a new number crossword was made: the
// wizard opens at its first page whatever keys are held.
inline constexpr int LetterSelectionFromNew = 0;

class NumCroCommands {
public:
    // searches (may be null): the search windows, searched again when the usable letters
    // change; their dictionary also serves the publish wizard's decoding check.
    NumCroCommands(Session& session, DocumentLifecycle& lifecycle, SearchManager* searches = nullptr);
    ~NumCroCommands();
    NumCroCommands(const NumCroCommands&) = delete;
    NumCroCommands& operator=(const NumCroCommands&) = delete;

    // The letter selection wizard; direct opens it at the katakana page.
    void LetterSelection(bool direct);
    // 使用文字リストに追加.
    void AddUsedLetters();
    // 発行.
    PublishResult Publish();

    // Builds the search dictionaries when none is loaded yet (they load on first use); true when
    // one is loaded. 発行 of a number crossword calls it first, so the wizard's decoding check runs
    // instead of being left out in silence.
    std::function<bool()> openDictionaries;
    // The seed of the publish wizard's shuffles (scripts); the clock when unset.
    std::optional<uint32_t> seed;
    // The last publish's outcome.
    const std::optional<PublishResult>& lastPublish() const { return lastPublish_; }

private:
    void afterLettersChanged(bool cantUseChanged);

    Session& session_;
    DocumentLifecycle& lifecycle_;
    SearchManager* searches_;
    std::optional<PublishResult> lastPublish_;
};

}  // namespace kelvane
