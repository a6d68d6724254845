// Long mixed editing sessions: the tallies always match the cells, and undoing every
// recorded edit gives the empty board back under every symmetry.

#include <random>

#include "SessionTestSupport.h"

namespace kelvane::test {
namespace {

// Counts the cells for each letter index and compares each count with the document's tally. Cells
// with no letter index are compared, in total, with the summed extra tallies of every extra letter
// other than EmptyCell.
void expectTalliesMatchCells(const PuzzleDocument& doc, int step) {
    std::array<int, LetterCount> counts{};
    int extra = 0;
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) {
            const int i = letterIndexOf(doc.cell(x, y));
            if (i >= 0)
                ++counts[static_cast<std::size_t>(i)];
            else
                ++extra;
        }
    // An ASSERT here returns only from this helper, so the caller checks HasFatalFailure.
    for (int i = 0; i < LetterCount; ++i)
        ASSERT_EQ(doc.useCount(i), counts[static_cast<std::size_t>(i)]) << "letter " << i << " after step " << step;
    int tallied = 0;
    for (std::size_t k = 0; k < doc.extraLetters().size(); ++k)
        if (doc.extraLetters()[k] != EmptyCell) tallied += doc.extraUseCounts()[k];
    ASSERT_EQ(tallied, extra) << "after step " << step;
}

// Runs once for each symmetry value listed in INSTANTIATE_TEST_SUITE_P.
class EditInvariants : public SessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditInvariants, RandomSessionsUndoToTheEmptyBoard) {
    const int symmetry = GetParam();
    // 90° symmetry needs a square grid, which transposing keeps.
    const int width = symmetry == SymDual ? 8 : 9, height = symmetry == SymDual ? 8 : 7;
    newBoard(width, height, symmetry);
    // A fixed seed for each symmetry repeats the same 400 steps on every run, so a failure can be
    // replayed.
    std::mt19937 random(1234u + static_cast<unsigned>(symmetry));
    const std::u32string words[] = {U"アイ", U"■カサ■", U"ｶﾞｷﾞ", U"さくら", U"＠ア＠", U"タ", U"■", U"ABC"};
    // Returns a value in 0..n-1.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 400; ++step) {
        // Read again at every step, because a transpose swaps width and height.
        const int w = session.document().Width, h = session.document().Height;
        switch (pick(12)) {
            case 0:
                moveTo(pick(w), pick(h));
                break;
            case 1:
                press(Key::Tab);
                break;
            case 2:
                typeWord(words[pick(8)]);
                break;
            case 3:
                press(Key::Space);
                break;
            case 4:
                press(Key::Backspace);
                break;
            case 5:
                session.runCommand("mnuEditDelete");
                break;
            case 6:
                session.mousePressed(pick(w), pick(h), MouseButton::Middle, {});
                break;
            case 7:
                session.mousePressed(pick(w), pick(h), MouseButton::Right, shift());
                break;
            case 8:
                session.Undo();
                break;
            case 9:
                session.Redo();
                break;
            case 10:
                session.runCommand("mnuCrossTurn");
                break;
            case 11:
                host.clipboard = words[pick(8)];
                session.runCommand("mnuEditPaste");
                break;
        }
        expectTalliesMatchCells(session.document(), step);
        // Ends the test once the helper has failed, instead of going on with tallies already
        // wrong.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(session.document().inside(session.CursorX(), session.CursorY()));
    }
    while (session.canUndo()) session.Undo();
    // No step used here clears the history. Undoing everything therefore returns to the history's
    // start, the original width and an all-empty board.
    EXPECT_EQ(session.history().UndoPosition, 0);
    EXPECT_EQ(session.document().Width, width);
    EXPECT_EQ(session.document().useCount(EmptyIndex), width * height) << "every edit undone";
}

INSTANTIATE_TEST_SUITE_P(EverySymmetry, EditInvariants,
                         ::testing::Values(SymNone, SymNormal, SymDual, SymLeftRight, SymTopBottom, SymForce));

}  // namespace
}  // namespace kelvane::test
