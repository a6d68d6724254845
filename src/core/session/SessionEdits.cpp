// The session's edits: cell writes, undo and redo, the clipboard and the board operations.

#include <algorithm>
#include <cmath>

#include "session/Session.h"
#include "text/Fold.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

// ---------------------------------------------------------------------------------------------
// Cell edits

bool Session::WriteSymmetric(int x, int y, const std::u32string& t, bool refreshPalette, int d) {
    return edits_.WriteSymmetric(x, y, t, refreshPalette, d);
}

// The text is folded and the input bar is closed. The text is then cut to the room left before the
// grid's edge in the cursor's direction. For example, an across cursor at x 7 on a width-10 grid
// keeps 3 of 5 letters. The result is the edit's duplicate message, or empty.
std::u32string Session::EnterText(const std::u32string& text) {
    std::u32string t = FoldText(text);
    CloseInputBar();
    if (t.empty() || gameMode()) return {};
    const int room = cursor_.Direction == 0 ? document_.Width - cursor_.CursorX : document_.Height - cursor_.CursorY;
    // std::max keeps the size at zero when the cursor's room comes out negative.
    if (static_cast<int>(t.size()) > room) t.resize(static_cast<std::size_t>(std::max(room, 0)));
    if (t.empty()) return {};
    // Several letters play "Input". A single KeepCell, which leaves its cell as it is, plays
    // "Move". Any other single letter plays "Click".
    if (t.size() > 1)
        PlaySoundEvent(U"Input");
    else
        PlaySoundEvent(t[0] == KeepCell ? U"Move" : U"Click");
    const int x = cursor_.CursorX, y = cursor_.CursorY, d = cursor_.Direction;
    // A write that changes nothing yields no message, so the caller sees an empty string.
    return writeAndRecord(x, y, t, d, d, entryOperation(t)).value_or(std::u32string());
}

std::optional<std::u32string> Session::writeAndRecord(int x, int y, const std::u32string& text, int writeDir,
                                                      int recordDir, const EditOperation& op) {
    // RecordEdit stores edits_.OldContents, so the write must come first for the entry to hold
    // what it replaced. The entry also carries the current symmetry, which Redo uses to replay the
    // mirrored cells.
    if (!edits_.WriteSymmetric(x, y, text, true, writeDir)) return std::nullopt;
    std::u32string message = RecordEdit(x, y, recordDir, text, op, document_.Symmetry);
    MarkModified();
    return message;
}

void Session::PutBlack(int x, int y) {
    if (gameMode()) return;
    // An already black cell is skipped only without symmetry, because with symmetry its partner
    // cell may still change.
    if (document_.isBlack(x, y) && document_.Symmetry == SymNone) return;
    PlaySoundEvent(U"Click");
    // Black is written as a single cell (direction 0) but recorded with the cursor's direction.
    // The duplicate prompt follows only when something was written.
    if (const auto message = writeAndRecord(x, y, U"■", 0, cursor_.Direction, editOperation(EditKind::Black))) {
        cursor_.BlinkPhase = 0;
        DuplicatePrompt(*message);
    }
    cursor_.BlinkPhase = 0;
}

void Session::PutBlank(int x, int y, EditKind kind) {
    if (gameMode()) return;
    // kind is recorded in the undo entry; Undo places the cursor differently for a Backspace
    // entry.
    if (document_.cell(x, y) == EmptyCell && document_.Symmetry == SymNone) return;
    PlaySoundEvent(U"Click");
    writeAndRecord(x, y, U"＿", 0, cursor_.Direction, editOperation(kind));
    cursor_.BlinkPhase = 0;
}

