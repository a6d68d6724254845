// The indexed engine against the reference scan: same words, same order, same records.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

#include "DictionaryTestSupport.h"
#include "FakeHost.h"
#include "dictionary/SearchManager.h"
#include "dictionary/WildcardSearch.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::test;

namespace {

const std::u32string Kana =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワンーガギグゲゴ";

// The default dictionary when it has been built, otherwise random katakana words
// (with a few duplicates, rare letters and lines of every kind).
void loadRealOrRandom(WordDatabase& db, int maxLen) {
    const std::string lexilo = std::string(KELVANE_BIN_DIR) + "/lexilo.dic";
    if (std::filesystem::exists(lexilo)) {
        db.Build({lexilo}, maxLen);
        return;
    }
    std::mt19937 rng(7);
    std::vector<std::u32string> lines;
    for (int i = 0; i < 30000; ++i) {
        std::u32string w;
        const int len = 1 + static_cast<int>(rng() % 10);
        for (int k = 0; k < len; ++k) w.push_back(Kana[rng() % 12 == 0 ? rng() % Kana.size() : rng() % 20]);
        if (i % 997 == 0) w += U"ヲ";
        if (i % 1999 == 0) w += U"漢";
        lines.push_back(w);
        if (i % 101 == 0) lines.push_back(w);
    }
    lines.push_back(U"＃コメント");
    buildWords(db, lines, maxLen);
}

// Runs compared with a listed result (1 to 999 candidates), so the test is known to reach them.
int listedRuns = 0;

// The index against the reference scan, listing and counting.
void expectSameWildcard(const WordDatabase& db, const WildcardPlan& plan, const std::string& where,
                        bool countByReference = true) {
    const WildcardOutcome b = RunWildcardSearch(db, plan, SearchEngine::Reference);
    const WildcardOutcome a = RunWildcardSearch(db, plan, SearchEngine::Indexed);
    EXPECT_EQ(a.found, b.found) << where;
    EXPECT_EQ(a.overflow, b.overflow) << where;
    EXPECT_EQ(a.words, b.words) << where;
    EXPECT_EQ(a.copyAllLength, b.copyAllLength) << where;
    for (SearchEngine engine : {SearchEngine::Indexed, SearchEngine::Reference}) {
        if (engine == SearchEngine::Reference && !countByReference) continue;
        const WildcardOutcome c = RunWildcardSearch(db, plan, engine, {}, WildcardResult::CountOnly);
        EXPECT_EQ(c.found, b.found) << where << " counted";
        EXPECT_EQ(c.overflow, b.overflow) << where << " counted";
        EXPECT_EQ(c.copyAllLength, b.copyAllLength) << where << " counted";
        EXPECT_TRUE(c.words.empty()) << where;
    }
}

void expectSameRecord(const SearchRecord& a, const SearchRecord& b, const std::string& where) {
    ASSERT_EQ(a.InUse, b.InUse) << where;
    ASSERT_EQ(a.RunCount, b.RunCount) << where;
    EXPECT_EQ(a.Caption, b.Caption) << where;
    for (int j = 0; j < a.RunCount; ++j) {
        const SearchRun& x = a.Runs[j];
        const SearchRun& y = b.Runs[j];
        EXPECT_EQ(x.Pattern, y.Pattern) << where << " run " << j;
        EXPECT_EQ(x.Count, y.Count) << where << " run " << j << " " << toUtf8(x.Pattern);
        EXPECT_EQ(x.Candidates, y.Candidates) << where << " run " << j;
        if (a.InUse && x.Count > 0 && x.Count < MaxCandidates) ++listedRuns;
        EXPECT_EQ(x.Status, y.Status) << where << " run " << j;
        EXPECT_EQ(x.Caption, y.Caption) << where << " run " << j;
        EXPECT_EQ(x.LastPattern, y.LastPattern) << where << " run " << j;
        EXPECT_EQ(x.CrossLetters, y.CrossLetters) << where << " run " << j;
        EXPECT_EQ(x.AgreedLetters, y.AgreedLetters) << where << " run " << j;
    }
}

// A grid with random black squares, some cells filled from dictionary words.
PuzzleDocument randomGrid(std::mt19937& rng, const WordDatabase& db, int kind) {
    const int w = 5 + static_cast<int>(rng() % 5), h = 5 + static_cast<int>(rng() % 5);
    PuzzleDocument doc;
    doc.initialise(kind, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rng() % 6 == 0) doc.SetCell(x, y, U"■", false);
    // Letters: from random words, so that searches do find something.
    const auto [first, end] = db.LengthRange(4);
    for (int i = 0; i < 6 && end > first; ++i) {
        const std::u32string_view word = db.WordAt(first + rng() % (end - first));
        const int x = static_cast<int>(rng() % w), y = static_cast<int>(rng() % h);
        const int dir = static_cast<int>(rng() % 2);
        for (std::size_t k = 0; k < word.size(); ++k) {
            const int cx = x + (dir == 0 ? static_cast<int>(k) : 0), cy = y + (dir == 0 ? 0 : static_cast<int>(k));
            if (doc.inside(cx, cy) && rng() % 3 != 0) doc.SetCell(cx, cy, std::u32string(1, word[k]), false);
        }
    }
    if (kind == NumCro) doc.CantUseChar = std::u32string(1, Kana[rng() % 20]);
    return doc;
}

// Random grids searched and edited with both engines; every record must agree.
void expectSameGridSearches(const WordDatabase& db, int rounds, unsigned seed) {
    std::mt19937 rng(seed);
    FakeHost host;
    for (int round = 0; round < rounds; ++round) {
        const int kind = round % 4 == 3 ? NumCro : Crossword;
        PuzzleDocument doc = randomGrid(rng, db, kind);
        SearchManager indexed(db), reference(db);
        reference.setEngine(SearchEngine::Reference);
        for (int attempt = 0; attempt < 10; ++attempt) {
            SearchManager::Request request;
            request.command = static_cast<SearchCommand>(rng() % 3);
            request.cursorX = static_cast<int>(rng() % doc.Width);
            request.cursorY = static_cast<int>(rng() % doc.Height);
            request.direction = static_cast<int>(rng() % 2);
            if (request.command == SearchCommand::SkewerSearch &&
                !canSkewerSearch(doc, request.cursorX, request.cursorY, request.direction, request.selection, 8))
                continue;
            if (request.command == SearchCommand::CrossSearch &&
                !canCrossSearch(doc, request.cursorX, request.cursorY, request.selection, 8))
                continue;
            const int a = indexed.StartSearch(doc, host, request).slot;
            const int b = reference.StartSearch(doc, host, request).slot;
            ASSERT_EQ(a, b);
            if (a >= 0) expectSameRecord(indexed.record(a), reference.record(a), "start " + std::to_string(round));
        }
        // Edits: letters, blanks and black squares, each followed by the re-evaluation.
        for (int edit = 0; edit < 15; ++edit) {
            const int x = static_cast<int>(rng() % doc.Width), y = static_cast<int>(rng() % doc.Height);
            const int what = static_cast<int>(rng() % 6);
            doc.SetCell(x, y, what == 0 ? U"■" : what == 1 ? U"＿" : std::u32string(1, Kana[rng() % 25]), false);
            const bool lostA = indexed.ReevaluateAfterEdit(doc, false, {});
            const bool lostB = reference.ReevaluateAfterEdit(doc, false, {});
            EXPECT_EQ(lostA, lostB);
            for (int s = 0; s < MaxSearchWindows; ++s)
                expectSameRecord(indexed.record(s), reference.record(s),
                                 "edit " + std::to_string(round) + "/" + std::to_string(edit));
        }
        if (kind == NumCro) {
            doc.CantUseChar += Kana[rng() % 20];
            indexed.RefreshAllSearches(doc);
            reference.RefreshAllSearches(doc);
            for (int s = 0; s < MaxSearchWindows; ++s)
                expectSameRecord(indexed.record(s), reference.record(s), "refresh");
        }
    }
}

// Random words of a few lengths, so that each length group is larger than one block of
// the index's word lists.
void loadLargeGroups(WordDatabase& db) {
    std::mt19937 rng(65536);
    std::vector<std::u32string> lines;
    for (int i = 0; i < 400000; ++i) {
        std::u32string w;
        const int len = 3 + static_cast<int>(rng() % 3);
        for (int k = 0; k < len; ++k) w.push_back(Kana[rng() % 8 == 0 ? rng() % Kana.size() : rng() % 16]);
        lines.push_back(w);
    }
    buildWords(db, lines, 8);
    ASSERT_GT(db.index().group(4).blocks(), 1u);
}

}  // namespace

