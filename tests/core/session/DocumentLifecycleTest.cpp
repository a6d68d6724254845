#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "FakeHost.h"
#include "files/ProjectFile.h"
#include "session/DocumentLifecycle.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;
namespace fs = std::filesystem;

namespace {

struct Fixture {
    FakeHost host;
    Session session{host};
    std::string dir;
    std::string home;
    DocumentLifecycle files;

    explicit Fixture(const std::string& name)
        : dir(makeScratchDir(name)), home(dir + "/home"), files(session, (fs::create_directories(home), home)) {
        session.AppDir = dir;
        session.newDocument(Crossword, 5, 5);
    }
    std::u32string path(const std::string& name) const { return fromUtf8(dir + "/" + name); }
    void edit(int x, int y, const std::u32string& letter) {
        session.setCursor(x, y);
        session.enterAndAdvance(letter);
    }
    // Saves a small project with the letter at (0, 0) under name.
    std::u32string project(const std::string& name, const std::u32string& letter) {
        FakeHost h;
        Session s(h);
        s.newDocument(Crossword, 4, 4);
        s.document().SetCell(0, 0, letter, false);
        const std::u32string p = path(name);
        writeFileBytes(toUtf8(p), encodeForTest(BuildProjectText(s.document(), 1)));
        return p;
    }
    static std::string encodeForTest(const std::u32string& text);
};

std::string Fixture::encodeForTest(const std::u32string& text) { return encodeCp932(text).bytes; }

std::u32string cell(Session& s, int x, int y) { return std::u32string(1, s.document().cell(x, y)); }

}  // namespace

TEST(DocumentLifecycle, SaveQuestionAnswers) {
    Fixture f("save-question");
    const auto other = f.project("other.crp", U"カ");
    f.edit(0, 0, U"ア");
    ASSERT_TRUE(f.session.Modified);

    // Cancel: nothing changes, no dialog.
    f.host.answers = {MessageAnswer::Cancel};
    f.files.OpenFile(U"");
    EXPECT_TRUE(f.host.fileDialogs.empty());
    EXPECT_EQ(cell(f.session, 0, 0), U"ア");
    EXPECT_TRUE(f.files.recentFiles().entries().empty());
    EXPECT_EQ(f.host.messages.back().text, U"無題.crp への変更を保存しますか？");
    EXPECT_EQ(f.host.messages.back().buttons, MessageButtons::YesNoCancel);

    // Yes on an untitled document: Save As; cancelling it stops the open.
    f.host.answers = {MessageAnswer::Yes};
    f.files.OpenFile(other);
    ASSERT_EQ(f.host.fileDialogs.size(), 1u);
    EXPECT_TRUE(f.host.fileDialogs[0].save);
    EXPECT_EQ(f.host.fileDialogs[0].presetName, U"無題.crp");
    EXPECT_EQ(f.host.fileDialogs[0].folder, fromUtf8(f.dir));
    EXPECT_EQ(cell(f.session, 0, 0), U"ア");

    // Yes with a place to save: saved, then opened.
    f.host.answers = {MessageAnswer::Yes};
    f.host.filePaths = {f.dir + "/mine.crp"};
    f.files.OpenFile(other);
    EXPECT_TRUE(fs::exists(f.dir + "/mine.crp"));
    EXPECT_EQ(cell(f.session, 0, 0), U"カ");
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(f.files.recentFiles().entries(), (std::vector<std::u32string>{other, f.path("mine.crp")}));

    // No: the edit is dropped.
    f.edit(1, 1, U"キ");
    f.host.answers = {MessageAnswer::No};
    f.files.OpenFile(f.path("mine.crp"));
    EXPECT_EQ(cell(f.session, 0, 0), U"ア");
    EXPECT_EQ(cell(f.session, 1, 1), U"＿");
    EXPECT_EQ(f.files.caption(), U"mine.crp [クロスワード] - Kelvane");
}

