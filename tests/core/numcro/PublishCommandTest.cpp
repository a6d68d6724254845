/*
 * Drives the publish command end to end against a fake host. Each test builds a Fixture that owns
 * a scratch folder, a session bound to the host, and a DocumentLifecycle rooted in the folder's
 * home subfolder. The host's scripted answers, file-dialog paths and wizard callback play the
 * user. Each test checks the returned PublishResult status, the files left on disk and the
 * messages the host recorded. The command puts its questions about an unfinished board before the
 * wizard and saves the project before it writes the distribution file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeHost.h"
#include "numcro/PublishCommand.h"
#include "numcro/PublishWizard.h"
#include "session/DocumentLifecycle.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;
namespace fs = std::filesystem;

namespace {

// Members are initialised in declaration order, so host exists before session binds to it and dir
// holds the scratch path before files is built from it; reordering these fields would hand session
// or files an unconstructed object.
struct Fixture {
    FakeHost host;
    Session session{host};
    std::string dir;
    DocumentLifecycle files;

    explicit Fixture(const std::string& name)
        : dir(makeScratchDir(name)), files(session, (fs::create_directories(dir + "/home"), dir + "/home")) {
        session.AppDir = dir;
    }
    ~Fixture() { fs::remove_all(dir); }

    // Opens a copy of a fixture project saved as name in the scratch folder.
    std::u32string open(const std::string& fixture, const std::string& name) {
        const std::string path = dir + "/" + name;
        // std::filesystem::copy_file reports an error if the target already exists, so each name
        // can be opened only once per fixture.
        fs::copy_file(fixturePath(fixture), path);
        files.OpenFile(fromUtf8(path));
        EXPECT_TRUE(files.state().HasFile);
        return fromUtf8(path);
    }
    bool exists(const std::string& name) const { return fs::exists(dir + "/" + name); }
};

// The wizard's dialog: the sort method chosen, then every page forward to 完了.
std::function<void(PublishWizard&)> finishWith(int sortMethod) {
    // Two next() calls reach step 2, the sort page, where SortMethod is set; the loop then pages
    // forward until the wizard closes itself on its last page.
    return [sortMethod](PublishWizard& w) {
        w.next();
        w.next();
        w.SortMethod = sortMethod;
        while (!w.closed()) w.next();
    };
}

TEST(PublishCommand, SuccessSavesTheProjectWritesTheFileBesideItAndDropsOldProgress) {
    Fixture f("publish-ok");
    const std::u32string project = f.open("publish/numcro.crp", "x.crp");
    // This file has the project's stem and the .ans extension; a successful publish deletes it, as
    // checked below.
    writeFileBytes(f.dir + "/x.ans", "[NumCro]\r\nPlayHistory=＿\r\n");
    f.session.MarkModified();  // an unsaved edit
    f.host.publishWizard = finishWith(SortHintFirst);

    // Seed 7 with SortHintFirst is the combination the wizard test uses to build
    // numcro_hint_seed7.crx, so the written bytes must match that golden file.
    const PublishResult result = PublishCommand(f.session, f.files, {nullptr, 7u});
    EXPECT_EQ(result.status, PublishStatus::Published);
    // The distribution file takes the project's path with .crp replaced by .crx.
    EXPECT_EQ(result.path, fromUtf8(f.dir + "/x.crx"));
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(readFileBytes(f.dir + "/x.crx"), readFileBytes(fixturePath("publish/numcro_hint_seed7.crx")));
    EXPECT_FALSE(f.exists("x.ans"));
    EXPECT_EQ(result.choices.TaiouOrder, U"スカイねン");
    // Without the game the user is told where the file went.
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_NE(f.host.messages.back().text.find(result.path), std::u32string::npos);

    // With the game, the new file is opened for play.
    std::u32string opened;
    // Once this hook is set, the command hands it the new path and shows no message, as the empty
    // message list below confirms.
    f.files.openDistributionFile = [&](const std::u32string& path) {
        opened = path;
        return true;
    };
    f.host.messages.clear();
    PublishCommand(f.session, f.files, {nullptr, 7u});
    EXPECT_EQ(opened, result.path);
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(PublishCommand, QuestionsBeforeTheWizard) {
    struct Case {
        const char* fixture;
        bool emptyCells;
        std::vector<MessageAnswer> answers;
        PublishStatus status;
        int questions;
    };
    // The crossword fixture has an empty cell and words without clues; the number crossword is full.
    const std::vector<Case> cases = {
        {"publish/crossword.crp", true, {MessageAnswer::No}, PublishStatus::Declined, 1},
        {"publish/crossword.crp", true, {MessageAnswer::Yes, MessageAnswer::No}, PublishStatus::Declined, 2},
        {"publish/crossword.crp", true, {MessageAnswer::Yes, MessageAnswer::Yes}, PublishStatus::Cancelled, 2},
        {"publish/numcro.crp", false, {}, PublishStatus::Cancelled, 0},
    };
    for (const auto& c : cases) {
        Fixture f("publish-questions");
        f.open(c.fixture, "q.crp");
        // Answers are given to the questions in order: a No to the first question declines at
        // once, a No to the second declines after two questions, and two Yes answers reach the
        // wizard. With no wizard callback set, the wizard is never finished and the command
        // reports Cancelled.
        f.host.answers.assign(c.answers.begin(), c.answers.end());
        const auto result = PublishCommand(f.session, f.files);
        EXPECT_EQ(result.status, c.status) << c.fixture;
        ASSERT_EQ(static_cast<int>(f.host.messages.size()), c.questions) << c.fixture;
        if (c.questions >= 1) {
            const auto& q = f.host.messages[0];
            EXPECT_EQ(q.text, U"まだすべてのマスが埋まっていません。このクロスワードを発行しますか？");
            EXPECT_EQ(q.title, U"発行");
            EXPECT_EQ(q.buttons, MessageButtons::YesNo);
            EXPECT_EQ(q.icon, MessageIcon::Exclamation);
            EXPECT_EQ(q.defaultButton, DefaultButton::Second);
        }
        if (c.questions >= 2) {
            EXPECT_EQ(f.host.messages[1].text, wordsWithoutCluesQuestion());
        }
        // The wizard is shown once exactly in the cases that reach it; a declined question never
        // opens it.
        EXPECT_EQ(f.host.publishWizards, c.status == PublishStatus::Cancelled ? 1 : 0);
        EXPECT_FALSE(f.exists("q.crx"));
    }
}

TEST(PublishCommand, NothingIsWrittenWhenTheProjectIsNotSaved) {
    Fixture f("publish-nosave");
    // Every cell of the unsaved 2 × 2 board is filled, so no question about empty cells comes
    // before the save.
    f.session.newDocument(NumCro, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) f.session.document().SetCell(x, y, U"ア", false);
    f.host.publishWizard = [](PublishWizard& w) { w.quickPublish(); };
    // A new document asks for a name; Cancel.
    EXPECT_EQ(PublishCommand(f.session, f.files).status, PublishStatus::NotSaved);
    EXPECT_EQ(f.host.fileDialogs.size(), 1u);
    // A folder that does not exist: the save fails with its message.
    f.host.filePaths = {f.dir + "/missing/y.crp"};
    EXPECT_EQ(PublishCommand(f.session, f.files).status, PublishStatus::NotSaved);
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the failure text.
    EXPECT_EQ(f.host.messages.back().text.rfind(U"このファイルの保存に失敗しました。", 0), 0u);
    EXPECT_FALSE(fs::exists(f.dir + "/missing"));

    // Saved without an extension: the distribution file gets one.
    f.host.filePaths = {f.dir + "/plain"};
    const auto result = PublishCommand(f.session, f.files);
    EXPECT_EQ(result.status, PublishStatus::Published);
    EXPECT_TRUE(f.exists("plain"));
    // The extension is appended because the name has none, giving plain.crx.
    EXPECT_TRUE(f.exists("plain.crx"));
    EXPECT_EQ(result.data.Taiou, U"ア");
}

TEST(PublishCommand, AFailedWriteLeavesTheProjectOpen) {
    Fixture f("publish-writefail");
    f.open("publish/crossword.crp", "c.crp");
    fs::create_directory(f.dir + "/c.crx");  // a folder where the file should go
    f.host.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.host.publishWizard = [](PublishWizard& w) { w.quickPublish(); };
    // Both crossword questions are answered Yes and quickPublish confirms the wizard, so the only
    // failure left is the write itself.
    const auto result = PublishCommand(f.session, f.files);
    EXPECT_EQ(result.status, PublishStatus::WriteFailed);
    EXPECT_EQ(f.host.messages.back().text, U"このファイルの保存に失敗しました。\n\n" + fromUtf8(f.dir + "/c.crx"));
    EXPECT_EQ(f.files.state().CurrentPath, fromUtf8(f.dir + "/c.crp"));
    // After the failed write the document does not enter game mode.
    EXPECT_FALSE(f.session.document().GameMode);
}

}  // namespace
