// A save writes into what it should write into, and refuses what it must not replace:
// for every kind of target, the outcome and that nothing was lost.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>

#include "FakeHost.h"
#include "files/AtomicFile.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

// Returns a zero-filled struct when the call fails, so a missing path reads as mode 0 and inode 0.
// With follow set to false it uses lstat, so a symlink, device or FIFO is described as itself and
// not as what it points to.
struct stat statOf(const std::string& path, bool follow = true) {
    struct stat st {};
    if (follow)
        ::stat(path.c_str(), &st);
    else
        ::lstat(path.c_str(), &st);
    return st;
}

// The error_code overload does not throw for a missing path or a path that is not a link. It
// returns an empty path instead, and no expectation here matches an empty path.
fs::path linkTarget(const std::string& path) {
    std::error_code ec;
    return fs::read_symlink(path, ec);
}

// Walks dir recursively, including the kept contents of the folder case, and reports any name that
// contains ".tmp-". The save's temporaries carry that marker, as the stale-temporaries test shows,
// and every case must end with none left.
bool temporariesLeft(const std::string& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
}

// One row of the table. make builds the fixture, saved is the value writeFileAtomically must
// return, and check asserts what must hold afterwards, whether the save went through or was
// refused.
struct SaveTarget {
    const char* name;
    // Makes the target in dir and returns the path to save to; empty to skip the case.
    std::function<std::string(const std::string& dir)> make;
    bool saved;
    // What must hold afterwards.
    std::function<void(const std::string& dir)> check;
};

const std::string Old = "old contents";
// New ends in CR LF, so each byte comparison also catches a save that alters line ends.
const std::string New = "new contents\r\n";

