#include "session/Session.h"

#include <algorithm>
#include <cmath>

#include "commands/CommandState.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"
#include "view/Sounds.h"

namespace kelvane {

namespace {
constexpr std::u32string_view RefusedTyped = U"[]*!?";
constexpr std::u32string_view RefusedFolded = U"［］＊！？";

bool isSpaceText(const std::u32string& t) { return t == U" " || t == U"　"; }
}  // namespace

Session::Session(Host& host)
    : host_(host), edits_(document_), commands_([this] { return commands::gatherEnablingState(*this); }) {
    document_.setObserver(this);
    cursor_.readRuns(document_);
    registerCommands();
}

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
    document_.Symmetry = static_cast<int16_t>(symmetry >= 0 && symmetry <= 5 ? symmetry : 0);
    documentReplaced();
}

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
}

// ---------------------------------------------------------------------------------------------
// Sounds

bool Session::PlaySoundEvent(std::u32string_view name) {
    if (soundEventObserver) soundEventObserver(name);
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
    if (!Modified) {
        Modified = true;
        host_.captionChanged();
    }
    if (documentEdited) documentEdited();
}

void Session::refreshEnabling() { host_.enablingChanged(); }

void Session::readRuns() {
    cursor_.readRuns(document_);
    if (cursorMoved) cursorMoved();
}

// ---------------------------------------------------------------------------------------------
// Cursor, input bar, selection

void Session::MoveCursor(int dx, int dy, bool toggle) {
    if (selection_.SelectionActive || PreviewMode) return;
    if (gameMode()) {
        const int nx = cursor_.CursorX + dx, ny = cursor_.CursorY + dy;
        if (gameCursorArrived)
            gameCursorArrived(nx, ny);
        else {
            cursor_.CursorX = nx;
            cursor_.CursorY = ny;
        }
        return;
    }
    if (dx != 0 || dy != 0) cursor_.resetTypingOffset();
    cursor_.CursorX = std::clamp(cursor_.CursorX + dx, 0, document_.Width - 1);
    cursor_.CursorY = std::clamp(cursor_.CursorY + dy, 0, document_.Height - 1);
    if (toggle) cursor_.Direction = 1 - cursor_.Direction;
    readRuns();
    refreshEnabling();
}

void Session::setCursor(int x, int y) { MoveCursor(x - cursor_.CursorX, y - cursor_.CursorY, false); }

void Session::placeCursor(int x, int y, int dir) {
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
    cursor_.Direction = (selection_.AnchorY == y && selection_.AnchorX != x) ? 0 : 1;
    readRuns();
    host_.repaintAll();
    refreshEnabling();
}

void Session::SelectRun(int startX, int startY, int endX, int endY) {
    if (gameMode() || !document_.inside(startX, startY) || !document_.inside(endX, endY)) return;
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
        const int n = gameCellNumber ? gameCellNumber(cursor_.CursorX, cursor_.CursorY) : 0;
        if (n <= 0) return {};
        std::u32string num = U" " + toU32(n);
        if (num.size() > 3) num = num.substr(num.size() - 3);
        return U"No." + num;
    }
    if (!selection_.SelectionActive)
        return toU32(cursor_.CursorX + 1) + U", " + toU32(cursor_.CursorY + 1) + U"  " +
               (cursor_.Direction == 0 ? U"ヨコ" : U"タテ");
    if (selection_.HighlightLetters.empty() && selection_.length() > 1) return toU32(selection_.length()) + U" 文字";
    return {};
}

PopupRequest Session::takePopupRequest() {
    PopupRequest r = popup_;
    popup_ = PopupRequest{};
    return r;
}

// ---------------------------------------------------------------------------------------------
// Keyboard

std::optional<CommandRef> Session::shortcutCommand(const KeyInput& key) const { return shortcutFor(key, gameMode()); }

