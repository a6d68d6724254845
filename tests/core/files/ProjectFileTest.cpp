/*
 * Tests the project (.crp) reader and writer. smallDocument builds a fixed 3 x 2 number crossword
 * whose written text must match a fixture byte for byte. snapshot folds the written text and the
 * derived state a load may change into one string, so tests can prove that a refused, declined or
 * failed load left the document untouched. Loading goes through loadProjectFile or
 * loadProjectText, which consult the host for older and newer versions unless the backup flag is
 * set, and through parseProjectText and applyProjectData as separate steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "FakeHost.h"
#include "files/ProjectFile.h"
#include "files/SectionKeyText.h"
#include "text/Cp932.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"

using namespace kelvane;
using kelvane::test::FakeHost;

namespace {

// The 3 x 2 number crossword whose file is tests/fixtures/files/written.crp.
PuzzleDocument smallDocument() {
    // Its cells cover a katakana letter, a black square, an empty cell, a full-width letter and a
    // hiragana letter, and it has marks on two cells and a clue with no text.
    PuzzleDocument doc;
    doc.initialise(NumCro, 3, 2);
    const char32_t* cells[2][3] = {{U"ア", U"■", U"＿"}, {U"Ａ", U"あ", U"ン"}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) doc.SetCell(x, y, cells[y][x], false);
    doc.SetMark(0, 0, true);
    doc.SetMark(2, 1, true);
    doc.Symmetry = SymNormal;
    doc.Clues = {{U"アイ", U"最初のカギ"}, {U"ウエオ", U"a:b"}, {U"カキ", U""}};
    doc.Hint = U"ア=1";
    doc.Answer = U"アイウ";
    doc.Theme = U"アイ;ウエ";
    doc.CantUseChar = U"ヲ";
    return doc;
}

// Everything a load may change, in one comparable value.
std::u32string snapshot(const PuzzleDocument& doc) {
    // A fixed number keeps the text the same for equal documents, so two snapshots compare equal
    // exactly when the documents do.
    std::u32string s = BuildProjectText(doc, 1);
    for (auto n : doc.useCounts()) s += toU32(n) + U",";
    s += U"|" + doc.extraLetters() + U"|" + doc.DuplicateWords + (doc.GameMode ? U"G" : U"E");
    return s;
}

// Orders by word, then by clue text, so clue lists can be compared as sets whatever order a file
// gives.
std::vector<ClueEntry> sorted(std::vector<ClueEntry> clues) {
    std::sort(clues.begin(), clues.end(), [](const ClueEntry& a, const ClueEntry& b) {
        return a.Word != b.Word ? a.Word < b.Word : a.ClueText < b.ClueText;
    });
    return clues;
}

// The row is copied into an owned string so that it can be compared directly.
std::u32string row(const PuzzleDocument& doc, int y) { return std::u32string(doc.row(y)); }

std::vector<int16_t> marksOfRow(const PuzzleDocument& doc, int y) {
    std::vector<int16_t> marks;
    for (int x = 0; x < doc.Width; ++x) marks.push_back(doc.mark(x, y));
    return marks;
}

TEST(ProjectFileWrite, BytesMatchTheHandWrittenFile) {
    const PuzzleDocument doc = smallDocument();
    const auto encoded = encodeCp932(BuildProjectText(doc, 12345));
    EXPECT_TRUE(encoded.replaced.empty());
    // With 12345 the text matches the hand-written fixture; writing must not change the document's
    // own clue order.
    EXPECT_EQ(encoded.bytes, test::readFileBytes(test::fixturePath("files/written.crp")));
    // Only the file order is shuffled.
    EXPECT_EQ(doc.Clues[0].Word, U"アイ");
}

TEST(ProjectFileWrite, EmptyClueTableWritesCountZeroOnly) {
    PuzzleDocument doc;
    doc.initialise(Crossword, 2, 2);
    const std::u32string text = BuildProjectText(doc, 3);
    // An empty clue table writes only Count=0, then a blank line before the next section.
    EXPECT_NE(text.find(U"[Clue]\r\nCount=0\r\n\r\n[Numbering]\r\n"), std::u32string::npos);
    EXPECT_NE(text.find(U"Line1=＿,＿\r\nLine2=＿,＿\r\nMarkUpLine1=0,0\r\n"), std::u32string::npos);
    // The text ends with the CantUseChar key and its CRLF.
    EXPECT_TRUE(text.ends_with(U"CantUseChar=\r\n"));
}

TEST(ProjectFileWrite, RoundTripKeepsEverythingAndTheCluesAsASet) {
    PuzzleDocument original = smallDocument();
    // The 40 extra clues make 43 in all, enough that a reordered list is sure to differ from the
    // original.
    for (int i = 0; i < 40; ++i) original.Clues.push_back({U"ワード" + toU32(i), U"カギ " + toU32(i)});
    const std::u32string text = BuildProjectText(original, 99);

    FakeHost host;
    PuzzleDocument loaded;
    const auto outcome = loadProjectText(text, U"/p/a.crp", false, host, loaded);
    ASSERT_TRUE(outcome.loaded());
    EXPECT_TRUE(host.messages.empty());
    // Freshly written text is at version 30, the number the loader gives 0.3.0.
    EXPECT_EQ(outcome.version, 30);
    EXPECT_EQ(loaded.PuzzleKind, NumCro);
    EXPECT_EQ(loaded.cells(), original.cells());
    EXPECT_EQ(loaded.marks(), original.marks());
    EXPECT_EQ(loaded.useCounts(), original.useCounts());
    EXPECT_EQ(loaded.Symmetry, SymNormal);
    EXPECT_EQ(loaded.Hint, original.Hint);
    EXPECT_EQ(loaded.Answer, original.Answer);
    EXPECT_EQ(loaded.Theme, original.Theme);
    EXPECT_EQ(loaded.CantUseChar, original.CantUseChar);
    EXPECT_EQ(sorted(loaded.Clues), sorted(original.Clues));
    // The clues match as a set but come back in a different order.
    EXPECT_NE(loaded.Clues, original.Clues);  // 43 clues come back in another order
}

TEST(ProjectFileRead, OddCasesOfAHandWrittenFile) {
    FakeHost host;
    PuzzleDocument doc;
    const auto outcome = loadProjectFile(test::fixturePath("files/odd_cases.crp"), false, host, doc);
    ASSERT_TRUE(outcome.loaded()) << toUtf8(outcome.message);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(outcome.version, 25);
    EXPECT_EQ(doc.PuzzleKind, Crossword);  // Puzzle=7
    EXPECT_EQ(doc.Width, 4);               // [CrossX] not read, first Width wins
    EXPECT_EQ(doc.Height, 15);             // "Height = 9" is no entry
    EXPECT_EQ(row(doc, 0), U"アイ＿＿");   // half-width kana widened, empty item and ＠ leave ＿
    EXPECT_EQ(row(doc, 1), U"Ａ■よオ");    // surplus items ignored
    EXPECT_EQ(row(doc, 2), U"ア■＿＿");    // first character only, full-width comma, short row padded
    EXPECT_EQ(row(doc, 3), U"＿＿＿＿");   // missing row
    EXPECT_EQ(row(doc, 9), U"ロロロロ");   // Line10 is its own key
    EXPECT_EQ(marksOfRow(doc, 0), (std::vector<int16_t>{1, 0, 2, 0}));
    EXPECT_EQ(marksOfRow(doc, 1), (std::vector<int16_t>{0, 0, 0, 0}));
    EXPECT_EQ(marksOfRow(doc, 9), (std::vector<int16_t>{32767, -5, 0, 4}));
    EXPECT_EQ(doc.useCount(0), 2);  // ア
    EXPECT_EQ(doc.useCount(BlackIndex), 2);
    // 48 of the 60 cells are empty; the other 12 are the letters and black squares in rows 0, 1, 2
    // and 9.
    EXPECT_EQ(doc.useCount(EmptyIndex), 4 * 15 - 12);
    EXPECT_EQ(doc.extraLetters(), U"よ");
    EXPECT_EQ(doc.Symmetry, SymNone);  // "normal" is not "Normal"
    EXPECT_EQ(doc.Hint, U"ア=1");
    EXPECT_EQ(doc.Theme, U"アイ;ウエ");
    EXPECT_EQ(doc.CantUseChar, U"ヲ");

    // The clue table has exactly 3000 entries, and entries absent from the file are empty.
    ASSERT_EQ(doc.ClueCount(), 3000);  // Count=5000 clamped
    EXPECT_EQ(doc.Clues[0], (ClueEntry{U"", U"x"}));
    EXPECT_EQ(doc.Clues[1], (ClueEntry{U"アイ", U""}));
    EXPECT_EQ(doc.Clues[2], (ClueEntry{U"アイ", U"a:b"}));
    EXPECT_EQ(doc.Clues[3], (ClueEntry{U"", U""}));  // no ":"
    EXPECT_EQ(doc.Clues[4], (ClueEntry{U"ウエ", U"z"}));
    EXPECT_EQ(doc.Clues[2999], (ClueEntry{U"", U""}));
    EXPECT_EQ(doc.DuplicateWords, U"/");
}

TEST(ProjectFileRead, MissingKeysTakeTheirDefaults) {
    FakeHost host;
    PuzzleDocument doc = smallDocument();
    doc.GameMode = true;
    // Empty text resets every field to its default instead of keeping the previous document,
    // including GameMode.
    const auto outcome = loadProjectText(U"", U"empty.crp", false, host, doc);
    ASSERT_TRUE(outcome.loaded());
    // The version number is built from the minor and patch digits: 0.3.0 gives 30, 0.3.1 gives 31
    // and 0.1.9 gives 19.
    EXPECT_EQ(outcome.version, 30);  // no [Version]: 0.3.0, no question
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(doc.GameMode);
    EXPECT_EQ(doc.Width, 15);
    EXPECT_EQ(doc.Height, 15);
    EXPECT_EQ(doc.useCount(EmptyIndex), 225);
    EXPECT_EQ(doc.ClueCount(), 0);
    EXPECT_TRUE(doc.Hint.empty());
    // A project without a kind loads as a crossword, unlike the 0.1.x format, which loads as a
    // number crossword.
    EXPECT_EQ(doc.PuzzleKind, Crossword);
}

TEST(ProjectFileRead, NegativeClueCountReadsNone) {
    FakeHost host;
    PuzzleDocument doc;
    // A negative Count reads no clues, even though Clue1 is present.
    ASSERT_TRUE(loadProjectText(U"[Clue]\r\nCount=-3\r\nClue1=アイ:x\r\n", U"c.crp", false, host, doc).loaded());
    EXPECT_EQ(doc.ClueCount(), 0);
}

TEST(ProjectFileRead, NonSquareDualBecomesNoneWithAMessage) {
    FakeHost host;
    PuzzleDocument doc;
    const auto outcome = loadProjectText(U"[Cross]\r\nWidth=15\r\nHeight=20\r\n[Property]\r\nSymmetry=Dual\r\n",
                                         U"d.crp", false, host, doc);
    ASSERT_TRUE(outcome.loaded());
    // Dual symmetry needs a square grid: 15 x 20 drops to None, reports the change in the outcome,
    // and shows one information message.
    EXPECT_TRUE(outcome.symmetryChanged);
    EXPECT_EQ(doc.Symmetry, SymNone);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, U"黒マスのシンメトリー配置を「なし」に変更しました。");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);

    FakeHost quiet;
    // Without a [Cross] section the grid is 15 x 15, so Dual is kept and nothing is shown.
    ASSERT_TRUE(loadProjectText(U"[Property]\r\nSymmetry=Dual\r\n", U"d.crp", false, quiet, doc).loaded());
    EXPECT_EQ(doc.Symmetry, SymDual);  // 15 x 15 keeps it
    EXPECT_TRUE(quiet.messages.empty());
}

// An older-format file: version 19 with a 2 x 2 grid and only its first row.
const std::u32string OldFile = U"[Version]\r\nVer=0.1.9\r\n[Cross]\r\nWidth=2\r\nHeight=2\r\nLine1=ア,イ\r\n";

TEST(ProjectFileVersion, OlderFormatOkLoadsAsNumberCrossword) {
    FakeHost host;
    host.answers.push_back(MessageAnswer::OK);
    PuzzleDocument doc;
    const auto outcome = loadProjectText(OldFile, U"/p/old.crp", false, host, doc);
    ASSERT_TRUE(outcome.loaded());
    // OK loads the file and keeps the version it was written in.
    EXPECT_EQ(outcome.version, 19);
    ASSERT_EQ(host.messages.size(), 1u);
    const auto& m = host.messages[0];
    EXPECT_EQ(m.text,
              U"/p/old.crp\n\nこのファイルは、「ルベリオ」 のファイル形式で作成されています。\n"
              U"このファイルは形式の変更なしでロードできますが、保存時には新しい形式で保存されます。\n\n"
              U"ファイルを開いてよろしいですか？");
    EXPECT_EQ(m.buttons, MessageButtons::OKCancel);
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.title, U"Kelvane");
    // A file of this older version loads as a number crossword.
    EXPECT_EQ(doc.PuzzleKind, NumCro);
    EXPECT_EQ(row(doc, 0), U"アイ");
}

TEST(ProjectFileVersion, OlderFormatCancelLeavesTheDocument) {
    FakeHost host;
    host.answers.push_back(MessageAnswer::Cancel);
    PuzzleDocument doc = smallDocument();
    const std::u32string before = snapshot(doc);
    const auto outcome = loadProjectText(OldFile, U"/p/old.crp", false, host, doc);
    // Cancel declines the load and leaves every part of the document as it was.
    EXPECT_EQ(outcome.status, ProjectLoadStatus::Declined);
    EXPECT_EQ(snapshot(doc), before);
}

TEST(ProjectFileVersion, NewerVersionIsRefusedAndYesOpensTheHomepage) {
    const std::u32string newer = U"[Version]\r\nVer=0.3.1\r\n[Cross]\r\nWidth=2\r\nHeight=2\r\n";
    for (const auto answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        FakeHost host;
        host.answers.push_back(answer);
        PuzzleDocument doc = smallDocument();
        const std::u32string before = snapshot(doc);
        const auto outcome = loadProjectText(newer, U"/p/new.crp", false, host, doc);
        // A newer file is refused whatever the answer; the answer only decides whether the
        // homepage is opened, once for Yes and never for No.
        EXPECT_EQ(outcome.status, ProjectLoadStatus::Refused);
        EXPECT_EQ(outcome.version, 31);
        EXPECT_EQ(snapshot(doc), before);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(
            host.messages[0].text,
            U"/p/new.crp\n\nこのファイルは、現在よりも新しいファイルバージョンであるため、開くことができません。\n"
            U"アプリケーションの最新版をダウンロードする必要があります。\n\n作者のホームページに接続しますか？");
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(host.openedUrls,
                  answer == MessageAnswer::Yes ? std::vector<std::string>{kHomepageUrl} : std::vector<std::string>{});
    }
}

TEST(ProjectFileVersion, BackupSkipsBothQuestions) {
    for (const std::u32string ver : {U"0.1.9", U"0.3.1"}) {
        FakeHost host;
        PuzzleDocument doc;
        // The backup flag loads both the older and the newer file without asking any question.
        const auto outcome = loadProjectText(U"[Version]\r\nVer=" + ver + U"\r\n", U"x.crp.bak", true, host, doc);
        EXPECT_TRUE(outcome.loaded());
        EXPECT_TRUE(host.messages.empty());
    }
    // The check ignores case and needs both .crp and .bak at the end.
    EXPECT_TRUE(isProjectBackupPath(U"/home/a/X.CRP.BAK"));
    EXPECT_TRUE(isProjectBackupPath(U"x.crp.bak"));
    EXPECT_FALSE(isProjectBackupPath(U"x.crp"));
    EXPECT_FALSE(isProjectBackupPath(U"x.bak"));
}

TEST(ProjectFileRead, UnusableSizesAreRefusedAndTheDocumentStays) {
    // Refused sizes include width 1, width 201, 100 x 31, zero, negative and beyond 16 bits; the
    // accepted 200 x 15 and 60 x 50 both have exactly 3000 cells, while 100 x 31 has 3100.
    const std::pair<std::u32string, std::u32string> sizes[] = {
        {U"1", U"5"}, {U"201", U"2"}, {U"100", U"31"}, {U"0", U"0"}, {U"-4", U"10"}, {U"70000", U"2"},
    };
    for (const auto& [w, h] : sizes) {
        FakeHost host;
        PuzzleDocument doc = smallDocument();
        const std::u32string before = snapshot(doc);
        const auto outcome = loadProjectText(U"[Cross]\r\nWidth=" + w + U"\r\nHeight=" + h + U"\r\nLine1=ア\r\n",
                                             U"/p/big.crp", false, host, doc);
        // The size check refuses the load before any cell is applied, so the snapshot below must
        // not change.
        EXPECT_EQ(outcome.status, ProjectLoadStatus::Refused) << toUtf8(w) << "x" << toUtf8(h);
        EXPECT_EQ(snapshot(doc), before);
        ASSERT_EQ(host.messages.size(), 1u);
        // The refusal shown to the user is the same text the outcome returns.
        EXPECT_EQ(host.messages[0].text, outcome.message);
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_NE(outcome.message.find(U"開くことができません"), std::u32string::npos);
    }
    // The limits themselves are fine.
    for (const auto& [w, h] : {std::pair{U"2", U"200"}, std::pair{U"200", U"15"}, std::pair{U"60", U"50"}}) {
        // Width 2 and height 200 sit on the limits and must load.
        FakeHost host;
        PuzzleDocument doc;
        EXPECT_TRUE(loadProjectText(std::u32string(U"[Cross]\r\nWidth=") + w + U"\r\nHeight=" + h + U"\r\n", U"ok.crp",
                                    false, host, doc)
                        .loaded());
    }
}

// Width=65536 was refused as "（32767 x 32767）": the 16-bit value it reads as, not what the
// file says.
TEST(ProjectFileRead, RefusedSizeIsShownAsWrittenInTheFile) {
    // The message shows each size from the file's text rather than from its clamped numeric value:
    // 65536 stays 65536, an empty Height shows 0, and an overlong value is cut short and ends with
    // an ellipsis.
    const std::tuple<std::u32string, std::u32string, std::u32string> cases[] = {
        {U"65536", U"65536", U"（65536 x 65536）"},
        {U"70000", U"2", U"（70000 x 2）"},
        {U" 300cells", U"2.5", U"（300 x 2.5）"},
        {U"-4", U"10", U"（-4 x 10）"},
        {U"wide", U"", U"（wide x 0）"},
        {U"99999999999999999999999999999999", U"3", U"（999999999999999999999999… x 3）"},
    };
    for (const auto& [w, h, shown] : cases) {
        FakeHost host;
        PuzzleDocument doc;
        const auto outcome =
            loadProjectText(U"[Cross]\r\nWidth=" + w + U"\r\nHeight=" + h + U"\r\n", U"/p/big.crp", false, host, doc);
        ASSERT_EQ(outcome.status, ProjectLoadStatus::Refused) << toUtf8(w);
        EXPECT_NE(outcome.message.find(shown), std::u32string::npos) << toUtf8(outcome.message);
    }
}

TEST(ProjectFileRead, RefusedSizeIsNotPrecededByTheOldFormatQuestion) {
    FakeHost host;
    PuzzleDocument doc;
    const auto outcome =
        loadProjectText(U"[Version]\r\nVer=0.1.0\r\n[Cross]\r\nWidth=300\r\n", U"o.crp", false, host, doc);
    EXPECT_EQ(outcome.status, ProjectLoadStatus::Refused);
    // The size is checked before the old-format question: the only message is the refusal with a
    // single OK button.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::OK);
}

TEST(ProjectFileRead, HostileValuesStayBounded) {
    std::u32string text = U"[Cross]\r\nWidth=3\r\nHeight=2\r\nLine1=ア";
    // A million surplus commas in the cell row and again in the mark row must be ignored rather
    // than grow the grid.
    text.append(1'000'000, U',');
    text += U"\r\nMarkUpLine1=";
    text.append(1'000'000, U',');
    text += U"\r\n[Clue]\r\nCount=30000\r\n";
    FakeHost host;
    PuzzleDocument doc;
    ASSERT_TRUE(loadProjectText(text, U"h.crp", false, host, doc).loaded());
    // The row keeps its first item and pads the rest, and Count=30000 is held to 3000 clues.
    EXPECT_EQ(row(doc, 0), U"ア＿＿");
    EXPECT_EQ(doc.ClueCount(), 3000);
}

TEST(ProjectFileRead, UnreadableFileIsAFileErrorAndNothingIsShown) {
    FakeHost host;
    PuzzleDocument doc = smallDocument();
    const std::u32string before = snapshot(doc);
    const auto outcome = loadProjectFile(test::makeScratchDir("project-missing") + "/none.crp", false, host, doc);
    EXPECT_EQ(outcome.status, ProjectLoadStatus::FileError);
    EXPECT_FALSE(outcome.message.empty());
    // The failure comes back only as the outcome's message; the host shows nothing.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(snapshot(doc), before);
}

TEST(ProjectFileRead, ViewsGetOneResetInsteadOfACellByCellRedraw) {
    // Counts the observer calls a load makes.
    struct Counter : DocumentObserver {
        int cells = 0, resets = 0;
        void cellWritten(int, int) override { ++cells; }
        void paletteButtonChanged(int) override {}
        void gridReset() override { ++resets; }
    } counter;
    PuzzleDocument doc;
    doc.setObserver(&counter);
    FakeHost host;
    ASSERT_TRUE(loadProjectText(BuildProjectText(smallDocument(), 5), U"s.crp", false, host, doc).loaded());
    // Applying a whole file sends no per-cell writes, at least one grid reset, and leaves the
    // observer attached.
    EXPECT_EQ(counter.cells, 0);
    EXPECT_GE(counter.resets, 1);
    EXPECT_EQ(doc.observer(), &counter);
}

}  // namespace

namespace {

TEST(ProjectFileRead, ApplyRefusesDataOfAnUnusableSize) {
    ProjectData data = parseProjectText(U"[Cross]\r\nWidth=1\r\nHeight=5\r\n");
    // Parsing stops before the rows when the size is unusable, leaving the cells empty.
    EXPECT_TRUE(data.cells.empty());  // rows of an unusable grid are not even read
    PuzzleDocument doc = smallDocument();
    const std::u32string before = snapshot(doc);
    // Applying such data returns false and changes nothing.
    EXPECT_FALSE(applyProjectData(data, doc));
    EXPECT_EQ(snapshot(doc), before);
}

}  // namespace

namespace {

// A project whose line ends were turned into LF by some tool opens with its board, not as
// an empty default grid that a save would write over it.
TEST(ProjectFileRead, AFileWithLfLineEndsOpensWithItsBoard) {
    const std::string dir = test::makeScratchDir("project-lf");
    std::string bytes = encodeCp932(BuildProjectText(smallDocument(), 7)).bytes;
    test::writeFileBytes(dir + "/crlf.crp", bytes);
    // Removing every CR byte leaves the CP932 text intact apart from its line ends, because CP932
    // second bytes never take the CR value.
    std::erase(bytes, '\r');
    test::writeFileBytes(dir + "/lf.crp", bytes);
    PuzzleDocument fromCrLf, fromLf;
    FakeHost host;
    ASSERT_TRUE(loadProjectFile(dir + "/crlf.crp", false, host, fromCrLf).loaded());
    ASSERT_TRUE(loadProjectFile(dir + "/lf.crp", false, host, fromLf).loaded());
    EXPECT_EQ(row(fromLf, 1), U"Ａあン");
    // The LF-only file must load to the same snapshot as the CRLF one, board included.
    EXPECT_EQ(snapshot(fromLf), snapshot(fromCrLf));
}

}  // namespace