TEST(Differential, GridSearchesAndEditsAgree) {
    WordDatabase db;
    loadRealOrRandom(db, 8);
    expectSameGridSearches(db, 60, 12345);
    EXPECT_GT(listedRuns, 200);
}

TEST(Differential, GridSearchesAgreeOverSeveralListBlocks) {
    WordDatabase db;
    loadLargeGroups(db);
    expectSameGridSearches(db, 6, 777);
}

TEST(Differential, WildcardPatternsAgree) {
    WordDatabase db;
    loadRealOrRandom(db, 10);
    std::mt19937 rng(99);
    const std::u32string pieces[] = {U"？", U"＊", U"ア",       U"ン",         U"カ", U"ー", U"１",
                                     U"２", U"１", U"［アイ］", U"［！アカ］", U"ヲ", U"漢"};
    for (int i = 0; i < 300; ++i) {
        std::u32string pattern;
        const int parts = 1 + static_cast<int>(rng() % 7);
        for (int k = 0; k < parts; ++k) pattern += pieces[rng() % std::size(pieces)];
        const WildcardPlan plan = PrepareWildcardSearch(pattern);
        if (plan.refusal != WildcardRefusal::None) continue;
        expectSameWildcard(db, plan, toUtf8(pattern));
    }
}

// Digit patterns are checked on the index's letter codes before the text.
TEST(Differential, DigitPatternsAgree) {
    WordDatabase db;
    loadRealOrRandom(db, 10);
    std::mt19937 rng(31);
    const std::u32string pieces[] = {U"１", U"２", U"３", U"１", U"２", U"？", U"ア", U"ン", U"［アカ］", U"ー"};
    for (int i = 0; i < 300; ++i) {
        std::u32string pattern;
        const int parts = 2 + static_cast<int>(rng() % 6);
        for (int k = 0; k < parts; ++k) pattern += pieces[rng() % std::size(pieces)];
        const WildcardPlan plan = PrepareWildcardSearch(pattern);
        if (plan.refusal != WildcardRefusal::None) continue;
        expectSameWildcard(db, plan, toUtf8(pattern));
    }
}