bool Session::keyPressed(const KeyInput& k) {
    if (PreviewMode) return false;
    const bool ctrl = k.ctrl(), shift = k.shift(), alt = k.alt();

    if (inputBarOpen_) {
        switch (k.key) {
            case Key::Enter:
                commitInputBar();
                return true;
            case Key::Escape:
                CloseInputBar();
                return true;
            case Key::Space:
                if (!composer_.pending().empty())
                    inputBarText_ += composer_.flush();
                else if (inputBarText_.empty())
                    CloseInputBar();
                return true;
            case Key::Backspace:
                if (!composer_.pending().empty()) {
                    std::u32string rest = composer_.pending();
                    rest.pop_back();
                    composer_.clear();
                    for (char32_t c : rest) composer_.feed(c);
                } else if (!inputBarText_.empty()) {
                    inputBarText_.pop_back();
                }
                return true;
            case Key::Character:
                if (ctrl || alt) return false;
                textTyped(k.text);
                return true;
            default:
                return false;
        }
    }

    if (gameMode() && gameKeyPressed && gameKeyPressed(k)) return true;

    // Most keys end an active selection first (the Shift key alone too, so that each new
    // Shift+arrow gesture starts afresh).
    const bool keepsSelection = ctrl || alt || k.key == Key::Meta || k.key == Key::Apps || (shift && k.isArrow()) ||
                                k.isFunctionKey() || k.key == Key::PageUp || k.key == Key::PageDown ||
                                k.key == Key::Insert || k.key == Key::Delete || k.key == Key::Backspace ||
                                k.key == Key::Control || k.key == Key::Alt;
    if (!keepsSelection && selection_.SelectionActive) {
        ClearSelection();
        cursor_.BlinkPhase = 0;
    }
    if (k.key == Key::Shift) {
        selection_.DragArmed = false;  // a new gesture starts at the cursor
        return true;
    }

    const int W = document_.Width, H = document_.Height;
    switch (k.key) {
        case Key::Left:
        case Key::Up:
        case Key::Right:
        case Key::Down: {
            if (alt) return false;
            if (shift && !ctrl) {
                shiftArrow(k.key);
                return true;
            }
            if (ctrl && !shift) {
                wordMove(k.key);
                return true;
            }
            if (ctrl) return true;
            cursor_.resetTypingOffset();
            const int dx = k.key == Key::Left ? -1 : k.key == Key::Right ? 1 : 0;
            const int dy = k.key == Key::Up ? -1 : k.key == Key::Down ? 1 : 0;
            const int nx = cursor_.CursorX + dx, ny = cursor_.CursorY + dy;
            if (nx >= 0 && ny >= 0 && nx < W && ny < H) {
                PlaySoundEvent(U"Move");
                MoveCursor(dx, dy, false);
            }
            return true;
        }
        case Key::Home:
            if (gameMode()) return true;
            if (ctrl)
                setCursor(0, 0);
            else
                setCursor(cursor_.RunStartX, cursor_.RunStartY);
            return true;
        case Key::End: {
            if (gameMode()) return true;
            if (ctrl) {
                setCursor(W - 1, H - 1);
            } else {
                const CellPos p = runEndTarget(document_, cursor_);
                setCursor(p.x, p.y);
            }
            return true;
        }
        case Key::Enter:
            if (ctrl && shift) return true;
            if (ctrl) {
                const char32_t c = document_.cell(cursor_.CursorX, cursor_.CursorY);
                if (!selection_.SelectionActive && c != EmptyCell && c != BlackCell) {
                    const int x = cursor_.CursorX, y = cursor_.CursorY;
                    SetHighlightLetters(std::u32string(1, c));
                    cursor_.CursorX = x;
                    cursor_.CursorY = y;
                    readRuns();
                }
                return true;
            }
            if (alt) return false;
            carriageReturn(shift);
            return true;
        case Key::Tab:
            if (gameMode() || ctrl || alt) return false;
            PlaySoundEvent(U"Move");
            MoveCursor(0, 0, true);
            return true;
        case Key::Backspace:
            if (ctrl) return false;  // centring the view is the window's
            backspace();
            return true;
        case Key::F2:
            OpenInputBar();
            return true;
        case Key::Space:
            spaceKey(k.modifiers);
            return true;
        case Key::Escape:
            return true;
        case Key::Character:
            if (ctrl || alt) return false;
            textTyped(k.text);
            return true;
        default:
            return false;
    }
}

void Session::keyReleased(const KeyInput& k) {
    if (k.key == Key::Shift) selection_.DragArmed = false;
    if (k.key == Key::Apps && !gameMode() && !PreviewMode) {
        if (selection_.SelectionActive)
            popup_ = {PopupKind::DragMenu, false, selection_.EndX, selection_.EndY};
        else
            popup_ = {PopupKind::RightMenu, false, cursor_.CursorX, cursor_.CursorY};
    }
}

void Session::wordMove(Key key) {
    if (selection_.SelectionActive) return;
    const bool across = key == Key::Left || key == Key::Right;
    const bool back = key == Key::Left || key == Key::Up;
    const int dir = across ? 0 : 1;
    const CellPos p = back ? wordBackTarget(document_, cursor_.CursorX, cursor_.CursorY, dir)
                           : wordForwardTarget(document_, cursor_.CursorX, cursor_.CursorY, dir);
    if (p.x != cursor_.CursorX || p.y != cursor_.CursorY) {
        PlaySoundEvent(U"Move");
        setCursor(p.x, p.y);
    }
}

void Session::carriageReturn(bool back) {
    const int W = document_.Width, H = document_.Height;
    int x = cursor_.CursorX, y = cursor_.CursorY;
    bool forward = false;
    if (cursor_.Direction == 0) {
        x += cursor_.TypingOffsetX;
        const int ny = y + (back ? -1 : 1);
        if (ny >= 0 && ny < H) {
            y = ny;
            forward = true;
        }
    } else {
        y += cursor_.TypingOffsetY;
        const int nx = x + (back ? -1 : 1);
        if (nx >= 0 && nx < W) {
            x = nx;
            forward = true;
        }
    }
    x = std::clamp(x, 0, W - 1);
    y = std::clamp(y, 0, H - 1);
    if (forward) PlaySoundEvent(U"Move");
    setCursor(x, y);
    cursor_.resetTypingOffset();
}

