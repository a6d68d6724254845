/*
 * Connects the Game model to the session, the document and the host, turning commands, keys,
 * palette clicks and box clicks into Game operations. The constructor installs command handlers
 * and the lifecycle's progress and open hooks, and the destructor removes them. Each Game
 * operation returns a GameChange, and apply() turns it into beeps, sounds, cell and palette
 * redraws and command enabling. Game mode is the document's GameMode flag; outside it, palette
 * clicks edit the document instead. On leaving, SaveProgressPrompt decides whether the solver's
 * letters are written to a progress file beside a .crx file.
 */
#include "game/GamePlay.h"

#include <filesystem>
#include <system_error>

#include "commands/CommandNames.h"
#include "edit/CellEdits.h"
#include "files/ProgressFile.h"
#include "game/Palette.h"
#include "session/DocumentFiles.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "text/Fold.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

namespace fs = std::filesystem;

// The error_code overload reports failure as false instead of throwing; a directory also gives
// false.
bool fileExists(const std::u32string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::u8path(toUtf8(path)), ec);
}

}  // namespace

// The hooks and handlers capture this, so the destructor has to take every one of them back. The
// helper on() adapts a plain action to the registry's int-taking handler and ignores the argument;
// the game and Right command names share Back and Forward.
GamePlay::GamePlay(Session& session, DocumentLifecycle& lifecycle) : session_(session), lifecycle_(lifecycle) {
    session_.setGame(this);
    lifecycle_.saveProgressPrompt = [this] { return SaveProgressPrompt(); };
    lifecycle_.openDistributionFile = [this](const std::u32string& path) { return open(path); };
    auto& registry = session_.commands();
    const auto on = [&registry](std::string_view name, std::function<void()> action) {
        registry.setHandler(name, [action](int) { action(); });
    };
    for (std::string_view name : {cmd::GameBack, cmd::RightBack}) on(name, [this] { Back(); });
    for (std::string_view name : {cmd::GameNext, cmd::RightNext}) on(name, [this] { Forward(); });
    on(cmd::GameRestart, [this] { Restart(); });
    on(cmd::GameGoal, [this] { ShowSolution(); });
    // The project beside the played distribution file.
    on(cmd::FileCrp, [this] { lifecycle_.OpenFile(withoutLastExtension(lifecycle_.state().CurrentPath) + U".crp"); });
}

GamePlay::~GamePlay() {
    // The session's game is cleared only while it still points here, so a GamePlay registered
    // later stays in place.
    if (session_.game() == this) session_.setGame(nullptr);
    lifecycle_.saveProgressPrompt = nullptr;
    lifecycle_.openDistributionFile = nullptr;
    for (std::string_view name :
         {cmd::GameBack, cmd::RightBack, cmd::GameNext, cmd::RightNext, cmd::GameRestart, cmd::GameGoal, cmd::FileCrp})
        session_.commands().removeHandler(name);
}

bool GamePlay::open(const std::u32string& path) {
    // Selection and search windows are closed even when the read then fails.
    session_.ClearSelection();
    session_.closeAllSearchWindows();
    // A file that cannot be played is refused with its message; the puzzle on the
    // screen stays as it was.
    DistributionReadResult read = OpenDistributionFile(path, session_.host());
    if (!read.ok()) return false;
    start(std::move(read.data), path);
    return true;
}

bool GamePlay::active() const { return session_.document().GameMode; }