// Four million lines: past what the small tests reach, with every length group in the
// hundreds of thousands, through the file reader.
TEST(Differential, FourMillionLinesAgree) {
    std::vector<std::string> words;
    {
        WordDatabase small;
        loadRealOrRandom(small, 20);
        for (int len = 2; len <= 20; ++len) {
            const auto [first, end] = small.LengthRange(len);
            for (uint32_t p = first; p < end; ++p) words.push_back(encodeCp932(small.WordAt(p)).bytes);
        }
    }
    ASSERT_FALSE(words.empty());
    std::mt19937 rng(4);
    std::string bytes;
    constexpr std::size_t Lines = 4000000;
    for (std::size_t i = 0; i < Lines; ++i) {
        bytes += words[rng() % words.size()];
        bytes += "\r\n";
    }
    const std::string dir = makeScratchDir("dict-4m");
    writeFileBytes(dir + "/big.dic", bytes);
    std::string().swap(bytes);
    WordDatabase db;
    db.Build({dir + "/big.dic"}, 12);
    ASSERT_EQ(db.lineCount(), Lines + 2);  // the empty line the file ends with, and the one after it
    const std::u32string pieces[] = {U"？", U"？", U"＊", U"ア", U"ン", U"カ", U"ー", U"１", U"２", U"［アイ］"};
    int compared = 0;
    for (int i = 0; i < 60; ++i) {
        std::u32string pattern;
        const int parts = 2 + static_cast<int>(rng() % 6);
        for (int k = 0; k < parts; ++k) pattern += pieces[rng() % std::size(pieces)];
        const WildcardPlan plan = PrepareWildcardSearch(pattern);
        if (plan.refusal != WildcardRefusal::None) continue;
        expectSameWildcard(db, plan, toUtf8(pattern), false);
        ++compared;
    }
    EXPECT_GT(compared, 30);
    std::filesystem::remove_all(dir);
}