void Session::shiftArrow(Key key) {
    if (gameMode()) return;
    const int cx = cursor_.CursorX, cy = cursor_.CursorY;
    if (document_.isBlack(cx, cy)) return;
    if (!selection_.DragArmed) {
        selection_.DragArmed = true;
        selection_.AnchorX = selection_.EndX = cx;
        selection_.AnchorY = selection_.EndY = cy;
    }
    int nx = selection_.EndX, ny = selection_.EndY;
    switch (key) {
        case Key::Left:
            nx -= 1;
            ny = selection_.AnchorY;
            break;
        case Key::Right:
            nx += 1;
            ny = selection_.AnchorY;
            break;
        case Key::Up:
            ny -= 1;
            nx = selection_.AnchorX;
            break;
        default:
            ny += 1;
            nx = selection_.AnchorX;
            break;
    }
    // A switch of axis starts again next to the anchor.
    if ((key == Key::Left || key == Key::Right) && selection_.EndY != selection_.AnchorY)
        nx = selection_.AnchorX + (key == Key::Left ? -1 : 1);
    if ((key == Key::Up || key == Key::Down) && selection_.EndX != selection_.AnchorX)
        ny = selection_.AnchorY + (key == Key::Up ? -1 : 1);
    if (!document_.inside(nx, ny)) return;
    if (nx == selection_.AnchorX && ny == selection_.AnchorY) {
        // Back on the anchor: the selection ends, the gesture stays armed.
        const bool armed = selection_.DragArmed;
        ClearSelection();
        selection_.DragArmed = armed;
        cursor_.CursorX = selection_.AnchorX;
        cursor_.CursorY = selection_.AnchorY;
        readRuns();
        return;
    }
    if (document_.isBlack(nx, ny)) return;
    SetSelectionEnd(nx, ny);
}

void Session::backspace() {
    if (gameMode()) return;
    if (selection_.runActive()) {
        const CellPos first = selection_.firstCell();
        DeleteCommand();
        ClearSelection();
        setCursor(first.x, first.y);
        return;
    }
    if (selection_.SelectionActive) return;
    const int d = cursor_.Direction;
    const int px = cursor_.CursorX - (1 - d), py = cursor_.CursorY - d;
    if (px < 0 || py < 0) return;
    cursor_.BlinkPhase = 1;
    const bool willWrite = document_.cell(px, py) != EmptyCell || document_.Symmetry != SymNone;
    if (willWrite)
        PutBlank(px, py, OpBackspace);
    else
        PlaySoundEvent(U"Click");
    setCursor(px, py);
    cursor_.BlinkPhase = 0;
}

void Session::spaceKey(Modifiers modifiers) {
    if (gameMode()) return;
    if (modifiers.ctrl && modifiers.shift) {
        ToggleMark();
        return;
    }
    const int x = cursor_.CursorX, y = cursor_.CursorY;
    const int ox = cursor_.TypingOffsetX, oy = cursor_.TypingOffsetY;
    if (!document_.isBlack(x, y) || document_.Symmetry != SymNone)
        PutBlack(x, y);
    else
        PlaySoundEvent(U"Click");
    cursor_.TypingOffsetX = ox;
    cursor_.TypingOffsetY = oy;
    // Advance one cell and count it into the typing run.
    const int dx = cursor_.Direction == 0 ? 1 : 0, dy = cursor_.Direction == 0 ? 0 : 1;
    if (document_.inside(cursor_.CursorX + dx, cursor_.CursorY + dy)) {
        MoveCursor(dx, dy, false);
        cursor_.TypingOffsetX = ox - dx;
        cursor_.TypingOffsetY = oy - dy;
    }
}

void Session::advanceAfterText(int n) {
    if (n <= 0) return;
    const int ox = cursor_.TypingOffsetX, oy = cursor_.TypingOffsetY;
    int dx = 0, dy = 0;
    if (cursor_.Direction == 0)
        dx = std::min(n, document_.Width - 1 - cursor_.CursorX);
    else
        dy = std::min(n, document_.Height - 1 - cursor_.CursorY);
    if (selection_.SelectionActive) return;
    MoveCursor(dx, dy, false);
    cursor_.TypingOffsetX = ox - dx;
    cursor_.TypingOffsetY = oy - dy;
}

void Session::textTyped(const std::u32string& text) {
    for (char32_t c : text) {
        if (!gameMode() && RefusedTyped.find(c) != std::u32string_view::npos) {
            Beep();
            continue;
        }
        if (c < 32) continue;  // control characters are swallowed
        if (isSpaceText(std::u32string(1, c))) {
            keyPressed(KeyInput(Key::Space));
            continue;
        }
        if (!inputBarOpen_) {
            if (inputMode_ == InputAlphanumeric) {
                commitText(std::u32string(1, c));
                continue;
            }
            OpenInputBar();
        }
        if (inputMode_ != InputAlphanumeric && RomajiComposer::takes(c))
            inputBarText_ += composer_.feed(c);
        else
            inputBarText_ += composer_.flush() + c;
    }
}