void GamePlay::start(GameData data, const std::u32string& path) {
    // The edited project's backup goes before game mode begins (game mode keeps none).
    lifecycle_.DeleteBackup();
    session_.ClearSelection();
    session_.closeAllSearchWindows();

    PuzzleDocument& doc = session_.document();
    // Rows shorter than Width and empty cell strings are stored as EmptyCell, so the document gets
    // a full grid either way.
    doc.initialise(data.PuzzleKind == NumCro ? NumCro : Crossword, data.Width, data.Height);
    for (int y = 0; y < data.Height; ++y)
        for (int x = 0; x < data.Width; ++x) {
            const auto& row = data.Cells[static_cast<std::size_t>(y)];
            const std::u32string& c = static_cast<std::size_t>(x) < row.size() ? row[static_cast<std::size_t>(x)] : U"";
            doc.SetCell(x, y, c.empty() ? std::u32string(1, EmptyCell) : c, false);
        }
    doc.GameMode = true;  // from here on cell writes only redraw

    std::u32string progress;
    // A crossword keeps no progress: its file is deleted and progress stays empty. For a NumCro a
    // throwaway Game is started on a copy of the data only to learn the hint letters, which
    // RepairProgress needs before the real game starts and which the document keeps as well.
    if (data.PuzzleKind != NumCro) {
        DeleteProgressFile(path);
    } else {
        Game probe;
        probe.start(data, U"");
        progress = RepairProgress(ReadProgressFile(progressPathFor(path)), data.Taiou, probe.Hint(), data.TaiouAny);
        doc.Hint = probe.Hint();
    }
    game_.start(std::move(data), progress);

    // Only once the model holds the new puzzle are the path, the unmodified state and the
    // recent-file list updated; then the cursor goes to (0, 0) with direction 0 and everything is
    // redrawn.
    session_.documentReplaced();
    auto& state = lifecycle_.state();
    state.CurrentPath = path;
    state.HasFile = true;
    lifecycle_.MarkUnmodified();
    lifecycle_.AddRecentFile(path);
    session_.placeCursor(0, 0, 0);
    session_.host().repaintAll();
    for (int i = 0; i < PaletteButtons; ++i) session_.host().paletteButtonChanged(i);
    session_.host().gameBoxesChanged();
    refreshCommands();
}

// 0 when the cursor lies off the board.
int GamePlay::numberUnderCursor() const { return game_.numberAt(session_.CursorX(), session_.CursorY()); }

void GamePlay::apply(const GameChange& change) {
    Host& host = session_.host();
    // Beep and sound come before the redraws. allCells overrides the numbers and cells lists, and
    // allPalette overrides paletteLetters.
    if (change.beep) session_.Beep();
    if (!change.sound.empty()) session_.PlaySoundEvent(change.sound);
    if (change.allCells) {
        host.repaintAll();
    } else {
        for (int n : change.numbers)
            for (const auto& [x, y] : game_.cellsOf(n)) host.cellChanged(x, y);
        for (const auto& [x, y] : change.cells)
            if (game_.inside(x, y)) host.cellChanged(x, y);
    }
    if (change.boxes) host.gameBoxesChanged();
    if (change.allPalette) {
        for (int i = 0; i < PaletteButtons; ++i) host.paletteButtonChanged(i);
    } else {
        for (char32_t c : change.paletteLetters) {
            // Letters without a palette button give an index out of range and are skipped.
            const int i = letterIndexOf(c);
            if (i >= 0 && i < PaletteButtons) host.paletteButtonChanged(i);
        }
    }
    if (change.commands) refreshCommands();
}

void GamePlay::refreshCommands() {
    // The registry's back and next enabling comes from the model, then the host refreshes every
    // command's state.
    session_.commands().setGameHistory(game_.backEnabled(), game_.nextEnabled());
    session_.host().enablingChanged();
}

// Keeps the current entry direction.
void GamePlay::moveCursorTo(int x, int y) { session_.placeCursor(x, y, session_.Direction()); }

void GamePlay::cursorArrived(int x, int y, bool userMove) {
    if (!game_.inside(x, y)) return;
    // The old place is read before the move so that Game can redraw the highlight it leaves.
    const int oldX = session_.CursorX(), oldY = session_.CursorY();
    moveCursorTo(x, y);
    apply(game_.CursorArrived(oldX, oldY, x, y, userMove));
}

bool GamePlay::jumpIsSilent(int x, int y) const {
    // A jump onto an empty hint number sounds as its auto-filled letter instead.
    const int n = game_.numberAt(x, y);
    // Example: number 5 with a hint letter as solution and "＿" as guess gives true, and boxPressed
    // then plays no "Move" sound.
    return n >= 1 && game_.isHintLetter(game_.solution(n)) && game_.guess(n) == EmptyCell;
}

