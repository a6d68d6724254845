#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "FakeHost.h"
#include "files/DataFolder.h"
#include "files/Settings.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// An installed prefix: bin/ holds only the programs, share/kelvane/ the data.
std::string makePrefix(const std::string& name) {
    const std::string prefix = test::makeScratchDir(name);
    fs::create_directories(prefix + "/bin");
    fs::create_directories(prefix + "/share/kelvane");
    test::writeFileBytes(prefix + "/share/kelvane/lexilo.dic", "");
    return prefix;
}

TEST(DataFolder, InstalledProgramFindsItsDataInShare) {
    const std::string prefix = makePrefix("data-installed");
    EXPECT_TRUE(IsInstalledLayout(prefix + "/bin"));
    EXPECT_EQ(fs::path(DataFolder(prefix + "/bin")), fs::path(prefix + "/share/kelvane"));
    EXPECT_EQ(fs::path(DataFolder(prefix + "/bin/")), fs::path(prefix + "/share/kelvane"));
}

TEST(DataFolder, PortableFolderKeepsItsDataBesideTheProgram) {
    // A dictionary beside the executable wins even when a share/kelvane exists too.
    const std::string prefix = makePrefix("data-portable");
    test::writeFileBytes(prefix + "/bin/lexilo.dic", "");
    EXPECT_FALSE(IsInstalledLayout(prefix + "/bin"));
    EXPECT_EQ(DataFolder(prefix + "/bin"), prefix + "/bin");
    // A folder not named bin, or without share/kelvane beside it, is its own data folder.
    const std::string loose = test::makeScratchDir("data-loose");
    EXPECT_EQ(DataFolder(loose), loose);
    fs::create_directories(loose + "/bin");
    EXPECT_EQ(DataFolder(loose + "/bin"), loose + "/bin");
}

TEST(DataFolder, InstalledProgramKeepsSettingsOutOfBin) {
    const std::string prefix = makePrefix("data-settings");
    const std::string config = test::makeScratchDir("data-settings-xdg");
    ScopedEnv noHome("KELVANE_HOME", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(settingsFolder(prefix + "/bin"), config + "/kelvane");
    // A writable portable folder still keeps them beside the program.
    test::writeFileBytes(prefix + "/bin/lexilo.dic", "");
    EXPECT_EQ(settingsFolder(prefix + "/bin"), prefix + "/bin");
}

}  // namespace