void Session::compositionStarted(Modifiers held) {
    if (held.ctrl || held.alt || inputBarOpen_) return;
    OpenInputBar();
}

void Session::setInputBarText(const std::u32string& text) {
    if (!inputBarOpen_) OpenInputBar();
    composer_.clear();
    inputBarText_ = text;
}

void Session::commitInputBar() {
    const std::u32string text = inputBarText_ + composer_.flush();
    commitText(text);
}

bool Session::checkEnteredText(const std::u32string& folded) {
    std::u32string found;
    for (char32_t c : folded)
        if (RefusedFolded.find(c) != std::u32string_view::npos && found.find(c) == std::u32string::npos)
            found.push_back(c);
    if (found.empty()) return true;
    std::u32string list;
    for (char32_t c : found) {
        if (!list.empty()) list += U"、";
        list.push_back(c);
    }
    // The bar stays open with its text for correction, so this box bypasses the dialog state.
    host_.showMessage(list + U" は使用できません。", MessageButtons::OK, MessageIcon::Information, AppTitle,
                      DefaultButton::First);
    return false;
}

void Session::commitText(const std::u32string& text) {
    if (gameMode()) {
        if (document_.PuzzleKind == NumCro) {
            const std::u32string letter = FoldLetter(text);
            CloseInputBar();
            if (!letter.empty() && gameGuess) gameGuess(letter);
        } else {
            CloseInputBar();
            Beep();
        }
        return;
    }
    if (text.empty()) {
        CloseInputBar();
        return;
    }
    const std::u32string folded = FoldText(text);
    if (!checkEnteredText(folded)) {
        if (!inputBarOpen_) OpenInputBar();
        inputBarText_ = text;
        return;
    }
    CloseInputBar();
    enterAndAdvance(folded);
}

void Session::enterAndAdvance(const std::u32string& text) {
    const std::u32string folded = FoldText(text);
    const int room = cursor_.Direction == 0 ? document_.Width - cursor_.CursorX : document_.Height - cursor_.CursorY;
    const int n = std::min(static_cast<int>(folded.size()), room);
    // The cell writes of the entry itself do not end the typing run: Enter returns to
    // where the run of entries and spaces began.
    const int ox = cursor_.TypingOffsetX, oy = cursor_.TypingOffsetY;
    const std::u32string message = EnterText(folded);
    cursor_.TypingOffsetX = ox;
    cursor_.TypingOffsetY = oy;
    advanceAfterText(n);
    DuplicatePrompt(message);
}

void Session::inputBarAreaClicked() {
    ClearSelection();
    OpenInputBar();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void Session::mousePressed(int cx, int cy, MouseButton button, Modifiers m, bool doubleClick) {
    if (PreviewMode) return;
    CloseInputBar();
    const bool onGrid = document_.inside(cx, cy);
    if (!onGrid) return;
    const bool editorLike = settings_.option.EditorLike;

    if (gameMode()) {
        if (button == MouseButton::Middle) return;
        if (gameCursorArrived)
            gameCursorArrived(cx, cy);
        else {
            cursor_.CursorX = cx;
            cursor_.CursorY = cy;
        }
        return;
    }

    if (doubleClick) {
        if (button == MouseButton::Left && !selection_.SelectionActive && !m.shift && !m.ctrl) {
            PlaySoundEvent(U"Move");
            MoveCursor(0, 0, true);
        } else if (button == MouseButton::Middle && !m.shift && !m.ctrl && !m.alt) {
            if (document_.isBlack(cx, cy))
                PutBlank(cx, cy);
            else
                PutBlack(cx, cy);
        }
        return;
    }

    if (!m.ctrl && !(editorLike && button == MouseButton::Right)) ClearSelection();
    if (button == MouseButton::Right && !m.ctrl) {
        if ((editorLike && !m.shift && !m.alt) || isSelected(cx, cy)) return;
    }

    // Editing clicks.
    if (m.ctrl && m.shift) {
        if (button == MouseButton::Left && document_.PuzzleKind == Crossword && !document_.isBlack(cx, cy) &&
            document_.MarkUp[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)] <= 0)
            SetMark(cx, cy, true);
        if (button == MouseButton::Right && document_.PuzzleKind == Crossword && !document_.isBlack(cx, cy) &&
            document_.MarkUp[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)] > 0)
            SetMark(cx, cy, false);
        return;
    }
    if (m.ctrl) {
        const char32_t c = document_.cell(cx, cy);
        if (button == MouseButton::Middle) return;
        if (c == BlackCell || c == EmptyCell) {
            if (selection_.HighlightLetters.empty()) ClearSelection();
            return;
        }
        std::u32string letters = button == MouseButton::Left ? selection_.HighlightLetters : std::u32string{};
        if (letters.find(c) == std::u32string::npos) letters.push_back(c);
        SetHighlightLetters(letters);
        cursor_.CursorX = cx;
        cursor_.CursorY = cy;
        readRuns();
        return;
    }
    if (m.shift && button != MouseButton::Middle) {
        if (button == MouseButton::Left)
            PutBlack(cx, cy);
        else
            PutBlank(cx, cy);
        setCursor(cx, cy);
        return;
    }
    if (button == MouseButton::Middle) {
        if (document_.isBlack(cx, cy))
            PutBlank(cx, cy);
        else
            PutBlack(cx, cy);
        setCursor(cx, cy);
        return;
    }

    const bool onCursor = cx == cursor_.CursorX && cy == cursor_.CursorY;
    if (button == MouseButton::Left || (!editorLike && !onCursor)) {
        PlaySoundEvent(U"Move");
        if (onCursor)
            MoveCursor(0, 0, true);
        else
            setCursor(cx, cy);
    }
    if (!selection_.SelectionActive) {
        selection_.DragArmed = true;
        selection_.AnchorX = selection_.EndX = cursor_.CursorX;
        selection_.AnchorY = selection_.EndY = cursor_.CursorY;
    }
}

