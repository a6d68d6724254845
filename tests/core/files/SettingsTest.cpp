/*
 * Tests turning settings text into a Settings value and back. LoadSettingsText reads the text
 * together with a screen size, which decides first-run window placement, and BuildSettingsText
 * writes the value out. The tests pin the defaults against a fixture, the repair of odd or old
 * values, clamps and counts, a build-load-build round trip, and the order in which the settings
 * folder is chosen from environment variables. EnvVar scopes each change to an environment
 * variable so later tests see the old value again.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "FakeHost.h"
#include "files/SectionKeyText.h"
#include "files/Settings.h"
#include "text/Cp932.h"
#include "text/NumberFormat.h"

using namespace kelvane;
namespace fs = std::filesystem;

namespace {

// Screen size in pixels. Window positions in these tests are pixels times 15, so 1920 becomes
// 28800.
constexpr ScreenSize FullHd{1920, 1080};

std::u32string fixtureText(const std::string& name) {
    // Fixture files are stored as bytes and decoded with decodeCp932 before they are compared with
    // built text.
    return decodeCp932(test::readFileBytes(test::fixturePath(name)));
}

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    // The old value is saved only when the variable was set, so the destructor either restores it
    // or unsets it. A null value unsets the variable for the scope. name_ keeps the caller's
    // pointer, so the name must outlive the object, which string literals do.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A defaulted value must build, byte for byte, the text of the defaults fixture.
TEST(Settings, FreshDefaultsAreWrittenLineForLine) {
    const Settings s = LoadSettingsText(U"", FullHd);
    EXPECT_EQ(BuildSettingsText(s), fixtureText("files/Orvessa_defaults.ini"));
}

TEST(Settings, InMemoryDefaultsMatchAnEmptyFile) {
    // The struct's initial values and the reader's defaults must not drift apart.
    const Settings read = LoadSettingsText(U"", FullHd);
    Settings fresh;
    // Window placement is copied over because the reader derives it from the screen size, which
    // the plain struct does not know.
    fresh.window.MainLeft = read.window.MainLeft;
    fresh.window.MainTop = read.window.MainTop;
    fresh.window.MainWidth = read.window.MainWidth;
    fresh.window.MainHeight = read.window.MainHeight;
    EXPECT_EQ(BuildSettingsText(fresh), BuildSettingsText(read));
    // A text without a [Version] section reads as version 90.
    EXPECT_EQ(read.SettingsVersion, 90);
}

TEST(Settings, NoFileGivesTheFirstRunState) {
    const Settings s = LoadSettingsText(U"", FullHd);
    // Traced for 1920 by 1080: width 500 × 15 = 7500 and left (28800 − 7500) / 2 = 10650; height
    // 610 × 15 = 9150 and top (16200 − 9150) / 2 = 3525.
    EXPECT_EQ(s.window.MainWidth, 500 * 15);
    EXPECT_EQ(s.window.MainLeft, (1920 * 15 - 7500) / 2);
    EXPECT_EQ(s.window.MainHeight, 610 * 15);
    EXPECT_EQ(s.window.MainTop, (1080 * 15 - 9150) / 2);
    ASSERT_EQ(s.dictionary.Files.size(), 1u);
    EXPECT_EQ(s.dictionary.Files[0].File, U"lexilo.dic");
    EXPECT_TRUE(s.dictionary.Files[0].Open);
    EXPECT_TRUE(s.sound.Play);
    EXPECT_TRUE(s.window.PaletteVisible);
    EXPECT_FALSE(s.window.MojiVisible || s.window.WordVisible || s.window.CheckVisible || s.window.AnswerVisible);
    EXPECT_EQ(s.settings.Zoom, 100);
}

TEST(Settings, SmallScreenGetsTheLowWindow) {
    // On 800 by 600 the height drops to 400 × 15 = 6000. The top is then (9000 − 6000) / 2 = 1500
    // and the left is (12000 − 7500) / 2 = 2250.
    const Settings s = LoadSettingsText(U"", ScreenSize{800, 600});
    EXPECT_EQ(s.window.MainHeight, 400 * 15);
    EXPECT_EQ(s.window.MainTop, (600 * 15 - 6000) / 2);
    EXPECT_EQ(s.window.MainLeft, (800 * 15 - 7500) / 2);
}

TEST(Settings, StoredPlacementIsKept) {
    const Settings s =
        LoadSettingsText(U"[Window]\r\nMainLeft=30000\r\nMainTop=-1\r\nMainWidth=40000\r\nMainHeight=9000\r\n", FullHd);
    // 32-bit twips: a wide screen's positions do not wrap.
    EXPECT_EQ(s.window.MainLeft, 30000);
    EXPECT_EQ(s.window.MainWidth, 40000);
    EXPECT_EQ(s.window.MainTop, -1);
    EXPECT_EQ(s.window.MainHeight, 9000);
}

TEST(Settings, ReadingRulesMendOddValues) {
    // Without a version, the stored search addresses and the internet flag are not taken: both
    // engines fall back to their defaults.
    const Settings s = LoadSettingsText(fixtureText("files/Orvessa_old.ini"), FullHd);
    // No [Version]: before 0.9.6.
    EXPECT_EQ(s.SettingsVersion, 90);
    EXPECT_EQ(s.searchOption.SearchEngineFirst, DefaultSearchEngineFirst);
    EXPECT_EQ(s.searchOption.SearchEngineLast, DefaultSearchEngineLast);
    EXPECT_FALSE(s.searchOption.ConnectInternet);
    EXPECT_EQ(s.searchOption.JJDictionary, 2);
    EXPECT_EQ(s.searchOption.EJDictionary, 1);
    EXPECT_EQ(s.searchOption.FontSize, 13);
    EXPECT_EQ(s.searchOption.MaxLen, 8);

    // MainLeft -1 brings the horizontal default; the stored height stays.
    EXPECT_EQ(s.window.MainWidth, 7500);
    // The result is (28800 − 7500) / 2 = 10650.
    EXPECT_EQ(s.window.MainLeft, (28800 - 7500) / 2);
    EXPECT_EQ(s.window.MainHeight, 6000);
    EXPECT_EQ(s.window.MainTop, 300);
    EXPECT_EQ(s.window.MainState, 2);
    EXPECT_FALSE(s.window.PaletteVisible);

    // Only eight slots are read even though the file's Count is 12. An empty slot stays in place
    // as an empty entry.
    ASSERT_EQ(s.RecentFiles.size(), 8u);  // Count=12
    EXPECT_EQ(s.RecentFiles[0], U"/home/a/一.crp");
    EXPECT_EQ(s.RecentFiles[2], U"");
    EXPECT_EQ(s.RecentFiles[7], U"/home/a/八.crp");

    ASSERT_EQ(s.dictionary.Files.size(), 2u);
    EXPECT_EQ(s.dictionary.Files[0].File, U"lexilo.dic");
    EXPECT_TRUE(s.dictionary.Files[0].Open);
    EXPECT_EQ(s.dictionary.Files[1].File, U"extra.dic");
    EXPECT_FALSE(s.dictionary.Files[1].Open);

    const auto& ev = s.sound.Events;
    EXPECT_EQ(ev[0].File, U"start.wav");
    EXPECT_TRUE(ev[0].Play);  // TRUE
    EXPECT_EQ(ev[1].File, U"bye.WAV");
    EXPECT_FALSE(ev[1].Play);           // the digit 1
    // With QuitGame missing, the event takes both Quit's file and Quit's play flag.
    EXPECT_EQ(ev[2].File, U"bye.WAV");  // QuitGame missing: Quit's file and flag
    EXPECT_FALSE(ev[2].Play);
    EXPECT_EQ(ev[3].File, U"");  // {NoData}
    EXPECT_EQ(ev[4].File, U"");  // empty stays empty
    EXPECT_EQ(ev[12].File, U"");

    EXPECT_EQ(s.font.FontSize, 2);  // 7 is out of range
    EXPECT_EQ(s.font.NumberFontSize, U"2.5");
    EXPECT_EQ(s.SearchHistory, U"ア？;＊ン");
    EXPECT_EQ(s.page.GridSize, 12);
    EXPECT_EQ(s.page.AnswerGridSize, 12);

    const std::u32string written = BuildSettingsText(s);
    // The two dictionary choices are read but never written back.
    EXPECT_EQ(written.find(U"JJDictionary"), std::u32string::npos);
    EXPECT_EQ(written.find(U"EJDictionary"), std::u32string::npos);
}

TEST(Settings, RecentVersionKeepsTheWebAddresses) {
    const Settings s = LoadSettingsText(
        U"[Version]\r\nVer=097\r\n[SearchOption]\r\nSearchEngineFirst=https://a/?q=\r\nConnectInternet=True\r\n",
        FullHd);
    EXPECT_EQ(s.SettingsVersion, 97);
    EXPECT_EQ(s.searchOption.SearchEngineFirst, U"https://a/?q=");
    EXPECT_TRUE(s.searchOption.ConnectInternet);
}

TEST(Settings, NumberFontSizeRange) {
    // Values from 0 to 4 are kept as text and values outside that range become "2". Unreadable
    // text becomes "0", and a leading number is kept without its tail, so "3x" gives "3".
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"0", U"0"}, {U"4", U"4"}, {U"3.75", U"3.75"}, {U"4.5", U"2"}, {U"-1", U"2"}, {U"abc", U"0"}, {U"3x", U"3"},
    };
    for (const auto& [value, expected] : cases) {
        const Settings s = LoadSettingsText(U"[Font]\r\nNumberFontSize=" + value + U"\r\n", FullHd);
        EXPECT_EQ(s.font.NumberFontSize, expected);
    }
}

TEST(Settings, ClampsAndCounts) {
    const Settings s = LoadSettingsText(
        U"[Font]\r\nFontSize=-1\r\n[SearchOption]\r\nFontSize=3\r\nMaxLen=99\r\n[Dictionary]\r\nCount=0\r\n"
        U"[RecentFiles]\r\nCount=-2\r\n",
        FullHd);
    // The clamps traced: a font size of −1 gives 2, a search font size of 3 is raised to 9, and a
    // MaxLen of 99 is lowered to 20. A Count of zero or below yields an empty list.
    EXPECT_EQ(s.font.FontSize, 2);
    EXPECT_EQ(s.searchOption.FontSize, 9);
    EXPECT_EQ(s.searchOption.MaxLen, 20);
    EXPECT_TRUE(s.dictionary.Files.empty());
    EXPECT_TRUE(s.RecentFiles.empty());
}

TEST(Settings, HistoryIsWrittenAtMostFiftyAndEmptyAsCountZero) {
    Settings s;
    std::u32string history;
    // Builds 60 patterns "ア1" to "ア60" joined by ";". Only the first 50 are written, and an empty
    // history becomes Count=0 with no pattern lines.
    for (int i = 1; i <= 60; ++i) history += (i > 1 ? U";" : U"") + (U"ア" + toU32(i));
    s.SearchHistory = history;
    const std::u32string text = BuildSettingsText(s);
    EXPECT_NE(text.find(U"[SearchHistory]\r\nCount=50\r\nPattern1=ア1\r\n"), std::u32string::npos);
    EXPECT_NE(text.find(U"Pattern50=ア50\r\n\r\n[Settings]"), std::u32string::npos);
    EXPECT_EQ(text.find(U"Pattern51"), std::u32string::npos);

    s.SearchHistory.clear();
    EXPECT_NE(BuildSettingsText(s).find(U"[SearchHistory]\r\nCount=0\r\n\r\n[Settings]\r\n"), std::u32string::npos);
}

TEST(Settings, RecentFilesCountIsTheLastUsedSlot) {
    Settings s;
    s.RecentFiles = {U"/a.crp", U"", U"/c.crp", U"", U""};
    const std::u32string text = BuildSettingsText(s);
    // Count is 3, the last non-empty slot. The empty slot before it is written as empty, and the
    // two trailing empty slots are dropped.
    EXPECT_NE(text.find(U"[RecentFiles]\r\nCount=3\r\nFile1=/a.crp\r\nFile2=\r\nFile3=/c.crp\r\n\r\n"),
              std::u32string::npos);
}

TEST(Settings, WriteReadRoundTrip) {
    Settings s = LoadSettingsText(U"", FullHd);
    s.window.MojiVisible = true;
    s.window.MainState = 2;
    s.RecentFiles = {U"/p/一.crp", U"/p/二.crx"};
    s.dictionary.Files = {{U"a.dic", false}, {U"b.dic", true}};
    s.sound.Events[2] = {U"end.wav", false};
    s.font.NumberFontSize = U"1.5";
    s.color.Used1 = 123;
    s.searchOption.SearchEngineFirst = U"https://b/?q=";
    s.searchOption.ConnectInternet = true;
    s.SearchHistory = U"ア;イ";
    s.page.GridSize = 10;
    s.page.AnswerGridSize = 6;
    s.exportOption.OutputAcross = U"ヨコ";
    const std::u32string text = BuildSettingsText(s);
    const Settings back = LoadSettingsText(text, FullHd);
    // A second build must match the first exactly. The written text carries version 97, so reading
    // it back yields 97.
    EXPECT_EQ(BuildSettingsText(back), text);
    EXPECT_EQ(back.SettingsVersion, 97);
}

TEST(Settings, FolderFollowsKelvaneHomeThenAppDirThenXdg) {
    const std::string scratch = test::makeScratchDir("settings-folder");
    {
        EnvVar home("KELVANE_HOME", (scratch + "/home").c_str());
        // KELVANE_HOME wins over the application folder. Its folder is created, and settingsPath
        // appends the file name to it.
        EXPECT_EQ(settingsFolder(scratch + "/app"), scratch + "/home");
        EXPECT_TRUE(fs::is_directory(scratch + "/home"));
        EXPECT_EQ(settingsPath("/nowhere"), scratch + "/home/Orvessa.ini");
    }
    {
        EnvVar home("KELVANE_HOME", nullptr);
        EnvVar xdg("XDG_CONFIG_HOME", (scratch + "/xdg").c_str());
        fs::create_directories(scratch + "/app");
        // Without KELVANE_HOME, an existing application folder is used. If that folder is missing,
        // "kelvane" under XDG_CONFIG_HOME is chosen and created.
        EXPECT_EQ(settingsFolder(scratch + "/app"), scratch + "/app");
        EXPECT_EQ(settingsFolder(scratch + "/missing-app"), scratch + "/xdg/kelvane");
        EXPECT_TRUE(fs::is_directory(scratch + "/xdg/kelvane"));
    }
}

// A process started without HOME (env -i, some services) put its settings folder in
// ".config/kelvane" under whatever folder it was started in; the account's home is used instead.
TEST(Settings, ConfigHomeWithoutHomeIsTheAccountsHome) {
    EnvVar xdg("XDG_CONFIG_HOME", nullptr);
    {
        EnvVar home("HOME", "/home/someone");
        EXPECT_EQ(userConfigHome(), "/home/someone/.config");
    }
    EnvVar home("HOME", nullptr);
    const passwd* account = ::getpwuid(::geteuid());
    ASSERT_NE(account, nullptr);
    // Without HOME, the account's home directory from the password database is used.
    // XDG_CONFIG_HOME, once set, wins over both.
    EXPECT_EQ(userConfigHome(), std::string(account->pw_dir) + "/.config");
    EnvVar set("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(userConfigHome(), "/cfg");
}

TEST(Settings, SaveAndLoadThroughTheFile) {
    const std::string scratch = test::makeScratchDir("settings-file");
    EnvVar home("KELVANE_HOME", scratch.c_str());
    // With KELVANE_HOME pointing at an empty scratch folder, loading finds no file and returns the
    // first-run defaults.
    Settings s = LoadSettings("/nowhere", FullHd);  // no file: defaults
    EXPECT_EQ(s.window.MainWidth, 7500);
    s.settings.Zoom = 150;
    s.exportOption.OutputCheck = U"表";
    SaveSettings(s, "/nowhere");
    const std::string bytes = test::readFileBytes(scratch + "/Orvessa.ini");
    // rfind with position 0 checks that the saved bytes start with the version header.
    EXPECT_EQ(bytes.rfind("[Version]\r\nVer=097\r\n", 0), 0u);
    const Settings back = LoadSettings("/nowhere", FullHd);
    EXPECT_EQ(back.settings.Zoom, 150);
    EXPECT_EQ(back.exportOption.OutputCheck, U"表");
}

TEST(Settings, SaveIgnoresAnUnwritableFolder) {
    const std::string scratch = test::makeScratchDir("settings-unwritable");
    // The settings "file" is a folder: the write fails quietly.
    fs::create_directories(scratch + "/Orvessa.ini/x");
    EnvVar home("KELVANE_HOME", scratch.c_str());
    // Nothing is reported back. The test only requires that the call completes and the folder in
    // the file's place is left as it was.
    SaveSettings(Settings{}, "/nowhere");
    EXPECT_TRUE(fs::is_directory(scratch + "/Orvessa.ini"));
}

}  // namespace