// The loader decodes and converts in one pass; a plain decode, split and conversion of the
// same bytes must give the same lines.
TEST(Differential, LoaderAgreesWithPlainDecodeAndConvert) {
    std::vector<std::string> inputs;
    const std::string lexilo = std::string(KELVANE_BIN_DIR) + "/lexilo.dic";
    if (std::filesystem::exists(lexilo)) {
        std::ifstream in(lexilo, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::mt19937 rng(77);
    // Byte soups: any bytes; half-width kana, marks and line ends; and valid UTF-8.
    std::string soup, kana;
    for (int i = 0; i < 200000; ++i) soup.push_back(static_cast<char>(rng() & 0xFF));
    const unsigned char kanaBytes[] = {0xB6, 0xDE, 0xDF, 0xCA, 0xB3, 0xA7, 0x0D, 0x0A, 0x61, 0x82, 0xA0, 0x83, 0x94};
    for (int i = 0; i < 200000; ++i) kana.push_back(static_cast<char>(kanaBytes[rng() % std::size(kanaBytes)]));
    inputs.push_back(soup);
    inputs.push_back(kana);
    inputs.push_back(toUtf8(U"ぱーてぃー\r\nｶﾞﾑ\r\n\r\nabc\r\n漢字\n\r\n\r"));
    for (const auto& bytes : inputs) {
        WordDatabase db;
        db.buildFromBytes({bytes}, 20);
        const std::u32string text = decodeDictionaryBytes(bytes) + U"\r\n";
        std::vector<std::u32string> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == U'\r' && text[i + 1] == U'\n') {
                lines.push_back(convertDictionaryText(std::u32string_view(text).substr(start, i - start)));
                start = i + 2;
                ++i;
            } else if (text[i] == U'\n' || text[i] == U'\r') {
                lines.push_back(convertDictionaryText(std::u32string_view(text).substr(start, i - start)));
                start = i + 1;
            }
        lines.push_back(U"");
        ASSERT_EQ(db.lineCount(), lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) ASSERT_EQ(db.line(k), lines[k]) << k;
    }
}

namespace {

// Two databases alike in every line, every group and every index list.
void expectSameDatabase(const WordDatabase& a, const WordDatabase& b, const std::string& where) {
    ASSERT_EQ(a.lineCount(), b.lineCount()) << where;
    for (std::size_t k = 0; k < a.lineCount(); ++k) ASSERT_EQ(a.line(k), b.line(k)) << where << " line " << k;
    ASSERT_EQ(a.fileFirstLines(), b.fileFirstLines()) << where;
    for (int len = 0; len <= MaxWordLength + 1; ++len) ASSERT_EQ(a.LengthRange(len), b.LengthRange(len)) << where;
    for (std::size_t p = 0; p < a.lineCount(); ++p) ASSERT_EQ(a.SortedIndex(p), b.SortedIndex(p)) << where;
    const WordIndex& x = a.index();
    const WordIndex& y = b.index();
    for (int code = 0; code < WordIndex::CodeCount; ++code)
        ASSERT_EQ(x.charOf(static_cast<uint8_t>(code)), y.charOf(static_cast<uint8_t>(code))) << where << " code";
    for (int len = 2; len <= a.maxLen(); ++len) {
        const WordIndex::Group& g = x.group(len);
        const WordIndex::Group& h = y.group(len);
        ASSERT_EQ(g.count, h.count) << where;
        ASSERT_TRUE(std::equal(g.codes.data(), g.codes.data() + g.codes.size(), h.codes.data(),
                               h.codes.data() + h.codes.size()))
            << where << " codes of length " << len;
        ASSERT_EQ(g.distinct, h.distinct) << where;
        for (uint32_t block = 0; block < g.blocks(); ++block)
            for (int p = 0; p < len; ++p)
                for (int code = 0; code < WordIndex::CodeCount; ++code) {
                    const auto u = g.posting(block, p, static_cast<uint8_t>(code));
                    const auto v = h.posting(block, p, static_cast<uint8_t>(code));
                    ASSERT_TRUE(std::equal(u.begin, u.end, v.begin, v.end)) << where << " list";
                }
    }
}

}  // namespace

// A large input is read in two parts at once and joined; the database must be exactly
// the one read in one go, wherever the cut falls: inside a file after CR LF or a bare
// LF, in a UTF-8 file, at a file's start, in byte soup, or with the second part bringing
// the letters past the number of codes.
TEST(Differential, ReadingInTwoPartsGivesTheSameDatabase) {
    std::mt19937 rng(1234);
    auto words = [&](int count, const std::u32string& letters, const char32_t* end) {
        std::u32string text;
        for (int i = 0; i < count; ++i) {
            const int len = 1 + static_cast<int>(rng() % 12);
            for (int k = 0; k < len; ++k) text.push_back(letters[rng() % letters.size()]);
            text += i % 53 == 0 ? U"\n" : end;
        }
        return text;
    };
    std::u32string many;  // more letters than codes
    for (char32_t c = U'一'; c < U'一' + 400; ++c) many.push_back(c);
    std::string soup;
    for (int i = 0; i < 30000; ++i) soup.push_back(static_cast<char>(rng() & 0xFF));
    const std::string crlf = encodeCp932(words(3000, Kana, U"\r\n")).bytes;
    const std::string lf = encodeCp932(words(2000, Kana + U"ｶﾞﾊﾟ", U"\n")).bytes;
    const std::string utf8 = "\xEF\xBB\xBF" + toUtf8(words(2500, Kana + U"ぱ＃／漢ｶﾞﾊﾟ𠮷", U"\r\n"));
    const std::string rare = encodeCp932(words(3000, Kana.substr(0, 10) + many, U"\r\n")).bytes;
    const std::string noEnd = encodeCp932(U"アイウ\r\nカキ").bytes;
    const std::vector<std::vector<std::string>> inputs = {
        {crlf},       {lf},        {utf8},       {soup},       {crlf, lf, utf8}, {noEnd, crlf},
        {crlf, crlf}, {lf, noEnd}, {crlf, rare}, {rare, crlf}, {utf8, soup, lf}, {noEnd, noEnd, crlf, crlf},
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::vector<std::string_view> files(inputs[i].begin(), inputs[i].end());
        for (int maxLen : {8, 20}) {
            WordDatabase inOneGo, inTwoParts;
            inOneGo.parallelReadFrom = SIZE_MAX;
            inTwoParts.parallelReadFrom = 0;
            inOneGo.buildFromBytes(files, maxLen);
            inTwoParts.buildFromBytes(files, maxLen);
            const std::string where = "input " + std::to_string(i) + " maxLen " + std::to_string(maxLen);
            expectSameDatabase(inOneGo, inTwoParts, where);
            // Code page 932 is coded while it is decoded; decoded text is coded line by line.
            std::vector<std::u32string> texts;
            for (std::string_view bytes : files) texts.push_back(decodeDictionaryBytes(bytes));
            WordDatabase fromTexts;
            fromTexts.parallelReadFrom = SIZE_MAX;
            fromTexts.buildFromTexts(texts, maxLen);
            expectSameDatabase(inOneGo, fromTexts, where + " from texts");
        }
    }
}

// Files are read in stretches cut after a line end while they are decoded; the database
// is the one built from their bytes whatever the stretch, in one part or two: lines longer
// than a stretch, CR LF across a cut, a file found to be UTF-8 (or not) only at its end,
// a byte-order mark, empty and missing files, no line end at the end.
TEST(Differential, FilesReadInStretchesGiveTheSameDatabase) {
    std::mt19937 rng(99);
    std::u32string kanaLines;
    for (int i = 0; i < 4000; ++i) {
        const int len = 1 + static_cast<int>(rng() % 25);
        for (int k = 0; k < len; ++k) kanaLines.push_back((Kana + U"ｶﾞﾊﾟ＃")[rng() % (Kana.size() + 5)]);
        kanaLines += i % 7 == 0 ? U"\n" : i % 11 == 0 ? U"\r" : U"\r\n";
    }
    const std::string cp932 = encodeCp932(kanaLines).bytes;
    const std::string asciiThenUtf8 = std::string(5000, 'a') + "\r\n" + toUtf8(U"アイス\r\n");
    const std::string asciiThenCp932 = std::string(5000, 'a') + "\r\n" + encodeCp932(U"アイス\r\n").bytes;
    const std::string utf8 = "\xEF\xBB\xBF" + toUtf8(kanaLines);
    const std::string longLine = std::string(3000, 'b') + encodeCp932(U"ア\r\nイカ").bytes;
    const std::string dir = makeScratchDir("dict-stretches");
    const std::vector<std::string> contents = {cp932, asciiThenUtf8, asciiThenCp932, utf8, longLine, ""};
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        paths.push_back(dir + "/" + std::to_string(i) + ".dic");
        writeFileBytes(paths.back(), contents[i]);
    }
    const std::string missing = dir + "/missing.dic";
    const std::vector<std::vector<std::size_t>> lists = {{0},         {1}, {2}, {3}, {4}, {5}, {0, 1, 2, 3, 4, 5},
                                                         {4, 0, 5, 3}};
    for (std::size_t l = 0; l < lists.size(); ++l) {
        std::vector<std::string> files;
        std::vector<std::string_view> bytes;
        for (std::size_t i : lists[l]) {
            files.push_back(paths[i]);
            bytes.push_back(contents[i]);
        }
        files.push_back(missing);
        bytes.push_back("");
        WordDatabase expected;
        expected.parallelReadFrom = SIZE_MAX;
        expected.buildFromBytes(bytes, 20);
        for (std::size_t stretch : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, DefaultReadStretch})
            for (std::size_t parallelFrom : {std::size_t{0}, SIZE_MAX}) {
                WordDatabase db;
                db.readStretch = stretch;
                db.parallelReadFrom = parallelFrom;
                db.Build(files, 20);
                expectSameDatabase(expected, db,
                                   "list " + std::to_string(l) + " stretch " + std::to_string(stretch) +
                                       (parallelFrom == 0 ? " in two parts" : " in one"));
            }
    }
}