void Session::mouseMoved(int cx, int cy, double fracX, double fracY, bool buttonHeld, Modifiers m) {
    if (!buttonHeld || !selection_.DragArmed || gameMode() || PreviewMode) return;
    if (m.shift || m.ctrl || m.alt) return;
    if (!selection_.HighlightLetters.empty()) return;
    const int ax = selection_.AnchorX, ay = selection_.AnchorY;
    if (document_.isBlack(ax, ay)) return;
    const double px = cx + fracX, py = cy + fracY;
    const int tx = std::clamp(cx, 0, document_.Width - 1);
    const int ty = std::clamp(cy, 0, document_.Height - 1);
    const bool alongRow = std::abs(py - (ay + 0.5)) < std::abs(px - (ax + 0.5));
    int ex = ax, ey = ay;
    if (alongRow) {
        const int step = tx > ax ? 1 : -1;
        for (int x = ax; x != tx;) {
            x += step;
            if (document_.isBlack(x, ay)) break;
            ex = x;
        }
    } else {
        const int step = ty > ay ? 1 : -1;
        for (int y = ay; y != ty;) {
            y += step;
            if (document_.isBlack(ax, y)) break;
            ey = y;
        }
    }
    if (ex == ax && ey == ay) {
        if (selection_.SelectionActive) {
            ClearSelection();
            selection_.DragArmed = true;
            cursor_.CursorX = ax;
            cursor_.CursorY = ay;
            readRuns();
        }
        return;
    }
    if (selection_.SelectionActive && ex == selection_.EndX && ey == selection_.EndY) return;
    SetSelectionEnd(ex, ey);
}

void Session::mouseReleased(int cx, int cy, MouseButton button, Modifiers m) {
    if (PreviewMode) return;
    selection_.DragArmed = false;
    if (button != MouseButton::Right) return;
    const bool onGrid = document_.inside(cx, cy);
    if (!onGrid && !settings_.option.EditorLike) return;
    if (!gameMode() && selection_.SelectionActive && !m.ctrl) {
        popup_ = {PopupKind::DragMenu, true, cx, cy};
        return;
    }
    if ((!m.shift && !m.ctrl) || gameMode()) popup_ = {PopupKind::RightMenu, true, cx, cy};
}

// ---------------------------------------------------------------------------------------------
// Cell edits

bool Session::WriteSymmetric(int x, int y, const std::u32string& t, bool refreshPalette, int d) {
    return edits_.WriteSymmetric(x, y, t, refreshPalette, d);
}

std::u32string Session::EnterText(const std::u32string& text) {
    std::u32string t = FoldText(text);
    CloseInputBar();
    if (t.empty() || gameMode()) return {};
    const int room = cursor_.Direction == 0 ? document_.Width - cursor_.CursorX : document_.Height - cursor_.CursorY;
    if (static_cast<int>(t.size()) > room) t.resize(static_cast<std::size_t>(std::max(room, 0)));
    if (t.empty()) return {};
    if (t.size() > 1)
        PlaySoundEvent(U"Input");
    else
        PlaySoundEvent(t[0] == KeepCell ? U"Move" : U"Click");
    const std::u32string name = entryOperationName(t);
    const int x = cursor_.CursorX, y = cursor_.CursorY, d = cursor_.Direction;
    if (!edits_.WriteSymmetric(x, y, t, true, d)) return {};
    const std::u32string message = RecordEdit(x, y, d, t, name, document_.Symmetry);
    MarkModified();
    return message;
}

void Session::PutBlack(int x, int y) {
    if (gameMode()) return;
    if (document_.isBlack(x, y) && document_.Symmetry == SymNone) return;
    PlaySoundEvent(U"Click");
    if (edits_.WriteSymmetric(x, y, U"■", true, 0)) {
        const std::u32string message = RecordEdit(x, y, cursor_.Direction, U"■", OpBlack, document_.Symmetry);
        MarkModified();
        cursor_.BlinkPhase = 0;
        DuplicatePrompt(message);
    }
    cursor_.BlinkPhase = 0;
}

