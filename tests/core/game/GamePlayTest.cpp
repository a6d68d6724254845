/*
 * Plays games end to end against a FakeHost. Each test builds a Fixture whose Session,
 * DocumentLifecycle and GamePlay share one scratch directory, starts a game from GameFixture data
 * or from a published file, and then acts through typing, keys, the palette and the number boxes.
 * Results are read from the play history, one character per number of the letter order with ＿ for
 * an unguessed number, and from what the host recorded: changed cells, repaints, messages, result
 * dialogs and sounds. host.answers scripts the replies to each question, and .ans progress files
 * beside the puzzle are checked on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "FakeHost.h"
#include "GameFixture.h"
#include "files/AtomicFile.h"
#include "files/DistributionFile.h"
#include "game/GamePlay.h"
#include "game/Palette.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "text/Fold.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;
namespace fs = std::filesystem;

namespace {

// Members are initialised in declaration order, so the session is built from the host, files from
// the session, and play from both; play must stay declared last.
struct Fixture {
    FakeHost host;
    Session session{host};
    std::string dir;
    DocumentLifecycle files;
    GamePlay play{session, files};

    // dir is declared before files, so it is set before the comma expression creates the home
    // folder and passes its path to DocumentLifecycle.
    explicit Fixture(const std::string& name)
        : dir(makeScratchDir(name)), files(session, (fs::create_directories(dir + "/home"), dir + "/home")) {
        session.AppDir = dir;
        // A 5 x 5 crossword gives the session a document before any game starts.
        session.newDocument(Crossword, 5, 5);
    }
    // A distribution file on disk (its contents are not read here) played with data.
    std::u32string open(const std::string& name, GameData data = sampleGame()) {
        const std::u32string path = fromUtf8(dir + "/" + name);
        // Only a minimal header is written so the path exists; a file already there, such as one
        // copied from another fixture, is left as it is.
        if (!fs::exists(dir + "/" + name)) writeFileBytes(dir + "/" + name, "[Version]\r\n");
        play.start(std::move(data), path);
        return path;
    }
    // Path inside the scratch folder, used for .ans progress files and for copying puzzles between
    // fixtures.
    std::string ans(const std::string& name) const { return dir + "/" + name; }
    std::u32string history() const { return play.game().PlayHistory(); }
    // Committing right after typing turns romaji such as "ka" into one guess, カ.
    void type(const std::u32string& text) {
        session.textTyped(text);
        session.commitInputBar();
    }
};

// Histories are compared as UTF-8 so that a failure prints them as text.
std::string u8(const std::u32string& s) { return toUtf8(s); }

}  // namespace

TEST(GamePlay, OpeningEntersGameModeWithTheSolutionGrid) {
    Fixture f("game-open");
    const auto path = f.open("x.crx");
    EXPECT_TRUE(f.session.document().GameMode);
    EXPECT_EQ(f.session.document().PuzzleKind, NumCro);
    EXPECT_EQ(f.session.document().Width, 3);
    EXPECT_EQ(f.session.document().cell(0, 2), U'カ');
    EXPECT_EQ(f.files.state().CurrentPath, path);
    // Opening is not a modification, and the path goes into the first recent-file slot.
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(f.files.recentFiles().slot(1), path);
    EXPECT_EQ(f.session.CursorX(), 0);
    EXPECT_EQ(u8(f.history()), u8(U"＿＿＿＿＿＿＿"));
    // The cursor starts at (0, 0), which holds ア, number 1 of the letter order.
    EXPECT_EQ(f.session.positionLabel(), U"No. 1");
}

TEST(GamePlay, TypingOnANumberRedrawsOnlyItsCellsAndTheBoxes) {
    Fixture f("game-type");
    f.open("x.crx");
    // ウ is number 3, so its guess fills history index 2 and both of its cells, (0, 1) and (0, 3).
    f.session.setCursor(0, 1);  // number 3, also at (0, 3)
    f.host.changedCells.clear();
    f.host.repaints = 0;
    f.host.gameBoxRedraws = 0;
    f.type(U"ka");
    EXPECT_EQ(u8(f.history()), u8(U"＿＿カ＿＿＿＿"));
    // Zero full repaints proves that only the two cells and the boxes were redrawn.
    EXPECT_EQ(f.host.repaints, 0);
    // The host may report a cell more than once, so the list is sorted and deduplicated before
    // comparing.
    std::sort(f.host.changedCells.begin(), f.host.changedCells.end());
    f.host.changedCells.erase(std::unique(f.host.changedCells.begin(), f.host.changedCells.end()),
                              f.host.changedCells.end());
    EXPECT_EQ(f.host.changedCells, (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}}));
    EXPECT_GE(f.host.gameBoxRedraws, 1);
    EXPECT_TRUE(f.play.canBack());

    // Backspace steps back, Shift+Backspace forward.
    f.session.keyPressed(KeyInput(Key::Backspace));
    EXPECT_EQ(u8(f.history()), u8(U"＿＿＿＿＿＿＿"));
    // Going by the comment above, the first flag is Shift, which steps forward again through the
    // history.
    f.session.keyPressed(KeyInput(Key::Backspace, Modifiers{true, false, false}));
    EXPECT_EQ(u8(f.history()), u8(U"＿＿カ＿＿＿＿"));
    // Delete erases the guess.
    f.session.keyPressed(KeyInput(Key::Delete));
    EXPECT_EQ(u8(f.history()), u8(U"＿＿＿＿＿＿＿"));
}

TEST(GamePlay, ArrowOntoAHintNumberFillsIt) {
    Fixture f("game-arrow");
    f.open("x.crx");
    f.session.setCursor(0, 1);
    // ア belongs to the hint word アイ, so landing on it fills it; HistoryLast of 1 shows that
    // exactly one step was recorded.
    f.session.keyPressed(KeyInput(Key::Up));  // onto ア at (0, 0), a hint number
    EXPECT_EQ(f.history()[0], U'ア');
    EXPECT_EQ(f.play.game().HistoryLast(), 1);  // moves alone record nothing; the fill does
}

TEST(GamePlay, RestartAsksAndCancelKeepsTheGame) {
    Fixture f("game-restart");
    f.open("x.crx");
    f.session.setCursor(0, 1);
    f.type(U"カ");
    // Cancel to the restart question keeps the guess at index 2.
    f.host.answers = {MessageAnswer::Cancel};
    f.play.Restart();
    EXPECT_EQ(f.history()[2], U'カ');
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_EQ(f.host.messages.back().text, U"ゲームを最初からやり直します。");
    f.host.answers = {MessageAnswer::OK};
    f.play.Restart();
    EXPECT_EQ(u8(f.history()), u8(U"＿＿＿＿＿＿＿"));
    // After a restart to all blanks there is nothing to step back through and nothing left to
    // restart.
    EXPECT_FALSE(f.play.canBack());
    EXPECT_FALSE(f.play.canRestart());
}

TEST(GamePlay, SolutionCheckWithTheResultDialog) {
    Fixture f("game-check");
    // Three wrong letters; the dialog's "間違いを消去" leaves exactly those blank.
    writeFileBytes(f.ans("x.ans"),
                   "[NumCro]\r\nPlayHistory=\x83\x41\x83\x43\x83\x45\x83\x47\x83\x4c\x83\x4a\x83\x50\r\n");
    f.open("x.crx");
    ASSERT_EQ(u8(f.history()), u8(U"アイウエキカケ"));
    // The scripted reply ticks the dialog's option to erase the wrong letters.
    f.host.eraseWrongLetters = {true};
    f.play.ShowSolution();
    ASSERT_EQ(f.host.gameResults.size(), 1u);
    EXPECT_FALSE(f.host.gameResults[0].correct);
    // The last three guesses differ from カキク, so three are wrong; erasing them leaves アイウエ
    // followed by blanks.
    EXPECT_EQ(f.host.gameResults[0].wrongCount, 3);
    EXPECT_EQ(u8(f.history()), u8(U"アイウエ＿＿＿"));
    EXPECT_TRUE(f.play.canShowSolution());
    EXPECT_TRUE(f.play.game().WrongLetters().empty());

    // Incomplete: asked first; No stops, Yes shows the solution without the dialog.
    f.host.answers = {MessageAnswer::No};
    f.play.ShowSolution();
    EXPECT_EQ(f.host.messages.back().defaultButton, DefaultButton::Second);
    EXPECT_EQ(u8(f.history()), u8(U"アイウエ＿＿＿"));
    f.host.answers = {MessageAnswer::Yes};
    f.play.ShowSolution();
    EXPECT_EQ(u8(f.history()), u8(U"アイウエカキク"));
    // Yes shows the solution without opening another result dialog, so the count stays at one.
    EXPECT_EQ(f.host.gameResults.size(), 1u);
    EXPECT_FALSE(f.play.canShowSolution());

    // Complete and correct: the dialog says so and 正解の表示 stays off.
    f.host.answers = {MessageAnswer::OK};
    f.play.Restart();
    // Each of the seven numbers is typed at one of its cells, which completes the board correctly.
    for (const auto& [x, y, letter] : std::vector<std::tuple<int, int, std::u32string>>{
             {0, 0, U"ア"}, {1, 0, U"イ"}, {0, 1, U"ウ"}, {2, 1, U"エ"}, {0, 2, U"カ"}, {1, 2, U"キ"}, {2, 2, U"ク"}}) {
        f.session.setCursor(x, y);
        f.type(letter);
    }
    f.play.ShowSolution();
    ASSERT_EQ(f.host.gameResults.size(), 2u);
    EXPECT_TRUE(f.host.gameResults[1].correct);
    EXPECT_FALSE(f.play.canShowSolution());
}

TEST(GamePlay, PaletteInGameMode) {
    Fixture f("game-palette");
    f.open("x.crx");
    f.session.setCursor(2, 2);
    // A hint letter goes to its hint word and is placed there.
    f.play.paletteClicked(letterIndexOf(U'イ'), false);
    EXPECT_EQ(f.session.CursorX(), 1);
    EXPECT_EQ(f.session.CursorY(), 0);
    EXPECT_EQ(f.history()[1], U'イ');
    EXPECT_FALSE(PaletteButton(letterIndexOf(U'イ'), f.session.document(), &f.play.game()).enabled);
    // Another letter goes to the cursor cell; the function buttons only move nothing.
    f.session.setCursor(2, 1);
    // (2, 1) holds number 4, so clicking ク records ク as the guess for number 4, at history index
    // 3.
    f.play.paletteClicked(letterIndexOf(U'ク'), false);
    EXPECT_EQ(f.history()[3], U'ク');
    const auto before = f.history();
    // BackSpace and Black change no guess in game mode.
    f.play.paletteClicked(PaletteBackSpace, false);
    f.play.paletteClicked(PaletteBlack, false);
    EXPECT_EQ(f.history(), before);
}

TEST(GamePlay, PaletteWhileEditing) {
    Fixture f("palette-edit");
    // A new NumCro document leaves game mode, so the palette now edits cells and advances the
    // cursor unless Shift is held.
    f.session.newDocument(NumCro, 4, 2);
    f.play.paletteClicked(letterIndexOf(U'ア'), false);
    EXPECT_EQ(f.session.document().cell(0, 0), U'ア');
    EXPECT_EQ(f.session.CursorX(), 1);
    EXPECT_TRUE(f.session.Modified);
    f.play.paletteClicked(letterIndexOf(U'イ'), true);  // Shift: no move
    EXPECT_EQ(f.session.document().cell(1, 0), U'イ');
    EXPECT_EQ(f.session.CursorX(), 1);
    f.play.paletteClicked(PaletteBackSpace, false);
    EXPECT_EQ(f.session.CursorX(), 0);
    EXPECT_EQ(f.session.document().cell(0, 0), U'＿');
    f.play.paletteClicked(PaletteSkip, false);
    EXPECT_EQ(f.session.CursorX(), 1);
    f.play.paletteClicked(PaletteBlack, false);
    EXPECT_EQ(f.session.document().cell(1, 0), U'■');
    // Black is an ordinary edit, so Undo brings back the イ it replaced.
    f.session.Undo();
    EXPECT_EQ(f.session.document().cell(1, 0), U'イ');
}

TEST(GamePlay, BoxClickMovesToTheFirstCellOfTheNumber) {
    Fixture f("game-box");
    f.open("x.crx");
    // Each box is pitch pixels wide; x = 2 * 30 + 5 = 65 lands in the third box, number 3, whose
    // first cell is (0, 1).
    const int pitch = 30;
    f.play.boxPressed(false, 2 * pitch + 5, 5, pitch);  // check table box 3
    EXPECT_EQ(f.session.CursorX(), 0);
    EXPECT_EQ(f.session.CursorY(), 1);
    f.play.boxPressed(true, 5, 5, pitch);  // answer field box 1: カ, number 5
    EXPECT_EQ(f.session.CursorY(), 2);
    const auto sounds = f.host.sounds.size();
    // The cursor is already on number 5, so a second press neither moves it nor plays a sound.
    f.play.boxPressed(true, 5, 5, pitch);  // the number under the cursor: nothing
    EXPECT_EQ(f.host.sounds.size(), sounds);
    EXPECT_EQ(f.session.CursorY(), 2);
}

TEST(GamePlay, ProgressIsKeptWhenTheSolverSaysYes) {
    Fixture f("progress-yes");
    const auto path = f.open("x.crx");
    // Nothing played: no question, no file.
    EXPECT_EQ(f.play.SaveProgressPrompt(), MessageAnswer::No);
    EXPECT_TRUE(f.host.messages.empty());
    f.session.setCursor(0, 1);
    f.type(U"カ");
    f.host.answers = {MessageAnswer::Cancel};
    // Cancel to the save question stops the close and writes no file.
    EXPECT_FALSE(f.files.ConfirmClose());
    EXPECT_FALSE(fs::exists(f.ans("x.ans")));
    EXPECT_EQ(f.host.messages.back().text,
              U"x.ans をカレントディレクトリに作成しますか？\n\n"
              U"このファイルを作成すると、次回以降続きからゲームを始めることができます。");
    f.host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(f.files.ConfirmClose());
    EXPECT_TRUE(fs::exists(f.ans("x.ans")));

    // Reopened: the same progress. More moves rewrite the file without a question.
    Fixture g("progress-yes-2");
    // A second fixture reopens copies of both files, so the progress comes from disk.
    fs::copy_file(f.ans("x.crx"), g.ans("x.crx"));
    fs::copy_file(f.ans("x.ans"), g.ans("x.ans"));
    g.open("x.crx");
    EXPECT_EQ(u8(g.history()), u8(U"＿＿カ＿＿＿＿"));
    g.session.setCursor(2, 1);
    g.type(U"キ");
    const auto asked = g.host.messages.size();
    // Once the progress file exists, closing rewrites it without asking again.
    EXPECT_TRUE(g.files.ConfirmClose());
    EXPECT_EQ(g.host.messages.size(), asked);
    g.open("x.crx");
    EXPECT_EQ(u8(g.history()), u8(U"＿＿カキ＿＿＿"));
    // Restarted to nothing while a file exists: rewritten with all blanks.
    g.host.answers = {MessageAnswer::OK};
    // A restart to all blanks still rewrites the existing file, so reopening shows blanks.
    g.play.Restart();
    EXPECT_TRUE(g.files.ConfirmClose());
    g.open("x.crx");
    EXPECT_EQ(u8(g.history()), u8(U"＿＿＿＿＿＿＿"));
    (void)path;
}

TEST(GamePlay, ProgressIsNotKeptWhenTheSolverSaysNo) {
    Fixture f("progress-no");
    f.open("x.crx");
    f.session.setCursor(0, 1);
    f.type(U"カ");
    f.host.answers = {MessageAnswer::No};
    // No declines the progress file; the scripted new-puzzle choice lets NewDocument go on and
    // leave game mode.
    f.host.newPuzzles = {NewPuzzleChoice{}};
    f.files.NewDocument();
    EXPECT_FALSE(f.session.document().GameMode);
    EXPECT_FALSE(fs::exists(f.ans("x.ans")));
}

TEST(GamePlay, CrosswordDeletesAStaleProgressFile) {
    Fixture f("progress-crossword");
    // The crossword game removes this progress file when it opens and then never offers to save
    // progress.
    writeFileBytes(f.ans("x.ans"), "[NumCro]\r\nPlayHistory=x\r\n");
    GameData cross;
    cross.PuzzleKind = Crossword;
    cross.Width = cross.Height = 2;
    cross.Cells = {{U"ア", U"イ"}, {U"ウ", U"■"}};
    cross.CellNumbers = {{1, 2}, {3, -1}};
    f.open("x.crx", cross);
    EXPECT_FALSE(fs::exists(f.ans("x.ans")));
    EXPECT_EQ(f.play.SaveProgressPrompt(), MessageAnswer::No);
    f.type(U"ア");
    EXPECT_GE(f.host.beeps, 1);
}

TEST(GamePlay, DamagedProgressDoesNotStopTheGame) {
    Fixture f("progress-damaged");
    // The explicit length keeps the embedded zero byte inside the string.
    writeFileBytes(f.ans("x.ans"), std::string("[NumCro]\r\nPlayHistory=\xff\xfe\x83\x4a\x83\x4a\x00\x01", 24));
    f.open("x.crx");
    EXPECT_TRUE(f.session.document().GameMode);
    // The damaged history still leaves a game with all seven numbers.
    EXPECT_EQ(f.play.game().count(), 7);
    // Whatever was read, each letter appears at most once.
    std::u32string seen;
    for (char32_t c : f.history()) {
        if (c == U'＿') continue;
        EXPECT_EQ(seen.find(c), std::u32string::npos);
        seen += c;
    }
}

TEST(GamePlay, OpensAPublishedFileAndRefusesADamagedOne) {
    Fixture f("game-open-file");
    PuzzleDocument doc;
    // The puzzle is published through the same preparation and writing steps that open reads back,
    // with letter order アイウ.
    doc.initialise(NumCro, 3, 2);
    const std::u32string rows[2] = {U"アイウ", U"ウ■ア"};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) doc.SetCell(x, y, rows[y].substr(static_cast<std::size_t>(x), 1), false);
    doc.Hint = U"ア";
    PublishChoices choices;
    choices.TaiouOrder = U"アイウ";
    writeTextFileAtomically(f.dir + "/p.crx", BuildDistributionText(PrepareForPublishing(doc, choices)));
    ASSERT_TRUE(f.play.open(fromUtf8(f.dir + "/p.crx")));
    EXPECT_TRUE(f.session.document().GameMode);
    EXPECT_EQ(f.play.game().count(), 3);
    EXPECT_EQ(f.play.game().Hint(), U"ア");

    // A board of 500 columns is refused with a message; the game on the screen stays.
    writeFileBytes(f.dir + "/bad.crx",
                   "[Version]\r\nVer=0.2.0\r\n\r\n[Puzzle]\r\nPuzzle=1\r\n\r\n[Cross]\r\nWidth=500\r\nHeight=2\r\n");
    const auto shown = f.host.messages.size();
    f.files.OpenFile(fromUtf8(f.dir + "/bad.crx"));
    EXPECT_GT(f.host.messages.size(), shown);
    EXPECT_EQ(f.files.state().CurrentPath, fromUtf8(f.dir + "/p.crx"));
    EXPECT_EQ(f.session.document().Width, 3);
    EXPECT_TRUE(f.session.document().GameMode);
}
