#pragma once
// The editing session: owns the document, the settings and (as they arrive) the
// cursor, undo history, searches and game state. Core operations are its methods;
// everything outside goes through the Host.

#include <memory>
#include <string>

#include "files/Settings.h"
#include "model/PuzzleDocument.h"
#include "session/Host.h"

namespace kelvane {

class Session : public DocumentObserver {
public:
    explicit Session(Host& host);
    ~Session() override;

    Host& host() { return host_; }
    PuzzleDocument& document() { return document_; }
    const PuzzleDocument& document() const { return document_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // A message box shown in the dialog state (input bar closed, blink stopped, then restarted).
    MessageAnswer ShowMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                              const std::u32string& title = AppTitle,
                              DefaultButton defaultButton = DefaultButton::First);

    // The start-up document of the configured kind and size.
    void newDefaultDocument();

    // DocumentObserver
    void cellWritten(int x, int y) override;
    void paletteButtonChanged(int letterIndex) override;
    void gridReset() override;

private:
    Host& host_;
    PuzzleDocument document_;
    Settings settings_;
};

}  // namespace kelvane
