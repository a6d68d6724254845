/*
 * Tests the progress (.ans) file: WriteProgressFile stores the play history as a PlayHistory key
 * in a [NumCro] section, CP932-encoded with CRLF line ends, and ReadProgressFile returns it or an
 * empty string. DeleteProgressFile is given the .crx path and removes the matching .ans.
 * RepairProgress fits a stored history to a solution, hint and given letters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeHost.h"
#include "files/ProgressFile.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;

TEST(ProgressFile, WritesThreeLinesAndReadsThemBack) {
    const std::string dir = test::makeScratchDir("progress-roundtrip");
    const std::u32string path = fromUtf8(dir + "/x.ans");
    ASSERT_TRUE(WriteProgressFile(path, U"アイ＿"));
    // The written bytes end with an empty third line after the key.
    EXPECT_EQ(test::readFileBytes(dir + "/x.ans"), encodeCp932(U"[NumCro]\r\nPlayHistory=アイ＿\r\n\r\n").bytes);
    EXPECT_EQ(ReadProgressFile(path), U"アイ＿");
    // Missing file or key: nothing stored.
    EXPECT_EQ(ReadProgressFile(fromUtf8(dir + "/none.ans")), U"");
    test::writeFileBytes(dir + "/y.ans", "[Other]\r\nPlayHistory=x\r\n");
    EXPECT_EQ(ReadProgressFile(fromUtf8(dir + "/y.ans")), U"");
    // Given the .crx path, the matching .ans file is removed.
    DeleteProgressFile(fromUtf8(dir + "/x.crx"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/x.ans"));
    DeleteProgressFile(fromUtf8(dir + "/x.crx"));  // already gone: no error
}

TEST(ProgressFile, RepairFitsAndDropsWhatPlayCannotProduce) {
    // Solution アイウエ, hint ア, given ヲ.
    struct Case {
        const char* name;
        std::u32string stored, repaired;
    };
    // Each stored history is matched to the four solution cells: positions filled from the hint or
    // given letters, letters repeated later, and play keys are cleared to ＿.
    const Case cases[] = {
        {"shorter is padded", U"ア", U"ア＿＿＿"},
        {"longer is cut", U"アカキクケ", U"アカキク"},
        {"a letter twice keeps the first", U"＿カカカ", U"＿カ＿＿"},
        {"a given letter", U"＿ヲ＿＿", U"＿＿＿＿"},
        {"a hint letter away from its number", U"＿ア＿＿", U"＿＿＿＿"},
        {"a hint number holding another letter", U"カ＿＿＿", U"＿＿＿＿"},
        {"black, skip and back space", U"＿■＠←", U"＿＿＿＿"},
        {"a sound progress is kept", U"アエ＿ウ", U"アエ＿ウ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparison goes through UTF-8 so a failure prints readable text.
        EXPECT_EQ(toUtf8(RepairProgress(c.stored, U"アイウエ", U"ア", U"ヲ")), toUtf8(c.repaired));
    }
}
