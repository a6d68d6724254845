/*
 * These tests check the single HTML page that BuildHtmlPage makes from a played crossword board.
 * The page must load nothing from outside and escape the title. Clue text must stay inside the
 * script data as JSON escapes, directions marked {N/A} must be left out, and a clue in full-width
 * braces must not be printed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "interchange/HtmlPage.h"

namespace kelvane {
namespace {

// A 3 × 2 board in game mode. The numbered entries carry clue text with a script close tag,
// quotes, & and a tag, so the escape tests have something to escape. {N/A} appears in both
// directions.
print::PrintBoard playedCrossword() {
    print::PrintBoard b;
    b.GameMode = true;
    b.Width = 3;
    b.Height = 2;
    b.Cells = {{U"ア", U"イ", U"■"}, {U"ウ", U"＿", U"エ"}};
    b.CellNumbers = {{1, 2, -1}, {3, 0, 4}};
    b.NumberedCells = {{0, 0, U"下の</script><script>alert(1)</script>", U"横"},
                       {1, 0, U"", U"{N/A}"},
                       {0, 1, U"{N/A}", U"\"引用\" & <b>"},
                       {2, 1, U"{N/A}", U"{N/A}"}};
    return b;
}

// アイ across has no clue: the file writes the word itself in full-width braces.
print::PrintBoard crosswordWithoutAClue() {
    print::PrintBoard b = playedCrossword();
    b.NumberedCells[0].AcrossClue = U"｛アイ｝";
    return b;
}

// Neither src= nor http may appear, so the page refers to no external file or address. The < and >
// of the title are written as entities.
TEST(HtmlPage, SelfContainedAndOffline) {
    const std::string html = BuildHtmlPage(playedCrossword(), {}, U"朝の<パズル>");
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos);
    EXPECT_NE(html.find("<title>朝の&lt;パズル&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("<h2>タテのカギ</h2>"), std::string::npos);
}

// Each later search starts one character past the last match, so every closing script tag is
// counted once.
TEST(HtmlPage, ClueTextCannotLeaveTheScript) {
    const std::string html = BuildHtmlPage(playedCrossword(), {}, U"x");
    // Exactly one script element: the clue's "</script>" is escaped inside the data.
    std::size_t count = 0;
    for (std::size_t at = html.find("</script>"); at != std::string::npos; at = html.find("</script>", at + 1)) ++count;
    EXPECT_EQ(count, 1u);
    EXPECT_NE(html.find("\\u003c/script\\u003e"), std::string::npos);
    EXPECT_NE(html.find("\\\"引用\\\" \\u0026 \\u003cb\\u003e"), std::string::npos);
}

TEST(HtmlPage, DirectionsWithoutAWordAreLeftOut) {
    const std::string html = BuildHtmlPage(playedCrossword(), {}, U"x");
    EXPECT_NE(html.find("\"down\":[[1,"), std::string::npos);
    // Number 2 has an empty down clue and {N/A} across, so it keeps its empty clue and has no
    // across entry.
    EXPECT_NE(html.find("[2,\"\"]"), std::string::npos);  // an incomplete word keeps its empty clue
    EXPECT_EQ(html.find("{N/A}"), std::string::npos);
}

// The braced word itself is replaced by an empty clue for number 1 across.
TEST(HtmlPage, AWordWithoutAClueIsNotGivenAway) {
    const std::string html = BuildHtmlPage(crosswordWithoutAClue(), {}, U"x");
    EXPECT_EQ(html.find("｛アイ｝"), std::string::npos);
    EXPECT_NE(html.find("\"across\":[[1,\"\"]"), std::string::npos);
}

}  // namespace
}  // namespace kelvane
