/*
 * Turns a game's state into view data for the grid, the answer field and the check table.
 * valueView decides what one value shows: nothing, a black cell, a given letter, a framed hint,
 * the solver's guess or the bare number. GameCellView and BoxView then pick the background: the
 * highlight colour for cells sharing the cursor's number, and the cursor colours on the cursor
 * cell. AnswerFieldLayout and CheckTableLayout size the two small windows and list their box
 * values. BoxValueAt maps a press in pixels back to one of those values, so drawing and
 * hit-testing both read the same layout.
 */
#include "game/GameView.h"

#include <algorithm>

#include "text/Fold.h"

namespace kelvane {

namespace {

// What a value shows, before its background is chosen.
view::CellView valueView(const Game& game, int v, bool hintCell, bool checkTable) {
    view::CellView cell;
    // Zero shows nothing, so it yields the default cell.
    if (v == 0) return cell;
    if (v == -1) {
        cell.kind = view::CellView::Black;
        return cell;
    }
    // Values of -2 and below are letters given in the grid, read through LetterForNumber. When it
    // has no letter, the cell shows letter 0 and is never red.
    if (v <= -2) {
        const auto letter = game.LetterForNumber(v);
        cell.kind = view::CellView::Letter;
        cell.letter = letter.empty() ? 0 : letter.front();
        cell.red = cell.letter && game.WrongLetters().find(cell.letter) != std::u32string::npos;
        return cell;
    }
    const char32_t s = game.solution(v);
    // A number-crossword hint shows its solution letter framed even before the solver places it.
    // In the grid this happens only on a hint cell; in the check table it happens whenever the
    // solution letter is a hint letter. A solution of 0 falls through to the guess.
    if (game.isNumCro() && s != 0 && (hintCell || (checkTable && game.isHintLetter(s)))) {
        cell.kind = view::CellView::Letter;
        cell.letter = s;
        cell.hintFrame = true;
    } else if (const char32_t g = game.guess(v); g != EmptyCell) {
        cell.kind = view::CellView::Letter;
        cell.letter = g;
    } else {
        cell.kind = view::CellView::Number;
        cell.number = v;
    }
    // Any letter shown, hints included, turns red when WrongLetters holds it.
    if (cell.kind == view::CellView::Letter) cell.red = game.WrongLetters().find(cell.letter) != std::u32string::npos;
    return cell;
}

// Numbers and given letters can share the cursor's highlight; blanks (0) and black cells (-1)
// never do.
bool highlightable(int v) { return v >= 1 || v <= -2; }

}  // namespace

view::CellView GameCellView(const Game& game, const Settings& settings, int x, int y, int cursorX, int cursorY,
                            int cursorPhase) {
    const int v = game.numberAt(x, y);
    view::CellView cell = valueView(game, v, game.isHintCell(x, y), false);
    const int under = game.numberAt(cursorX, cursorY);
    const bool crossword = !game.isNumCro();
    // Only number crosswords highlight. With the cursor on a cell numbered 7, every cell holding 7
    // gets Hilight, the cursor cell included, before the phase colours below.
    const bool highlighted = !crossword && highlightable(v) && v == under;
    cell.background = highlighted ? settings.color.Hilight : settings.color.Back;
    // Phase 1 keeps whichever colour was chosen above.
    if (x == cursorX && y == cursorY) {
        if (cursorPhase == 0) cell.background = settings.color.Cursor1;
        if (cursorPhase == 2) cell.background = settings.color.Cursor2;
    }
    return cell;
}

BoxLayout AnswerFieldLayout(const Game& game, int pitch) {
    BoxLayout layout;
    const auto& answer = game.data().AnswerNumbers;
    // A crossword has no answer field, so its count is 0 and the layout shows 設定なし with
    // notSetEnabled false.
    const int count = game.isNumCro() ? static_cast<int>(answer.size()) : 0;
    layout.title = U"解答欄";
    // The title turns to 質問文 when the last answer value is a given letter reading "？".
    if (count > 0 && answer.back() <= -2 && game.LetterForNumber(answer.back()) == U"？") layout.title = U"質問文";
    if (count == 0) {
        layout.notSet = true;
        layout.notSetEnabled = game.isNumCro();
        return layout;
    }
    layout.columns = count;
    layout.rows = 1;
    // Three pixels are added around the boxes: six letters at pitch 20 make a 123 by 23 area.
    layout.areaWidth = count * pitch + 3;
    layout.areaHeight = pitch + 3;
    layout.values.assign(answer.begin(), answer.begin() + count);
    return layout;
}

// Pitch 1 is enough here because only the title is read, and the title does not depend on pitch.
std::u32string AnswerMenuCaption(const Game& game) { return AnswerFieldLayout(game, 1).title + U"(&A)"; }

BoxLayout CheckTableLayout(const Game& game, int pitch) {
    BoxLayout layout;
    layout.title = U"チェック表";
    layout.checkTable = true;
    const int n = game.count();
    if (n <= 0) {
        layout.notSet = true;
        layout.notSetEnabled = game.isNumCro();
        return layout;
    }
    layout.columns = 5;
    // Rows round up: 12 numbers give 3 rows of 5, and boxes 13 to 15 keep value 0, so they are
    // crossed out.
    layout.rows = (n - 1) / 5 + 1;
    layout.areaWidth = 5 * pitch + 3;
    layout.areaHeight = layout.rows * pitch + 3;
    layout.values.assign(static_cast<std::size_t>(5 * layout.rows), 0);
    for (int k = 1; k <= n; ++k) layout.values[static_cast<std::size_t>(k - 1)] = k;
    return layout;
}

view::CellView BoxView(const Game& game, const Settings& settings, const BoxLayout& layout, int box, int cursorNumber) {
    // A box outside the layout shows as an empty default cell.
    if (box < 0 || box >= static_cast<int>(layout.values.size())) return {};
    const int v = layout.values[static_cast<std::size_t>(box)];
    view::CellView cell = valueView(game, v, false, layout.checkTable);
    // The answer field frames nothing; its given letters and numbers show as in the grid.
    if (!layout.checkTable) cell.hintFrame = false;
    // Only positive numbers take the highlight here, so given letters in the answer field never
    // do, unlike in the grid.
    cell.background = (v >= 1 && v == cursorNumber) ? settings.color.Hilight : settings.color.Back;
    return cell;
}

int BoxValueAt(const BoxLayout& layout, int x, int y, int pitch) {
    // Returns 0 when there is no box to hit, which includes a zero or negative pitch.
    if (layout.notSet || layout.values.empty() || pitch <= 0) return 0;
    // A press in the border or past the last box clamps to the nearest edge box. At pitch 20, x
    // 105 gives column 5, which the check table clamps to 4.
    int column = std::max(0, x / pitch), row = std::max(0, y / pitch);
    column = std::min(column, layout.columns - 1);
    row = std::min(row, layout.rows - 1);
    return layout.values[static_cast<std::size_t>(row * layout.columns + column)];
}

}  // namespace kelvane