TEST(DocumentLifecycle, FailedSaveKeepsTheOldFileAndTheChanges) {
    Fixture f("failed-save");
    const std::string target = f.dir + "/keep.crp";
    writeFileBytes(target, "old contents");
    f.edit(0, 0, U"ア");

    // Writes beyond a few bytes fail, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = f.files.WriteProjectFile(fromUtf8(target));
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(target), "old contents");
    EXPECT_TRUE(f.session.Modified);
    EXPECT_FALSE(f.files.state().HasFile);
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_EQ(f.host.messages.back().text,
              U"このファイルの保存に失敗しました。\n\n" + fromUtf8(target) + U"\nファイルが大きすぎます。");
    // No temporary file is left beside the target.
    int files = 0;
    for (auto& e : fs::directory_iterator(f.dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(DocumentLifecycle, UnsavableCharactersAreReportedBeforeWriting) {
    Fixture f("cp932");
    f.session.document().SetCell(0, 0, U"😀", false);
    f.session.MarkModified();
    f.host.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(f.files.WriteProjectFile(f.path("x.crp")));
    EXPECT_FALSE(fs::exists(f.dir + "/x.crp"));
    EXPECT_NE(f.host.messages.back().text.find(U"😀"), std::u32string::npos);
    f.host.answers = {MessageAnswer::OK};
    EXPECT_TRUE(f.files.WriteProjectFile(f.path("x.crp")));
}

TEST(DocumentLifecycle, AnInjectedShuffleSeedWritesTheSameCluesOrderEveryTime) {
    Fixture f("seed");
    for (int i = 0; i < 12; ++i)
        f.session.document().Clues.push_back({std::u32string(1, static_cast<char32_t>(U'ア' + 2 * i)), U"カギ"});
    f.files.setShuffleSeed(7);
    ASSERT_TRUE(f.files.WriteProjectFile(f.path("a.crp")));
    ASSERT_TRUE(f.files.WriteProjectFile(f.path("b.crp")));
    const std::string a = readFileBytes(f.dir + "/a.crp");
    EXPECT_EQ(a, readFileBytes(f.dir + "/b.crp"));
    EXPECT_EQ(a, encodeCp932(BuildProjectText(f.session.document(), 7)).bytes);
}

TEST(DocumentLifecycle, SavingUnderANewNameDeletesTheOldNamesBackup) {
    Fixture f("backup-name");
    f.host.filePaths = {f.dir + "/old.crp"};
    f.edit(0, 0, U"ア");
    ASSERT_TRUE(f.files.SaveAs());
    f.edit(1, 0, U"イ");
    ASSERT_TRUE(f.files.writeBackup());
    EXPECT_TRUE(fs::exists(f.home + "/old.crp.bak"));
    ASSERT_TRUE(f.files.WriteProjectFile(f.path("new.crp")));
    EXPECT_FALSE(fs::exists(f.home + "/old.crp.bak"));
    EXPECT_FALSE(fs::exists(f.home + "/new.crp.bak"));
    EXPECT_EQ(f.files.state().CurrentPath, f.path("new.crp"));
}

TEST(DocumentLifecycle, BackupScheduling) {
    using namespace std::chrono_literals;
    BackupScheduler s;
    const auto t0 = BackupScheduler::Clock::time_point{} + 1h;
    EXPECT_FALSE(s.due(t0));
    s.edited(t0);
    EXPECT_FALSE(s.due(t0 + 1s));
    EXPECT_TRUE(s.due(t0 + 3s));
    // Edits every second keep pushing the idle delay back, but not past a minute.
    for (int i = 1; i < 70; ++i) {
        s.edited(t0 + std::chrono::seconds(i));
        if (i < 60) {
            EXPECT_FALSE(s.due(t0 + std::chrono::seconds(i))) << i;
        }
    }
    EXPECT_TRUE(s.due(t0 + 69s));
    s.written();
    EXPECT_FALSE(s.due(t0 + 100s));
}

TEST(DocumentLifecycle, RecoveryOnlyWhenNothingWasOpened) {
    Fixture f("recovery-choice");
    const auto other = f.project("given.crp", U"カ");
    writeFileBytes(f.home + "/lost.crp.bak", readFileBytes(toUtf8(other)));

    f.files.startupOpening(U"\"" + other + U"\"", true);
    EXPECT_EQ(cell(f.session, 0, 0), U"カ");
    for (auto& m : f.host.messages) EXPECT_NE(m.title, U"ファイルの復元");

    f.files.startupOpening(U"", false);  // a second instance never recovers
    for (auto& m : f.host.messages) EXPECT_NE(m.title, U"ファイルの復元");
    EXPECT_TRUE(fs::exists(f.home + "/lost.crp.bak"));

    f.host.answers = {MessageAnswer::No};
    f.files.startupOpening(U"", true);
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_EQ(f.host.messages.back().title, U"ファイルの復元");
    EXPECT_FALSE(fs::exists(f.home + "/lost.crp.bak")) << "No deletes the backup";
}

// A project opened at start (command line, or the last file) whose own backup is there from a killed
// run: the work is offered back before the next edit writes over the backup.
TEST(DocumentLifecycle, AFileOpenedAtStartOffersItsOwnBackup) {
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        Fixture f(answer == MessageAnswer::Yes ? "recovery-own-yes" : "recovery-own-no");
        const auto saved = f.project("work.crp", U"カ");
        const auto crashed = f.project("crashed.crp", U"サ");
        writeFileBytes(f.home + "/work.crp.bak", readFileBytes(toUtf8(crashed)));

        f.host.answers = {answer};
        f.files.startupOpening(U"\"" + saved + U"\"", true);
        ASSERT_FALSE(f.host.messages.empty());
        EXPECT_EQ(f.host.messages.front().title, U"ファイルの復元");
        EXPECT_FALSE(fs::exists(f.home + "/work.crp.bak"));
        if (answer == MessageAnswer::Yes) {
            EXPECT_EQ(cell(f.session, 0, 0), U"サ");
            EXPECT_TRUE(f.session.Modified);
            // Opened as a backup: Save asks where, since a namesake elsewhere has the same backup.
            EXPECT_EQ(f.files.state().CurrentPath, U"work.crp");
            EXPECT_FALSE(f.files.state().HasFile);
        } else {
            EXPECT_EQ(cell(f.session, 0, 0), U"カ");
            EXPECT_FALSE(f.session.Modified);
            EXPECT_EQ(f.files.state().CurrentPath, saved);
        }
    }
}

// An installed program's data folder (<prefix>/share/kelvane) is writable for root or for a prefix
// in the user's home (~/.local): the Save and Open dialogs of an untitled document started there,
// beside the bundled dictionary, instead of in the user's home.
TEST(DocumentLifecycle, UntitledDialogsStartAtHomeNotInTheInstalledDataFolder) {
    Fixture f("installed-data-folder");
    const std::string data = f.dir + "/prefix/share/kelvane";
    fs::create_directories(data);
    fs::create_directories(f.dir + "/prefix/bin");
    f.session.AppDir = data;
    const std::string userHome = f.dir + "/user";
    fs::create_directories(userHome);
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", userHome.c_str(), 1);
    f.files.SaveAs();
    f.files.OpenFile(U"");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    ASSERT_EQ(f.host.fileDialogs.size(), 2u);
    for (const auto& dialog : f.host.fileDialogs) EXPECT_EQ(dialog.folder, fromUtf8(userHome));
}

TEST(DocumentLifecycle, StartupMessages) {
    Fixture f("startup-messages");
    f.files.startupOpening(U"/nowhere/x.ans", true);
    EXPECT_EQ(f.host.messages.back().text, U"このファイルは見つかりませんでした。\n\n/nowhere/x.crx");
    f.files.startupOpening(U"notes.txt", true);
    EXPECT_EQ(f.host.messages.back().text, U"対応していないファイル形式です。");
}

TEST(DocumentLifecycle, MissingRecentFileLeavesTheList) {
    Fixture f("recent-missing");
    const auto a = f.project("a.crp", U"ア");
    f.files.OpenFile(a);
    ASSERT_EQ(f.files.recentFiles().slot(1), a);
    fs::remove(toUtf8(a));
    f.files.OpenFile(a);
    EXPECT_EQ(f.host.messages.back().title, U"開く");
    EXPECT_TRUE(f.files.recentFiles().entries().empty());
    EXPECT_EQ(f.session.settings().RecentFiles.size(), 0u);
}

// A device or FIFO in the recent list was reported as not found, and only after the
// save question had been asked (and answered) for nothing.
TEST(DocumentLifecycle, UnusableRecentEntryIsRefusedBeforeTheSaveQuestion) {
    Fixture f("recent-unusable");
    const std::string fifo = f.dir + "/pipe.crp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    fs::create_directories(f.dir + "/folder.crp");
    for (const std::string& name : {fifo, f.dir + "/folder.crp"}) {
        SCOPED_TRACE(name);
        const std::u32string path = fromUtf8(name);
        f.files.AddRecentFile(path);
        f.edit(0, 0, U"ア");
        ASSERT_TRUE(f.session.Modified);
        f.host.messages.clear();
        f.files.OpenFile(path);
        ASSERT_EQ(f.host.messages.size(), 1u);  // no save question
        EXPECT_EQ(f.host.messages[0].text, U"このファイルは通常のファイルではありません。\n\n" + path);
        EXPECT_EQ(f.host.messages[0].title, U"開く");
        EXPECT_TRUE(f.files.recentFiles().entries().empty());
        EXPECT_TRUE(f.session.Modified);
    }
    // Named on the command line, it is called what it is, not a missing file.
    f.host.messages.clear();
    f.files.startupOpening(fromUtf8(fifo), true);
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_EQ(f.host.messages[0].text, U"このファイルは通常のファイルではありません。\n\n" + fromUtf8(fifo));
}

// A write-protected file is not replaced: the save fails with the program's message and
// the document keeps its changes.
TEST(DocumentLifecycle, SaveToAWriteProtectedFileFailsAndKeepsTheChanges) {
    Fixture f("save-protected");
    const std::string target = f.dir + "/ro.crp";
    writeFileBytes(target, "old contents");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    f.edit(0, 0, U"ア");
    EXPECT_FALSE(f.files.WriteProjectFile(fromUtf8(target)));
    EXPECT_EQ(readFileBytes(target), "old contents");
    EXPECT_TRUE(f.session.Modified);
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_EQ(f.host.messages.back().text,
              U"このファイルの保存に失敗しました。\n\n" + fromUtf8(target) + U"\n書き込みが許可されていません。");

    // The project's folder renamed or removed while the document is open: the message says so.
    const std::string gone = f.dir + "/gone/p.crp";
    EXPECT_FALSE(f.files.WriteProjectFile(fromUtf8(gone)));
    EXPECT_EQ(f.host.messages.back().text,
              U"このファイルの保存に失敗しました。\n\n" + fromUtf8(gone) + U"\n保存先のフォルダーが見つかりません。");
    EXPECT_TRUE(f.session.Modified);
}

TEST(DocumentLifecycle, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
    Fixture f("changed-on-disk");
    const std::u32string file = f.project("shared.crp", U"カ");
    const std::string target = toUtf8(file);
    ASSERT_TRUE(f.files.OpenFile(file));
    // The program's own saves, one after another, ask nothing.
    f.edit(1, 1, U"キ");
    ASSERT_TRUE(f.files.Save());
    f.edit(2, 2, U"ク");
    ASSERT_TRUE(f.files.Save());
    const std::size_t asked = f.host.messages.size();

    // Another program (or a second copy) writes the file meanwhile.
    const std::string theirs = "[Version]\r\nVer=0.3.0\r\n";
    writeFileBytes(target, theirs);
    f.edit(3, 3, U"ケ");

    // No: their file stays, and so do the changes.
    f.host.answers = {MessageAnswer::No};
    EXPECT_FALSE(f.files.Save());
    EXPECT_EQ(readFileBytes(target), theirs);
    EXPECT_TRUE(f.session.Modified);
    ASSERT_EQ(f.host.messages.size(), asked + 1);
    EXPECT_EQ(
        f.host.messages.back().text.rfind(U"このファイルは、開いた後にほかのプログラムによって変更されています。", 0),
        0u);
    EXPECT_EQ(f.host.messages.back().buttons, MessageButtons::YesNo);

    // Yes: written over; the next save asks nothing again.
    f.host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(f.files.Save());
    EXPECT_NE(readFileBytes(target), theirs);
    EXPECT_FALSE(f.session.Modified);
    f.edit(0, 1, U"コ");
    EXPECT_TRUE(f.files.Save());
    EXPECT_EQ(f.host.messages.size(), asked + 2);
}

TEST(DocumentLifecycle, NewDocumentFromTheDialog) {
    Fixture f("new");
    NewPuzzleChoice choice;
    choice.name = U"abc.crp";
    choice.kind = Crossword;
    choice.width = 20;
    choice.height = 10;
    choice.symmetry = SymNormal;
    f.host.newPuzzles = {choice};
    f.files.NewDocument();
    EXPECT_EQ(f.session.document().Width, 20);
    EXPECT_EQ(f.session.document().Height, 10);
    EXPECT_EQ(f.session.document().Symmetry, SymNormal);
    EXPECT_EQ(f.files.state().CurrentPath, U"abc.crp");
    EXPECT_FALSE(f.files.state().HasFile);
    EXPECT_EQ(f.session.settings().settings.DefaultSizeX, 20);
    EXPECT_EQ(f.session.settings().settings.DefaultSizeY, 10);
    // Save of a new document always asks for a place, preset with its name.
    f.edit(0, 0, U"ア");
    EXPECT_FALSE(f.files.Save());
    EXPECT_EQ(f.host.fileDialogs.back().presetName, U"abc.crp");
}

// The process is killed after an edit; the next start offers the backup and gets the edit back.
TEST(DocumentLifecycle, KilledProcessIsRecoveredAtTheNextStart) {
    const std::string dir = makeScratchDir("kill");
    const std::string home = dir + "/home";
    fs::create_directories(home);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FakeHost host;
        Session session(host);
        DocumentLifecycle files(session, home);
        session.newDocument(Crossword, 5, 5);
        session.setCursor(2, 1);
        session.enterAndAdvance(U"ネコ");
        // The idle delay has passed: the backup writer's next tick writes it.
        files.backupTick(BackupScheduler::Clock::now() + std::chrono::seconds(5));
        char ok = 1;
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        pause();  // killed here, with unsaved changes
        _exit(0);
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    FakeHost host;
    Session session(host);
    DocumentLifecycle files(session, home);
    session.newDocument(Crossword, 15, 15);
    host.answers = {MessageAnswer::Yes};
    files.startupOpening(U"", true);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.front().title, U"ファイルの復元");
    EXPECT_NE(host.messages.front().text.find(U"無題.crp"), std::u32string::npos);
    EXPECT_EQ(session.document().Width, 5);
    EXPECT_EQ(session.document().cell(2, 1), U'ネ');
    EXPECT_EQ(session.document().cell(3, 1), U'コ');
    EXPECT_TRUE(session.Modified);
    EXPECT_FALSE(files.state().HasFile);
    EXPECT_EQ(files.state().CurrentPath, U"無題.crp");
    EXPECT_FALSE(fs::exists(home + "/無題.crp.bak"));
}

