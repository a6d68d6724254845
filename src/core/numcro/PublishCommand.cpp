/*
 * Runs 発行 from start to end. It refuses in game mode, asks Yes/No about empty cells and, for
 * crosswords, about words without clues. It then runs the publish wizard through the host, saves
 * the project and writes the distribution file whose path comes from the project's path. Last, it
 * removes the backup and the progress file for that distribution path. Each early return leaves
 * its own PublishStatus, and a No to a question keeps the default Declined.
 */
#include "numcro/PublishCommand.h"

#include <filesystem>
#include <system_error>

#include "numcro/PublishWizard.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "text/Utf8.h"

namespace kelvane {

std::u32string unfilledCellsQuestion(int puzzleKind) {
    return std::u32string(U"まだすべてのマスが埋まっていません。この") +
           (puzzleKind == NumCro ? U"ナンクロ" : U"クロスワード") + U"を発行しますか？";
}

std::u32string wordsWithoutCluesQuestion() {
    return U"カギが設定されていないワードがあります。\n"
           U"カギを設定するにはここで「いいえ」をクリックし、キーワードメニューの「カギエディタ」を選択します。\n\n"
           U"このクロスワードを発行しますか？";
}

// Scans in row-major order and stops at the first EmptyCell; only that value counts as unfilled.
bool hasEmptyCells(const PuzzleDocument& doc) {
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x)
            if (doc.cell(x, y) == EmptyCell) return true;
    return false;
}

// Each complete word gets a linear search through Clues, so the cost is words times clues. A board
// with no complete words gives false.
bool hasWordsWithoutClues(const PuzzleDocument& doc) {
    for (const auto& word : doc.completeWords()) {
        bool found = false;
        for (const auto& clue : doc.Clues) {
            if (clue.Word == word) {
                found = true;
                break;
            }
        }
        if (!found) return true;
    }
    return false;
}

PublishResult PublishCommand(Session& session, DocumentLifecycle& lifecycle, const PublishOptions& options) {
    PublishResult result;
    PuzzleDocument& doc = session.document();
    if (doc.GameMode) {
        result.status = PublishStatus::NotAllowed;
        return result;
    }
    session.CloseInputBar();
    // DefaultButton::Second preselects No, and any answer other than Yes counts as declining.
    const auto ask = [&](const std::u32string& question) {
        return session.ShowMessage(question, MessageButtons::YesNo, MessageIcon::Exclamation, PublishTitle,
                                   DefaultButton::Second) == MessageAnswer::Yes;
    };
    // Returning here keeps the default status Declined, and the input bar stays closed.
    if (hasEmptyCells(doc) && !ask(unfilledCellsQuestion(doc.PuzzleKind))) return result;
    // Only puzzles that are not NumCro get the clue question.
    if (doc.PuzzleKind != NumCro && hasWordsWithoutClues(doc) && !ask(wordsWithoutCluesQuestion())) return result;

    PublishWizard wizard(doc, options.seed ? RandomSource(*options.seed) : RandomSource::fromClock(),
                         options.dictionary);
    session.host().runPublishWizard(wizard);
    // Only the wizard's finish or quick publish sets PublishConfirmed, so any other way of closing
    // it counts as cancelled.
    if (!wizard.PublishConfirmed) {
        result.status = PublishStatus::Cancelled;
        return result;
    }
    result.choices = wizard.choices();
    result.fairness = wizard.fairness();

    // Saving happens only after the wizard is confirmed, and before the distribution path is read
    // from the lifecycle's current path.
    if (!lifecycle.Save()) {
        result.status = PublishStatus::NotSaved;
        return result;
    }
    result.path = distributionPathFor(lifecycle.state().CurrentPath);
    const auto written = WriteDistributionFile(result.path, doc, result.choices, session.host());
    if (!written.ok) {
        result.status = PublishStatus::WriteFailed;
        return result;
    }
    result.data = written.data;
    result.status = PublishStatus::Published;

    // The new file replaces the project in the window: its backup and any progress of an
    // earlier edition of the puzzle go.
    lifecycle.DeleteBackup();
    std::error_code ec;
    // The error_code overload does not throw, so a missing progress file or a failed removal is
    // ignored. The UTF-32 path goes through UTF-8 so that u8path can build the native path.
    std::filesystem::remove(std::filesystem::u8path(toUtf8(progressPathFor(result.path))), ec);
    // Without a handler for opening the distribution file, the user only gets a message naming the
    // written path.
    if (lifecycle.openDistributionFile) {
        lifecycle.openDistributionFile(result.path);
    } else {
        session.ShowMessage(U"配布ファイルを発行しました。\n\n" + result.path +
                                U"\n\nこのバージョンでは、配布ファイルをゲームとして開くことはまだできません。",
                            MessageButtons::OK, MessageIcon::Information, PublishTitle);
    }
    return result;
}

}  // namespace kelvane