void Session::PutLetter(const std::u32string& letter) {
    // In game mode only a number crossword takes the letter, as a guess through the game hooks
    // when a game is set. Other kinds beep.
    if (gameMode()) {
        if (document_.PuzzleKind == NumCro) {
            if (game_) game_->guess(letter);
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
    if (const auto message = writeAndRecord(x, y, folded, 0, cursor_.Direction, entryOperation(folded)))
        DuplicatePrompt(*message);
}

void Session::ToggleMark() {
    const int x = cursor_.CursorX, y = cursor_.CursorY;
    // Marks exist only on crossword boards, on white cells, outside game mode and without a
    // selection.
    if (gameMode() || document_.PuzzleKind != Crossword || document_.isBlack(x, y) || selection_.SelectionActive)
        return;
    SetMark(x, y, document_.mark(x, y) == 0);
}

// A mark change is repainted and marked modified but gets no undo entry.
void Session::SetMark(int x, int y, bool on) {
    document_.SetMark(x, y, on);
    host_.cellChanged(x, y);
    MarkModified();
}

void Session::SetSymmetry(int value) {
    // Values outside 0..5 and the current value are ignored. Dual symmetry needs a square board.
    if (value < 0 || value > 5 || value == document_.Symmetry) return;
    if (value == SymDual && document_.Width != document_.Height) return;
    MarkModified();
    document_.Symmetry = static_cast<int16_t>(value);
    RefreshSymmetryMenu();
}

void Session::RefreshSymmetryMenu() {
    if (gameMode()) return;
    // After a resize or transpose, dual symmetry on a non-square board falls back to none, with a
    // notice.
    if (document_.Width != document_.Height && document_.Symmetry == SymDual) {
        document_.Symmetry = SymNone;
        ShowMessage(U"黒マスのシンメトリー配置を「なし」に変更しました。", MessageButtons::OK,
                    MessageIcon::Information);
    }
    refreshEnabling();
}

void Session::DuplicatePrompt(const std::u32string& message) {
    // An empty message means the edit made no duplicate. Yes undoes the entry just recorded.
    if (message.empty()) return;
    const MessageAnswer answer = ShowMessage(message + U" はすでに使用されています。\n元に戻しますか？",
                                             MessageButtons::YesNo, MessageIcon::Exclamation);
    if (answer == MessageAnswer::Yes) Undo();
}

void Session::DeleteCommand() {
    if (inputBarOpen_ || gameMode()) return;
    PlaySoundEvent(U"Click");
    // With a selected run, the cursor moves to its first cell and the run is filled with empty
    // cells through EnterText. Text that is already all empty records nothing.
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
    // Without a run, only the cursor cell is blanked, under the same no-symmetry skip as PutBlank.
    writeAndRecord(x, y, U"＿", 0, cursor_.Direction, editOperation(EditKind::Blank));
}

// ---------------------------------------------------------------------------------------------
// Undo and redo

std::u32string Session::RecordEdit(int x, int y, int dir, const std::u32string& text, const EditOperation& op,
                                   int sym) {
    history_.record(UndoEntry{x, y, dir, edits_.OldContents, text, op.kind, op.name, sym});
    refreshEnabling();
    return ReevaluateAfterEdit();
}

// Undo and redo are refused while the input bar or the zoom box has the focus, and in game mode.
bool Session::canUndo() const { return history_.canUndo() && !inputBarOpen_ && !ZoomBoxFocused && !gameMode(); }
bool Session::canRedo() const { return history_.canRedo() && !inputBarOpen_ && !ZoomBoxFocused && !gameMode(); }

void Session::Undo() {
    if (inputBarOpen_ || !history_.canUndo() || gameMode()) return;
    ClearSelection();
    cursor_.BlinkPhase = 1;
    const UndoEntry e = history_.stepBack();
    // The direction is restored before the writes so that the cursor follows the entry's run.
    cursor_.Direction = e.Dir;
    if (e.Kind == EditKind::Transpose) {
        // A transpose is undone by transposing again.
        TransposeBoard();
    } else {
        for (const RunWrite& w : undoWrites(e, document_.Width, document_.Height))
            edits_.WriteRun(w.x, w.y, w.text, true, w.dir);
    }
    const int d = e.Dir;
    int x = e.X, y = e.Y;
    // After undoing a backspace, the cursor goes one cell past the entry's cell along its
    // direction: across, (4,2) becomes (5,2); down, (4,3). After a transpose, the entry's
    // coordinates are swapped to match the board turned back.
    if (e.Kind == EditKind::Backspace) {
        x = e.X + 1 - d;
        y = e.Y + d;
    } else if (e.Kind == EditKind::Transpose) {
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
    if (e.Kind == EditKind::Transpose) {
        // The recorded direction is the one after the transpose. TransposeBoard flips it again, so
        // it is set to the opposite here first.
        cursor_.Direction = 1 - e.Dir;
        TransposeBoard();
    } else if (e.Kind == EditKind::Fill) {
        cursor_.Direction = e.Dir;
        for (const RunWrite& w : fillRedoWrites(e)) edits_.WriteRun(w.x, w.y, w.text, true, w.dir);
    } else {
        cursor_.Direction = e.Dir;
        // The entry's symmetry is put in place only for this write, so the mirrored cells match
        // the original edit. The document's own setting is then restored.
        const int16_t saved = document_.Symmetry;
        document_.Symmetry = static_cast<int16_t>(e.Sym);
        edits_.WriteSymmetric(e.X, e.Y, e.Text, true, d);
        document_.Symmetry = saved;
    }
    int x = e.X, y = e.Y;
    // Other entries leave the cursor just past the written text. For example, 3 letters across
    // from (2,4) put it at (5,4), which the clamp below may pull back inside.
    if (e.Kind != EditKind::Backspace && e.Kind != EditKind::Fill) {
        const int n = static_cast<int>(e.Text.size());
        x = e.X + (1 - d) * n;
        y = e.Y + d * n;
    }
    afterHistoryStep(x, y);
}

// Undo and redo end alike: the cursor goes to the step's place, the word state is
// re-derived (without the search sounds of a fresh edit) and the document is modified.
void Session::afterHistoryStep(int x, int y) {
    // Clamping keeps the cursor on the board when the step ended at an edge. For example, x 5 on a
    // width-5 grid becomes 4.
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
    // Each '？' becomes the empty-cell mark, in both copy and cut.
    std::replace(text.begin(), text.end(), U'？', EmptyCell);
    return text;
}
}  // namespace

void Session::Copy() {
    if (inputBarOpen_ || gameMode()) return;
    // Without a selection, the copy is the whole run through the cursor in its direction.
    const std::u32string text = unknownToEmpty(selection_.SelectionActive ? SelectionText() : cursor_.RunInDirection);
    host_.setClipboardText(text);
}

void Session::Cut() {
    if (inputBarOpen_ || gameMode()) return;
    std::u32string text;
    // A selected run is cut from its first cell. Otherwise the whole run in the cursor's direction
    // is cut from its start.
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
    // The cut cells are emptied through the normal entry path, so the cut is undoable. The
    // clipboard gets the text afterwards.
    enterAndAdvance(std::u32string(text.size(), EmptyCell));
    host_.setClipboardText(text);
}

void Session::Paste() {
    if (inputBarOpen_ || gameMode()) return;
    std::u32string text = host_.clipboardText();
    // Only the first line of the clipboard is pasted.
    const auto lineEnd = text.find_first_of(U"\r\n");
    if (lineEnd != std::u32string::npos) text.resize(lineEnd);
    if (text.empty()) return;
    // Half-width katakana from another program, or kana with combining marks as a Mac writes
    // them: a voiced or semi-voiced mark joins the letter before it (ﾊﾟｽﾞﾙ → パズル), as the
    // dictionaries read them, instead of taking a cell.
    text = joinVoicedMarks(text);
    // The room is counted from the cursor up to the first black cell or the grid's edge. For
    // example, an across cursor at x 3, with black at x 6, gives room 3.
    int room = 0;
    for (int x = cursor_.CursorX, y = cursor_.CursorY; document_.inside(x, y) && !document_.isBlack(x, y);
         x += 1 - cursor_.Direction, y += cursor_.Direction)
        ++room;
    if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
    if (text.empty()) return;
    // Folding comes after the cut to size. A refused check shows its message and pastes nothing.
    const std::u32string folded = FoldText(text);
    if (!checkEnteredText(folded)) return;
    enterAndAdvance(folded);
}

// ---------------------------------------------------------------------------------------------
// Board operations

std::optional<ResizeResult> Session::resizeDialogOk(int width, int height) {
    const ResizeCheck check = checkResize(width, height);
    // A size check message keeps the dialog open. In the loss question, Cancel keeps it open and
    // No closes it with the current size.
    if (!check.message.empty()) {
        ShowMessage(check.message, MessageButtons::OK, MessageIcon::Exclamation);
        return std::nullopt;
    }
    if (resizeLosesContent(document_, width, height)) {
        const MessageAnswer answer =
            ShowMessage(resizeLossQuestion(document_.PuzzleKind, width, height), MessageButtons::YesNoCancel,
                        MessageIcon::Exclamation, AppTitle, DefaultButton::Second);
        if (answer == MessageAnswer::Cancel) return std::nullopt;
        // The current size makes ResizeBoardTo return without a change.
        if (answer != MessageAnswer::Yes) return ResizeResult{document_.Width, document_.Height};
    }
    return ResizeResult{width, height};
}

void Session::ResizeBoard() {
    if (gameMode()) return;
    CloseInputBar();
    // The blink phase is 2 while the dialog is up and returns to 0 after it.
    cursor_.BlinkPhase = 2;
    const ResizeResult result =
        host_.askResize(ResizeDialogState{document_.Width, document_.Height, document_.PuzzleKind});
    cursor_.BlinkPhase = 0;
    ResizeBoardTo(result.width, result.height);
}

void Session::ResizeBoardTo(int width, int height) {
    // The same size or a size that fails the check changes nothing.
    if (width == document_.Width && height == document_.Height) return;
    if (checkResize(width, height).message.size()) return;
    // A selection is cleared when either of its ends falls outside the new size.
    if (selection_.runActive()) {
        const bool outside = std::max(selection_.AnchorX, selection_.EndX) >= width ||
                             std::max(selection_.AnchorY, selection_.EndY) >= height;
        if (outside) ClearSelection();
    }
    host_.setBusy(true);
    // Search windows outside the new size are closed before the document shrinks.
    notify([width, height](SessionListener& l) { l.closeSearchWindowsOutside(width, height); });
    resizeDocument(document_, width, height);
    cursor_.CursorX = std::min(cursor_.CursorX, width - 1);
    cursor_.CursorY = std::min(cursor_.CursorY, height - 1);
    readRuns();
    const std::u32string message = ReevaluateAfterEdit();
    // Palette buttons 0 to 100 are refreshed when their letter is still in use.
    for (int i = 0; i <= 100; ++i)
        if (document_.useCount(i) > 0) host_.paletteButtonChanged(i);
    host_.repaintAll();
    MarkModified();
    // History is emptied after a resize, so the resize cannot be undone.
    ResetHistory();
    host_.setBusy(false);
    RefreshSymmetryMenu();
    // The new size becomes the default size in the settings.
    settings_.settings.DefaultSizeX = static_cast<int16_t>(width);
    settings_.settings.DefaultSizeY = static_cast<int16_t>(height);
    if (!message.empty())
        ShowMessage(message + U" は重複使用されています。", MessageButtons::OK, MessageIcon::Exclamation);
}

// The cursor and the selection ends swap their coordinates and the direction flips, so both stay
// on the same letters. The transpose command, Undo and Redo all call this.
void Session::TransposeBoard() {
    host_.setBusy(true);
    notify([](SessionListener& l) { l.transposeSearches(); });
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
    // The blink phase is 2 while the input bar or the zoom box has the focus, otherwise 0.
    cursor_.BlinkPhase = (inputBarOpen_ || ZoomBoxFocused) ? 2 : 0;
    // The entry is recorded with no old contents, no text and symmetry 0. Its direction is the one
    // after the transpose, which Redo relies on.
    edits_.OldContents.clear();
    RecordEdit(cursor_.CursorX, cursor_.CursorY, cursor_.Direction, U"", editOperation(EditKind::Transpose), 0);
}

void Session::ClearLetters() {
    if (gameMode()) return;
    const MessageAnswer answer = ShowMessage(
        U"盤面上の黒マスを残し、文字のみを消去します。\n\nこの操作を行うと、今までの変更は元に戻せなくなります。続けま"
        U"すか？",
        MessageButtons::YesNo, MessageIcon::Exclamation, U"文字を消去", DefaultButton::Second);
    if (answer != MessageAnswer::Yes) return;
    closeAllSearchWindows();
    host_.setBusy(true);
    ClearSelection();
    // Black cells and empty cells stay as they are; every other cell is emptied.
    for (int y = 0; y < document_.Height; ++y)
        for (int x = 0; x < document_.Width; ++x) {
            const char32_t c = document_.cell(x, y);
            if (c != EmptyCell && c != BlackCell) document_.SetCell(x, y, U"＿", true);
        }
    MarkModified();
    cursor_.BlinkPhase = 0;
    // Clearing cannot be undone, as the question said, so history is emptied.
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
    closeAllSearchWindows();
    host_.setBusy(true);
    ClearSelection();
    // Clears letters and black cells alike. History is then emptied, as with clearing letters.
    document_.ClearBoard();
    MarkModified();
    cursor_.BlinkPhase = 0;
    ResetHistory();
    ReevaluateAfterEdit();
    readRuns();
    host_.setBusy(false);
}

}  // namespace kelvane
