/*
 * Tests the clue library, which keeps committed clues in a clues.tsv file inside a folder and
 * offers them again for the same word. Some tests drive it through the clue editor on a fake-host
 * session: setLibrary, select, setText, ok. Others call the library directly: load, remember,
 * cluesFor, size. Most then open a fresh ClueLibrary on the same folder, so only what reached the
 * file is checked. The tests also cover escaping, ordering, two instances writing one file,
 * damaged lines, remembering switched off, and the save warning for characters a project file
 * cannot hold.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ClueSessionSupport.h"
#include "clues/ClueEditor.h"
#include "clues/ClueLibrary.h"
#include "files/ProjectFile.h"
#include "session/DocumentLifecycle.h"
#include "text/Utf8.h"

namespace kelvane::test {
namespace {

// The width comes from rows[0] and the height from the row count, so rows must not be empty.
// Unlike ClueSessionTest::board, this does not rebuild word statistics.
void layOut(Session& session, const std::vector<std::u32string>& rows) {
    session.newDocument(Crossword, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            session.document().SetCell(static_cast<int>(x), static_cast<int>(y), std::u32string(1, rows[y][x]), false);
}

// Header rows are skipped, so only a word row can match. The result is -1 when no row holds the
// word, and callers pass it straight to select.
int rowOf(const ClueEditor& editor, const std::u32string& word) {
    for (std::size_t i = 0; i < editor.rows().size(); ++i)
        if (!editor.rows()[i].isHeader() && editor.rows()[i].text == word) return static_cast<int>(i);
    return -1;
}

// The first block's session, library and editor are destroyed at its closing brace, so only the
// folder carries the clue into the second half.
TEST(ClueLibraryTest, ACommittedClueIsOfferedInAnotherProjectAfterARestart) {
    const std::string folder = makeScratchDir("clue-library");
    {
        FakeHost host;
        Session first(host);
        layOut(first, {U"ネコ", U"■■"});
        ClueLibrary library(folder);
        library.load();
        ClueEditor editor(first);
        // The second argument is the project name stored with each clue. The flag turns
        // remembering on, and RememberingSwitchedOff shows that false writes no file.
        editor.setLibrary(&library, U"猫.crp", true);
        editor.select(rowOf(editor, U"ネコ"));
        editor.setText(U"ニャーと鳴く");
        // ok is the step that commits; the second half only sees the clue through the file.
        editor.ok();
    }
    // Another run of the program, another puzzle with the same word.
    FakeHost host;
    Session second(host);
    // ネコ now runs down instead of across and the project name differs, so the match is by word
    // text alone.
    layOut(second, {U"ネ■", U"コ■"});
    ClueLibrary library(folder);
    ASSERT_TRUE(library.load());
    ClueEditor editor(second);
    editor.setLibrary(&library, U"other.crp", true);
    editor.select(rowOf(editor, U"ネコ"));
    const auto offered = editor.suggestions();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].clue, U"ニャーと鳴く");
    EXPECT_EQ(offered[0].project, U"猫.crp");
    EXPECT_FALSE(offered[0].date.empty());
    // Choosing it fills the row through the editor's own edit path.
    editor.setText(offered[0].clue);
    EXPECT_TRUE(editor.suggestions().empty());
    editor.moveNext();
    EXPECT_EQ(editor.rows()[static_cast<std::size_t>(rowOf(editor, U"ネコ"))].clue, U"ニャーと鳴く");
}

// The second call repeats the pair ネコ/古い, yet the reloaded size is 3, so a repeated word-and-clue
// pair is stored once. The newer clue for ネコ is listed first.
TEST(ClueLibraryTest, NewestFirstEachTextOnceAndFieldsEscaped) {
    const std::string folder = makeScratchDir("clue-library-order");
    ClueLibrary library(folder);
    ASSERT_TRUE(library.load());
    EXPECT_TRUE(library.remember({{U"ネコ", U"古い"}}, U"a.crp", U"2026-01-01 10:00"));
    EXPECT_TRUE(library.remember({{U"ネコ", U"新しい\tタブ\\"}, {U"ネコ", U"古い"}, {U"イヌ", U"ワン"}}, U"b\n.crp",
                                 U"2026-02-01 10:00"));
    ClueLibrary again(folder);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.size(), 3u);
    const auto cat = again.cluesFor(U"ネコ");
    ASSERT_EQ(cat.size(), 2u);
    // A tab and a backslash in the clue, and a newline in the project name, come back unchanged
    // after the round trip through the file.
    EXPECT_EQ(cat[0], (LibraryClue{U"新しい\tタブ\\", U"b\n.crp", U"2026-02-01 10:00"}));
    EXPECT_EQ(cat[1].clue, U"古い");
    EXPECT_TRUE(again.cluesFor(U"ウマ").empty());
    // One line a clue, UTF-8.
    const std::string bytes = readFileBytes(folder + "/clues.tsv");
    EXPECT_NE(bytes.find(toUtf8(U"ネコ\t新しい\\tタブ\\\\\tb\\n.crp\t2026-02-01 10:00\n")), std::string::npos);
}

// Both instances load before either writes. The third still sees 2 clues, so a remember keeps what
// the other instance wrote after this one's load.
TEST(ClueLibraryTest, AnotherRunningCopysCluesAreKept) {
    const std::string folder = makeScratchDir("clue-library-merge");
    ClueLibrary one(folder), two(folder);
    one.load();
    two.load();
    one.remember({{U"ネコ", U"one"}}, U"a.crp", U"d");
    two.remember({{U"イヌ", U"two"}}, U"b.crp", U"d");
    ClueLibrary check(folder);
    check.load();
    EXPECT_EQ(check.size(), 2u);
}

TEST(ClueLibraryTest, DamagedLinesArePassedOverAndUnreadableFilesAreNotOverwritten) {
    const std::string folder = makeScratchDir("clue-library-bad");
    // The lines are: no tab, an empty word with a control byte, invalid UTF-8, a CRLF line, a
    // #-line, and an empty clue. load still succeeds and keeps two entries. One of them is ネコ/よし,
    // with the \r not part of the clue.
    writeFileBytes(folder + "/clues.tsv", std::string("no tab\n\t\x01\n\xff\xfe\tbad bytes\n") +
                                              toUtf8(U"ネコ\tよし\r\n#comment\tx\nイヌ\t\n"));
    ClueLibrary library(folder);
    ASSERT_TRUE(library.load());
    EXPECT_EQ(library.size(), 2u);
    EXPECT_EQ(library.cluesFor(U"ネコ").at(0).clue, U"よし");

    // A folder where the file should be: nothing read, nothing written over it.
    const std::string blocked = makeScratchDir("clue-library-blocked");
    // A directory stands at the file's path. This instance is never loaded, so remember must
    // return false and fill the error string on its own.
    std::filesystem::create_directory(blocked + "/clues.tsv");
    ClueLibrary none(blocked);
    std::string error;
    EXPECT_FALSE(none.remember({{U"ネコ", U"x"}}, U"a.crp", U"d", &error));
    EXPECT_FALSE(error.empty());
}

TEST(ClueLibraryTest, RememberingSwitchedOff) {
    const std::string folder = makeScratchDir("clue-library-off");
    FakeHost host;
    Session session(host);
    layOut(session, {U"ネコ", U"■■"});
    ClueLibrary library(folder);
    library.load();
    ClueEditor editor(session);
    // With the flag false, ok still stores the clue in the document (ClueCount 1), but no library
    // file is created.
    editor.setLibrary(&library, U"a.crp", false);
    editor.setText(U"ペット");
    editor.ok();
    EXPECT_EQ(session.document().ClueCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder + "/clues.tsv"));
}

// Characters the project file cannot hold may be typed into a clue; saving names them
// before anything is written, and Cancel leaves the file as it was.
TEST(ClueLibraryTest, UnrepresentableCharactersOfACluesAreListedBeforeSaving) {
    const std::string folder = makeScratchDir("clue-cp932");
    FakeHost host;
    Session session(host);
    layOut(session, {U"スシ", U"■■"});
    {
        ClueEditor editor(session);
        editor.setText(U"🍣の読み");
        editor.ok();
    }
    DocumentLifecycle files(session, folder);
    const std::string path = folder + "/sushi.crp";
    host.filePaths = {path};
    // A Cancel answer to the warning makes SaveAs return false and create no file. The warning's
    // text must name 🍣.
    host.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(files.SaveAs());
    ASSERT_FALSE(host.messages.empty());
    EXPECT_NE(host.messages.back().text.find(U"🍣"), std::u32string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    // OK writes it with "？" in its place.
    host.filePaths = {path};
    host.answers = {MessageAnswer::OK};
    EXPECT_TRUE(files.SaveAs());
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace kelvane::test
