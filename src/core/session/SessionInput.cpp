// The session's input from the window: keys, typed text, the input bar and the mouse.

#include <algorithm>
#include <cmath>

#include "session/Session.h"
#include "text/Fold.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"

namespace kelvane {

namespace {
// Typed outside game mode, each of these beeps and is skipped, and the rest of the text goes on.
constexpr std::u32string_view RefusedTyped = U"[]*!?";
// The full-width forms of the same marks, searched for after folding by checkEnteredText; any one
// of them blocks the whole entry.
constexpr std::u32string_view RefusedFolded = U"［］＊！？";

// An ASCII space or an ideographic space; textTyped turns either into a Space key press.
bool isSpaceText(const std::u32string& t) { return t == U" " || t == U"　"; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Keyboard

std::optional<CommandRef> Session::shortcutCommand(const KeyInput& key) const { return commands().commandForKey(key); }

// Returns true when the key was used. Preview mode takes nothing. An open input bar takes keys
// before the game hooks, and the game hooks take them before the selection and editing keys.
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
            // Space flushes any pending romaji into the bar. With nothing pending and an empty bar
            // it closes the bar; otherwise it does nothing.
            case Key::Space:
                if (!composer_.pending().empty())
                    inputBarText_ += composer_.flush();
                else if (inputBarText_.empty())
                    CloseInputBar();
                return true;
            case Key::Backspace:
                // The composer has no single-step undo, so it is cleared and fed every pending
                // character but the last; pending "ky" becomes "k" with the composer in the same
                // state as if only "k" had been typed.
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
                // Ctrl or Alt characters go back unused, so the window can treat them as
                // shortcuts.
                if (ctrl || alt) return false;
                textTyped(k.text);
                return true;
            default:
                return false;
        }
    }