void GamePlay::guess(const std::u32string& letter) {
    if (!active()) return;
    // Only the first character of the folded text is entered; text that folds to nothing is
    // ignored.
    const std::u32string folded = FoldLetter(letter);
    if (folded.empty()) return;
    apply(game_.EnterGuess(session_.CursorX(), session_.CursorY(), folded.front(), true));
}

bool GamePlay::keyPressed(const KeyInput& key) {
    if (!active()) return false;
    const Modifiers& m = key.modifiers;
    // true means the key was consumed; false lets other handlers take it. Backspace goes back and
    // Shift+Backspace forward; Left and Right step only with Alt alone; Enter and Delete only
    // without modifiers.
    switch (key.key) {
        case Key::Backspace:
            if (m.ctrl || m.alt) return false;
            if (m.shift)
                Forward();
            else
                Back();
            return true;
        case Key::Left:
        case Key::Right:
            if (!m.alt || m.ctrl || m.shift) return false;
            if (key.key == Key::Left)
                Back();
            else
                Forward();
            return true;
        case Key::Enter:
            if (m.ctrl || m.alt || m.shift) return false;
            apply(game_.EnterKey(session_.CursorX(), session_.CursorY()));
            return true;
        case Key::Delete:
            if (m.ctrl || m.alt || m.shift) return false;
            // A crossword has no letters to clear, so Delete only beeps but is still consumed.
            if (!game_.isNumCro()) {
                session_.Beep();
                return true;
            }
            // Delete enters EmptyCell as the guess, which clears the letter of the number under
            // the cursor.
            guess(std::u32string(1, EmptyCell));
            return true;
        default:
            return false;
    }
}

void GamePlay::Back() {
    if (!canBack()) return;
    const GameChange change = game_.Back(session_.CursorX(), session_.CursorY());
    // The cursor moves before the redraw so the repainted cells show its new place.
    moveCursorTo(change.cursorX, change.cursorY);
    apply(change);
}

void GamePlay::Forward() {
    if (!canForward()) return;
    const GameChange change = game_.Forward(session_.CursorX(), session_.CursorY());
    moveCursorTo(change.cursorX, change.cursorY);
    apply(change);
}

void GamePlay::Restart() {
    if (!active()) return;
    // Any answer but OK leaves the game untouched.
    if (session_.ShowMessage(U"ゲームを最初からやり直します。", MessageButtons::OKCancel, MessageIcon::Question) !=
        MessageAnswer::OK)
        return;
    const GameChange change = game_.Restart();
    moveCursorTo(0, 0);
    apply(change);
}

void GamePlay::ShowSolution() {
    if (!active()) return;
    if (!game_.isNumCro()) {
        session_.Beep();
        return;
    }
    // The question defaults to its second button, No; declining leaves the board as it was.
    if (!game_.complete()) {
        const auto answer =
            session_.ShowMessage(U"チェック表はまだすべて埋まっていません。正解を表示してよろしいですか？",
                                 MessageButtons::YesNo, MessageIcon::Exclamation, AppTitle, DefaultButton::Second);
        if (answer != MessageAnswer::Yes) return;
    }
    // The cursor place is taken once and used for the check, the erase and the final redraw.
    const int cx = session_.CursorX(), cy = session_.CursorY();
    const SolutionResult result = game_.ShowSolution(cx, cy);
    apply(result.change);
    // An incomplete board only gets the solution shown: no sound and no result dialog.
    if (!result.wasComplete) return;
    session_.PlaySoundEvent(result.correct ? U"Complete" : U"Falure");
    GameResult shown;
    shown.correct = result.correct;
    shown.wrongCount = static_cast<int>(result.wrongLetters.size());
    // Only a true answer from the result dialog erases the wrong letters; the red marks are
    // cleared in either case, and the cursor cell is redrawn last.
    if (session_.host().showGameResult(shown)) apply(game_.EraseWrongLetters(cx, cy));
    apply(game_.ClearWrongMarks());
    session_.host().cellChanged(cx, cy);
}

