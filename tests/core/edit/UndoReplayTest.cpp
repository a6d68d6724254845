// Long random editing sessions through the keyboard, mouse, menu and palette entry points:
// the board after every recorded step comes back exactly when the steps are undone one by
// one, and again when they are redone.

#include <algorithm>
#include <random>
#include <vector>

#include "SessionTestSupport.h"
#include "fill/FillGrid.h"
#include "game/GamePlay.h"
#include "game/Palette.h"
#include "session/DocumentLifecycle.h"

namespace kelvane::test {
namespace {

// Snapshot of everything an undo step must restore: size, cells in row order, and marks. Defaulted
// equality compares all four fields.
struct Board {
    int width = 0, height = 0;
    std::u32string cells;
    std::vector<int> marks;
    bool operator==(const Board&) const = default;
};

// Cells and marks are read row by row, so index y * width + x addresses cell (x, y).
Board boardOf(const PuzzleDocument& doc) {
    Board b{doc.Width, doc.Height, {}, {}};
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) {
            b.cells += doc.cell(x, y);
            b.marks.push_back(doc.mark(x, y));
        }
    return b;
}

// Draws the board for failure messages: "." for an empty cell, "#" for black, and "A" for any
// letter.
std::string describe(const Board& b) {
    std::string out = std::to_string(b.width) + "x" + std::to_string(b.height) + "\n";
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const char32_t c = b.cells[static_cast<std::size_t>(y * b.width + x)];
            out += c == U'＿' ? "." : c == U'■' ? "#" : "A";
        }
        out += "\n";
    }
    return out;
}

// One parameter set. steps defaults to 400, and the seed alone decides the sequence of random
// steps.
struct Case {
    int kind;
    int symmetry;
    unsigned seed;
    int steps = 400;
};

// Google Test calls this overload to print the parameter in the names and messages of failing
// tests.
void PrintTo(const Case& c, std::ostream* out) {
    *out << (c.kind == NumCro ? "number crossword" : "crossword") << ", symmetry " << c.symmetry << ", seed " << c.seed
         << ", " << c.steps << " steps";
}

// Combines the session fixture with parameters. The file lifecycle and game controller are built
// on the fixture's session so that palette clicks reach the same document.
class UndoReplay : public SessionTest, public ::testing::WithParamInterface<Case> {
protected:
    // The click palette edits through the game's controller while the document is edited.
    std::string home = makeScratchDir("undo-replay");
    DocumentLifecycle files{session, home};
    GamePlay play{session, files};
    std::mt19937 random;
    // Returns a value from 0 to n-1 from the seeded generator, so a given seed replays the same
    // session.
    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    // Selects a short run from the cursor with Shift and the arrow keys.
    void selectSome() {
        // Pressing Shift first starts the selection at the cursor. Then one to three Shift+arrow
        // presses in a single random direction extend it.
        press(Key::Shift, shift());
        const Key keys[] = {Key::Left, Key::Right, Key::Up, Key::Down};
        const Key k = keys[pick(4)];
        for (int i = 1 + pick(3); i > 0; --i) press(k, shift());
    }

