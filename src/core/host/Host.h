#pragma once
// Everything the core needs from the outside world. The Qt program implements it
// with real windows; tests use a recording fake with scripted answers.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

inline constexpr const char32_t* AppTitle = U"Kelvane";

class PublishWizard;
class LetterSelectionWizard;

enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageIcon { None, Information, Exclamation, Critical, Question };
// Which button has the focus when the box opens: the first, second or third of the set.
enum class DefaultButton { First, Second, Third };
enum class MessageAnswer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

// An Open or Save dialog.
struct FileDialogRequest {
    bool save = false;
    std::u32string title;
    // (caption, patterns separated by ";") in order, e.g. {U"Kelvane プロジェクト (*.crp)", U"*.crp"}.
    std::vector<std::pair<std::u32string, std::u32string>> filters;
    int selectedFilter = 0;
    std::u32string presetName;
    std::u32string folder;
};

// What the New dialog was preset with and what it gave back.
struct NewPuzzleChoice {
    std::u32string name = U"無題.crp";  // the name as typed; the result holds the final "x.crp"
    int kind = 0;
    int width = 15, height = 15;
    int symmetry = 0;
};

// The size dialog of サイズ変更: what it opens with and what it gives back.
struct ResizeDialogState {
    int currentWidth = 15;
    int currentHeight = 15;
    int kind = 0;  // PuzzleKind
};
struct ResizeResult {
    int width = 15;
    int height = 15;
};

// What the result dialog of the solution check shows.
struct GameResult {
    bool correct = false;
    int wrongCount = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // A modal message box. The session puts itself into its dialog state around the call.
    virtual MessageAnswer showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                                      const std::u32string& title = AppTitle,
                                      DefaultButton defaultButton = DefaultButton::First) = 0;

    virtual void beep() {}
    // A wave file, by full path; an empty path or a missing file plays nothing.
    virtual void playSound(const std::string& /*path*/) {}
    // The same, returning only when the sound has ended (used while the program ends).
    virtual void playSoundAndWait(const std::string& path) { playSound(path); }
    virtual void stopSound() {}

    virtual std::u32string clipboardText() { return {}; }
    virtual void setClipboardText(const std::u32string& /*text*/) {}

    // The desktop's registered program; false when nothing could be started.
    virtual bool openUrl(const std::string& /*url*/) { return false; }
    virtual bool openFile(const std::string& /*path*/) { return false; }
    // Never through a shell: the program and its arguments as a list.
    virtual bool startProgram(const std::string& /*program*/, const std::vector<std::string>& /*args*/) {
        return false;
    }

    // Modal dialogs. Empty / nullopt when cancelled.
    virtual std::optional<std::string> askFilePath(const FileDialogRequest& /*request*/) { return std::nullopt; }
    // The New dialog, preset from preset; its own validation keeps it open until the
    // fields are acceptable.
    virtual std::optional<NewPuzzleChoice> askNewPuzzle(const NewPuzzleChoice& /*preset*/) { return std::nullopt; }
    // The result of the solution check (frmResult); true when the solver chose to erase
    // the wrong letters.
    virtual bool showGameResult(const GameResult& /*result*/) { return false; }
    // The size dialog; its OK runs Session::resizeDialogOk. Cancelled: the current size.
    virtual ResizeResult askResize(const ResizeDialogState& state) {
        return ResizeResult{state.currentWidth, state.currentHeight};
    }

    // The number-crossword wizards, shown modally and driven until they close; the
    // results are in the objects. Without a window they stay as opened (cancelled).
    virtual void runPublishWizard(PublishWizard& /*wizard*/) {}
    virtual void runLetterSelectionWizard(LetterSelectionWizard& /*wizard*/) {}
    // Whether the Shift key is held down at this moment (a command may act differently).
    virtual bool shiftHeld() { return false; }

    // Views.
    virtual void cellChanged(int /*x*/, int /*y*/) {}
    virtual void repaintAll() {}
    virtual void paletteButtonChanged(int /*letterIndex*/) {}
    // The answer field and the check table show the game anew.
    virtual void gameBoxesChanged() {}
    virtual void enablingChanged() {}
    virtual void captionChanged() {}
    virtual void setBusy(bool /*busy*/) {}
    // Lets pending window events through during long work.
    virtual void processEvents() {}
};

}  // namespace kelvane