void GamePlay::paletteClicked(int position, bool shift) {
    const std::u32string entry = PaletteEntry(position, active());
    if (entry.empty()) return;
    session_.ClearSelection();
    // Outside game mode the palette edits the project.
    if (!active()) {
        paletteEdit(entry, shift);
        return;
    }
    if (!game_.isNumCro()) {
        session_.Beep();
        return;
    }
    const char32_t e = entry.front();
    if (e == KeepCell) {
        session_.PlaySoundEvent(U"Move");
        return;
    }
    // A hint letter first moves the cursor to its target as a user move, which may fill in the
    // letter there; the guess then goes to wherever the cursor is now. Other letters go to the
    // current cursor cell.
    if (game_.isHintLetter(e)) {
        const auto [x, y] = game_.hintTarget(e);
        if (x >= 0) cursorArrived(x, y, true);
    }
    apply(game_.EnterGuess(session_.CursorX(), session_.CursorY(), e, true));
}

void GamePlay::paletteEdit(const std::u32string& entry, bool shift) {
    PuzzleDocument& doc = session_.document();
    const int x = session_.CursorX(), y = session_.CursorY(), dir = session_.Direction();
    // Direction 0 steps across (dx 1, dy 0); any other steps down, so direction 1 at (3, 4) gives
    // a next cell of (3, 5).
    const int dx = dir == 0 ? 1 : 0, dy = dir == 0 ? 0 : 1;
    const char32_t e = entry.front();
    // The arrow acts as backspace: it steps back one cell and blanks it. Shift does nothing, and
    // an already empty cell is left alone unless symmetry would change its partners.
    if (e == U'←') {
        if (shift) return;
        const int bx = x - dx, by = y - dy;
        if (!doc.inside(bx, by)) return;
        session_.MoveCursor(-dx, -dy, false);
        session_.PlaySoundEvent(U"Click");
        if (doc.cell(bx, by) != EmptyCell || doc.Symmetry != SymNone) {
            // The edit is recorded and the document marked modified only when the symmetric write
            // succeeds.
            if (session_.WriteSymmetric(bx, by, std::u32string(1, EmptyCell), true, 0)) {
                session_.RecordEdit(bx, by, dir, std::u32string(1, EmptyCell), editOperation(EditKind::Backspace),
                                    doc.Symmetry);
                lifecycle_.MarkModified();
            }
        }
        return;
    }
    // KeepCell moves on without writing, and only when the next cell is on the board.
    if (e == KeepCell) {
        if (shift) return;
        if (doc.inside(x + dx, y + dy)) {
            session_.PlaySoundEvent(U"Move");
            session_.MoveCursor(dx, dy, false);
        }
        return;
    }
    // A letter that is not available makes no sound and changes nothing.
    if (!LetterAvailable(e, doc, nullptr)) return;
    session_.PlaySoundEvent(U"Click");
    std::u32string message;
    // Writing blank over blank or black over black without symmetry is skipped, yet the click
    // sounds and the cursor still advances; Shift keeps the cursor in place.
    const bool sameKind = (e == EmptyCell || e == BlackCell) && doc.cell(x, y) == e;
    if (!(doc.Symmetry == SymNone && sameKind)) {
        if (session_.WriteSymmetric(x, y, entry, true, 0)) {
            const EditOperation op = e == EmptyCell   ? editOperation(EditKind::Blank)
                                     : e == BlackCell ? editOperation(EditKind::Black)
                                                      : entryOperation(entry);
            message = session_.RecordEdit(x, y, dir, entry, op, doc.Symmetry);
            lifecycle_.MarkModified();
        }
    }
    if (!shift && doc.inside(x + dx, y + dy)) session_.MoveCursor(dx, dy, false);
    // message stays empty when nothing was recorded.
    session_.DuplicatePrompt(message);
}

