#pragma once
// A session on the fake host with a board laid out from rows of text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "session/Session.h"

namespace kelvane::test {

class ClueSessionTest : public ::testing::Test {
protected:
    FakeHost host;
    Session session{host};

    PuzzleDocument& doc() { return session.document(); }

    // "■" black, "＿" empty; every row as wide as the first.
    void board(const std::vector<std::u32string>& rows, int kind = Crossword) {
        session.newDocument(kind, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                doc().SetCell(static_cast<int>(x), static_cast<int>(y), std::u32string(1, rows[y][x]), false);
        session.RebuildWordStatistics();
    }

    // Across: アイス, イヌキ, ネカ, トリ, ネコ. Down: アサ, スイカ, ネリ (カキ＿コ has a gap).
    void smallBoard() { board({U"アイス■カ", U"サ■イヌキ", U"■ネカ■＿", U"トリ■ネコ"}); }
};

}  // namespace kelvane::test
