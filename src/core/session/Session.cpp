/*
 * Session owns the one PuzzleDocument and the editing state around it: cursor, selection, input
 * bar, undo history and word statistics. It passes changes outward in two ways, through direct
 * Host calls for repaints, captions and enabling, and through notify() to subscribed
 * SessionListeners. The document calls back into it as observer. A whole new document goes through
 * documentReplaced, which resets all editing state before listeners hear of it.
 */
#include "session/Session.h"

#include <algorithm>
#include <cmath>

#include "commands/CommandState.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"
#include "view/Sounds.h"

namespace kelvane {

// The observer is set before the first readRuns so that document writes reach this session; the
// command enabler gathers its state through the lambda each time it is asked.
Session::Session(Host& host)
    : host_(host), edits_(document_), commands_([this] { return commands::gatherEnablingState(*this); }) {
    document_.setObserver(this);
    cursor_.readRuns(document_);
    registerCommands();
}

// Detaches before document_, a member destroyed after this body, could call back into the dying
// session.
Session::~Session() { document_.setObserver(nullptr); }

MessageAnswer Session::ShowMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                                   const std::u32string& title, DefaultButton defaultButton) {
    // Dialog state: the bar's pending text is dropped and the blink stops meanwhile.
    CloseInputBar();
    cursor_.BlinkPhase = 2;
    const MessageAnswer answer = host_.showMessage(text, buttons, icon, title, defaultButton);
    cursor_.BlinkPhase = 0;
    return answer;
}

void Session::newDefaultDocument() {
    int width = settings_.settings.DefaultSizeX;
    int height = settings_.settings.DefaultSizeY;
    // An out-of-range default side, or a size over MaxCells, falls back to 15 × 15; any kind other
    // than NumCro becomes Crossword.
    if (width < MinSide || width > MaxSide || height < MinSide || height > MaxSide || width * height > MaxCells) {
        width = 15;
        height = 15;
    }
    const int kind = settings_.settings.DefaultPuzzle == NumCro ? NumCro : Crossword;
    document_.initialise(kind, width, height);
    documentReplaced();
}

void Session::newDocument(int kind, int width, int height, int symmetry) {
    document_.initialise(kind == NumCro ? NumCro : Crossword, width, height);
    // A symmetry outside the six choices 0…5 becomes 0.
    document_.Symmetry = static_cast<int16_t>(symmetry >= 0 && symmetry <= 5 ? symmetry : 0);
    documentReplaced();
}

// Input bar, selection, cursor and history are reset before the word state is rebuilt. Modified is
// cleared only after that, so the replacement never counts as an edit, and listeners hear last.
void Session::documentReplaced() {
    CloseInputBar();
    selection_ = Selection{};
    cursor_ = CursorState{};
    history_.reset();
    RefreshSymmetryMenu();
    ReevaluateAfterEdit();
    document_.DuplicateWords = U"/";
    readRuns();
    Modified = false;
    host_.repaintAll();
    refreshEnabling();
    notify([](SessionListener& l) { l.documentReplaced(); });
}

void Session::documentSettingsChanged() {
    RebuildWordStatistics();
    notify([](SessionListener& l) { l.documentSettingsChanged(); });
}

void Session::SetPuzzleKind(int kind) {
    kind = kind == NumCro ? NumCro : Crossword;
    // Setting the current kind again does nothing, so listeners hear of settings only on a real
    // change.
    if (kind == document_.PuzzleKind) return;
    document_.PuzzleKind = static_cast<int16_t>(kind);
    documentSettingsChanged();
}

// ---------------------------------------------------------------------------------------------
// Sounds

bool Session::PlaySoundEvent(std::u32string_view name) {
    notify([name](SessionListener& l) { l.soundEvent(name); });
    return view::PlaySoundEvent(settings_.sound, name, AppDir, host_);
}

void Session::Beep() { host_.beep(); }

// ---------------------------------------------------------------------------------------------
// Observer

void Session::cellWritten(int x, int y) {
    // Every cell write ends the typing run.
    cursor_.resetTypingOffset();
    host_.cellChanged(x, y);
}

void Session::paletteButtonChanged(int letterIndex) { host_.paletteButtonChanged(letterIndex); }

void Session::gridReset() { host_.repaintAll(); }

void Session::MarkModified() {
    // The caption refreshes only on the first edit after a clean state, but listeners hear every
    // edit, which the backup scheduler follows.
    if (!Modified) {
        Modified = true;
        host_.captionChanged();
    }
    notify([](SessionListener& l) { l.documentEdited(); });
}

