/*
 * Checks that splitting keeps every empty piece. In each case n separators give n + 1 pieces, and
 * empty text gives one empty piece.
 */
#include <gtest/gtest.h>

#include "text/Split.h"

using namespace kelvane;

namespace {

TEST(SplitText, KeepsEmptyPiecesAtEitherEndAndBetween) {
    const struct {
        std::u32string text;
        std::vector<std::u32string> parts;
    } cases[] = {
        {U"", {U""}},
        {U"ア", {U"ア"}},
        {U"ア;イウ", {U"ア", U"イウ"}},
        {U";ア;;イ;", {U"", U"ア", U"", U"イ", U""}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitText(c.text, U';'), c.parts);
}

}  // namespace
