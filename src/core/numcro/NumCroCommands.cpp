/*
 * Connects four menu commands to a session's command registry while the object lives and removes
 * them when it is destroyed. Letter selection and add-used-letters act only on a NumCro puzzle
 * outside game mode; both mark the document modified and then refresh palette, settings, painting
 * and enabling. Searches are rerun only when CantUseChar changed. Publish loads the dictionaries
 * when needed and passes them to the publish command.
 */
#include "numcro/NumCroCommands.h"

#include "commands/CommandNames.h"
#include "dictionary/SearchManager.h"
#include "numcro/LetterSelection.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "text/Utf8.h"

namespace kelvane {

NumCroCommands::NumCroCommands(Session& session, DocumentLifecycle& lifecycle, SearchManager* searches)
    : session_(session), lifecycle_(lifecycle), searches_(searches) {
    auto& registry = session_.commands();
    registry.setHandler(cmd::CrossSelect, [this](int index) {
        // Right after a new puzzle the wizard starts at its first page whatever is held.
        LetterSelection(index != LetterSelectionFromNew && session_.host().shiftHeld());
    });
    registry.setHandler(cmd::SelectKatakana, [this](int) { LetterSelection(true); });
    registry.setHandler(cmd::CrossAdd, [this](int) { AddUsedLetters(); });
    registry.setHandler(cmd::FileCrx, [this](int) { Publish(); });
}

NumCroCommands::~NumCroCommands() {
    auto& registry = session_.commands();
    // The same four names as registered, so no handler holding this outlives the object.
    for (const auto name : {cmd::CrossSelect, cmd::SelectKatakana, cmd::CrossAdd, cmd::FileCrx})
        registry.removeHandler(name);
}

void NumCroCommands::LetterSelection(bool direct) {
    PuzzleDocument& doc = session_.document();
    if (doc.GameMode || doc.PuzzleKind != NumCro) return;
    // Kept to tell afterLettersChanged whether the searches need rerunning.
    const std::u32string cantUseBefore = doc.CantUseChar;
    session_.CloseInputBar();
    LetterSelectionWizard wizard(doc, direct);
    wizard.dictionaryFolder = session_.settings().dictionary.Dir;
    if (wizard.dictionaryFolder.empty()) wizard.dictionaryFolder = fromUtf8(session_.AppDir);
    wizard.webOptions = &session_.settings().searchOption;
    session_.host().runLetterSelectionWizard(wizard);
    // A cancelled wizard, or one that changed nothing, leaves the document unmodified.
    if (!wizard.apply(doc)) return;
    lifecycle_.MarkModified();
    afterLettersChanged(doc.CantUseChar != cantUseBefore);
}

void NumCroCommands::AddUsedLetters() {
    PuzzleDocument& doc = session_.document();
    if (doc.GameMode || doc.PuzzleKind != NumCro) return;
    // Marked modified even when no letter moves.
    lifecycle_.MarkModified();
    if (!kelvane::AddUsedLetters(doc)) return;
    afterLettersChanged(true);
}

// The menus, palette, word list, highlights and searches follow the new letter set.
void NumCroCommands::afterLettersChanged(bool cantUseChanged) {
    Host& host = session_.host();
    for (int i = 0; i <= 100; ++i) host.paletteButtonChanged(i);
    session_.documentSettingsChanged();
    host.repaintAll();
    host.enablingChanged();
    if (cantUseChanged && searches_) searches_->RefreshAllSearches(session_.document());
}

PublishResult NumCroCommands::Publish() {
    PublishOptions options;
    options.seed = seed;
    // Dictionaries are opened only for a NumCro puzzle outside game mode when none are loaded and
    // a callback is set.
    if (session_.document().PuzzleKind == NumCro && !session_.document().GameMode && openDictionaries &&
        !(searches_ && searches_->database().IsLoaded()))
        openDictionaries();
    if (searches_ && searches_->database().IsLoaded()) options.dictionary = &searches_->database();
    lastPublish_ = PublishCommand(session_, lifecycle_, options);
    session_.host().enablingChanged();
    return *lastPublish_;
}

}  // namespace kelvane
