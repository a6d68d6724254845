/*
 * Tests the helpers that write a file by way of a temporary and a rename. Covered are creating and
 * replacing a file, keeping the replaced file's permission bits, and failing without touching the
 * old content or leaving a temporary behind. Also covered are names at the length limit and text
 * written in CP932 with unencodable characters reported. Each test works in its own scratch
 * folder, so the entry counts see only that test's files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "FakeHost.h"
#include "files/AtomicFile.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

// Counts every entry directly inside dir, which is how the tests show that no temporary was left
// behind.
int entriesIn(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(AtomicFile, CreatesAndReplacesAFile) {
    const std::string dir = test::makeScratchDir("atomic");
    const std::string path = dir + "/a.crp";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "first", &error)) << error;
    EXPECT_EQ(test::readFileBytes(path), "first");
    ASSERT_TRUE(writeFileAtomically(path, "second\r\n", &error)) << error;
    EXPECT_EQ(test::readFileBytes(path), "second\r\n");
    EXPECT_EQ(entriesIn(dir), 1);  // no temporary left behind
}

TEST(AtomicFile, KeepsTheModeOfAReplacedFile) {
    const std::string dir = test::makeScratchDir("atomic-mode");
    const std::string path = dir + "/a.ini";
    test::writeFileBytes(path, "old");
    // Permission bits 0640 are set on the old file, and after the replacing write the new file
    // must carry the same bits.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFile, FailureLeavesTheOldContentAndNoTemporary) {
    const std::string dir = test::makeScratchDir("atomic-fail");
    // The target is a non-empty folder: the rename must fail.
    const std::string target = dir + "/taken";
    fs::create_directories(target);
    test::writeFileBytes(target + "/keep.txt", "keep");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(target, "bytes", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::readFileBytes(target + "/keep.txt"), "keep");
    // dir still holds only the "taken" folder, so the failed write left no temporary next to it.
    EXPECT_EQ(entriesIn(dir), 1);

    // A path whose parent folders do not exist, and an empty path, both make the write return
    // false.
    EXPECT_FALSE(writeFileAtomically(dir + "/no/such/folder/a.crp", "bytes", &error));
    EXPECT_FALSE(writeFileAtomically("", "bytes", &error));
}

TEST(AtomicFile, ANameAsLongAsTheFolderAllowsIsSaved) {
    // 83 kana and ".crp" are 253 bytes, with "ab" 255: legal names, whose temporaries must still fit.
    const std::string dir = test::makeScratchDir("atomic-long");
    std::string name;
    for (int i = 0; i < 83; ++i) name += "あ";
    // Each of these names is written twice, so both the create path and the replace path must cope
    // with the longest name.
    for (const std::string& file : {name + ".crp", name + "ab.crp"}) {
        const std::string path = dir + "/" + file;
        std::string error;
        ASSERT_TRUE(writeFileAtomically(path, "first", &error)) << file.size() << " bytes: " << error;
        ASSERT_TRUE(writeFileAtomically(path, "second", &error)) << error;
        EXPECT_EQ(test::readFileBytes(path), "second");
    }
    EXPECT_EQ(entriesIn(dir), 2);
}

TEST(AtomicFile, TextIsWrittenInCp932AndUnencodableCharactersAreReported) {
    const std::string dir = test::makeScratchDir("atomic-text");
    const std::string path = dir + "/t.txt";
    std::u32string replaced;
    // The emoji cannot be written in the target encoding, so it is reported back through replaced,
    // while the rest of the text is still written.
    ASSERT_TRUE(writeTextFileAtomically(path, U"ア\U0001F600\r\n", &replaced));
    EXPECT_EQ(test::readFileBytes(path), std::string("\x83\x41\x81\x48\r\n"));
    EXPECT_EQ(replaced, U"\U0001F600");
}

}  // namespace