// A large file is judged UTF-8 or not in two parts at once: what only its second part
// shows (the first letter that is not ASCII, the first byte that is not UTF-8) counts.
TEST(Differential, LargeFilesAreJudgedWhole) {
    std::string ascii, kana;
    while (ascii.size() < (std::size_t{3} << 19)) ascii += "abcdefg\r\n";
    while (kana.size() < (std::size_t{3} << 19)) kana += toUtf8(U"アイウエオ\r\n");
    const std::string dir = makeScratchDir("dict-judged-whole");
    const std::vector<std::string> contents = {
        ascii + toUtf8(U"カキ\r\n"),            // UTF-8: its one non-ASCII letter is near the end
        kana + encodeCp932(U"カキ\r\n").bytes,  // code page 932: its one non-UTF-8 byte is near the end
        encodeCp932(U"カキ\r\n").bytes + kana,  // code page 932 from the start
        "\xEF\xBB\xBF" + ascii,                 // UTF-8 by its mark
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string path = dir + "/" + std::to_string(i) + ".dic";
        writeFileBytes(path, contents[i]);
        WordDatabase expected;
        expected.parallelReadFrom = SIZE_MAX;
        expected.buildFromBytes({contents[i]}, 8);
        for (std::size_t parallelFrom : {std::size_t{0}, SIZE_MAX}) {
            WordDatabase db;
            db.parallelReadFrom = parallelFrom;
            db.readStretch = 4096;
            db.Build({path}, 8);
            expectSameDatabase(expected, db, "file " + std::to_string(i));
        }
    }
}

