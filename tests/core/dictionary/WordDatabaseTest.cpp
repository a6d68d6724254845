/*
 * Tests how WordDatabase turns dictionary lines into searchable words. Text, raw bytes and files
 * are decoded as code page 932 or UTF-8, folded the way a grid cell letter folds, and grouped by
 * letter count with file order kept; LengthRange, LengthStart, SortedIndex and WordAt read those
 * groups back. Comments, empty lines and lines past MaxLen still count in lineCount but land in
 * group 0, where no search looks. File tests cover the byte limit, special files, failed builds,
 * load and release phases, the open list and reload checks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "DictionaryTestSupport.h"
#include "FakeHost.h"
#include "dictionary/WordDatabase.h"
#include "files/Settings.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

// Collects every word in groups 2 through maxLen, the lengths a search scans, and sorts them so
// tests compare contents without depending on group order; duplicates stay.
std::vector<std::u32string> searchable(const WordDatabase& db) {
    std::vector<std::u32string> words;
    for (int len = 2; len <= db.maxLen(); ++len) {
        auto [first, end] = db.LengthRange(len);
        for (auto p = first; p < end; ++p) words.emplace_back(db.WordAt(p));
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Encodes test text as code page 932 bytes, the encoding most fixture files here are written in.
std::string cp932(const std::u32string& text) { return encodeCp932(text).bytes; }

}  // namespace

TEST(WordDatabase, ConvertsHiraganaAndNarrowForms) {
    WordDatabase db;
    // ｶﾞﾑ in half-width katakana with a separate voiced mark.
    db.buildFromTexts({U"あいす\r\n\uFF76\uFF9E\uFF91\r\nabc\r\nA B"}, 8);
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"アイス", U"ガム", U"Ａ　Ｂ", U"ＡＢＣ"}));
}

TEST(WordDatabase, WordsAreFoldedAsGridCellsFoldThem) {
    // Small kana and lower-case letters would never meet a cell, which folds them; ヲ and
    // punctuation stay as written.
    struct Case {
        std::u32string line, word;
    };
    const Case cases[] = {
        {U"パーティー", U"パーテイー"}, {U"ちょっと", U"チヨツト"}, {U"ｷｬｯﾁ", U"キヤツチ"},
        {U"ヵヶヮ", U"カケワ"},         {U"ａｂｃ", U"ＡＢＣ"},     {U"αβ", U"ΑΒ"},
        {U"ヲカシ", U"ヲカシ"},         {U"ｦﾁ", U"ヲチ"},           {U"ア、イ", U"ア、イ"},
    };
    // A fresh database for each case keeps the expected result at exactly one word.
    for (const Case& c : cases) {
        WordDatabase db;
        db.buildFromTexts({c.line}, 8);
        EXPECT_EQ(searchable(db), std::vector<std::u32string>{c.word}) << toUtf8(c.line);
    }
}

// Words fold the way a typed cell letter does, so every word can meet a grid run; the
// three ways in (code page 932, UTF-8, text) give the same words.
TEST(WordDatabase, DictionaryWordsFoldLikeCellLetters) {
    // A voiced mark with no kana before it cannot join, so ﾞｱ keeps it as the separate ゛; digits
    // widen like letters.
    const std::vector<std::pair<std::u32string, std::u32string>> cases = {
        {U"パーティー", U"パーテイー"},
        {U"abc", U"ＡＢＣ"},
        {U"ａｂｃ", U"ＡＢＣ"},
        {U"ヲタク", U"ヲタク"},
        {U"ぁぃぅぇぉ", U"アイウエオ"},
        {U"ｧｨｩｪｫｯｬ", U"アイウエオツヤ"},
        {U"ｶﾞﾑ", U"ガム"},
        {U"ﾊﾟﾝﾀﾞ", U"パンダ"},
        {U"ｳﾞｨﾗ", U"ヴイラ"},
        {U"ヵヶゎ", U"カケワ"},
        {U"ﾞｱ", U"゛ア"},
        {U"x1", U"Ｘ１"},
    };
    std::u32string text;
    // All cases go into one text, one per CR LF line, so each entry point builds from the same
    // input.
    for (const auto& [line, word] : cases) text += line + U"\r\n";
    std::vector<std::u32string> expected;
    for (const auto& [line, word] : cases) expected.push_back(word);
    std::sort(expected.begin(), expected.end());

    WordDatabase fromText, fromCp932, fromUtf8Bytes;
    fromText.buildFromTexts({text}, 8);
    const std::string sjis = cp932(text), utf8 = toUtf8(text);
    // The same text as code page 932 bytes and as UTF-8 bytes must decode to the same words, so
    // the encoding is told from the bytes alone.
    fromCp932.buildFromBytes({sjis}, 8);
    fromUtf8Bytes.buildFromBytes({utf8}, 8);
    EXPECT_EQ(searchable(fromText), expected);
    EXPECT_EQ(searchable(fromCp932), expected);
    EXPECT_EQ(searchable(fromUtf8Bytes), expected);
    // convertDictionaryText applies the same folding to a single string.
    EXPECT_EQ(convertDictionaryText(U"ｶﾞﾑぱーてぃー"), U"ガムパーテイー");
}

TEST(WordDatabase, CommentsEmptyAndLongLinesAreNeverSearched) {
    WordDatabase db;
    db.buildFromTexts(
        {U"#コメント\r\n＃コメント\r\n//コメント\r\n／/コメント\r\nア#イ\r\n\r\nアイウエオカキクケ\r\nア\r\nイカ"}, 8);
    // Only lines that start with # or ＃, or with // or ／/, are comments; ア#イ keeps its # inside
    // and widens it.
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"ア＃イ", U"イカ"}));
    // Every line is kept: 9 lines and the empty line after the final CR LF.
    EXPECT_EQ(db.lineCount(), 10u);
    EXPECT_EQ(db.LengthRange(1).second - db.LengthRange(1).first, 1u);  // ア
    // The count covers searchable words only, so ア in group 1 is left out.
    EXPECT_EQ(db.registeredWordCount(), 2);
    // A longer MaxLen keeps the nine-letter line.
    db.buildFromTexts({U"アイウエオカキクケ"}, 9);
    EXPECT_EQ(searchable(db).size(), 1u);
}

TEST(WordDatabase, DuplicatesAreKeptAcrossFiles) {
    WordDatabase db;
    db.buildFromTexts({U"アイス\r\nイカ", U"アイス"}, 8);
    // Duplicates are kept, both across files and as repeated lines.
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"アイス", U"アイス", U"イカ"}));
}

TEST(WordDatabase, FinalLineEndOnlyAddsAnEmptyLine) {
    WordDatabase a, b;
    a.buildFromTexts({U"アイス\r\nイカ"}, 8);
    b.buildFromTexts({U"アイス\r\nイカ\r\n"}, 8);
    EXPECT_EQ(searchable(a), searchable(b));
    // The extra line is empty, so it adds to lineCount and not to any searchable group.
    EXPECT_EQ(b.lineCount(), a.lineCount() + 1);
}

TEST(WordDatabase, FileLinesCountTheImpliedLineEnd) {
    const std::string dir = makeScratchDir("dict-lines");
    writeFileBytes(dir + "/open.dic", cp932(U"アイス\r\nイカ"));
    writeFileBytes(dir + "/closed.dic", cp932(U"アイス\r\nイカ\r\n"));
    WordDatabase db;
    db.Build({dir + "/open.dic"}, 8);
    // Alone the two files count 3 and 4 lines, yet together 6, so the counts are not a plain sum
    // of the two.
    EXPECT_EQ(db.lineCount(), 3u);
    db.Build({dir + "/closed.dic"}, 8);
    EXPECT_EQ(db.lineCount(), 4u);
    db.Build({dir + "/open.dic", dir + "/closed.dic"}, 8);
    EXPECT_EQ(db.lineCount(), 6u);
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"アイス", U"アイス", U"イカ", U"イカ"}));
}

TEST(WordDatabase, LengthStartForLengthsTwoAndFive) {
    WordDatabase db;
    // Four lines give lineCount 5; the extra entry is the empty word at sorted position 0, in
    // group 0.
    db.buildFromTexts({U"アイウエオ\r\nイカ\r\nカキクケコ\r\nウシ"}, 8);
    const int n = static_cast<int>(db.lineCount());
    ASSERT_EQ(n, 5);
    EXPECT_EQ(db.LengthStart(0), 0);
    // An empty group starts where the next one does: there is no one-letter word, so groups 1 and
    // 2 both start at 1, and groups 3 to 5 all start at 3, after the two two-letter words.
    EXPECT_EQ(db.LengthStart(1), 1);
    EXPECT_EQ(db.LengthStart(2), 1);
    for (int L = 3; L <= 5; ++L) EXPECT_EQ(db.LengthStart(L), 3) << L;
    // Lengths past the longest line, up to 21, start at the end.
    for (int L = 6; L <= 21; ++L) EXPECT_EQ(db.LengthStart(L), n) << L;
    EXPECT_EQ(db.WordAt(0), U"");
    for (int p = 1; p < 3; ++p) EXPECT_EQ(db.WordAt(p).size(), 2u);
}

// Lines are grouped by length keeping their file order, also when a long list is sorted
// in two halves at once.
TEST(WordDatabase, LongListsGroupStablyByLength) {
    std::u32string text;
    // 300,001 lines with lengths 0 to 23 spread by (i * 7919 + i / 3) % 24, five letters cycling,
    // and every thousandth line a ＃ comment.
    for (std::size_t i = 0; i < 300001; ++i) {
        const std::size_t len = (i * 7919 + i / 3) % 24;
        text += i % 1000 == 0 ? U"＃" + std::u32string(len, U'ア')
                              : std::u32string(len, U'ア' + static_cast<char32_t>(i % 5));
        text += U"\r\n";
    }
    WordDatabase db;
    // With MaxLen 12, lines of 13 to 23 letters go to group 0 along with comments and empty lines.
    db.buildFromTexts({text}, 12);
    std::vector<bool> seen(db.lineCount(), false);
    for (int len = 0; len <= MaxWordLength + 1; ++len) {
        const auto [first, end] = db.LengthRange(len);
        for (uint32_t p = first; p < end; ++p) {
            // SortedIndex maps a sorted position back to the line's place in the input, and each
            // line must turn up exactly once over all groups.
            const uint32_t k = db.SortedIndex(p);
            ASSERT_FALSE(seen[k]);
            seen[k] = true;
            if (p > first) {
                // Rising line numbers within a group show that grouping kept file order.
                ASSERT_LT(db.SortedIndex(p - 1), k) << "length " << len;
            }
            const std::u32string_view line = db.line(k);
            const bool searchable = line.size() <= 12 && (line.empty() || line[0] != U'＃');
            ASSERT_EQ(static_cast<std::size_t>(len), searchable ? line.size() : 0) << k;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

TEST(WordDatabase, ReportsLoaderPhasesInOrder) {
    const std::string dir = makeScratchDir("dict-phases");
    writeFileBytes(dir + "/a.dic", cp932(U"アイス\r\n"));
    WordDatabase db;
    std::vector<std::u32string> phases;
    // Between reading and ready, the build phases are reported counting down from Build3 to
    // Build1.
    db.Build({dir + "/a.dic"}, 8, [&](const std::u32string& p) { phases.push_back(p); });
    EXPECT_EQ(phases, (std::vector<std::u32string>{LoadPhaseReading, LoadPhaseBuild3, LoadPhaseBuild2, LoadPhaseBuild1,
                                                   LoadPhaseReady}));
    phases.clear();
    db.Release([&](const std::u32string& p) { phases.push_back(p); });
    EXPECT_EQ(phases, (std::vector<std::u32string>{ReleasePhaseStart, ReleasePhaseDone}));
    EXPECT_FALSE(db.IsLoaded());
    EXPECT_EQ(db.lineCount(), 1u);
}

TEST(WordDatabase, ReadsCp932AndUtf8Files) {
    const std::string dir = makeScratchDir("dict-encodings");
    writeFileBytes(dir + "/sjis.dic", cp932(U"スシ\r\nかに\r\n"));
    writeFileBytes(dir + "/utf8.dic", toUtf8(U"ウニ\r\nいか\r\n"));
    writeFileBytes(dir + "/bom.dic", "\xEF\xBB\xBF" + toUtf8(U"タイ\r\n"));
    writeFileBytes(dir + "/ascii.dic", "ab\r\n");
    WordDatabase db;
    // Code page 932, UTF-8 with and without a byte order mark, and plain ASCII files mix in one
    // build; the missing file adds no words.
    db.Build({dir + "/sjis.dic", dir + "/utf8.dic", dir + "/bom.dic", dir + "/ascii.dic", dir + "/missing.dic"}, 8);
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"イカ", U"ウニ", U"カニ", U"スシ", U"タイ", U"ＡＢ"}));
    // The missing file is still listed with a stamp, so all five named files are recorded.
    EXPECT_EQ(db.LoadedDictionaries.size(), 5u);
    EXPECT_EQ(db.DictionaryStamps.size(), 5u);
}

// A dictionary saved by a Linux editor ends its lines with a bare LF, one from an old Mac
// with a bare CR; their words are found as from CR LF (such a file used to be one long
// line that no search read).
TEST(WordDatabase, BareLineFeedsEndLinesToo) {
    // Lines end at LF, CR LF and a lone CR alike; the \r\n followed by \r leaves one empty line
    // between かに and ｶﾞﾑ.
    const std::u32string text = U"スシ\nかに\r\n\rｶﾞﾑ\n#メモ\rタイ";
    WordDatabase fromText, fromCp932, fromUtf8Bytes;
    fromText.buildFromTexts({text}, 8);
    fromCp932.buildFromBytes({cp932(text)}, 8);
    // Here the UTF-8 bytes carry a byte order mark, which must not become part of the first word.
    fromUtf8Bytes.buildFromBytes({"\xEF\xBB\xBF" + toUtf8(text)}, 8);
    const std::vector<std::u32string> expected{U"カニ", U"ガム", U"スシ", U"タイ"};
    for (const WordDatabase* db : {&fromText, &fromCp932, &fromUtf8Bytes}) {
        EXPECT_EQ(searchable(*db), expected);
        EXPECT_EQ(db->lineCount(), 7u);  // six lines and the empty one after the last
    }
}

TEST(WordDatabase, InvalidBytesNeverBreakTheBuild) {
    WordDatabase db;
    // An empty file list builds without error.
    db.Build({}, 8);
    const std::string dir = makeScratchDir("dict-garbage");
    std::string bytes;
    // 7919 is odd, so the low byte of i * 7919 runs through all 256 values in a fixed order, each
    // 16 times.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
    writeFileBytes(dir + "/g.dic", bytes);
    db.Build({dir + "/g.dic"}, 20);
    EXPECT_GE(db.lineCount(), 1u);
    // Length 21 starts at lineCount, so however the bytes decoded, every line sits in some group.
    EXPECT_EQ(db.LengthStart(21), static_cast<int>(db.lineCount()));
}

// Dictionary input is bounded: a file that would take the text past the limit is refused
// with a message naming it and the limit, without being read; the other files load.
TEST(WordDatabase, DictionaryOverTheLimitIsRefusedWithAMessage) {
    const std::string dir = makeScratchDir("dict-limit");
    const std::string small = dir + "/small.dic", big = dir + "/big.dic";
    writeFileBytes(small, cp932(U"アイス\r\n"));
    // A sparse file past the default limit: nothing of it is ever stored on disk or read.
    {
        std::ofstream(big, std::ios::binary).put('\n');
        std::filesystem::resize_file(big, DefaultDictionaryByteLimit + 1);
    }
    WordDatabase db;
    // small.dic loads first, and big.dic is refused before reading, yet the build still succeeds.
    db.Build({small, big}, 8);
    ASSERT_EQ(db.loadWarnings.size(), 1u);
    EXPECT_EQ(db.loadWarnings[0], dictionaryTooLargeMessage(big, DefaultDictionaryByteLimit));
    EXPECT_NE(db.loadWarnings[0].find(fromUtf8(big)), std::u32string::npos);
    EXPECT_NE(db.loadWarnings[0].find(U"256 MB"), std::u32string::npos);
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"アイス"}));
    EXPECT_TRUE(db.IsLoaded());
    // The refused file still counts among the loaded dictionaries.
    EXPECT_EQ(db.LoadedDictionaries.size(), 2u);
    std::filesystem::remove(big);

    // The limit counts all files together.
    writeFileBytes(big, cp932(U"イカ\r\nタコ\r\n"));
    // small.dic is 8 bytes in code page 932 (three two-byte kana and CR LF) and big.dic is 12, so
    // 8 + 12 = 20 passes a 12-byte limit and only big.dic is refused.
    db.byteLimit = 12;
    db.Build({small, big}, 8);
    ASSERT_EQ(db.loadWarnings.size(), 1u);
    EXPECT_NE(db.loadWarnings[0].find(U"12 バイト"), std::u32string::npos);
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"アイス"}));
    // With 1 MiB both files fit, and the warning from the previous build is gone.
    db.byteLimit = 1 << 20;
    db.Build({small, big}, 8);
    EXPECT_TRUE(db.loadWarnings.empty());
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"アイス", U"イカ", U"タコ"}));
}

// A build that fails part way (memory running out) leaves no half-built database behind.
TEST(WordDatabase, FailedBuildLeavesTheDatabaseReleased) {
    const std::string dir = makeScratchDir("dict-fail");
    writeFileBytes(dir + "/a.dic", cp932(U"アイス\r\n"));
    WordDatabase db;
    db.Build({dir + "/a.dic"}, 8);
    ASSERT_TRUE(db.IsLoaded());
    // The callback throws at LoadPhaseBuild1, after reading and the first two build phases, and
    // Build passes the exception on.
    const auto failAt = [](const std::u32string& phase) {
        if (phase == LoadPhaseBuild1) throw std::bad_alloc();
    };
    EXPECT_THROW(db.Build({dir + "/a.dic"}, 8, failAt), std::bad_alloc);
    // The database is left released with no words, and a later Build still works from scratch.
    EXPECT_FALSE(db.IsLoaded());
    EXPECT_EQ(db.lineCount(), 1u);
    EXPECT_EQ(db.registeredWordCount(), 0);
    db.Build({dir + "/a.dic"}, 8);
    EXPECT_EQ(searchable(db), (std::vector<std::u32string>{U"アイス"}));
}

TEST(WordDatabase, SpecialFilesAreNeverWaitedOn) {
    const std::string dir = makeScratchDir("dict-fifo");
    const std::string fifo = dir + "/pipe.dic";
    // A FIFO with no writer would block a plain open for reading, and /dev/zero never ends; both
    // are turned down as not regular files.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WordDatabase db;
    db.Build({fifo, "/dev/zero"}, 8);  // returns at once: neither is a regular file
    EXPECT_EQ(db.registeredWordCount(), 0);
    const OpenedFile file = openDictionaryFile(fifo, DefaultDictionaryByteLimit);
    EXPECT_EQ(file.failure, ReadFailure::NotRegular);
}

TEST(WordDatabase, ResolveAndOpenList) {
    const std::string dir = makeScratchDir("dict-openlist");
    writeFileBytes(dir + "/lexilo.dic", cp932(U"アイス\r\n"));
    writeFileBytes(dir + "/b.dic", cp932(U"イカ\r\n"));
    // A bare name resolves against the given directory, while an absolute path ignores it.
    EXPECT_EQ(ResolveDictionaryPath(U"lexilo.dic", dir), dir + "/lexilo.dic");
    EXPECT_EQ(ResolveDictionaryPath(fromUtf8(dir + "/b.dic"), "/elsewhere"), dir + "/b.dic");
    DictionarySettings list;
    // Only the first entry is kept: the second has no name, the third is not marked open and the
    // fourth does not exist.
    list.Files = {
        {U"lexilo.dic", true}, {U"", true}, {fromUtf8(dir + "/b.dic"), false}, {fromUtf8(dir + "/missing.dic"), true}};
    EXPECT_EQ(BuildOpenList(list, dir), (std::vector<std::string>{dir + "/lexilo.dic"}));
}

TEST(WordDatabase, OpenDictionariesBuildsAndReleases) {
    const std::string dir = makeScratchDir("dict-open");
    writeFileBytes(dir + "/lexilo.dic", cp932(U"アイス\r\n"));
    WordDatabase db;
    DictionarySettings list;
    // A default DictionarySettings loads a dictionary from dir, so the call returns true.
    EXPECT_TRUE(OpenDictionaries(db, list, dir, 8));
    EXPECT_TRUE(db.IsLoaded());
    list.Files[0].Open = false;
    std::vector<std::u32string> phases;
    // With nothing left to open, the loaded database is released, the release phases are reported,
    // and the call returns false.
    EXPECT_FALSE(OpenDictionaries(db, list, dir, 8, [&](const std::u32string& p) { phases.push_back(p); }));
    EXPECT_FALSE(db.IsLoaded());
    EXPECT_EQ(phases.front(), ReleasePhaseStart);
    // Nothing loaded and nothing to load: nothing happens.
    phases.clear();
    EXPECT_FALSE(OpenDictionaries(db, list, dir, 8, [&](const std::u32string& p) { phases.push_back(p); }));
    EXPECT_TRUE(phases.empty());
}

TEST(WordDatabase, NeedsReloadFollowsTheSetOfFilesAndTheirStamps) {
    const std::string dir = makeScratchDir("dict-reload");
    const std::string a = dir + "/a.dic", b = dir + "/b.dic";
    writeFileBytes(a, cp932(U"アイス\r\n"));
    writeFileBytes(b, cp932(U"イカ\r\n"));
    WordDatabase db;
    // NeedsReload compares the set of paths with what was loaded, ignoring order, and checks each
    // file's stamp.
    EXPECT_TRUE(NeedsReload(db, {a}));  // nothing loaded
    db.Build({a, b}, 8);
    EXPECT_FALSE(NeedsReload(db, {a, b}));
    EXPECT_FALSE(NeedsReload(db, {b, a}));  // order alone
    EXPECT_TRUE(NeedsReload(db, {a}));
    EXPECT_TRUE(NeedsReload(db, {}));
    // A file saved since it was loaded.
    std::filesystem::last_write_time(b, std::filesystem::last_write_time(b) + std::chrono::seconds(5));
    EXPECT_TRUE(NeedsReload(db, {a, b}));
}