    // One random step. Returns false for a step that is an undo or a redo.
    bool step() {
        // The words mix black squares, half-width, hiragana, symbol and Latin text, so that typed
        // input takes many different conversion paths.
        const std::u32string words[] = {U"アイ", U"■カサ■", U"ｶﾞｷﾞ", U"さくら", U"＠ア＠",
                                        U"タ",   U"■",      U"ABC",  U"ーン"};
        const int w = doc().Width, h = doc().Height;
        // pick(25) returns 0 to 24: cases 0 to 22 are edits or moves, 23 is undo, and only 24
        // reaches default, so undo and redo each come up once in 25 draws.
        switch (pick(25)) {
            case 0:
                moveTo(pick(w), pick(h));
                return true;
            case 1:
                press(Key::Tab);
                return true;
            case 2:
            case 3:
                typeWord(words[pick(9)]);
                return true;
            case 4:
                // "ka" is romaji that composes into kana, while "a1" mixes a letter with a digit.
                // Enter then commits whatever the composer produced.
                session.textTyped(pick(2) ? U"ka" : U"a1");
                press(Key::Enter);
                return true;
            case 5:
                press(Key::Space);
                return true;
            case 6:
                press(Key::Backspace);
                return true;
            case 7:
                session.runCommand("mnuEditDelete");
                return true;
            case 8:
                session.mousePressed(pick(w), pick(h), MouseButton::Middle, {});
                return true;
            case 9:
                session.mousePressed(pick(w), pick(h), MouseButton::Right, shift());
                return true;
            case 10:
                // Paste gets either a single word or two lines separated by CR LF.
                host.clipboard = pick(2) ? words[pick(9)] : U"カキク\r\nケコ";
                session.runCommand("mnuEditPaste");
                return true;
            case 11:
                session.runCommand("mnuEditCut");
                return true;
            case 12:
                selectSome();
                session.runCommand(pick(2) ? "mnuEditCut" : "mnuEditDelete");
                // Clearing the selection stops the next step from acting on a leftover selection.
                session.ClearSelection();
                return true;
            case 13:
                selectSome();
                press(Key::Backspace);
                session.ClearSelection();
                return true;
            case 14:
                session.runCommand("mnuCrossTurn");
                return true;
            case 15:
                session.PutBlack(pick(w), pick(h));
                return true;
            case 16:
                session.runCommand("mnuKataA", pick(5));
                return true;
            case 17:
                session.runCommand("mnuEditSymmetryType", pick(6));
                return true;
            case 18: {
                // A fill writes letters into some of the empty cells in one step.
                FillGrid filled = fillGridFrom(doc());
                for (char32_t& c : filled.cells)
                    if (c == U'＿' && pick(3) == 0) c = U"アイウカサ"[pick(5)];
                session.ApplyFill(filled);
                return true;
            }
            case 19: {
                // A drag with the left button, then its menu.
                const int x = pick(w), y = pick(h);
                // The move keeps either the column or the row of the press, so the drag covers a
                // straight run. It is then released back where it started.
                session.mousePressed(x, y, MouseButton::Left, {});
                if (pick(2))
                    session.mouseMoved(x, pick(h), 0.5, 0.5, true, {});
                else
                    session.mouseMoved(pick(w), y, 0.5, 0.5, true, {});
                session.mouseReleased(x, y, MouseButton::Left, {});
                (void)session.takePopupRequest();
                // The popup request raised by the drag is discarded, and cut or delete is then run
                // as if chosen from that popup.
                session.runCommand(pick(2) ? "mnuDragCut" : "mnuDragDelete");
                session.ClearSelection();
                return true;
            }
            case 20: {
                const char* items[] = {"mnuRightBack",  "mnuRightBlack", "mnuRightCut",
                                       "mnuRightPaste", "mnuRightSpace", "mnuRightErase"};
                // A half-width clipboard text, so that a right-menu paste has something to write.
                host.clipboard = U"ｻｸﾗ";
                session.runCommand(items[pick(6)]);
                return true;
            }
            case 21:
                press(Key::Space, pick(2) ? shift() : ctrl());
                return true;
            case 22: {
                // The buttons mix the palette's control buttons with four letter buttons looked up
                // by their kana.
                const int buttons[] = {PaletteSpace,         PaletteBlack,         PaletteSkip,
                                       PaletteBackSpace,     letterIndexOf(U'ア'), letterIndexOf(U'カ'),
                                       letterIndexOf(U'サ'), letterIndexOf(U'ン')};
                // The second argument is true one time in three.
                play.paletteClicked(buttons[pick(8)], pick(3) == 0);
                return true;
            }
            case 23:
                session.Undo();
                return false;
            default:
                session.Redo();
                return false;
        }
    }
};

