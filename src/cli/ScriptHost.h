#pragma once
// The script's host: prints everything the session asks of the outside world and answers
// its questions and dialogs from the script's lines.

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "host/Host.h"
#include "session/NewDocumentRules.h"

namespace kelvane::cli {

class ScriptHost : public Host {
public:
    std::deque<MessageAnswer> answers;
    std::u32string clipboard;

    MessageAnswer showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon,
                              const std::u32string& title, DefaultButton defaultButton) override;
    void beep() override;
    // The result dialog of the game: "answer erase" chooses 間違いを消去, anything else 閉じる.
    std::deque<bool> eraseAnswers;
    bool showGameResult(const GameResult& result) override;
    std::u32string clipboardText() override;
    void setClipboardText(const std::u32string& text) override;

    // The fields of the next letter selection and publish wizards (none: cancelled).
    std::optional<std::map<std::string, std::string>> pendingSelect, pendingPublish;

    void runLetterSelectionWizard(LetterSelectionWizard& w) override;

    void runPublishWizard(PublishWizard& w) override;

    // The next file dialog's answer (none: the dialog is cancelled), for a Save or an Open dialog.
    std::optional<std::string> pendingPath;
    bool pendingPathForSave = false;
    // The next New dialog's fields.
    std::optional<NewPuzzleRequest> pendingNew;
    // The size dialog's answer (none: cancelled, the size stays).
    std::optional<ResizeResult> pendingResize;

    ResizeResult askResize(const ResizeDialogState& state) override;

    std::optional<std::string> askFilePath(const FileDialogRequest& request) override;

    // The New dialog with its own checks: a refused field shows its message and the
    // dialog is cancelled, since a script cannot correct it.
    std::optional<NewPuzzleChoice> askNewPuzzle(const NewPuzzleChoice&) override;
};

}  // namespace kelvane::cli
