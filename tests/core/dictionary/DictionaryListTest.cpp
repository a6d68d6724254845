/*
 * Tests DictionaryListModel, the editable list of dictionary files, together with the
 * EditDictionary and ChooseEditor helpers. Each test gets scratch directories holding an
 * install-folder dictionary, user dictionaries and a .csv file. The settings list one existing
 * default, one existing user file and one file that was never written. Prompts go through
 * FakeHost: its queued answers decide each confirmation, and its recorded messages, opened files
 * and started programs are checked afterwards. confirm writes the list back into settings and
 * reports whether the set of loaded dictionaries changed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DictionaryTestSupport.h"
#include "FakeHost.h"
#include "dictionary/DictionaryList.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

struct ListFixture : ::testing::Test {
    std::string appDir = makeScratchDir("dict-list-app");
    std::string userDir = makeScratchDir("dict-list-user");
    FakeHost host;
    DictionarySettings settings;

    void SetUp() override {
        writeFileBytes(appDir + "/lexilo.dic", "\x83\x41\x83\x43\r\n");
        writeFileBytes(userDir + "/a.dic", "\x83\x43\x83\x4a\r\n");
        writeFileBytes(userDir + "/b.txt", "\x83\x43\x83\x4a\r\n");
        writeFileBytes(userDir + "/c.csv", "x\r\n");
        // lexilo.dic is a bare name found in appDir; gone.dic is never written, so it is a listed
        // file that has gone missing.
        settings.Files = {
            {U"lexilo.dic", true}, {fromUtf8(userDir + "/a.dic"), false}, {fromUtf8(userDir + "/gone.dic"), true}};
    }
};

}  // namespace

TEST_F(ListFixture, OpeningDropsMissingFilesAndShowsLocations) {
    DictionaryListModel list;
    list.open(settings, appDir);
    // Only two items remain because gone.dic is dropped on open.
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(list.location(), InstallDirLabel);
    EXPECT_FALSE(list.canRemove());  // the default dictionary stays
    list.select(1);
    EXPECT_EQ(list.displayName(1), U"a.dic");
    // A user file's location is its directory, while the install file shows InstallDirLabel.
    EXPECT_EQ(list.location(), fromUtf8(userDir));
    EXPECT_TRUE(list.canRemove());
}

TEST_F(ListFixture, AddDropRemoveAndMove) {
    DictionaryListModel list;
    list.open(settings, appDir);
    // An unlisted file is appended checked and selected, and dir remembers its folder.
    EXPECT_EQ(list.add(userDir + "/b.txt"), DictionaryListModel::AddResult::Added);
    EXPECT_EQ(list.selected(), 2);
    EXPECT_TRUE(list.items()[2].checked);
    EXPECT_EQ(list.dir(), fromUtf8(userDir));
    list.select(0);
    // A file already in the list is not added again; its existing entry is selected instead.
    EXPECT_EQ(list.add(userDir + "/a.dic"), DictionaryListModel::AddResult::AlreadyListed);
    EXPECT_EQ(list.selected(), 1);

    // A dropped .csv asks first; Cancel keeps the list.
    host.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(list.dropFile(userDir + "/c.csv", host));
    EXPECT_EQ(host.messages.back().title, U"辞書の追加");
    host.answers = {MessageAnswer::OK};
    EXPECT_TRUE(list.dropFile(userDir + "/c.csv", host));
    EXPECT_EQ(list.items().size(), 4u);

    // Removing asks; No keeps it.
    list.select(3);
    host.answers = {MessageAnswer::No};
    EXPECT_FALSE(list.removeSelected(host));
    EXPECT_EQ(host.messages.back().text, U"辞書ファイル 'c.csv' を一覧から削除します。よろしいですか？");
    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(list.removeSelected(host));
    // Removing the last item moves the selection to the new last item.
    EXPECT_EQ(list.selected(), 2);

    list.select(0);
    list.moveUp();  // at the top: nothing
    list.moveDown();
    EXPECT_EQ(list.items()[1].name, U"lexilo.dic");
    EXPECT_EQ(list.selected(), 1);
}

TEST_F(ListFixture, TheListHoldsAtMost256Files) {
    DictionaryListModel list;
    list.open(settings, appDir);
    // Fills the list up to MaxDictionaries through add.
    for (int i = static_cast<int>(list.items().size()); i < MaxDictionaries; ++i)
        list.add(userDir + "/f" + std::to_string(i) + ".dic");
    // addFile and dropFile both refuse at the limit, and each shows the message once, so two
    // messages in all.
    EXPECT_FALSE(list.addFile(userDir + "/b.txt", host));
    EXPECT_EQ(host.messages.back().text, U"これ以上辞書を追加できません。");
    EXPECT_FALSE(list.dropFile(userDir + "/b.txt", host));
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(ListFixture, ConfirmRebuildsOnlyWhenTheLoadedSetChanges) {
    // Marks a.dic as loaded so db is built from both files and the list's checks match it.
    settings.Files[1].Open = true;
    WordDatabase db;
    db.Build(BuildOpenList(settings, appDir), 8);
    DictionaryListModel list;
    list.open(settings, appDir);
    EXPECT_FALSE(list.confirm(settings, db, appDir));  // no change
    list.select(1);
    list.moveUp();
    EXPECT_FALSE(list.confirm(settings, db, appDir));  // order only
    // Order changes are still written back even though confirm returns false: a.dic is now first.
    EXPECT_EQ(settings.Files[0].File, fromUtf8(userDir + "/a.dic"));
    list.setChecked(0, false);
    // Unchecking a loaded file changes the loaded set, so confirm returns true and clears Open in
    // settings.
    EXPECT_TRUE(list.confirm(settings, db, appDir));
    EXPECT_FALSE(settings.Files[0].Open);
    EXPECT_EQ(settings.Files.size(), 2u);  // the missing file is gone
}

TEST_F(ListFixture, EditingOpensTheFileOrTheChosenEditor) {
    // A missing file gives the not-found message, with the path after a blank line.
    EditDictionary(fromUtf8(userDir + "/gone.dic"), appDir, settings, host);
    EXPECT_EQ(host.messages.back().text,
              U"この辞書ファイルは見つかりませんでした。\r\n\r\n" + fromUtf8(userDir + "/gone.dic"));

    // Editing the install dictionary asks first, with the second button as default; answering No
    // opens nothing.
    host.answers = {MessageAnswer::No};
    EditDictionary(U"lexilo.dic", appDir, settings, host);
    EXPECT_EQ(host.messages.back().defaultButton, DefaultButton::Second);
    EXPECT_TRUE(host.openedFiles.empty());

    // Without a chosen editor, a user file goes to the host's file opener.
    EditDictionary(fromUtf8(userDir + "/a.dic"), appDir, settings, host);
    EXPECT_EQ(host.openedFiles, (std::vector<std::string>{userDir + "/a.dic"}));

    const std::string editor = userDir + "/editor";
    writeFileBytes(editor, "#!/bin/sh\n");
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    // An executable file becomes the editor; later edits start it with the dictionary path as the
    // only argument.
    EXPECT_TRUE(ChooseEditor(editor, appDir + "/orvessa", settings, host));
    EditDictionary(fromUtf8(userDir + "/a.dic"), appDir, settings, host);
    ASSERT_EQ(host.startedPrograms.size(), 1u);
    EXPECT_EQ(host.startedPrograms[0].first, editor);
    EXPECT_EQ(host.startedPrograms[0].second, (std::vector<std::string>{userDir + "/a.dic"}));

    // The program itself is no editor.
    EXPECT_FALSE(ChooseEditor(editor, editor, settings, host));
    EXPECT_EQ(host.messages.back().text, U"Kelvane は、テキストエディタじゃないです。");
    // An editor that disappeared is forgotten.
    std::filesystem::remove(editor);
    // Once the editor file is gone, the next edit clears settings.Editor.
    EditDictionary(fromUtf8(userDir + "/a.dic"), appDir, settings, host);
    EXPECT_TRUE(settings.Editor.empty());
}