void Session::refreshEnabling() { host_.enablingChanged(); }

void Session::subscribe(SessionListener* listener) {
    // Null and already subscribed listeners are ignored, so a listener is told of each event once.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Session::unsubscribe(SessionListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void Session::closeAllSearchWindows() {
    notify([](SessionListener& l) { l.closeAllSearchWindows(); });
}

GameMenuInfo Session::gameMenuInfo() const {
    if (game_) return game_->menuInfo(cursor_.CursorX, cursor_.CursorY);
    GameMenuInfo info;
    info.kind = document_.PuzzleKind;
    return info;
}

void Session::readRuns() {
    cursor_.readRuns(document_);
    notify([](SessionListener& l) { l.cursorMoved(); });
}

// ---------------------------------------------------------------------------------------------
// Cursor, input bar, selection

void Session::MoveCursor(int dx, int dy, bool toggle) {
    if (selection_.SelectionActive || PreviewMode) return;
    // In game mode the position is neither clamped nor stored here when a game exists; the game
    // handles the arrival.
    if (gameMode()) {
        const int nx = cursor_.CursorX + dx, ny = cursor_.CursorY + dy;
        if (game_)
            game_->cursorArrived(nx, ny);
        else {
            cursor_.CursorX = nx;
            cursor_.CursorY = ny;
        }
        return;
    }
    // Only a real move ends the typing run. Clamping keeps the cursor at an edge it is pushed
    // against, and toggle flips the direction even without a move.
    if (dx != 0 || dy != 0) cursor_.resetTypingOffset();
    cursor_.CursorX = std::clamp(cursor_.CursorX + dx, 0, document_.Width - 1);
    cursor_.CursorY = std::clamp(cursor_.CursorY + dy, 0, document_.Height - 1);
    if (toggle) cursor_.Direction = 1 - cursor_.Direction;
    readRuns();
    refreshEnabling();
}

void Session::setCursor(int x, int y) { MoveCursor(x - cursor_.CursorX, y - cursor_.CursorY, false); }

void Session::placeCursor(int x, int y, int dir) {
    // Unlike MoveCursor, this ignores selection, preview and game mode, refuses cells outside the
    // grid and takes any dir other than 1 as 0.
    if (!document_.inside(x, y)) return;
    if (x != cursor_.CursorX || y != cursor_.CursorY) cursor_.resetTypingOffset();
    cursor_.CursorX = x;
    cursor_.CursorY = y;
    cursor_.Direction = dir == 1 ? 1 : 0;
    readRuns();
    refreshEnabling();
}

void Session::OpenInputBar() {
    inputBarText_.clear();
    composer_.clear();
    inputBarOpen_ = true;
    cursor_.BlinkPhase = 2;
    refreshEnabling();
}

void Session::CloseInputBar() {
    const bool wasOpen = inputBarOpen_;
    inputBarText_.clear();
    composer_.clear();
    inputBarOpen_ = false;
    cursor_.BlinkPhase = 0;
    // Enabling refreshes only when the bar was open, so ShowMessage and documentReplaced can call
    // this freely.
    if (wasOpen) refreshEnabling();
}

void Session::SetInputMode(int mode) {
    inputMode_ = mode;
    if (mode == InputKatakana)
        composer_.setKatakana(true);
    else if (mode == InputHiragana)
        composer_.setKatakana(false);
    refreshEnabling();
}

bool Session::isSelected(int x, int y) const { return selection_.contains(document_, x, y); }

void Session::ClearSelection() {
    if (!selection_.SelectionActive || gameMode()) return;
    selection_.SelectionActive = false;
    selection_.DragArmed = false;
    // A letter highlight can touch any cell, so the whole grid repaints. A rectangle repaints only
    // its cells, taken from an active copy because the flag is already cleared and the end
    // collapses below.
    if (!selection_.HighlightLetters.empty()) {
        selection_.HighlightLetters.clear();
        host_.repaintAll();
    } else {
        for (const CellPos& c :
             Selection{true, selection_.AnchorX, selection_.AnchorY, selection_.EndX, selection_.EndY, false, {}}
                 .cells())
            host_.cellChanged(c.x, c.y);
    }
    selection_.EndX = selection_.AnchorX;
    selection_.EndY = selection_.AnchorY;
    refreshEnabling();
}