// A file that changes while it is read gives some text, never more than its size at the
// open, and the lines, their length groups and the index always agree.
TEST(Differential, FilesChangingWhileReadStayConsistent) {
    std::mt19937 rng(5);
    std::u32string lines;
    for (int i = 0; i < 3000; ++i) {
        const int len = 1 + static_cast<int>(rng() % 9);
        for (int k = 0; k < len; ++k) lines.push_back(Kana[rng() % Kana.size()]);
        lines += U"\r\n";
    }
    const std::string bytes = encodeCp932(lines).bytes;
    const std::string dir = makeScratchDir("dict-changing");
    const std::string path = dir + "/changing.dic";
    enum Change { Shrink, Grow, Rewrite };
    for (Change change : {Shrink, Grow, Rewrite})
        for (std::size_t parallelFrom : {std::size_t{0}, SIZE_MAX}) {
            writeFileBytes(path, bytes);
            const OpenedFile file = openDictionaryFile(path, DefaultDictionaryByteLimit);
            ASSERT_TRUE(file.ok());
            if (change == Shrink) {
                ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes.size() / 3 + 1)), 0);
            }
            if (change == Grow) writeFileBytes(path, bytes + bytes);
            if (change == Rewrite) {
                std::string junk;
                for (std::size_t i = 0; i < bytes.size(); ++i)
                    junk.push_back(static_cast<char>(rng() % 3 ? 0x83 : 0xE3));
                writeFileBytes(path, junk);
            }
            DictionaryTextBuilder builder(file.size, file.size + 1, 20);
            builder.addInputs({DictionaryInput{{}, &file}}, parallelFrom, 100);
            builder.finish(true);
            const std::size_t n = builder.lengths.size();
            ASSERT_EQ(builder.lineStart.size(), n + 1);
            std::array<uint32_t, LengthSlots> perLength{};
            for (std::size_t k = 0; k < n; ++k) {
                const uint32_t end = k == builder.holeAfterLine ? builder.holeStart : builder.lineStart[k + 1];
                ASSERT_LE(builder.lineStart[k], end) << k;
                ASSERT_LE(end, builder.text.capacity()) << k;
                const uint8_t length = builder.lengths[k];
                ASSERT_TRUE(length == 0 || length == end - builder.lineStart[k]) << k;
                ++perLength[length];
            }
            for (int len = 2; len <= 20; ++len) EXPECT_EQ(builder.index.group(len).count, perLength[len]) << len;
            if (change == Grow) {  // what it held at the open
                WordDatabase before;
                before.buildFromBytes({bytes}, 20);
                EXPECT_EQ(n, before.lineCount());
            }
        }
}