    // Keys the game refuses fall through to the shared handling below.
    if (gameMode() && game_ && game_->keyPressed(k)) return true;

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
    // Shift alone disarms the drag, so the next Shift+arrow anchors at the cursor.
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
            // Ctrl+Shift+arrow is swallowed without effect.
            if (ctrl) return true;
            // A plain arrow ends the typing run. A step off the grid neither moves nor sounds.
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
        // Home is inert in game mode; Ctrl+Home goes to the top-left cell, plain Home to the start
        // of the cursor's run.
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
        // Ctrl+Shift+Enter is swallowed. Ctrl+Enter highlights the letter under the cursor and
        // puts the cursor back on its cell before the runs are read again; empty and black cells,
        // or an active selection, do nothing.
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
            // Shift+Enter goes back a line instead of forward.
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
        // F2 opens the input bar even in game mode.
        case Key::F2:
            OpenInputBar();
            return true;
        case Key::Space:
            spaceKey(k.modifiers);
            return true;
        // Escape outside the input bar is consumed and does nothing.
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

// Releasing Apps opens the drag menu at the selection end when a selection is active, otherwise
// the right menu at the cursor. Its flag is false, where a mouse release passes true.
void Session::keyReleased(const KeyInput& k) {
    if (k.key == Key::Shift) selection_.DragArmed = false;
    if (k.key == Key::Apps && !gameMode() && !PreviewMode) {
        if (selection_.SelectionActive)
            popup_ = {PopupKind::DragMenu, false, selection_.EndX, selection_.EndY};
        else
            popup_ = {PopupKind::RightMenu, false, cursor_.CursorX, cursor_.CursorY};
    }
}

// Jumps by word along the arrow's axis (dir 0 across, 1 down). It is ignored while a selection is
// active, and it sounds only if the cursor actually moves.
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

// Moves one line perpendicular to the typing direction after undoing the typing offset. Across,
// three letters typed from x=2 leave x=5 with TypingOffsetX -3, so Enter lands on x=2 of the next
// row.
void Session::carriageReturn(bool back) {
    const int W = document_.Width, H = document_.Height;
    int x = cursor_.CursorX, y = cursor_.CursorY;
    bool forward = false;
    if (cursor_.Direction == 0) {
        x += cursor_.TypingOffsetX;
        const int ny = y + (back ? -1 : 1);
        // At the board's edge the line does not change, but the cursor still returns to the run's
        // start, silently.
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
    // The offset can point outside the grid, so both coordinates are clamped.
    x = std::clamp(x, 0, W - 1);
    y = std::clamp(y, 0, H - 1);
    if (forward) PlaySoundEvent(U"Move");
    setCursor(x, y);
    cursor_.resetTypingOffset();
}

// Grows a one-axis selection from the anchor. The first press arms the gesture and anchors it at
// the cursor; a black cursor cell refuses.
void Session::shiftArrow(Key key) {
    if (gameMode()) return;
    const int cx = cursor_.CursorX, cy = cursor_.CursorY;
    if (document_.isBlack(cx, cy)) return;
    if (!selection_.DragArmed) {
        selection_.DragArmed = true;
        selection_.AnchorX = selection_.EndX = cx;
        selection_.AnchorY = selection_.EndY = cy;
    }
    // Each step moves the end one cell and snaps the other coordinate to the anchor's, so the
    // selection stays in the anchor's row or column.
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
    // A step off the grid is ignored, and so is a step onto a black cell at 300; the selection
    // therefore stops before black cells.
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

// With a run selected, the run is deleted and the cursor goes to its first cell. Any other active
// selection blocks Backspace.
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
    // The previous cell against the direction: across (d=0) that is x-1, down (d=1) that is y-1.
    const int px = cursor_.CursorX - (1 - d), py = cursor_.CursorY - d;
    if (px < 0 || py < 0) return;
    cursor_.BlinkPhase = 1;
    // A blank is written over a filled cell, or over any cell while symmetry is on; otherwise only
    // a click sounds.
    const bool willWrite = document_.cell(px, py) != EmptyCell || document_.Symmetry != SymNone;
    if (willWrite)
        PutBlank(px, py, EditKind::Backspace);
    else
        PlaySoundEvent(U"Click");
    setCursor(px, py);
    cursor_.BlinkPhase = 0;
}

// Ctrl+Shift+Space toggles the mark. Otherwise the cell turns black and the cursor advances one
// cell.
void Session::spaceKey(Modifiers modifiers) {
    if (gameMode()) return;
    if (modifiers.ctrl && modifiers.shift) {
        ToggleMark();
        return;
    }
    const int x = cursor_.CursorX, y = cursor_.CursorY;
    // The offsets are saved because the put may reset them; the black cell counts into the typing
    // run like a letter.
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
        // An offset of 0 becomes -1 after one step across, which Enter later adds back.
        cursor_.TypingOffsetX = ox - dx;
        cursor_.TypingOffsetY = oy - dy;
    }
}

// Advances n cells, clamped to the last cell of the row or column, and keeps the typing offset
// counting the step. Nothing moves while a selection is active.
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

// Each character in turn: refused marks beep, control characters drop, and spaces act as the Space
// key. In alphanumeric mode with the bar closed, each character commits at once. Otherwise the bar
// opens and romaji go through the composer, while anything else flushes the composer first.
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

// An IME composition opens the bar unless Ctrl or Alt is held or it is already open.
void Session::compositionStarted(Modifiers held) {
    if (held.ctrl || held.alt || inputBarOpen_) return;
    OpenInputBar();
}

// Replaces the bar text and drops any pending composition.
void Session::setInputBarText(const std::u32string& text) {
    if (!inputBarOpen_) OpenInputBar();
    composer_.clear();
    inputBarText_ = text;
}

// Pending romaji is flushed onto the bar text before the commit.
void Session::commitInputBar() {
    const std::u32string text = inputBarText_ + composer_.flush();
    commitText(text);
}

// Collects each refused mark once, in first-seen order, and joins them with "、"; "Ａ＊！＊" lists
// "＊、！". It returns false so the caller keeps the entry.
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

// In game mode only a NumCro puzzle passes the folded letter to the game; other kinds beep. Empty
// text just closes the bar.
void Session::commitText(const std::u32string& text) {
    if (gameMode()) {
        if (document_.PuzzleKind == NumCro) {
            const std::u32string letter = FoldLetter(text);
            CloseInputBar();
            if (!letter.empty() && game_) game_->guess(letter);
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
    // On refusal the bar reopens with the unfolded text, so the user corrects what they typed.
    if (!checkEnteredText(folded)) {
        if (!inputBarOpen_) OpenInputBar();
        inputBarText_ = text;
        return;
    }
    CloseInputBar();
    enterAndAdvance(folded);
}

// room counts cells from the cursor to the edge, cursor included. With width 10, cursor x=7 across
// and five letters, n is 3; advanceAfterText then clamps the step to 2, leaving the cursor on x=9.
void Session::enterAndAdvance(const std::u32string& text) {
    const std::u32string folded = FoldText(text);
    const int room = cursor_.Direction == 0 ? document_.Width - cursor_.CursorX : document_.Height - cursor_.CursorY;
    const int n = std::min(static_cast<int>(folded.size()), room);
    // The cell writes of the entry itself do not end the typing run: Enter returns to
    // where the run of entries and spaces began.
    const int ox = cursor_.TypingOffsetX, oy = cursor_.TypingOffsetY;
    // EnterText's returned message goes to DuplicatePrompt after the cursor has advanced.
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
    // Any press closes the input bar, and presses off the grid are ignored.
    if (PreviewMode) return;
    CloseInputBar();
    const bool onGrid = document_.inside(cx, cy);
    if (!onGrid) return;
    const bool editorLike = settings_.option.EditorLike;

    if (gameMode()) {
        // In game mode the middle button is ignored.
        if (button == MouseButton::Middle) return;
        // A jump sounds, unless it lands on an empty hint number: its fill clicks instead.
        if (cx != cursor_.CursorX || cy != cursor_.CursorY) {
            const GameMenuInfo info = game_ ? game_->menuInfo(cx, cy) : GameMenuInfo{};
            if (!(info.number >= 1 && info.solutionIsHint && info.guessEmpty)) PlaySoundEvent(U"Move");
        }
        cursor_.BlinkPhase = 0;
        if (game_)
            game_->cursorArrived(cx, cy);
        else {
            cursor_.CursorX = cx;
            cursor_.CursorY = cy;
        }
        return;
    }

    // A double left click acts like Tab, and only without a selection or modifiers. A double
    // middle click toggles black.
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

    // The selection survives only Ctrl clicks and, in editor-like mode, right clicks. A right
    // click without Ctrl stops here in editor-like mode, or on a selected cell, leaving the menu
    // to the release.
    if (!m.ctrl && !(editorLike && button == MouseButton::Right)) ClearSelection();
    if (button == MouseButton::Right && !m.ctrl) {
        if ((editorLike && !m.shift && !m.alt) || isSelected(cx, cy)) return;
    }

    // Editing clicks.
    if (m.ctrl && m.shift) {
        // Marks exist only in Crossword puzzles and on non-black cells: left sets one, right
        // clears it.
        if (button == MouseButton::Left && document_.PuzzleKind == Crossword && !document_.isBlack(cx, cy) &&
            !document_.marked(cx, cy))
            SetMark(cx, cy, true);
        if (button == MouseButton::Right && document_.PuzzleKind == Crossword && !document_.isBlack(cx, cy) &&
            document_.marked(cx, cy))
            SetMark(cx, cy, false);
        return;
    }
    // Ctrl+left adds the cell's letter to the highlight set, and Ctrl+right starts a new set with
    // it. An empty or black cell clears the selection only when no highlight is set.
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
    // Shift+left blackens, Shift+right blanks, and the cursor follows the click.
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
    // A left click moves the cursor, or acts like Tab on the cursor's own cell. Outside
    // editor-like mode a right click off the cursor moves it too.
    if (button == MouseButton::Left || (!editorLike && !onCursor)) {
        PlaySoundEvent(U"Move");
        if (onCursor)
            MoveCursor(0, 0, true);
        else
            setCursor(cx, cy);
    }
    // With no selection the drag is armed at the cursor, so mouseMoved can grow one from there.
    if (!selection_.SelectionActive) {
        selection_.DragArmed = true;
        selection_.AnchorX = selection_.EndX = cursor_.CursorX;
        selection_.AnchorY = selection_.EndY = cursor_.CursorY;
    }
}

void Session::mouseMoved(int cx, int cy, double fracX, double fracY, bool buttonHeld, Modifiers m) {
    // Drags grow a selection only from an armed, non-black anchor, with no modifiers and no letter
    // highlight.
    if (!buttonHeld || !selection_.DragArmed || gameMode() || PreviewMode) return;
    if (m.shift || m.ctrl || m.alt) return;
    if (!selection_.HighlightLetters.empty()) return;
    const int ax = selection_.AnchorX, ay = selection_.AnchorY;
    if (document_.isBlack(ax, ay)) return;
    const double px = cx + fracX, py = cy + fracY;
    // A pointer outside the grid still drags up to the grid's edge.
    const int tx = std::clamp(cx, 0, document_.Width - 1);
    const int ty = std::clamp(cy, 0, document_.Height - 1);
    // The axis is whichever pointer distance from the anchor's centre is larger. With the anchor
    // at (2,2) and the pointer at (5.3,2.9), 2.8 across beats 0.4 down, so the drag runs along the
    // row.
    const bool alongRow = std::abs(py - (ay + 0.5)) < std::abs(px - (ax + 0.5));
    int ex = ax, ey = ay;
    if (alongRow) {
        const int step = tx > ax ? 1 : -1;
        // The walk stops before the first black cell, so a selection never crosses one.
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
    // Back on the anchor, the selection ends but the drag stays armed.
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

// Any release disarms the drag. A right release opens a menu, off the grid only in editor-like
// mode.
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
    // Without a selection, Shift or Ctrl suppresses the right menu except in game mode.
    if ((!m.shift && !m.ctrl) || gameMode()) popup_ = {PopupKind::RightMenu, true, cx, cy};
}

}  // namespace kelvane