void Session::PutBlank(int x, int y, const std::u32string& name) {
    if (gameMode()) return;
    if (document_.cell(x, y) == EmptyCell && document_.Symmetry == SymNone) return;
    PlaySoundEvent(U"Click");
    if (edits_.WriteSymmetric(x, y, U"＿", true, 0)) {
        RecordEdit(x, y, cursor_.Direction, U"＿", name, document_.Symmetry);
        MarkModified();
    }
    cursor_.BlinkPhase = 0;
}

void Session::PutLetter(const std::u32string& letter) {
    if (gameMode()) {
        if (document_.PuzzleKind == NumCro) {
            if (gameGuess) gameGuess(letter);
        } else {
            Beep();
        }
        return;
    }
    const std::u32string folded = FoldText(letter);
    CloseInputBar();
    if (folded.empty() || !checkEnteredText(folded)) return;
    PlaySoundEvent(U"Click");
    const int x = cursor_.CursorX, y = cursor_.CursorY;
    if (!edits_.WriteSymmetric(x, y, folded, true, 0)) return;
    const std::u32string message =
        RecordEdit(x, y, cursor_.Direction, folded, entryOperationName(folded), document_.Symmetry);
    MarkModified();
    DuplicatePrompt(message);
}

void Session::ToggleMark() {
    const int x = cursor_.CursorX, y = cursor_.CursorY;
    if (gameMode() || document_.PuzzleKind != Crossword || document_.isBlack(x, y) || selection_.SelectionActive)
        return;
    const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
    SetMark(x, y, document_.MarkUp[uy][ux] == 0);
}

