/*
 * Builds a small session through a fake host and commits one entry. It then checks that the saved
 * JSON starts with the board, carries the editing state and enabled menu items, and fits on one
 * line.
 */
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "session/Json.h"
#include "session/Session.h"

namespace kelvane::test {
namespace {

TEST(SessionJson, DocumentThenEditingState) {
    FakeHost host;
    Session session(host);
    session.newDocument(Crossword, 3, 2, SymNormal);
    // The ASCII quote is folded to a full-width one, so the cell text needs no escaping, and the
    // two letters move the cursor to [2, 0].
    session.setInputBarText(U"ア\"");
    session.commitInputBar();
    const std::string json = sessionJson(session);
    // rfind with position 0 can only match at the start, so this checks that the JSON begins with
    // the board fields.
    EXPECT_EQ(
        json.rfind(
            "{\"kind\": 0, \"width\": 3, \"height\": 2, \"symmetry\": \"Normal\", \"cells\": [\"ア＂＿\", \"＿＿＿\"]",
            0),
        0u)
        << json;
    EXPECT_EQ(json.find("\"version\""), std::string::npos);
    EXPECT_NE(json.find("\"cursor\": [2, 0], \"direction\": 0"), std::string::npos) << json;
    EXPECT_NE(json.find("\"undoPosition\": 1, \"undoTop\": 1, \"modified\": true, \"duplicates\": \"/\""),
              std::string::npos);
    EXPECT_NE(json.find("\"enabled\": [\"mnuEditUndo\""), std::string::npos);
    EXPECT_EQ(json.back(), '}');
    EXPECT_EQ(json.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace kelvane::test
