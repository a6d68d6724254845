/*
 * These tests check ipuz import and export. BuildIpuzText output from project fixtures is read
 * back by parseIpuzText and compared board and clues. Hand-written files are read through
 * readIpuzFile, and a table of bodies in other programs' styles checks the board, the clues and
 * the notice read from each. Refused files are checked by their exact message, and failures to
 * write or to open a non-regular file are checked too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "FakeHost.h"
#include "files/DistributionFile.h"
#include "files/ProjectFile.h"
#include "interchange/Ipuz.h"
#include "text/Utf8.h"

using namespace kelvane;

namespace {

// Joins the cell strings of row y, so a whole row compares as one string.
std::u32string row(const ProjectData& p, int y) {
    std::u32string s;
    for (const auto& c : p.cells[static_cast<std::size_t>(y)]) s += c;
    return s;
}

// Clues as a set of (word, text) pairs: order is ignored and duplicate entries count once.
std::set<std::pair<std::u32string, std::u32string>> clueSet(const std::vector<ClueEntry>& clues) {
    std::set<std::pair<std::u32string, std::u32string>> s;
    for (const auto& c : clues) s.insert({c.Word, c.ClueText});
    return s;
}

// Records a failure when the project does not load but still returns the document, so the test
// goes on and reports further differences.
PuzzleDocument loadFixture(const std::string& name) {
    test::FakeHost host;
    PuzzleDocument doc;
    const auto outcome = loadProjectFile(test::fixturePath(name), false, host, doc);
    EXPECT_TRUE(outcome.loaded()) << name;
    return doc;
}

// Export, then import: the same board, and every clue of a complete word comes back.
TEST(Ipuz, CrosswordRoundTripKeepsBoardAndClues) {
    const PuzzleDocument doc = loadFixture("publish/crossword.crp");
    // The title passed to BuildIpuzText must come back as the imported title.
    const IpuzImport back = parseIpuzText(BuildIpuzText(doc, U"crossword"));
    ASSERT_TRUE(back.ok) << toUtf8(back.message);
    EXPECT_EQ(back.title, U"crossword");
    EXPECT_EQ(back.project.kind, Crossword);
    ASSERT_EQ(back.project.width, doc.Width);
    ASSERT_EQ(back.project.height, doc.Height);
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x)
            EXPECT_EQ(back.project.cells[y][x], std::u32string(1, doc.cell(x, y))) << x << "," << y;
    // Every word on the board keeps the clue a solver sees: its first entry's text.
    std::set<std::pair<std::u32string, std::u32string>> expected;
    std::set<std::u32string> seen;
    const auto words = doc.completeWords();
    for (const auto& c : doc.Clues) {
        if (!seen.insert(c.Word).second) continue;
        if (!c.ClueText.empty() && std::find(words.begin(), words.end(), c.Word) != words.end())
            expected.insert({c.Word, c.ClueText});
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(clueSet(back.project.clues), expected);
    // The document applies: it is a project like any other.
    PuzzleDocument again;
    // The imported ProjectData must apply to a fresh document and give the same cells as the
    // exported one.
    ASSERT_TRUE(applyProjectData(back.project, again));
    EXPECT_EQ(again.cells(), doc.cells());
}

TEST(Ipuz, NumberCrosswordRoundTripKeepsBoardAndGivenLetters) {
    const PuzzleDocument doc = loadFixture("publish/numcro.crp");
    const std::string text = BuildIpuzText(doc, U"numcro");
    // A number crossword is written with the coded kind as well.
    EXPECT_NE(text.find("http://crosswordnexus.com/ipuz/coded#1"), std::string::npos);
    const IpuzImport back = parseIpuzText(text);
    ASSERT_TRUE(back.ok) << toUtf8(back.message);
    EXPECT_EQ(back.project.kind, NumCro);
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) EXPECT_EQ(back.project.cells[y][x], std::u32string(1, doc.cell(x, y)));
    // The given letters are the hint letters and the letters used once, which are printed from the start.
    EXPECT_FALSE(back.project.hint.empty());
    // Semicolons in the hint string are skipped. Every other letter must be used exactly once on
    // the board or be one of the document's hint letters.
    for (char32_t c : back.project.hint) {
        if (c == U';') continue;
        int uses = 0;
        for (char32_t cell : doc.cells()) uses += cell == c;
        EXPECT_TRUE(uses == 1 || doc.Hint.find(c) != std::u32string::npos) << toUtf8(std::u32string(1, c));
    }
}

// Files written by hand after the published ipuz examples.
TEST(Ipuz, ReadsACrosswordWithClues) {
    const IpuzImport r = readIpuzFile(test::fixturePath("ipuz/hand_crossword.ipuz"));
    ASSERT_TRUE(r.ok) << toUtf8(r.message);
    EXPECT_EQ(r.title, U"手書きのクロスワード");
    EXPECT_EQ(r.project.kind, Crossword);
    EXPECT_EQ(row(r.project, 0), U"アイ■");
    EXPECT_EQ(row(r.project, 1), U"カきク");  // hiragana stays, as in a typed cell
    EXPECT_EQ(row(r.project, 2), U"■サシ");   // an omitted cell is black; half-width kana widened
    const std::set<std::pair<std::u32string, std::u32string>> expected = {{U"アイ", U"あいさつの始まり"},
                                                                          {U"カきク", U"柿 ではなく"},
                                                                          {U"サシ", U"最後"},
                                                                          {U"アカ", U"赤い目"},
                                                                          {U"クシ", U"九"}};
    EXPECT_EQ(clueSet(r.project.clues), expected);
}

TEST(Ipuz, ReadsACrosswordWithoutClues) {
    const IpuzImport r = readIpuzFile(test::fixturePath("ipuz/hand_no_clues.ipuz"));
    ASSERT_TRUE(r.ok) << toUtf8(r.message);
    EXPECT_EQ(r.project.kind, Crossword);
    EXPECT_EQ(row(r.project, 0), U"ＡＢＣ■");
    EXPECT_EQ(row(r.project, 1), U"ＤＥ＿■");
    EXPECT_TRUE(r.project.clues.empty());
}

TEST(Ipuz, ReadsACodeword) {
    const IpuzImport r = readIpuzFile(test::fixturePath("ipuz/hand_codeword.ipuz"));
    ASSERT_TRUE(r.ok) << toUtf8(r.message);
    EXPECT_EQ(r.project.kind, NumCro);
    EXPECT_EQ(row(r.project, 0), U"アイス");
    EXPECT_EQ(row(r.project, 1), U"イ■ン");
    // Number 3's cell is still filled from the other cells that carry number 3.
    EXPECT_EQ(row(r.project, 2), U"スンア");  // number 3's letter, though its solution was left out
    EXPECT_EQ(r.project.hint, U"ン");
}

// Files as other programs write them: what the project can hold is read; what it cannot is told.
TEST(Ipuz, ReadsWhatOtherProgramsWrite) {
    struct Case {
        const char* name;
        std::string body;  // after the kind
        std::vector<std::u32string> rows;
        std::set<std::pair<std::u32string, std::u32string>> clues;
        std::u32string notice;
    };
    // A shared 3 × 2 board of numbered and plain cells, placed ahead of the solution and clues of
    // several cases.
    const std::string grid3x2 = R"("dimensions": {"width": 3, "height": 2}, "puzzle": [[1,2,3],[4,0,0]], )";
    const std::vector<Case> cases = {
        {"version 1, string numbers, HTML clues",
         R"("version": "http://ipuz.org/v1", "dimensions": {"width": 3, "height": 2}, "empty": "0",
            "puzzle": [["1","2","3"],["4","0","0"]], "solution": [["a","b","c"],["d","e","f"]],
            "clues": {"Across": [[1, "<i>Hamlet</i> &amp; co"], [4, "a&lt;b&#12354;&#x3042;<br/>x"]],
                      "Down": [[1, "R&amp;D &copy; &"]]})",
         {U"ＡＢＣ", U"ＤＥＦ"},
         {{U"ＡＢＣ", U"Hamlet & co"}, {U"ＤＥＦ", U"a<bああ x"}, {U"ＡＤ", U"R&D &copy; &"}},
         U""},
        {"half-width and combining voiced marks",
         grid3x2 + R"("solution": [["ｻﾞ","ﾊﾟ","ウ"],["カ\u3099","キ","ク"]], "clues": {"Across": [[1, "a"]]})",
         {U"ザパウ", U"ガキク"},
         {{U"ザパウ", U"a"}},
         U""},
        {"no solution",
         grid3x2 + R"("clues": {"Across": [[1, "a"], [4, "b"]], "Down": [[1, "c"], [2, ""]]})",
         {U"＿＿＿", U"＿＿＿"},
         {},
         U"カギ 3 個は、対応する単語が盤面にないか、まだ完成していないため、読み込めませんでした。"},
        {"rebus, plain-string clue, diagonal, unknown number",
         grid3x2 + R"("solution": [["STAR","A","T"],["E","N","D"]],
            "clues": {"Across": ["no number", [4, "end"], [9, "nowhere"]], "Diagonal": [[1, "x"]]})",
         {U"ＳＡＴ", U"ＥＮＤ"},
         {{U"ＥＮＤ", U"end"}},
         U"カギ 3 個は、対応する単語が盤面にないか、まだ完成していないため、読み込めませんでした。\n"
         U"2 文字以上の答えが入ったマス 1 個は、最初の 1 文字だけを読み込みました。"},
    };
    for (const Case& c : cases) {
        // Each body is wrapped in an object that starts with the crossword kind.
        const IpuzImport r = parseIpuzText(R"({"kind": ["http://ipuz.org/crossword#1"], )" + c.body + "}");
        ASSERT_TRUE(r.ok) << c.name << ": " << toUtf8(r.message);
        for (std::size_t y = 0; y < c.rows.size(); ++y)
            EXPECT_EQ(toUtf8(row(r.project, static_cast<int>(y))), toUtf8(c.rows[y])) << c.name;
        EXPECT_EQ(clueSet(r.project.clues), c.clues) << c.name;
        EXPECT_EQ(toUtf8(r.notice), toUtf8(c.notice)) << c.name;
    }
}

// Clue texts are HTML in ipuz: markup characters typed in a clue go out as references and come back.
TEST(Ipuz, MarkupCharactersInCluesRoundTrip) {
    PuzzleDocument doc = loadFixture("publish/crossword.crp");
    ASSERT_FALSE(doc.Clues.empty());
    const std::u32string word = doc.Clues[0].Word;
    const std::u32string text = U"<i>A</i> & B &amp; 1<2";
    for (auto& c : doc.Clues)
        if (c.Word == word) c.ClueText = text;
    const std::string ipuz = BuildIpuzText(doc, U"x");
    EXPECT_NE(ipuz.find("&lt;i&gt;A&lt;/i&gt; &amp; B &amp;amp; 1&lt;2"), std::string::npos);
    const IpuzImport back = parseIpuzText(ipuz);
    ASSERT_TRUE(back.ok);
    bool found = false;
    for (const auto& c : back.project.clues)
        if (c.Word == word) {
            EXPECT_EQ(toUtf8(c.ClueText), toUtf8(text));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(Ipuz, RefusesFilesItCannotUse) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string message;
    };
    const std::string crossword = R"("kind": ["http://ipuz.org/crossword#1"], )";
    // Builds a crossword object with an all-zero w × h puzzle and matching dimensions, so only the
    // size decides whether it is accepted.
    auto grid = [&](int w, int h) {
        std::string rows;
        for (int y = 0; y < h; ++y) {
            rows += y ? ",[" : "[";
            for (int x = 0; x < w; ++x) rows += x ? ",0" : "0";
            rows += "]";
        }
        return "{" + crossword + R"("dimensions": {"width": )" + std::to_string(w) + R"(, "height": )" +
               std::to_string(h) + R"(}, "puzzle": [)" + rows + "]}";
    };
    const std::vector<Case> cases = {
        {"bad JSON", R"({"kind": ["http://ipuz.org/crossword#1"], )",
         U"このファイルは ipuz 形式（JSON）として読み込めません。"},
        {"not an object", "[1, 2]", U"このファイルは ipuz 形式（JSON）として読み込めません。"},
        {"a million nested arrays",  // the reader's stack ran out: the program ended
         R"({"kind": ["http://ipuz.org/crossword#1"], "x": )" + std::string(1000000, '[') + std::string(1000000, ']') +
             "}",
         U"このファイルは ipuz 形式（JSON）として読み込めません。"},
        {"sudoku", R"({"kind": ["http://ipuz.org/sudoku#1"], "dimensions": {"width": 9, "height": 9}})",
         U"この種類の ipuz パズルには対応していません。（http://ipuz.org/sudoku#1）"},
        {"no kind", R"({"dimensions": {"width": 3, "height": 3}})", U"この種類の ipuz パズルには対応していません。"},
        {"no dimensions", "{" + crossword + R"("puzzle": []})", U"盤面の大きさ（dimensions）がありません。"},
        {"one column", grid(1, 5), U"盤面の大きさ 1 × 5 には対応していません（1 辺 2～200 マス、3000 マス以内）。"},
        {"too wide", grid(201, 2), U"盤面の大きさ 201 × 2 には対応していません（1 辺 2～200 マス、3000 マス以内）。"},
        {"too many cells", grid(60, 60),
         U"盤面の大きさ 60 × 60 には対応していません（1 辺 2～200 マス、3000 マス以内）。"},
        {"short grid", "{" + crossword + R"("dimensions": {"width": 3, "height": 2}, "puzzle": [[0,0,0]]})",
         U"盤面（puzzle）が大きさ（dimensions）と合いません。"},
        {"short solution row",
         "{" + crossword +
             R"("dimensions": {"width": 2, "height": 2}, "puzzle": [[0,0],[0,0]], "solution": [["A"],["B","C"]]})",
         U"解答（solution）が大きさ（dimensions）と合いません。"},
        {"codeword numbers disagree",
         R"({"kind": ["http://ipuz.org/crossword#1", "http://crosswordnexus.com/ipuz/coded#1"],
             "dimensions": {"width": 2, "height": 2}, "puzzle": [[1,1],[2,2]], "solution": [["ア","イ"],["ウ","ウ"]]})",
         U"番号 1 のマスに違う文字が入っています。"},
    };
    for (const Case& c : cases) {
        const IpuzImport r = parseIpuzText(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(toUtf8(r.message), toUtf8(c.message)) << c.name;
    }
    // The largest boards are fine.
    EXPECT_TRUE(parseIpuzText(grid(200, 15)).ok);
    EXPECT_TRUE(parseIpuzText(grid(15, 200)).ok);
}

TEST(Ipuz, UnwritableTargetIsReported) {
    const std::string dir = test::makeScratchDir("ipuz-unwritable");
    // The folders under the scratch directory do not exist, so the write fails. rfind at position
    // 0 checks that the message begins with the save-failure text.
    const IpuzExportResult r = WriteIpuzFile(dir + "/no/such/folder/x.ipuz", "{}");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.rfind(U"このファイルの保存に失敗しました。", 0), 0u);
}

}  // namespace

// A FIFO chosen as an ipuz file is refused without being opened (opening it would wait for
// a writer forever).
TEST(Ipuz, AFifoIsRefusedWithoutWaiting) {
    const std::string dir = test::makeScratchDir("ipuz-fifo");
    const std::string fifo = dir + "/p.ipuz";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const IpuzImport r = readIpuzFile(fifo);
    EXPECT_FALSE(r.ok);
    // The message is the refusal text, a blank line, and then the path of the file.
    EXPECT_EQ(r.message, U"このファイルは通常のファイルではありません。\n\n" + fromUtf8(fifo));
}
