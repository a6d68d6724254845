#pragma once
// The Host of the Qt program: message boxes, sounds, clipboard, the desktop's programs,
// and the view notifications that the main window turns into repaints.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "host/Host.h"

class QSoundEffect;

namespace kelvane {
class Session;
}

namespace kelvane::app {

class QtHost : public kelvane::Host {
public:
    QtHost();
    ~QtHost() override;

    // The window message boxes belong to.
    void setWindow(QWidget* window) { window_ = window; }
    // The session the window's dialogs work on (the size dialog checks its fields with it).
    void setSession(kelvane::Session* session) { session_ = session; }

    // The dialog state around every message box: the main window closes the input bar and
    // stops the cursor blink before, restarts the blink and focuses the input bar after.
    std::function<void()> dialogStarting;
    std::function<void()> dialogFinished;

    // View notifications, connected by the main window.
    std::function<void(int x, int y)> onCellChanged;
    std::function<void()> onRepaintAll;
    std::function<void(int letterIndex)> onPaletteButtonChanged;
    std::function<void()> onEnablingChanged;
    std::function<void()> onCaptionChanged;
    std::function<void()> onGameBoxesChanged;
    std::function<bool(const kelvane::GameResult&)> onShowGameResult;

    MessageAnswer showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                              const std::u32string& title, DefaultButton defaultButton) override;
    void beep() override;
    void playSound(const std::string& path) override;
    void playSoundAndWait(const std::string& path) override;
    void stopSound() override;
    std::u32string clipboardText() override;
    void setClipboardText(const std::u32string& text) override;
    bool openUrl(const std::string& url) override;
    bool openFile(const std::string& path) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override;
    std::optional<std::string> askFilePath(const kelvane::FileDialogRequest& request) override;
    std::optional<kelvane::NewPuzzleChoice> askNewPuzzle(const kelvane::NewPuzzleChoice& preset) override;
    kelvane::ResizeResult askResize(const kelvane::ResizeDialogState& state) override;
    void runPublishWizard(kelvane::PublishWizard& wizard) override;
    void runLetterSelectionWizard(kelvane::LetterSelectionWizard& wizard) override;
    bool shiftHeld() override;
    void cellChanged(int x, int y) override;
    void repaintAll() override;
    void paletteButtonChanged(int letterIndex) override;
    void enablingChanged() override;
    void captionChanged() override;
    void gameBoxesChanged() override;
    bool showGameResult(const kelvane::GameResult& result) override;
    void setBusy(bool busy) override;
    void processEvents() override;

    // Runs f in the dialog state (for the window's own modal dialogs).
    template <typename F>
    auto inDialogState(F&& f) {
        DialogScope scope(*this);
        return f();
    }

private:
    struct DialogScope {
        QtHost& host;
        explicit DialogScope(QtHost& h) : host(h) {
            if (host.dialogStarting) host.dialogStarting();
        }
        ~DialogScope() {
            if (host.dialogFinished) host.dialogFinished();
        }
    };
    QSoundEffect* startEffect(const std::string& path);

    QPointer<QWidget> window_;
    kelvane::Session* session_ = nullptr;
    std::unique_ptr<QSoundEffect> effect_;
    int busyDepth_ = 0;
};

}  // namespace kelvane::app
