#include "session/Session.h"

namespace kelvane {

Session::Session(Host& host) : host_(host) { document_.setObserver(this); }

Session::~Session() { document_.setObserver(nullptr); }

MessageAnswer Session::ShowMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                                   const std::u32string& title, DefaultButton defaultButton) {
    return host_.showMessage(text, buttons, icon, title, defaultButton);
}

void Session::newDefaultDocument() {
    int width = settings_.settings.DefaultSizeX;
    int height = settings_.settings.DefaultSizeY;
    if (width < MinSide || width > MaxSide || height < MinSide || height > MaxSide || width * height > MaxCells) {
        width = 15;
        height = 15;
    }
    const int kind = settings_.settings.DefaultPuzzle == NumCro ? NumCro : Crossword;
    document_.initialise(kind, width, height);
}

void Session::cellWritten(int x, int y) { host_.cellChanged(x, y); }

void Session::paletteButtonChanged(int letterIndex) { host_.paletteButtonChanged(letterIndex); }

void Session::gridReset() { host_.repaintAll(); }

}  // namespace kelvane