TEST(DocumentLifecycle, OpeningAnIpuzFileMakesANewUntitledProject) {
    Fixture f("open-ipuz");
    const std::u32string recentBefore = f.files.recentFiles().slot(1);
    f.files.OpenFile(fromUtf8(fixturePath("ipuz/hand_crossword.ipuz")));
    const auto& doc = f.session.document();
    EXPECT_EQ(doc.Width, 3);
    EXPECT_EQ(cell(f.session, 0, 0), U"ア");
    EXPECT_EQ(doc.ClueCount(), 5);
    EXPECT_EQ(f.files.state().CurrentPath, U"hand_crossword.crp");
    EXPECT_FALSE(f.files.state().HasFile);  // Save asks for a place; the ipuz file is never overwritten
    EXPECT_TRUE(f.session.Modified);
    EXPECT_EQ(f.files.recentFiles().slot(1), recentBefore);

    // A file that cannot be used is refused and the document stays.
    const std::string bad = f.dir + "/bad.ipuz";
    writeFileBytes(bad, R"({"kind": ["http://ipuz.org/sudoku#1"]})");
    f.files.OpenFile(fromUtf8(bad));
    EXPECT_EQ(f.host.messages.back().text,
              U"この種類の ipuz パズルには対応していません。（http://ipuz.org/sudoku#1）\n\n" + fromUtf8(bad));
    EXPECT_EQ(doc.Width, 3);
    EXPECT_EQ(cell(f.session, 0, 0), U"ア");

    // Clues the project cannot keep (no answers to tie them to) are told once the board is open.
    const std::string noSolution = fixturePath("ipuz/hand_no_solution.ipuz");
    f.host.answers = {MessageAnswer::No};  // the imported board is not saved
    f.files.OpenFile(fromUtf8(noSolution));
    EXPECT_EQ(f.files.state().CurrentPath, U"hand_no_solution.crp");
    EXPECT_EQ(f.host.messages.back().text,
              U"カギ 6 個は、対応する単語が盤面にないか、まだ完成していないため、読み込めませんでした。\n\n" +
                  fromUtf8(noSolution));
}

TEST(DocumentLifecycle, ExportIpuzWritesWhereTheUserChose) {
    Fixture f("export-ipuz");
    f.edit(0, 0, U"ア");
    f.host.filePaths = {f.dir + "/puzzle"};
    ASSERT_TRUE(f.files.ExportIpuz());
    ASSERT_EQ(f.host.fileDialogs.size(), 1u);
    EXPECT_TRUE(f.host.fileDialogs[0].save);
    EXPECT_EQ(f.host.fileDialogs[0].presetName, U"無題.ipuz");
    const IpuzImport back = readIpuzFile(f.dir + "/puzzle.ipuz");  // the extension is added
    ASSERT_TRUE(back.ok) << toUtf8(back.message);
    EXPECT_EQ(back.project.cells[0][0], U"ア");
    EXPECT_TRUE(f.session.Modified);  // exporting is not saving
}