namespace {

void expectSameQueryOrder(const WordDatabase& db, unsigned seed) {
    std::mt19937 rng(seed);
    for (int i = 0; i < 300; ++i) {
        const int length = 2 + static_cast<int>(rng() % 7);
        std::u32string pattern;
        for (int k = 0; k < length; ++k) pattern.push_back(rng() % 3 == 0 ? Kana[rng() % 20] : U'？');
        WordQuery query{CompiledPattern(pattern), {}, {}};
        if (rng() % 2) {
            std::u32string letters;
            for (int k = 0; k < 3; ++k) letters.push_back(Kana[rng() % 20]);
            query.allowed.emplace_back(static_cast<int>(rng() % length), letters);
        }
        if (rng() % 3 == 0) query.excluded = U"ヲ" + std::u32string(1, Kana[rng() % 20]);
        std::vector<uint32_t> a, b;
        forEachWord(db, query, SearchEngine::Indexed, [&](uint32_t p, std::u32string_view) {
            a.push_back(p);
            return true;
        });
        forEachWord(db, query, SearchEngine::Reference, [&](uint32_t p, std::u32string_view) {
            b.push_back(p);
            return true;
        });
        EXPECT_EQ(a, b) << toUtf8(pattern);
    }
}

}  // namespace

TEST(Differential, QueriesVisitTheSameWordsInTheSameOrder) {
    WordDatabase db;
    loadRealOrRandom(db, 8);
    expectSameQueryOrder(db, 2024);
    WordDatabase large;
    loadLargeGroups(large);
    expectSameQueryOrder(large, 2025);
}

// More letters than the index has codes: the most frequent get codes of their own even
// when they first appear late, and the others are checked against the text.
TEST(Differential, MoreLettersThanCodesAgree) {
    std::mt19937 rng(256);
    std::vector<std::u32string> lines;
    for (int i = 0; i < 20000; ++i) {
        std::u32string w;
        const int len = 2 + static_cast<int>(rng() % 5);
        for (int k = 0; k < len; ++k)
            w.push_back(rng() % 2 ? Kana[rng() % 20] : static_cast<char32_t>(U'一' + rng() % 600));
        lines.push_back(w);
    }
    for (int i = 0; i < 3000; ++i) lines.push_back(U"鬱" + std::u32string(1, Kana[rng() % 20]));
    WordDatabase db;
    buildWords(db, lines, 8);
    EXPECT_NE(db.index().codeOf(U'鬱'), WordIndex::OtherCode);
    int shared = 0;
    for (char32_t c = U'一'; c < U'一' + 600; ++c) shared += db.index().codeOf(c) == WordIndex::OtherCode;
    EXPECT_GT(shared, 300);
    expectSameQueryOrder(db, 9);
    const std::u32string pieces[] = {U"？", U"＊", U"鬱", U"一", U"丁", U"ア", U"１", U"２", U"［一ア］"};
    for (int i = 0; i < 200; ++i) {
        std::u32string pattern;
        const int parts = 1 + static_cast<int>(rng() % 5);
        for (int k = 0; k < parts; ++k) pattern += pieces[rng() % std::size(pieces)];
        const WildcardPlan plan = PrepareWildcardSearch(pattern);
        if (plan.refusal != WildcardRefusal::None) continue;
        expectSameWildcard(db, plan, toUtf8(pattern));
    }
}
