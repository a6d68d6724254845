#pragma once
// What the grid, the answer field and the check table show of a game: the value of
// every cell and box, its colours, and the two small windows' layouts, all as data.

#include <string>
#include <vector>

#include "files/Settings.h"
#include "game/Game.h"
#include "view/CellView.h"

namespace kelvane {

// A grid cell in game mode. cursorPhase: 0 the cursor in Cursor1, 1 hidden (the cell's
// own colour), 2 the cursor in Cursor2.
view::CellView GameCellView(const Game& game, const Settings& settings, int x, int y, int cursorX, int cursorY,
                            int cursorPhase);

// The answer field (one box per letter of the final answer) or the check table (one box
// per number, five to a row).
struct BoxLayout {
    std::u32string title;  // 解答欄, 質問文 or チェック表
    bool notSet = false;   // "設定なし" is shown instead of boxes
    bool notSetEnabled = true;
    int columns = 0, rows = 0;
    int areaWidth = 0, areaHeight = 0;  // the drawing area, placed at (2, 2)
    // Per box (row × columns + column): its value, 0 for a crossed-out box.
    std::vector<int> values;
    bool checkTable = false;
};

inline constexpr const char32_t* NotSetLabel = U"設定なし";

BoxLayout AnswerFieldLayout(const Game& game, int pitch);
BoxLayout CheckTableLayout(const Game& game, int pitch);
// The View menu caption of the answer field: its title and "(&A)".
std::u32string AnswerMenuCaption(const Game& game);

// Box i of a layout. The check table shows a hint letter even before the solver placed
// it, framed. cursorNumber is the number under the grid cursor.
view::CellView BoxView(const Game& game, const Settings& settings, const BoxLayout& layout, int box, int cursorNumber);
// The value of the box under a press at (x, y) in the drawing area; below 1 means nothing.
int BoxValueAt(const BoxLayout& layout, int x, int y, int pitch);

}  // namespace kelvane
