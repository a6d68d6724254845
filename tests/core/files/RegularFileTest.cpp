// Files named from outside are read only when they are regular files, and reading
// never blocks on a FIFO or touches a device.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "FakeHost.h"
#include "files/RegularFile.h"
#include "files/SectionKeyText.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

TEST(RegularFile, ReadsAWholeFileThroughLinksAndRefusesEverythingElse) {
    const std::string dir = test::makeScratchDir("regular-file");
    test::writeFileBytes(dir + "/a.crp", "bytes");
    // The link target is relative, so it resolves inside the scratch folder.
    fs::create_symlink("a.crp", dir + "/link.crp");
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0666), 0);
    fs::create_directories(dir + "/folder");
    // makedev(1, 3) is the number of the null device on Linux; creating a device node usually
    // needs privilege, so that case is added only when mknod succeeded.
    const bool device = ::mknod((dir + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        std::string path;
        ReadFailure failure;
    };
    // A path that continues through a regular file as if it were a folder counts as not found.
    std::vector<Case> cases = {
        {dir + "/a.crp", ReadFailure::None},      {dir + "/link.crp", ReadFailure::None},
        {dir + "/pipe", ReadFailure::NotRegular}, {dir + "/folder", ReadFailure::NotRegular},
        {dir + "/none", ReadFailure::NotFound},   {dir + "/a.crp/x", ReadFailure::NotFound},
    };
    if (device) cases.push_back({dir + "/null", ReadFailure::NotRegular});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes file = readRegularFile(c.path);
        EXPECT_EQ(file.failure, c.failure);
        EXPECT_EQ(file.bytes, c.failure == ReadFailure::None ? "bytes" : "");
        const OpenedFile opened = openRegularFile(c.path);
        EXPECT_EQ(opened.failure, c.failure);
        // The zeroed buffer ends the string after the five bytes read, and stays empty when the
        // open failed.
        char read[8] = {};
        // A failed open reads nothing from any offset.
        EXPECT_EQ(opened.readAt(read, sizeof read, 0), c.failure == ReadFailure::None ? 5 : 0);
        EXPECT_EQ(std::string(read), c.failure == ReadFailure::None ? "bytes" : "");
    }
    // The second argument is a size limit that includes its value: a 5-byte file is too large for
    // 4 and fits in 5.
    EXPECT_EQ(readRegularFile(dir + "/a.crp", 4).failure, ReadFailure::TooLarge);
    EXPECT_EQ(readRegularFile(dir + "/a.crp", 5).bytes, "bytes");
    EXPECT_EQ(openRegularFile(dir + "/a.crp", 4).failure, ReadFailure::TooLarge);
    EXPECT_TRUE(openRegularFile(dir + "/a.crp", 5).ok());
    test::writeFileBytes(dir + "/empty", "");
    // An empty regular file opens normally.
    EXPECT_TRUE(openRegularFile(dir + "/empty").ok());
    EXPECT_EQ(pathKind(dir + "/link.crp"), PathKind::Regular);
    EXPECT_EQ(pathKind(dir + "/pipe"), PathKind::Other);
    EXPECT_EQ(pathKind(dir + "/none"), PathKind::Missing);

    std::u32string error;
    // LoadTextFile reports the refusal through the out parameter, as the fixed
    // NotRegularFileMessage.
    EXPECT_FALSE(LoadTextFile(dir + "/pipe", &error).has_value());
    EXPECT_EQ(error, NotRegularFileMessage);
}

// An opened file is read in stretches from any offset, and only as far as its size at
// the open: what is appended meanwhile is not read, what is cut off reads short.
TEST(RegularFile, OpenedFilesReadUpToTheirSizeAtTheOpen) {
    const std::string dir = test::makeScratchDir("regular-file-opened");
    const std::string path = dir + "/words.dic";
    test::writeFileBytes(path, "0123456789");
    // The size is taken at the open: 10 bytes.
    const OpenedFile file = openRegularFile(path);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.size, 10u);
    // The file grows to 16 bytes, but reads stay within the 10 seen at the open.
    test::writeFileBytes(path, "0123456789abcdef");
    char out[32] = {};
    EXPECT_EQ(file.readAt(out, 4, 3), 4);
    EXPECT_EQ(std::string(out, 4), "3456");
    // Eight plus the 2 remaining bytes reaches the size taken at the open, so the read stops
    // short.
    EXPECT_EQ(file.readAt(out, sizeof out, 8), 2);
    EXPECT_EQ(std::string(out, 2), "89");
    EXPECT_EQ(file.readAt(out, sizeof out, 10), 0);
    // After cutting the file to 6 bytes, a read at 4 returns only bytes 4 and 5, and a read at 8
    // returns nothing.
    ASSERT_EQ(::truncate(path.c_str(), 6), 0);
    EXPECT_EQ(file.readAt(out, sizeof out, 4), 2);
    EXPECT_EQ(file.readAt(out, sizeof out, 8), 0);
    fs::remove_all(dir);
}

// A FIFO named on the command line was opened before it was looked at, and the
// open waited for a writer forever. A watchdog turns a hang into a failure.
TEST(RegularFile, AFifoDoesNotHangTheCommandLine) {
    const std::string cli = std::string(KELVANE_BIN_DIR) + "/orvessa-cli";
    // The test is skipped when the command-line binary has not been built.
    if (!fs::exists(cli)) GTEST_SKIP() << "orvessa-cli is not built here";
    const std::string dir = test::makeScratchDir("fifo-cli");
    const std::string fifo = dir + "/p.crp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::vector<std::vector<std::string>> commands = {
        {"info", fifo}, {"save", fifo, dir + "/out.crp"}, {"diagnose", fifo}, {"script", fifo}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // In the child, an alarm of 30 seconds ends a blocked run by signal, which the parent's
        // WIFEXITED check then reports as a failure instead of hanging.
        if (child == 0) {
            ::alarm(30);
            std::vector<char*> argv{const_cast<char*>("orvessa-cli")};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(cli.c_str(), argv.data());
            ::_exit(127);
        }
        // Each command must end by itself with a nonzero status; 127 is the child's own code for a
        // failed exec, so it does not count as a refusal.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_NE(WEXITSTATUS(status), 127);
    }
    // The save command must not create its output when its input is a FIFO.
    EXPECT_FALSE(fs::exists(dir + "/out.crp"));
}

}  // namespace