void Session::SetMark(int x, int y, bool on) {
    document_.MarkUp[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = on ? 1 : 0;
    host_.cellChanged(x, y);
    MarkModified();
}

void Session::SetSymmetry(int value) {
    if (value < 0 || value > 5 || value == document_.Symmetry) return;
    if (value == SymDual && document_.Width != document_.Height) return;
    MarkModified();
    document_.Symmetry = static_cast<int16_t>(value);
    RefreshSymmetryMenu();
}

void Session::RefreshSymmetryMenu() {
    if (gameMode()) return;
    if (document_.Width != document_.Height && document_.Symmetry == SymDual) {
        document_.Symmetry = SymNone;
        ShowMessage(U"黒マスのシンメトリー配置を「なし」に変更しました。", MessageButtons::OK,
                    MessageIcon::Information);
    }
    refreshEnabling();
}

void Session::DuplicatePrompt(const std::u32string& message) {
    if (message.empty()) return;
    const MessageAnswer answer = ShowMessage(message + U" はすでに使用されています。\n元に戻しますか？",
                                             MessageButtons::YesNo, MessageIcon::Exclamation);
    if (answer == MessageAnswer::Yes) Undo();
}

void Session::DeleteCommand() {
    if (inputBarOpen_ || gameMode()) return;
    PlaySoundEvent(U"Click");
    if (selection_.runActive()) {
        const CellPos first = selection_.firstCell();
        const std::u32string text = SelectionText();
        cursor_.CursorX = first.x;
        cursor_.CursorY = first.y;
        readRuns();
        if (text.find_first_not_of(EmptyCell) == std::u32string::npos) return;
        EnterText(std::u32string(text.size(), EmptyCell));
        return;
    }
    const int x = cursor_.CursorX, y = cursor_.CursorY;
    if (document_.cell(x, y) == EmptyCell && document_.Symmetry == SymNone) return;
    if (edits_.WriteSymmetric(x, y, U"＿", true, 0)) {
        RecordEdit(x, y, cursor_.Direction, U"＿", OpBlank, document_.Symmetry);
        MarkModified();
    }
}

// ---------------------------------------------------------------------------------------------
// Undo and redo

std::u32string Session::RecordEdit(int x, int y, int dir, const std::u32string& text, const std::u32string& name,
                                   int sym) {
    history_.record(UndoEntry{x, y, dir, edits_.OldContents, text, name, sym});
    refreshEnabling();
    return ReevaluateAfterEdit();
}

bool Session::canUndo() const { return history_.canUndo() && !inputBarOpen_ && !ZoomBoxFocused && !gameMode(); }
bool Session::canRedo() const { return history_.canRedo() && !inputBarOpen_ && !ZoomBoxFocused && !gameMode(); }

void Session::Undo() {
    if (inputBarOpen_ || !history_.canUndo() || gameMode()) return;
    ClearSelection();
    cursor_.BlinkPhase = 1;
    const UndoEntry e = history_.stepBack();
    cursor_.Direction = e.Dir;
    if (e.Name == OpTranspose) {
        TransposeBoard();
    } else {
        for (const RunWrite& w : undoWrites(e, document_.Width, document_.Height))
            edits_.WriteRun(w.x, w.y, w.text, true, w.dir);
    }
    const int d = e.Dir;
    int x = e.X, y = e.Y;
    if (e.Name == OpBackspace) {
        x = e.X + 1 - d;
        y = e.Y + d;
    } else if (e.Name == OpTranspose) {
        x = e.Y;
        y = e.X;
    }
    afterHistoryStep(x, y);
}

void Session::Redo() {
    if (inputBarOpen_ || !history_.canRedo() || gameMode()) return;
    ClearSelection();
    cursor_.BlinkPhase = 1;
    const UndoEntry e = history_.stepForward();
    const int d = e.Dir;
    if (e.Name == OpTranspose) {
        cursor_.Direction = 1 - e.Dir;
        TransposeBoard();
    } else if (e.Name == OpFill) {
        cursor_.Direction = e.Dir;
        for (const RunWrite& w : fillRedoWrites(e)) edits_.WriteRun(w.x, w.y, w.text, true, w.dir);
    } else {
        cursor_.Direction = e.Dir;
        const int16_t saved = document_.Symmetry;
        document_.Symmetry = static_cast<int16_t>(e.Sym);
        edits_.WriteSymmetric(e.X, e.Y, e.Text, true, d);
        document_.Symmetry = saved;
    }
    int x = e.X, y = e.Y;
    if (e.Name != OpBackspace && e.Name != OpFill) {
        const int n = static_cast<int>(e.Text.size());
        x = e.X + (1 - d) * n;
        y = e.Y + d * n;
    }
    afterHistoryStep(x, y);
}

// Undo and redo end alike: the cursor goes to the step's place, the word state is
// re-derived (without the search sounds of a fresh edit) and the document is modified.
void Session::afterHistoryStep(int x, int y) {
    cursor_.CursorX = std::clamp(x, 0, document_.Width - 1);
    cursor_.CursorY = std::clamp(y, 0, document_.Height - 1);
    cursor_.resetTypingOffset();
    readRuns();
    refreshEnabling();
    undoing_ = true;
    ReevaluateAfterEdit();
    undoing_ = false;
    cursor_.BlinkPhase = 0;
    MarkModified();
}

void Session::ResetHistory() {
    history_.reset();
    refreshEnabling();
}

// ---------------------------------------------------------------------------------------------
// Clipboard

namespace {
std::u32string unknownToEmpty(std::u32string text) {
    std::replace(text.begin(), text.end(), U'？', EmptyCell);
    return text;
}
}  // namespace

void Session::Copy() {
    if (inputBarOpen_ || gameMode()) return;
    const std::u32string text = unknownToEmpty(selection_.SelectionActive ? SelectionText() : cursor_.RunInDirection);
    host_.setClipboardText(text);
}

void Session::Cut() {
    if (inputBarOpen_ || gameMode()) return;
    std::u32string text;
    if (selection_.runActive()) {
        text = SelectionText();
        const CellPos first = selection_.firstCell();
        cursor_.CursorX = first.x;
        cursor_.CursorY = first.y;
        readRuns();
    } else {
        cursor_.BlinkPhase = 1;
        text = cursor_.RunInDirection;
        setCursor(cursor_.RunStartX, cursor_.RunStartY);
    }
    text = unknownToEmpty(text);
    if (text == U"■") return;  // a black cell has no run to cut
    enterAndAdvance(std::u32string(text.size(), EmptyCell));
    host_.setClipboardText(text);
}

void Session::Paste() {
    if (inputBarOpen_ || gameMode()) return;
    std::u32string text = host_.clipboardText();
    const auto lineEnd = text.find_first_of(U"\r\n");
    if (lineEnd != std::u32string::npos) text.resize(lineEnd);
    if (text.empty()) return;
    int room = 0;
    for (int x = cursor_.CursorX, y = cursor_.CursorY; document_.inside(x, y) && !document_.isBlack(x, y);
         x += 1 - cursor_.Direction, y += cursor_.Direction)
        ++room;
    if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
    if (text.empty()) return;
    const std::u32string folded = FoldText(text);
    if (!checkEnteredText(folded)) return;
    enterAndAdvance(folded);
}

// ---------------------------------------------------------------------------------------------
// Board operations

std::optional<ResizeResult> Session::resizeDialogOk(int width, int height) {
    const ResizeCheck check = checkResize(width, height);
    if (!check.message.empty()) {
        ShowMessage(check.message, MessageButtons::OK, MessageIcon::Exclamation);
        return std::nullopt;
    }
    if (resizeLosesContent(document_, width, height)) {
        const MessageAnswer answer =
            ShowMessage(resizeLossQuestion(document_.PuzzleKind, width, height), MessageButtons::YesNoCancel,
                        MessageIcon::Exclamation, AppTitle, DefaultButton::Second);
        if (answer == MessageAnswer::Cancel) return std::nullopt;
        if (answer != MessageAnswer::Yes) return ResizeResult{document_.Width, document_.Height};
    }
    return ResizeResult{width, height};
}

void Session::ResizeBoard() {
    if (gameMode() || !resizeDialog) return;
    CloseInputBar();
    cursor_.BlinkPhase = 2;
    const ResizeResult result =
        resizeDialog(ResizeDialogState{document_.Width, document_.Height, document_.PuzzleKind});
    cursor_.BlinkPhase = 0;
    ResizeBoardTo(result.width, result.height);
}

void Session::ResizeBoardTo(int width, int height) {
    if (width == document_.Width && height == document_.Height) return;
    if (checkResize(width, height).message.size()) return;
    if (selection_.runActive()) {
        const bool outside = std::max(selection_.AnchorX, selection_.EndX) >= width ||
                             std::max(selection_.AnchorY, selection_.EndY) >= height;
        if (outside) ClearSelection();
    }
    host_.setBusy(true);
    if (closeSearchWindowsOutside) closeSearchWindowsOutside(width, height);
    resizeDocument(document_, width, height);
    cursor_.CursorX = std::min(cursor_.CursorX, width - 1);
    cursor_.CursorY = std::min(cursor_.CursorY, height - 1);
    readRuns();
    const std::u32string message = ReevaluateAfterEdit();
    for (int i = 0; i <= 100; ++i)
        if (document_.UseCount[static_cast<std::size_t>(i)] > 0) host_.paletteButtonChanged(i);
    host_.repaintAll();
    MarkModified();
    ResetHistory();
    host_.setBusy(false);
    RefreshSymmetryMenu();
    settings_.settings.DefaultSizeX = static_cast<int16_t>(width);
    settings_.settings.DefaultSizeY = static_cast<int16_t>(height);
    if (!message.empty())
        ShowMessage(message + U" は重複使用されています。", MessageButtons::OK, MessageIcon::Exclamation);
}

void Session::TransposeBoard() {
    host_.setBusy(true);
    if (transposeSearches) transposeSearches();
    transposeDocument(document_);
    std::swap(cursor_.CursorX, cursor_.CursorY);
    if (selection_.runActive()) {
        std::swap(selection_.AnchorX, selection_.AnchorY);
        std::swap(selection_.EndX, selection_.EndY);
    }
    cursor_.Direction = 1 - cursor_.Direction;
    readRuns();
    host_.repaintAll();
    host_.captionChanged();
    MarkModified();
    host_.setBusy(false);
}

void Session::TransposeCommand() {
    if (gameMode()) return;
    TransposeBoard();
    cursor_.BlinkPhase = (inputBarOpen_ || ZoomBoxFocused) ? 2 : 0;
    edits_.OldContents.clear();
    RecordEdit(cursor_.CursorX, cursor_.CursorY, cursor_.Direction, U"", OpTranspose, 0);
}

void Session::ClearLetters() {
    if (gameMode()) return;
    const MessageAnswer answer = ShowMessage(
        U"盤面上の黒マスを残し、文字のみを消去します。\n\nこの操作を行うと、今までの変更は元に戻せなくなります。続けま"
        U"すか？",
        MessageButtons::YesNo, MessageIcon::Exclamation, U"文字を消去", DefaultButton::Second);
    if (answer != MessageAnswer::Yes) return;
    if (closeAllSearchWindows) closeAllSearchWindows();
    host_.setBusy(true);
    ClearSelection();
    for (int y = 0; y < document_.Height; ++y)
        for (int x = 0; x < document_.Width; ++x) {
            const char32_t c = document_.cell(x, y);
            if (c != EmptyCell && c != BlackCell) document_.SetCell(x, y, U"＿", true);
        }
    MarkModified();
    cursor_.BlinkPhase = 0;
    ResetHistory();
    ReevaluateAfterEdit();
    readRuns();
    host_.repaintAll();
    host_.setBusy(false);
}

void Session::ClearAll() {
    if (gameMode()) return;
    const MessageAnswer answer = ShowMessage(
        U"盤面上のすべての文字・黒マスを消去します。\n\nこの操作を行うと、今までの変更は元に戻せなくなります。続けます"
        U"か？",
        MessageButtons::YesNo, MessageIcon::Exclamation, U"すべて消去", DefaultButton::Second);
    if (answer != MessageAnswer::Yes) return;
    if (closeAllSearchWindows) closeAllSearchWindows();
    host_.setBusy(true);
    ClearSelection();
    document_.ClearBoard();
    MarkModified();
    cursor_.BlinkPhase = 0;
    ResetHistory();
    ReevaluateAfterEdit();
    readRuns();
    host_.setBusy(false);
}

// ---------------------------------------------------------------------------------------------
// Word state

std::u32string Session::RebuildWordStatistics() {
    const auto before = wordStats_.outlines;
    std::u32string message = kelvane::RebuildWordStatistics(document_, wordStats_);
    if (wordStats_.outlines != before) host_.repaintAll();
    return message;
}

void Session::RedrawDuplicateOutlines() { kelvane::RedrawDuplicateOutlines(document_, wordStats_); }

std::u32string Session::ReevaluateAfterEdit() {
    std::u32string message = RebuildWordStatistics();
    // The search windows re-read their runs here.
    if (reevaluateSearches) reevaluateSearches(undoing_);
    return message;
}

}  // namespace kelvane