void Session::SetSelectionEnd(int x, int y) {
    selection_.SelectionActive = true;
    selection_.EndX = x;
    selection_.EndY = y;
    cursor_.CursorX = x;
    cursor_.CursorY = y;
    // Direction is horizontal (0) only when anchor and end share a row but differ in column; a
    // vertical drag or a single cell gives 1.
    cursor_.Direction = (selection_.AnchorY == y && selection_.AnchorX != x) ? 0 : 1;
    readRuns();
    host_.repaintAll();
    refreshEnabling();
}

void Session::SelectRun(int startX, int startY, int endX, int endY) {
    if (gameMode() || !document_.inside(startX, startY) || !document_.inside(endX, endY)) return;
    // Diagonal ranges are ignored. The cursor goes to the run's top-left end and the direction
    // follows the run, horizontal for a single cell.
    if (startX != endX && startY != endY) return;
    selection_.SelectionActive = true;
    selection_.DragArmed = false;
    selection_.HighlightLetters.clear();
    selection_.AnchorX = startX;
    selection_.AnchorY = startY;
    selection_.EndX = endX;
    selection_.EndY = endY;
    cursor_.resetTypingOffset();
    cursor_.CursorX = std::min(startX, endX);
    cursor_.CursorY = std::min(startY, endY);
    cursor_.Direction = (startX == endX && startY != endY) ? 1 : 0;
    readRuns();
    host_.repaintAll();
    refreshEnabling();
}

void Session::SetHighlightLetters(const std::u32string& letters) {
    if (letters == selection_.HighlightLetters) return;
    if (letters.empty()) {
        ClearSelection();
        return;
    }
    selection_.SelectionActive = true;
    selection_.AnchorX = selection_.AnchorY = selection_.EndX = selection_.EndY = 0;
    selection_.HighlightLetters = letters;
    // The cursor goes to the first highlighted cell in row order.
    cursor_.CursorX = cursor_.CursorY = 0;
    bool found = false;
    // With no cell holding a highlighted letter, the cursor stays at 0, 0.
    for (int y = 0; y < document_.Height && !found; ++y)
        for (int x = 0; x < document_.Width && !found; ++x)
            if (!letters.empty() && letters.find(document_.cell(x, y)) != std::u32string::npos) {
                cursor_.CursorX = x;
                cursor_.CursorY = y;
                found = true;
            }
    readRuns();
    host_.repaintAll();
    refreshEnabling();
}

std::u32string Session::SelectionText() const { return kelvane::SelectionText(document_, selection_); }

std::u32string Session::positionLabel() const {
    if (gameMode()) {
        const int n = game_ ? game_->cellNumber(cursor_.CursorX, cursor_.CursorY) : 0;
        if (n <= 0) return {};
        std::u32string num = U" " + toU32(n);
        // The number keeps at most three characters after "No.": 7 gives "No. 7", and 1234 gives
        // "No.234".
        if (num.size() > 3) num = num.substr(num.size() - 3);
        return U"No." + num;
    }
    if (!selection_.SelectionActive)
        return toU32(cursor_.CursorX + 1) + U", " + toU32(cursor_.CursorY + 1) + U"  " +
               (cursor_.Direction == 0 ? U"ヨコ" : U"タテ");
    // A selection of one cell, or a letter highlight, shows no label.
    if (selection_.HighlightLetters.empty() && selection_.length() > 1) return toU32(selection_.length()) + U" 文字";
    return {};
}

PopupRequest Session::takePopupRequest() {
    PopupRequest r = popup_;
    popup_ = PopupRequest{};
    return r;
}

// ---------------------------------------------------------------------------------------------
// Word state

std::u32string Session::RebuildWordStatistics() {
    const auto before = wordStats_.outlines;
    std::u32string message = kelvane::RebuildWordStatistics(document_, wordStats_);
    // The host repaints only when the outlines changed, while listeners hear of the word state
    // every time.
    if (wordStats_.outlines != before) host_.repaintAll();
    notify([](SessionListener& l) { l.wordStateChanged(); });
    return message;
}

void Session::RedrawDuplicateOutlines() { kelvane::RedrawDuplicateOutlines(document_, wordStats_); }

std::u32string Session::ReevaluateAfterEdit() {
    std::u32string message = RebuildWordStatistics();
    // The search windows re-read their runs here.
    const bool undoing = undoing_;
    notify([undoing](SessionListener& l) { l.reevaluateSearches(undoing); });
    return message;
}

}  // namespace kelvane
