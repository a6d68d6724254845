#include "../edit/SessionTestSupport.h"
#include "fill/FillLexicon.h"
#include "fill/Filler.h"

namespace kelvane::test {
namespace {

TEST_F(SessionTest, AFillIsOneUndoableEdit) {
    newBoard(4, 3);
    setRow(0, U"■＿＿＿");
    setRow(1, U"；＿＿＿");  // a ";" on the board must not shift the rows of the entry
    setRow(2, U"■＿＿＿");
    doc().SetCell(0, 1, U";", false);
    FillLexicon lex;
    lex.buildFromWords({{U"ＣＡＢ", U"ＯＲＥ", U"ＤＥＮ", U"ＣＯＤ", U"ＡＲＥ", U"ＢＥＮ", U"Ｘ"}});
    FillGrid g = fillGridFrom(doc());
    g.cells[4] = BlackCell;  // the fill sees the ";" column as black, leaving 3 x 3 to fill
    g.cells[8] = BlackCell;
    g.writable[4] = g.writable[8] = 0;
    FillResult r = fillGrid(g, lex);
    ASSERT_EQ(r.status, FillStatus::Filled);
    r.grid.cells[4] = U';';
    const std::vector<std::u32string> before = {row(0), row(1), row(2)};

    auto filledRow = [&](int y) {
        std::u32string out;
        for (int x = 0; x < 4; ++x) out += r.grid.at(x, y);
        return out;
    };
    ASSERT_TRUE(session.ApplyFill(r.grid));
    for (int y = 0; y < 3; ++y) EXPECT_EQ(row(y), filledRow(y));
    EXPECT_EQ(row(1)[0], U';');
    EXPECT_EQ(doc().useCount(EmptyIndex), 0);

    session.Undo();
    EXPECT_EQ((std::vector<std::u32string>{row(0), row(1), row(2)}), before);
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(doc().useCount(EmptyIndex), 9);
    session.Redo();
    EXPECT_EQ(row(1), filledRow(1));
    EXPECT_FALSE(session.ApplyFill(r.grid));  // nothing left to change
}

}  // namespace
}  // namespace kelvane::test
