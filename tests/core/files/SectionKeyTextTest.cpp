/*
 * Tests reading and writing section-and-key text and loading such text from disk. Each table case
 * is run through both the one-shot ReadKey and an indexed SectionKeyText, so the two readers must
 * agree. The cases fix the rules: only CR LF ends a line, a header must start a line, names match
 * exactly and case-sensitively, the first section and first key win, and any line starting with
 * "[" ends a section. Further tests cover VersionNumber, the writer's output form, and how
 * LoadTextFile decodes bytes, mends LF-only line ends and refuses missing or oversized files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "FakeHost.h"
#include "files/SectionKeyText.h"
#include "text/Utf8.h"

using namespace kelvane;

namespace {

struct LookupCase {
    const char* name;
    std::u32string text;
    std::u32string section;
    std::u32string key;
    // When expected is the sentinel, the case asserts that the key is not found.
    std::u32string expected;  // "<default>" when the default must come back
};

// The sentinel appears in no test text, so getting it back can only mean the default path was
// taken.
const std::u32string Default = U"<default>";

class ReadKeyCases : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ReadKeyCases, ReadKeyAndIndexedReaderAgree) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(ReadKey(c.text, c.section, c.key, Default), c.expected) << c.name;
    const SectionKeyText file(c.text);
    EXPECT_EQ(file.read(c.section, c.key, Default), c.expected) << c.name;
}

// As an example of the line-end rule, in "lone LF is not a line end (value)" B's value runs to the
// next CR LF, so it is "1\nA=2" and A is never a key of its own.
const LookupCase lookupCases[] = {
    {"header on the first line", U"[Version]\r\nVer=0.2.0\r\n", U"Version", U"Ver", U"0.2.0"},
    {"entry on the last line without line end", U"[S]\r\nA=end", U"S", U"A", U"end"},
    {"value keeps =, spaces and colons", U"[S]\r\nA= x=y: z \r\n", U"S", U"A", U" x=y: z "},
    {"empty value", U"[S]\r\nA=\r\nB=2\r\n", U"S", U"A", U""},
    {"text after the header is ignored", U"[S] note\r\nA=1\r\n", U"S", U"A", U"1"},
    {"longer-named section before", U"[CrossX]\r\nWidth=9\r\n[Cross]\r\nWidth=4\r\n", U"Cross", U"Width", U"4"},
    {"entries of a longer-named section are not read", U"[Cross]\r\nA=1\r\n[CrossX]\r\nB=2\r\n", U"Cross", U"B",
     Default},
    {"the reverse", U"[Cross]\r\nA=1\r\n[CrossX]\r\nB=2\r\n", U"CrossX", U"A", Default},
    {"Line1 is not Line10", U"[S]\r\nLine10=x\r\nLine1=y\r\n", U"S", U"Line1", U"y"},
    {"Line10 alone does not answer Line1", U"[S]\r\nLine10=x\r\n", U"S", U"Line1", Default},
    {"spaces round = are no entry", U"[Cross]\r\nWidth = 20\r\n", U"Cross", U"Width", Default},
    {"leading space is no entry", U"[Cross]\r\n Width=20\r\n", U"Cross", U"Width", Default},
    {"first of two entries wins", U"[S]\r\nA=1\r\nA=2\r\n", U"S", U"A", U"1"},
    {"first of two sections wins", U"[S]\r\nA=1\r\n[S]\r\nA=2\r\nB=3\r\n", U"S", U"A", U"1"},
    {"a key only in the later section is not taken", U"[S]\r\nA=1\r\n[S]\r\nB=3\r\n", U"S", U"B", Default},
    {"key of the next section is not taken", U"[S]\r\n[T]\r\nA=1\r\n", U"S", U"A", Default},
    {"header without line end has no entries", U"[S]", U"S", U"A", Default},
    {"header without line end, entry text on it", U"[S]A=1", U"S", U"A", Default},
    {"missing section", U"[T]\r\nA=1\r\n", U"S", U"A", Default},
    {"header not at a line start", U"x[S]\r\nA=1\r\n", U"S", U"A", Default},
    {"lone LF is not a line end (header)", U"[S]\nA=1\r\n", U"S", U"A", Default},
    {"lone LF is not a line end (value)", U"[S]\r\nB=1\nA=2\r\n", U"S", U"B", U"1\nA=2"},
    {"lone CR before CR LF stays in the value", U"[S]\r\nA=1\r\r\n", U"S", U"A", U"1\r"},
    {"any [ line ends the section", U"[S]\r\n[junk\r\nA=1\r\n", U"S", U"A", Default},
    {"names are case-sensitive", U"[s]\r\nA=1\r\n[S]\r\na=2\r\n", U"S", U"A", Default},
    {"entry after blank and other lines", U"[S]\r\n\r\nnoise\r\n\r\nA=ok\r\n", U"S", U"A", U"ok"},
    {"empty text", U"", U"S", U"A", Default},
};

INSTANTIATE_TEST_SUITE_P(Lookups, ReadKeyCases, ::testing::ValuesIn(lookupCases));

// The reader looked for the "]" of every line starting with "[" up to the end of the
// text, so a file of many such lines took minutes (1 MB) to hours. The lines must still
// end the section before them, and a "]" on a later line must not make them headers.
TEST(SectionKeyText, TheSectionReaderIsLinearOnLinesOfOpenBrackets) {
    // The text has 350000 lines of just "[" after the first section, then a "]" on a later line,
    // then a second [Cross] that is a duplicate and so loses to the first.
    std::u32string text = U"[Cross]\r\nWidth=7\r\n";
    for (int i = 0; i < 350000; ++i) text += U"[\r\n";
    text += U"Height=9]\r\n[Cross]\r\nHeight=8\r\n[Other]\r\nK=v";
    const SectionKeyText file(text);
    EXPECT_EQ(file.read(U"Cross", U"Width", U"15"), U"7");
    // Width is found, but Height falls back to the default. The first [Cross] ended at the first
    // "[" line, and the later [Cross] is ignored because the first section wins.
    EXPECT_EQ(file.read(U"Cross", U"Height", U"15"), U"15");  // the first [Cross] ended at the first "["
    EXPECT_EQ(file.read(U"Other", U"K", U""), U"v");
    // The span between the first "[" and the later "]" must not be taken as a section name.
    EXPECT_FALSE(file.hasSection(U"\r\nHeight=9"));
    EXPECT_EQ(ReadKey(text, U"Cross", U"Height", U"15"), U"15");
}

TEST(VersionNumber, CombinesThreeParts) {
    const std::pair<std::u32string, int> cases[] = {
        {U"0.3.0", 30}, {U"0.2.0", 20}, {U"0.1.9", 19},    {U"0.3.1", 31},  {U"1", 100},      {U"0.3", 30},
        {U"", 0},       {U"abc", 0},    {U"1.2.3.4", 123}, {U" 0.2.5", 25}, {U"0.-1.0", -10},
    };
    // The cases weigh the parts 100, 10 and 1. For example, "0.1.9" gives 0 + 10 + 9 = 19 and "1"
    // gives 100. A fourth part is ignored, text with no number gives 0, and a leading space is
    // skipped.
    for (const auto& [text, expected] : cases) EXPECT_EQ(VersionNumber(text), expected);
}

TEST(SectionKeyWriter, WritesCrLfLinesWithEmptyLineBeforeLaterSections) {
    SectionKeyWriter w;
    w.section(U"A");
    w.entry(U"X", U"1");
    w.entryBool(U"B", true);
    w.section(U"C");
    w.entry(U"N", -5);
    w.entry(U"T", U"line\r\nbreak");
    // Booleans are written as True, an empty line comes before every section after the first, and
    // a CR LF inside a value becomes two spaces, so the value cannot break the line structure.
    EXPECT_EQ(w.text(), U"[A]\r\nX=1\r\nB=True\r\n\r\n[C]\r\nN=-5\r\nT=line  break\r\n");
}

TEST(LoadTextFile, DecodesCp932AndKeepsCrLf) {
    const std::string dir = test::makeScratchDir("loadtext");
    test::writeFileBytes(dir + "/a.txt", std::string("[S]\r\nA=\x83\x41\x83\x43\r\n"));
    // The CR LF must come through decoding unchanged.
    const auto text = LoadTextFile(dir + "/a.txt");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, U"[S]\r\nA=アイ\r\n");
}

TEST(LoadTextFile, LfOnlyLineEndsAreReadAsCrLfAndAnyCrKeepsTheTextAsItIs) {
    const std::string dir = test::makeScratchDir("loadtext-lf");
    const struct {
        const char* bytes;
        std::u32string expected;
    } cases[] = {
        {"[S]\nA=1\nB=2\n", U"[S]\r\nA=1\r\nB=2\r\n"},
        {"[S]\nA=1", U"[S]\r\nA=1"},
        {"[S]\r\nA=1\nB=2\r\n", U"[S]\r\nA=1\nB=2\r\n"},  // mixed: a lone LF is no line end
        {"[S]\rA=1\n", U"[S]\rA=1\n"},
        {"[S]", U"[S]"},
    };
    // LF-only line ends become CR LF only when the file holds no CR at all. Once any CR appears,
    // the text is kept byte for byte.
    for (const auto& c : cases) {
        test::writeFileBytes(dir + "/a.txt", c.bytes);
        const auto text = LoadTextFile(dir + "/a.txt");
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected) << c.bytes;
    }
}

// A project or settings file saved again by an editor that writes UTF-8 (the default of Linux
// and Mac editors) keeps its Japanese text; it read as mojibake, which the next save kept.
TEST(LoadTextFile, ReadsAFileSavedAsUtf8) {
    const std::string dir = test::makeScratchDir("loadtext-utf8");
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"[S]\r\nA=\xE3\x82\xA2\xE3\x82\xA4\r\n", U"[S]\r\nA=アイ\r\n"},
        {"\xEF\xBB\xBF[S]\nA=\xE6\xBC\xA2\n", U"[S]\r\nA=漢\r\n"},  // byte-order mark, LF
        {"[S]\r\nA=\x83\x41\r\n", U"[S]\r\nA=ア\r\n"},              // Shift_JIS as before
        {"[S]\r\nA=\xC3\xBD\r\n", U"[S]\r\nA=ﾃｽ\r\n"},              // half-width kana that look like UTF-8
    };
    // Covers UTF-8 with and without a byte-order mark, where the LF-only form is also mended, next
    // to legacy bytes that must still decode as before.
    for (const auto& c : cases) {
        test::writeFileBytes(dir + "/a.txt", c.bytes);
        const auto text = LoadTextFile(dir + "/a.txt");
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(toUtf8(*text), toUtf8(c.expected)) << c.bytes;
    }
}

TEST(LoadTextFile, MissingFileAndFolderGiveAnError) {
    const std::string dir = test::makeScratchDir("loadtext-missing");
    std::u32string error;
    EXPECT_FALSE(LoadTextFile(dir + "/none.crp", &error).has_value());
    EXPECT_FALSE(error.empty());
    error.clear();
    // A folder path fails like a missing file, with a message and no text.
    EXPECT_FALSE(LoadTextFile(dir, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(LoadTextFile, RefusesAnOversizedFileWithoutReadingIt) {
    const std::string dir = test::makeScratchDir("loadtext-huge");
    const std::string path = dir + "/huge.crp";
    { std::ofstream(path, std::ios::binary) << "x"; }
    // truncate makes a sparse file one byte over MaxTextFileBytes. It costs no disk space, and the
    // test passes only if the size is checked before any reading.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(MaxTextFileBytes) + 1), 0);  // sparse
    std::u32string error;
    EXPECT_FALSE(LoadTextFile(path, &error).has_value());
    // The message must contain the loader's size phrase.
    EXPECT_NE(error.find(U"大きすぎる"), std::u32string::npos);
}

}  // namespace