TEST_P(UndoReplay, EveryRecordedStepComesBack) {
    const Case c = GetParam();
    random.seed(c.seed);
    // Dual symmetry needs a square board, which transposing keeps.
    const int width = c.symmetry == SymDual ? 8 : 9, height = c.symmetry == SymDual ? 8 : 6;
    newBoard(width, height, c.symmetry, c.kind);
    // Marks are not part of the history, but a transposition carries them along.
    for (int i = 0; i < 6; ++i) doc().SetMark(pick(width), pick(height), true);
    session.documentReplaced();

    // boards[k]: the board with the first k recorded edits applied.
    std::vector<Board> boards{boardOf(doc())};
    int64_t highest = 0;  // the most edits ever recorded at once
    for (int n = 0; n < c.steps; ++n) {
        const auto& history = session.history();
        // Taken before the step so that afterwards the test can tell whether it recorded an edit,
        // moved through history, or did neither.
        const int64_t before = history.UndoPosition;
        const int64_t topBefore = history.UndoTop;
        // A repeated word asks whether to undo the edit; it is answered at random.
        const bool yes = pick(2) == 0;
        // Three answers of the same kind are queued, enough for any prompt this step might raise.
        // They are cleared afterwards so they cannot leak into the next step.
        host.answers.assign(3, yes ? MessageAnswer::Yes : MessageAnswer::No);
        // Only messages shown from this index on belong to this step.
        const std::size_t shown = host.messages.size();
        const bool edit = step();
        host.answers.clear();
        // An input bar left open would block undo on later steps, so it is closed before anything
        // is checked.
        if (session.InputBarOpen()) session.CloseInputBar();
        bool undoneAtOnce = false;
        // If the message about a word already being in use was answered Yes, the edit was recorded
        // and then undone within the same step.
        for (std::size_t i = shown; i < host.messages.size(); ++i)
            undoneAtOnce |= yes && host.messages[i].text.find(U" はすでに使用されています。") != std::u32string::npos;
        const int64_t position = history.UndoPosition;
        highest = std::max(highest, history.UndoTop);
        const Board now = boardOf(doc());
        SCOPED_TRACE("step " + std::to_string(n) + ", position " + std::to_string(position));
        // An edit counts as recorded when the position moved up by exactly one, or when it was
        // undone at once. Either way the top must sit just above the old position, because
        // recording discards the redo branch.
        if (edit && (position == before + 1 || undoneAtOnce)) {
            ASSERT_EQ(history.UndoTop, before + 1) << "a new edit drops what redo could reach";
            // boards[k] must match position k, so snapshots beyond the old position, which
            // belonged to the discarded branch, are removed.
            boards.resize(static_cast<std::size_t>(before + 1));
            if (position == before + 1) {
                boards.push_back(now);
                continue;
            }
            // Undone at once by the answer Yes: the board is as before, and redo gives the
            // edit back.
            ASSERT_EQ(position, before);
            ASSERT_EQ(now, boards.back()) << describe(now) << describe(boards.back());
            // Redo captures the edited board as the new boards[before + 1], then undo is checked
            // against boards[before], so the recorded entry is tested both ways.
            session.Redo();
            boards.push_back(boardOf(doc()));
            ASSERT_NE(boards.back(), now) << "redo gives the edit back";
            session.Undo();
            ASSERT_EQ(boardOf(doc()), boards[static_cast<std::size_t>(before)]);
            continue;
        }
        if (edit) {
            // A step that changed nothing in history must not have cut the redo branch either.
            ASSERT_EQ(history.UndoTop, topBefore) << "nothing recorded, nothing dropped";
        }
        ASSERT_LT(position, static_cast<int64_t>(boards.size()));
        // Whether the step was an unrecorded edit, an undo or a redo, the board must equal the
        // snapshot for the current position.
        ASSERT_EQ(now, boards[static_cast<std::size_t>(position)])
            << (edit ? "a step that recorded nothing changed the board\n" : "undo or redo\n") << describe(now)
            << describe(boards[static_cast<std::size_t>(position)]);
    }

    // Only the 3000-step case is expected to record more than 1024 edits at once and wrap the
    // ring.
    if (c.steps > 2000) {
        EXPECT_GT(highest, 1024) << "the long session wraps the ring";
    }
    const auto& history = session.history();
    const int64_t top = history.UndoTop;
    // boards holds one snapshot per position from 0 to top, boards[0] being the starting board.
    ASSERT_EQ(static_cast<int64_t>(boards.size()), top + 1);
    while (history.UndoPosition < top) session.Redo();
    // The ring holds the last 1024 edits written, on whichever branch they were.
    const int64_t oldest = std::max<int64_t>(0, highest - 1024);
    // Walks from top down to oldest + 1, checking the board before each undo and checking that
    // each undo lowers the position by exactly one.
    for (int64_t k = top; k > oldest; --k) {
        ASSERT_EQ(boardOf(doc()), boards[static_cast<std::size_t>(k)]) << "undoing, position " << k;
        session.Undo();
        ASSERT_EQ(history.UndoPosition, k - 1);
    }
    ASSERT_EQ(boardOf(doc()), boards[static_cast<std::size_t>(oldest)]);
    // One more undo at the oldest reachable position must leave the position unchanged.
    session.Undo();
    ASSERT_EQ(history.UndoPosition, oldest) << "nothing older to undo";
    // Redo then replays every step back up to top, checking the board at each position.
    for (int64_t k = oldest + 1; k <= top; ++k) {
        session.Redo();
        ASSERT_EQ(history.UndoPosition, k);
        ASSERT_EQ(boardOf(doc()), boards[static_cast<std::size_t>(k)]) << "redoing, position " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoReplay,
                         ::testing::Values(Case{Crossword, SymNone, 1}, Case{Crossword, SymNormal, 2},
                                           Case{Crossword, SymDual, 3}, Case{Crossword, SymLeftRight, 4},
                                           Case{Crossword, SymTopBottom, 5}, Case{Crossword, SymForce, 6},
                                           Case{NumCro, SymNone, 7}, Case{NumCro, SymNormal, 8},
                                           Case{NumCro, SymDual, 9}, Case{NumCro, SymForce, 10},
                                           // Long enough for the ring to wrap.
                                           Case{Crossword, SymNormal, 11, 3000}));

}  // namespace
}  // namespace kelvane::test