std::vector<SaveTarget> saveTargets() {
    return {
        {"regular file",
         [](const std::string& d) {
             // The odd mode 0604 lets the check tell a kept mode apart from the mode a newly
             // created file would get.
             test::writeFileBytes(d + "/a.crp", Old);
             ::chmod((d + "/a.crp").c_str(), 0604);
             return d + "/a.crp";
         },
         true,
         [](const std::string& d) {
             EXPECT_EQ(test::readFileBytes(d + "/a.crp"), New);
             EXPECT_EQ(statOf(d + "/a.crp").st_mode & 07777, 0604u);
             EXPECT_FALSE(fs::exists(d + "/a.crp~"));  // replaced whole, no copy needed
         }},
        {"new file", [](const std::string& d) { return d + "/fresh.crp"; }, true,
         [](const std::string& d) { EXPECT_EQ(test::readFileBytes(d + "/fresh.crp"), New); }},
        {"symlink to a file",
         [](const std::string& d) {
             fs::create_directories(d + "/real");
             test::writeFileBytes(d + "/real/a.crp", Old);
             // The link text is relative. The check expects it unchanged and the real file
             // rewritten, so the save must write through the link rather than replace the link
             // with a file.
             fs::create_symlink("real/a.crp", d + "/link.crp");
             return d + "/link.crp";
         },
         true,
         [](const std::string& d) {
             EXPECT_TRUE(fs::is_symlink(d + "/link.crp"));
             EXPECT_EQ(linkTarget(d + "/link.crp"), fs::path("real/a.crp"));
             EXPECT_EQ(test::readFileBytes(d + "/real/a.crp"), New);
         }},
        {"symlink to a symlink to a missing file",
         [](const std::string& d) {
             // The chain is a.crp to b.crp to the missing c.crp. The save must follow both links
             // and create c.crp, leaving both links in place.
             fs::create_symlink("b.crp", d + "/a.crp");
             fs::create_symlink("c.crp", d + "/b.crp");
             return d + "/a.crp";
         },
         true,
         [](const std::string& d) {
             EXPECT_TRUE(fs::is_symlink(d + "/a.crp"));
             EXPECT_TRUE(fs::is_symlink(d + "/b.crp"));
             EXPECT_EQ(test::readFileBytes(d + "/c.crp"), New);
         }},
        {"symlink loop",
         [](const std::string& d) {
             // The chain never ends in a file, so the save must fail with a message and leave both
             // links pointing at each other.
             fs::create_symlink("loop2", d + "/loop1");
             fs::create_symlink("loop1", d + "/loop2");
             return d + "/loop1";
         },
         false,
         [](const std::string& d) {
             EXPECT_EQ(linkTarget(d + "/loop1"), fs::path("loop2"));
             EXPECT_EQ(linkTarget(d + "/loop2"), fs::path("loop1"));
         }},
        {"device",
         [](const std::string& d) -> std::string {
             // The null device, made here so that a faulty save cannot harm the real one.
             if (::mknod((d + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return {};
             return d + "/null";
         },
         false,
         [](const std::string& d) {
             // Uses lstat so the node itself is checked. The same type and device number show it
             // was not replaced by a regular file.
             const auto st = statOf(d + "/null", false);
             EXPECT_TRUE(S_ISCHR(st.st_mode));
             EXPECT_EQ(st.st_rdev, makedev(1, 3));
         }},
        {"FIFO",
         [](const std::string& d) {
             ::mkfifo((d + "/pipe").c_str(), 0666);
             return d + "/pipe";
         },
         false, [](const std::string& d) { EXPECT_TRUE(S_ISFIFO(statOf(d + "/pipe", false).st_mode)); }},
        {"folder",
         [](const std::string& d) {
             // Saving over a folder is refused, and a file inside it must keep its contents.
             fs::create_directories(d + "/folder.crp");
             test::writeFileBytes(d + "/folder.crp/keep", Old);
             return d + "/folder.crp";
         },
         false, [](const std::string& d) { EXPECT_EQ(test::readFileBytes(d + "/folder.crp/keep"), Old); }},
        {"write-protected file",
         [](const std::string& d) {
             // The folder stays writable, as the regular-file case shows, so a rename over the
             // file would be possible. The case still expects refusal: the file's own write
             // permission decides.
             test::writeFileBytes(d + "/ro.crp", Old);
             ::chmod((d + "/ro.crp").c_str(), 0444);
             return d + "/ro.crp";
         },
         false,
         [](const std::string& d) {
             EXPECT_EQ(test::readFileBytes(d + "/ro.crp"), Old);
             EXPECT_EQ(statOf(d + "/ro.crp").st_mode & 07777, 0444u);
         }},
        {"symlink to a write-protected file",
         [](const std::string& d) {
             // The same rule applies through a link: the permission of the link's target decides,
             // and the link must stay a link.
             test::writeFileBytes(d + "/ro.crp", Old);
             ::chmod((d + "/ro.crp").c_str(), 0400);
             fs::create_symlink("ro.crp", d + "/link.crp");
             return d + "/link.crp";
         },
         false,
         [](const std::string& d) {
             EXPECT_TRUE(fs::is_symlink(d + "/link.crp"));
             EXPECT_EQ(test::readFileBytes(d + "/ro.crp"), Old);
         }},
        {"file with a hard link",
         [](const std::string& d) {
             // Replacing a.crp by rename would split it from b.crp. The check instead expects one
             // inode with two links, so the write happens in place, after a copy a.crp~ with the
             // same mode. The plain regular-file case, by contrast, leaves no copy.
             test::writeFileBytes(d + "/a.crp", Old);
             ::chmod((d + "/a.crp").c_str(), 0640);
             fs::create_hard_link(d + "/a.crp", d + "/b.crp");
             return d + "/a.crp";
         },
         true,
         [](const std::string& d) {
             EXPECT_EQ(test::readFileBytes(d + "/a.crp"), New);
             EXPECT_EQ(test::readFileBytes(d + "/b.crp"), New);  // still the same file
             EXPECT_EQ(statOf(d + "/a.crp").st_ino, statOf(d + "/b.crp").st_ino);
             EXPECT_EQ(statOf(d + "/a.crp").st_nlink, 2u);
             EXPECT_EQ(statOf(d + "/a.crp").st_mode & 07777, 0640u);
             EXPECT_EQ(test::readFileBytes(d + "/a.crp~"), Old);  // the copy taken first
             EXPECT_EQ(statOf(d + "/a.crp~").st_mode & 07777, 0640u);
         }},
        {"file of another owner",
         [](const std::string& d) -> std::string {
             test::writeFileBytes(d + "/theirs.crp", Old);
             // chown to another user succeeds only for root. Otherwise the empty return skips the
             // case. When it runs, the check demands that the owner, group and mode all survive
             // the save.
             if (::chown((d + "/theirs.crp").c_str(), 4321, 4322) != 0) return {};  // not root
             ::chmod((d + "/theirs.crp").c_str(), 0664);
             return d + "/theirs.crp";
         },
         true,
         [](const std::string& d) {
             const auto st = statOf(d + "/theirs.crp");
             EXPECT_EQ(test::readFileBytes(d + "/theirs.crp"), New);
             EXPECT_EQ(st.st_uid, 4321u);
             EXPECT_EQ(st.st_gid, 4322u);
             EXPECT_EQ(st.st_mode & 07777, 0664u);
         }},
    };
}

// Each target gets its own folder under root. A case whose make returns an empty path is reported
// and skipped. For the rest, the return value must match saved, a refusal must come with a
// message, the case's own check runs, and no temporary may remain.
TEST(SaveTargets, ASaveReplacesWhatItShouldWriteInto) {
    const std::string root = test::makeScratchDir("save-targets");
    int index = 0;
    for (const auto& target : saveTargets()) {
        SCOPED_TRACE(target.name);
        const std::string dir = root + "/" + std::to_string(index++);
        fs::create_directories(dir);
        const std::string path = target.make(dir);
        if (path.empty()) {
            std::cout << "[ skipped  ] " << target.name << ": cannot be arranged here\n";
            continue;
        }
        std::string error;
        // The error text is streamed into the failure message, so a wrong outcome shows the save's
        // own reason.
        EXPECT_EQ(writeFileAtomically(path, New, &error), target.saved) << error;
        if (!target.saved) {
            EXPECT_FALSE(error.empty());
        }
        target.check(dir);
        EXPECT_FALSE(temporariesLeft(dir));
    }
}

// A user who may write another user's file (mode 666) but not give a new file that
// owner: the file is written in place, so it keeps its owner, after a copy beside it.
TEST(SaveTargets, AnOwnerThatCannotBeKeptIsWrittenInPlace) {
    // Root is needed both to give the file to another user and to switch the child to a different
    // user.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to arrange two users";
    const std::string dir = test::makeScratchDir("owner-in-place");
    // Mode 0777 lets the unprivileged child create its temporary and the ~ copy in the folder.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const std::string path = dir + "/shared.crp";
    test::writeFileBytes(path, Old);
    ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // The user switch happens in a forked child so the test process keeps its identity. The exit
    // code carries the outcome: 0 saved, 1 refused, 2 could not switch user.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(writeFileAtomically(path, New) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto st = statOf(path);
    EXPECT_EQ(test::readFileBytes(path), New);
    // The child cannot give a new file another owner, so owner 4321 together with the new contents
    // shows the file was written in place.
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4321u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(test::readFileBytes(path + "~"), Old);
    EXPECT_FALSE(temporariesLeft(dir));
}

TEST(SaveTargets, StaleTemporariesOfTheSameFileAreRemovedOnTheNextSave) {
    const std::string dir = test::makeScratchDir("stale-temps");
    const std::string path = dir + "/a.crp";
    test::writeFileBytes(path, Old);
    // Sets both access and modification time the given number of seconds into the past.
    const auto age = [](const std::string& p, std::time_t seconds) {
        const utimbuf times{std::time(nullptr) - seconds, std::time(nullptr) - seconds};
        ::utime(p.c_str(), &times);
    };
    // Each pair is a file name and whether it must survive the save.
    const std::vector<std::pair<std::string, bool>> files = {
        {"a.crp.tmp-Ab12Cd", false},                               // ours, two minutes old: removed
        {"a.crp.tmp-Xy34Zw", true},                                // ours but fresh: maybe another save right now
        {"a.crp.tmp-short", true},                                 // not our pattern
        {"a.crp.tmp-Ab12Cd.x", true}, {"b.crp.tmp-Ab12Cd", true},  // another file's
    };
    for (const auto& [name, kept] : files) {
        test::writeFileBytes(dir + "/" + name, "temp");
        // Every file except the fresh one is aged 120 seconds. Only a.crp.tmp-Ab12Cd is both old
        // and in the exact temporary form for a.crp, so it alone may go. A wrong tail, an extra
        // suffix or another file's name each keep a file.
        if (name != "a.crp.tmp-Xy34Zw") age(dir + "/" + name, 120);
    }
    ASSERT_TRUE(writeFileAtomically(path, New));
    for (const auto& [name, kept] : files) EXPECT_EQ(fs::exists(dir + "/" + name), kept) << name;
    EXPECT_EQ(test::readFileBytes(path), New);
}

// Under a file-size limit the write fails cleanly: the process lives on, reports the
// failure, and leaves the old file and no temporary behind.
TEST(SaveTargets, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    const std::string dir = test::makeScratchDir("file-size-limit");
    const std::string path = dir + "/a.crp";
    test::writeFileBytes(path, Old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Called before the limit is lowered. Without it, a write past the limit raises SIGXFSZ,
        // whose default action ends the process, and the parent's WIFEXITED check would then fail.
        ignoreFileSizeLimitSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // The soft limit of 100 bytes lies far below the 5000-byte payload, so the write must
        // cross it.
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // Exit code 0 means the save was refused as expected. Exit code 3 means it wrongly
        // reported success.
        const bool saved = writeFileAtomically(path, std::string(5000, 'x'), &error);
        ::_exit(saved ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The old contents and the absence of a temporary show the failed write touched neither the
    // target nor the folder.
    EXPECT_EQ(test::readFileBytes(path), Old);
    EXPECT_FALSE(temporariesLeft(dir));
}

// The command-line tool ignores the signal itself.
TEST(SaveTargets, TheCommandLineSaveFailsCleanlyUnderAFileSizeLimit) {
    const std::string cli = std::string(KELVANE_BIN_DIR) + "/orvessa-cli";
    if (!fs::exists(cli)) GTEST_SKIP() << "orvessa-cli is not built here";
    const std::string dir = test::makeScratchDir("cli-file-size-limit");
    const std::string in = std::string(KELVANE_FIXTURES) + "/projects/one_clue.crp";
    const std::string out = dir + "/out.crp";
    test::writeFileBytes(out, Old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // In the child the limit is 64 bytes and SIGXFSZ is reset to its default, so only the tool's
    // own handling can keep it alive. Exit code 127 marks an exec that failed.
    if (child == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_DFL);
        ::execl(cli.c_str(), "orvessa-cli", "save", in.c_str(), out.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // The tool must end normally with status 1 after reporting the failed save.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(test::readFileBytes(out), Old);
    EXPECT_FALSE(temporariesLeft(dir));
}

}  // namespace
