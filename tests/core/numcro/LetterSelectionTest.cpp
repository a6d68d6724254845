/*
 * Drives LetterSelectionWizard without a window, by calling next, back and the box and list
 * methods directly and reading titles, captions, box states and the status line. The wizard edits
 * a number crossword's hint, answer, theme words and forbidden letters across three pages.
 * FakeHost stands in for message boxes, the clipboard and the file dialog: it answers from queued
 * answers and records what was shown. The wizard works on its own copy of the fields until apply
 * writes them back to the document and reports whether anything changed. The import tests write
 * scratch files in several encodings and line-end styles.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeHost.h"
#include "numcro/LetterSelection.h"
#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;
using kelvane::test::FakeHost;

namespace {

// Returns the box index of a character in the letter table; the tests use it to address
// checkboxes.
int pos(char32_t c) { return letterIndexOf(c); }

PuzzleDocument numcro(const std::vector<std::u32string>& rows) {
    PuzzleDocument doc;
    // The width comes from the first row and the height from the row count; cells are written
    // without notification.
    doc.initialise(NumCro, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < doc.Height; ++y)
        for (int x = 0; x < doc.Width; ++x) doc.SetCell(x, y, rows[y].substr(x, 1), false);
    return doc;
}

TEST(LetterSelection, PagesTitlesAndCaptions) {
    PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
    // Passing false opens the wizard at page 0, with Back disabled.
    LetterSelectionWizard wizard(doc, false);
    EXPECT_EQ(wizard.title(), U"使用文字選出ウィザード (1/3)");
    EXPECT_FALSE(wizard.backEnabled());
    EXPECT_EQ(wizard.forwardCaption(), U"次へ(&N) >");
    // next returns false while it only turns a page; it returns true only when finishing from the
    // last page.
    EXPECT_FALSE(wizard.next());
    EXPECT_EQ(wizard.title(), U"使用文字選出ウィザード (2/3)");
    EXPECT_TRUE(wizard.backEnabled());
    EXPECT_FALSE(wizard.next());
    EXPECT_EQ(wizard.forwardCaption(), U"完了");
    wizard.back();
    EXPECT_EQ(wizard.Step(), 1);

    // Opening direct jumps to the last page (Step 2). The title then has no page count and there
    // is no Back button.
    LetterSelectionWizard direct(doc, true);
    EXPECT_EQ(direct.Step(), 2);
    EXPECT_EQ(direct.title(), U"使用文字選出ウィザード");
    EXPECT_FALSE(direct.backVisible());
    EXPECT_EQ(direct.forwardCaption(), U"完了");
}

TEST(LetterSelection, RequiredLettersAreLockedTicked) {
    PuzzleDocument doc = numcro({U"カ＿", U"＿＿"});
    doc.CantUseChar = U"アカサタＡ";
    doc.Theme = U"サクラ";
    LetterSelectionWizard wizard(doc, false);
    wizard.answerText = U"ァイ";  // small ァ folds to ア
    wizard.refresh();
    wizard.next();
    wizard.next();
    // Letters from the answer (ア, イ), the board (カ) and the theme (サ, ク, ラ) are ticked and locked,
    // even though ア, カ and サ are in CantUseChar.
    for (char32_t c : std::u32string(U"アイカサクラ")) {
        EXPECT_TRUE(wizard.boxTicked(pos(c))) << toUtf8(std::u32string(1, c));
        EXPECT_FALSE(wizard.boxEnabled(pos(c))) << toUtf8(std::u32string(1, c));
    }
    // A ticked box means the letter is allowed. タ is in CantUseChar, so it opens unticked, while
    // チ, which is not forbidden, opens ticked.
    EXPECT_FALSE(wizard.boxTicked(pos(U'タ')));  // free, and unticked at opening
    EXPECT_TRUE(wizard.boxEnabled(pos(U'タ')));
    EXPECT_TRUE(wizard.boxTicked(pos(U'チ')));
    // setBox is ignored on a locked box.
    wizard.setBox(pos(U'ア'), false);  // locked
    EXPECT_TRUE(wizard.boxTicked(pos(U'ア')));

    // Clearing unticks only the free boxes, and previousSetting restores the opening state read
    // from CantUseChar.
    wizard.clearAllBoxes();
    EXPECT_TRUE(wizard.boxTicked(pos(U'カ')));
    EXPECT_FALSE(wizard.boxTicked(pos(U'チ')));
    wizard.previousSetting();
    EXPECT_TRUE(wizard.boxTicked(pos(U'チ')));
    EXPECT_FALSE(wizard.boxTicked(pos(U'タ')));

    // Back and forward again starts from the opening state.
    wizard.selectAllBoxes();
    // Leaving page 2 and coming back rebuilds the boxes from the opening state, which drops the
    // select-all.
    wizard.back();
    wizard.next();
    EXPECT_FALSE(wizard.boxTicked(pos(U'タ')));

    // From the last page, next finishes and returns true; apply then returns true because fields
    // changed.
    EXPECT_TRUE(wizard.next());
    EXPECT_TRUE(wizard.apply(doc));
    // The answer is stored as typed, small ァ included; the folding only decides which boxes lock.
    EXPECT_EQ(doc.Answer, U"ァイ");
    EXPECT_EQ(doc.Theme, U"サクラ");
    // ア, カ and サ leave the forbidden set because they are now required, and Ａ is dropped. Only the
    // unticked free タ remains.
    EXPECT_EQ(doc.CantUseChar, U"タ");  // letters outside the block are not kept
}

TEST(LetterSelection, StatusLineGrowsWithThePages) {
    PuzzleDocument doc = numcro({U"ウ＿", U"＿＿"});
    doc.Theme = U"エオ";
    LetterSelectionWizard wizard(doc, false);
    wizard.hintText = U"ｱ";
    wizard.refresh();
    // On page 0, the hint ｱ (read as ア) and the board's ウ give two letters, shown as a count in
    // angle brackets followed by the letters.
    EXPECT_EQ(wizard.statusLine(), U"<2> アウ");  // the theme counts from page 1 on
    wizard.next();
    EXPECT_EQ(wizard.statusLine(), U"<4> アウエオ");
    // The label counts the ticked theme words. Unticking the only one removes both that count and
    // its letters エ and オ from the status line.
    EXPECT_EQ(wizard.themeLabel(), U"テーマワード(&T):  <1>");
    wizard.setThemeTicked(0, false);
    EXPECT_EQ(wizard.statusLine(), U"<2> アウ");
    EXPECT_EQ(wizard.themeLabel(), U"テーマワード(&T):");
    wizard.next();  // every free box is ticked
    // Only the count prefix is compared.
    EXPECT_EQ(wizard.statusLine().substr(0, 5), U"<71> ");

    PuzzleDocument empty = numcro({U"＿＿", U"＿＿"});
    LetterSelectionWizard none(empty, false);
    // With no hint, answer, theme or board letters, the status line is empty.
    EXPECT_EQ(none.statusLine(), U"");
}

TEST(LetterSelection, FinishingWithoutChangesChangesNothing) {
    PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
    doc.Hint = U"ア;イ";
    doc.Theme = U"アイ;ウエ";
    doc.CantUseChar = U"ヌ";
    LetterSelectionWizard wizard(doc, true);
    // The wizard opened direct on the last page, so a single next finishes it.
    EXPECT_TRUE(wizard.next());
    // Nothing was edited, so apply returns false and the semicolon-separated Theme and CantUseChar
    // stay as they were.
    EXPECT_FALSE(wizard.apply(doc));
    EXPECT_EQ(doc.Theme, U"アイ;ウエ");
    EXPECT_EQ(doc.CantUseChar, U"ヌ");
}

TEST(LetterSelection, ThemeListEditing) {
    PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
    doc.Theme = U"アイ;ウエ;オカ";
    LetterSelectionWizard wizard(doc, false);
    wizard.next();
    FakeHost host;
    EXPECT_EQ(wizard.selectedTheme, 0);

    // beginAdd appends a placeholder row that WorkingTheme skips; endAdd then replaces it or drops
    // it.
    ASSERT_TRUE(wizard.beginAdd(host));
    EXPECT_EQ(wizard.themeList().back().text, U"（新規）");
    EXPECT_EQ(wizard.WorkingTheme(), U"アイ;ウエ;オカ");  // the placeholder never counts
    wizard.endAdd(std::u32string(U"キ"));                 // too short: dropped
    EXPECT_EQ(wizard.themeList().size(), 3u);
    EXPECT_EQ(wizard.selectedTheme, 0);
    wizard.beginAdd(host);
    // Half-width input is stored unconverted.
    wizard.endAdd(std::u32string(U"ｸｹ"));  // kept as typed
    EXPECT_EQ(wizard.WorkingTheme(), U"アイ;ウエ;オカ;ｸｹ");

    wizard.selectedTheme = 1;
    // Moving up swaps entries 1 and 0, and the selection follows the entry to index 0.
    wizard.moveSelected(true);
    EXPECT_EQ(wizard.WorkingTheme(), U"ウエ;アイ;オカ;ｸｹ");
    EXPECT_EQ(wizard.selectedTheme, 0);
    wizard.moveSelected(true);  // at the top: nothing
    EXPECT_EQ(wizard.selectedTheme, 0);

    // change ignores a one-character word but accepts 22 characters, while import drops a
    // 21-character line.
    wizard.change(U"サ");                                            // too short
    wizard.change(U"サシスセソタチツテトナニヌネノハヒフヘホマミ");  // no upper limit on change
    EXPECT_EQ(wizard.themeList()[0].text.size(), 22u);

    wizard.copySelected(host);
    EXPECT_EQ(host.clipboard.size(), 22u);

    // Answers are used in order: the first removal gets No and keeps all four entries, and the
    // second gets Yes.
    host.answers = {MessageAnswer::No, MessageAnswer::Yes};
    wizard.selectedTheme = 3;
    wizard.removeSelected(host);  // No
    EXPECT_EQ(wizard.themeList().size(), 4u);
    wizard.removeSelected(host);  // Yes: the last entry goes, the new last is selected
    EXPECT_EQ(host.messages.back().text, U"テーマワード 'ｸｹ' を削除します。よろしいですか？");
    EXPECT_EQ(wizard.themeList().size(), 3u);
    // After entry 3 of 4 is removed, the selection moves to the new last index, 2.
    EXPECT_EQ(wizard.selectedTheme, 2);

    // No answer is queued for this call, and the list survives.
    wizard.removeAll(host);  // the default answer is No
    EXPECT_EQ(host.messages.back().defaultButton, DefaultButton::Second);
    EXPECT_TRUE(wizard.listButtonsEnabled());
    host.answers = {MessageAnswer::Yes};
    wizard.removeAll(host);
    // Once the list is empty, its buttons are disabled and WorkingTheme is empty.
    EXPECT_FALSE(wizard.listButtonsEnabled());
    EXPECT_EQ(wizard.WorkingTheme(), U"");
}

TEST(LetterSelection, ListFullRefusesAnAdd) {
    PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
    std::u32string theme;
    // Builds exactly MaxThemeWords entries, all アイ, separated by semicolons.
    for (int i = 0; i < MaxThemeWords; ++i) theme += (i ? U";" : U"") + std::u32string(U"アイ");
    doc.Theme = theme;
    LetterSelectionWizard wizard(doc, false);
    FakeHost host;
    // A full list refuses the add with a message and adds no placeholder.
    EXPECT_FALSE(wizard.beginAdd(host));
    EXPECT_EQ(host.messages.back().text, U"これ以上追加できません。");
    EXPECT_EQ(wizard.themeList().size(), static_cast<std::size_t>(MaxThemeWords));
}

TEST(LetterSelection, ImportLimitsAndComments) {
    // Builds n comment lines, each ending in CRLF, so the text splits into n + 1 lines with an
    // empty last one.
    const auto lines = [](int n) {
        std::u32string text;
        for (int i = 0; i < n; ++i) text += U"＃コメント\r\n";
        return text;
    };
    PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
    FakeHost host;
    {
        LetterSelectionWizard wizard(doc, false);
        // The limit counts lines: 1001 lines pass and 1002 are refused with a message.
        EXPECT_FALSE(wizard.importText(lines(1001), host));  // 1002 lines with the last, empty one
        EXPECT_EQ(host.messages.back().text, U"これ以上リストにインポートできないか、ファイルが大き過ぎます。");
    }
    {
        LetterSelectionWizard wizard(doc, false);
        EXPECT_TRUE(wizard.importText(lines(1000), host));
        // Comment lines add no entries.
        EXPECT_TRUE(wizard.themeList().empty());
    }
    LetterSelectionWizard wizard(doc, false);
    const std::u32string file =
        U"さくら\r\n／／いぬ\r\nア\r\nabc\r\nアイウエオカキクケコサシスセソタチツテトナ\r\nねこ";
    // convertThemeImportText turns hiragana into katakana and ASCII into upper-case full width.
    // The ／／ comment line, the one-character ア and the 21-character line are dropped, leaving
    // three words in file order.
    EXPECT_TRUE(wizard.importText(convertThemeImportText(file), host));
    EXPECT_EQ(wizard.WorkingTheme(), U"サクラ;ＡＢＣ;ネコ");
    EXPECT_EQ(wizard.selectedTheme, 0);
}

TEST(LetterSelection, ImportFileFromADropOrTheDialog) {
    const std::string dir = test::makeScratchDir("theme-import");
    test::writeFileBytes(dir + "/words.dat", encodeCp932(U"いぬ\r\nねこ\r\n").bytes);
    test::writeFileBytes(dir + "/words.txt", encodeCp932(U"とり\r\n").bytes);
    PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
    LetterSelectionWizard wizard(doc, false);
    FakeHost host;
    host.answers = {MessageAnswer::Cancel};
    // Dropping a .dat file asks for confirmation first, and Cancel imports nothing.
    wizard.importFile(fromUtf8(dir + "/words.dat"), U"", host);
    EXPECT_EQ(host.messages.back().title, U"テーマワードのインポート");
    EXPECT_TRUE(wizard.themeList().empty());
    wizard.importFile(fromUtf8(dir + "/words.dat"), U"", host);  // OK by default
    EXPECT_EQ(wizard.WorkingTheme(), U"イヌ;ネコ");

    host.filePaths = {dir + "/words.txt"};
    // An empty path with a folder opens the file dialog in that folder, and the chosen .txt file
    // is appended to the list.
    wizard.importFile(U"", fromUtf8(dir), host);
    EXPECT_EQ(host.fileDialogs.back().title, U"テーマワードのインポート");
    EXPECT_EQ(host.fileDialogs.back().folder, fromUtf8(dir));
    EXPECT_EQ(wizard.WorkingTheme(), U"イヌ;ネコ;トリ");
    wizard.importFile(fromUtf8(dir + "/missing.txt"), U"", host);  // silently nothing
    EXPECT_EQ(wizard.themeList().size(), 3u);
    std::filesystem::remove_all(dir);
}

// Word lists written elsewhere: UTF-8 (with or without a byte-order mark) as Linux and Mac
// editors save, LF or CR line ends, kana with combining voiced marks.
TEST(LetterSelection, ImportReadsTextFilesFromOtherSystems) {
    const std::string dir = test::makeScratchDir("theme-import-other");
    const std::pair<const char*, std::string> files[] = {
        {"cp932.txt", encodeCp932(U"いぬ\r\nねこ\r\n").bytes}, {"utf8-lf.txt", "いぬ\nねこ\n"},
        {"utf8-bom-crlf.txt", "\xEF\xBB\xBFいぬ\r\nねこ\r\n"}, {"utf8-cr.txt", "いぬ\rねこ\r"},
        {"cp932-lf.txt", encodeCp932(U"いぬ\nねこ").bytes},
    };
    // Each file goes into a fresh wizard so results don't pile up; all five files must give the
    // same two words.
    for (const auto& [name, bytes] : files) {
        test::writeFileBytes(dir + "/" + name, bytes);
        PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
        LetterSelectionWizard wizard(doc, false);
        FakeHost host;
        wizard.importFile(fromUtf8(dir + "/" + name), U"", host);
        EXPECT_EQ(toUtf8(wizard.WorkingTheme()), "イヌ;ネコ") << name;
    }
    test::writeFileBytes(dir + "/nfd.txt", "\xE3\x81\x8B\xE3\x82\x99\xE3\x82\x80\n");  // か + U+3099, む
    PuzzleDocument doc = numcro({U"＿＿", U"＿＿"});
    LetterSelectionWizard wizard(doc, false);
    FakeHost host;
    wizard.importFile(fromUtf8(dir + "/nfd.txt"), U"", host);
    // A base kana and the combining voiced mark after it merge into one letter.
    EXPECT_EQ(toUtf8(wizard.WorkingTheme()), "ガム");
    // Half-width kana in the Japanese code page: ﾈｺ and ﾅｽ (C8 BA, C5 BD) are also well-formed
    // two-byte UTF-8, yet the list is no UTF-8 text.
    test::writeFileBytes(dir + "/cp932-halfwidth.txt", encodeCp932(U"ﾈｺ\r\nﾅｽ\r\n").bytes);
    LetterSelectionWizard halfWidth(doc, false);
    halfWidth.importFile(fromUtf8(dir + "/cp932-halfwidth.txt"), U"", host);
    // The bytes are read as the Japanese code page, and the half-width kana become full-width
    // katakana.
    EXPECT_EQ(toUtf8(halfWidth.WorkingTheme()), "ネコ;ナス");
    std::filesystem::remove_all(dir);
}

TEST(AddUsedLetters, TakesBoardLettersOutOfTheForbiddenSet) {
    PuzzleDocument doc = numcro({U"アＢ", U"＿ね"});
    doc.CantUseChar = U"イアＢねア";
    EXPECT_TRUE(CrossAddEnabled(doc));
    // The board letters ア (both copies) and Ｂ leave CantUseChar; イ is not on the board, so it
    // stays.
    EXPECT_TRUE(AddUsedLetters(doc));
    EXPECT_EQ(doc.CantUseChar, U"イね");  // ね is outside the table
    EXPECT_FALSE(CrossAddEnabled(doc));
    // The second call finds nothing to remove, so it returns false and the command is disabled.
    EXPECT_FALSE(AddUsedLetters(doc));
    EXPECT_EQ(doc.CantUseChar, U"イね");
}

}  // namespace