void GamePlay::boxPressed(bool answerField, int x, int y, int pitch) {
    if (!active()) return;
    const BoxLayout layout = answerField ? AnswerFieldLayout(game_, pitch) : CheckTableLayout(game_, pitch);
    const int value = BoxValueAt(layout, x, y, pitch);
    // Clicking the number already under the cursor, or a place that is no box, does nothing.
    if (value < 1 || value == numberUnderCursor()) return;
    const auto [cx, cy] = game_.firstCellOf(value);
    if (cx < 0) return;
    if (!jumpIsSilent(cx, cy)) session_.PlaySoundEvent(U"Move");
    cursorArrived(cx, cy, true);
}

MessageAnswer GamePlay::SaveProgressPrompt() {
    const std::u32string& path = lifecycle_.state().CurrentPath;
    // The last four characters are compared in lower case, so ".CRX" counts as well.
    std::u32string lower = path.size() >= 4 ? toLower(path.substr(path.size() - 4)) : U"";
    // No means the caller may go on without any question asked: only an active NumCro game played
    // from an existing .crx file has progress to keep.
    if (!active() || lower != U".crx" || !fileExists(path) || !game_.isNumCro()) return MessageAnswer::No;
    const std::u32string progressPath = progressPathFor(path);
    const bool exists = fileExists(progressPath);
    const std::u32string& played = game_.PlayHistory();
    // No file yet and no letter placed, or a file that already holds this play: nothing to save.
    if (!exists && !game_.restartEnabled()) return MessageAnswer::No;
    if (exists && played == game_.SavedPlayHistory()) return MessageAnswer::No;
    bool asked = false;
    if (!exists) {
        const std::u32string name = withoutLastExtension(fileNameOf(path));
        const auto answer =
            session_.ShowMessage(name +
                                     U".ans をカレントディレクトリに作成しますか？\n\n"
                                     U"このファイルを作成すると、次回以降続きからゲームを始めることができます。",
                                 MessageButtons::YesNoCancel, MessageIcon::Exclamation);
        // The user is asked only before a new file is created; No and Cancel are passed back
        // unchanged.
        if (answer != MessageAnswer::Yes) return answer;
        asked = true;
    }
    // Replaced atomically: a failed write leaves the old progress, and the game is left
    // all the same.
    if (WriteProgressFile(progressPath, played)) game_.setSavedPlayHistory(played);
    // Yes only when the user agreed to create the file; an existing file is rewritten silently and
    // No returned.
    return asked ? MessageAnswer::Yes : MessageAnswer::No;
}

// Takes the distribution file's path, as start does.
void GamePlay::DeleteProgress() { DeleteProgressFile(lifecycle_.state().CurrentPath); }

view::CellView GamePlay::cellView(int x, int y, int cursorPhase) const {
    // The cursor place and blink phase go along so that GameCellView can draw the highlight.
    return GameCellView(game_, session_.settings(), x, y, session_.CursorX(), session_.CursorY(), cursorPhase);
}

GameMenuInfo GamePlay::menuInfoAt(int x, int y) const {
    GameMenuInfo info;
    info.kind = game_.data().PuzzleKind;
    const int n = game_.numberAt(x, y);
    info.number = n;
    info.solutionIsHint = n >= 1 && game_.isHintLetter(game_.solution(n));
    info.guessEmpty = game_.guess(n) == EmptyCell;
    info.hintLetters = game_.Hint();
    info.givenLetters = game_.data().TaiouAny;
    // The placed letters in number order, duplicates kept; blanks are left out.
    for (char32_t c : game_.PlayHistory())
        if (c != EmptyCell) info.guessedLetters += c;
    info.backEnabled = game_.backEnabled();
    info.nextEnabled = game_.nextEnabled();
    info.restartEnabled = game_.restartEnabled();
    // The solution command is offered only for a NumCro, and only while the model allows it.
    info.goalEnabled = game_.goalEnabled() && game_.isNumCro();
    return info;
}

}  // namespace kelvane
