/*
 * Tests the recent-file list (move-to-top, eight slots, case-insensitive matching), the window
 * caption, backup path naming and path helpers. They also test startup file selection and
 * middle-folder path compaction. File existence and text width are injected as lambdas, so only
 * chooseStartupFile with a relative name touches the real current directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "session/DocumentFiles.h"
#include "text/Utf8.h"

using namespace kelvane;

namespace {
// Slots hold /p/f1.crp to /p/f8.crp in order; f(i) builds the same path, but only for single-digit
// i.
RecentFileList fullList() {
    std::vector<std::u32string> slots;
    for (int i = 1; i <= 8; ++i) slots.push_back(U"/p/f" + std::u32string(1, U'0' + i) + U".crp");
    return RecentFileList(slots);
}
std::u32string f(int i) { return U"/p/f" + std::u32string(1, U'0' + i) + U".crp"; }
}  // namespace

TEST(RecentFiles, SlotOneStaysWhereItIs) {
    RecentFileList list = fullList();
    // Adding the entry already at the top leaves the whole order unchanged.
    list.add(f(1));
    EXPECT_EQ(list.entries(), fullList().entries());
}

TEST(RecentFiles, SlotFiveMovesToTheTop) {
    RecentFileList list = fullList();
    list.add(f(5));
    // Slot 5 moves to the top, slots 1–4 shift down one, and 6–8 stay put, so nothing is lost.
    EXPECT_EQ(list.entries(), (std::vector<std::u32string>{f(5), f(1), f(2), f(3), f(4), f(6), f(7), f(8)}));
}

TEST(RecentFiles, NinthFileDropsSlotEight) {
    RecentFileList list = fullList();
    list.add(U"/p/new.crp");
    EXPECT_EQ(list.entries().size(), 8u);
    // Slots are numbered from 1.
    EXPECT_EQ(list.slot(1), U"/p/new.crp");
    // The list keeps eight entries, so the oldest, f8, is dropped and f7 becomes the last.
    EXPECT_EQ(list.slot(8), f(7));
    // A file already in slot 8 is treated as new: it moves to the top without a copy left behind.
    RecentFileList again = fullList();
    again.add(f(8));
    EXPECT_EQ(again.entries(), (std::vector<std::u32string>{f(8), f(1), f(2), f(3), f(4), f(5), f(6), f(7)}));
}

TEST(RecentFiles, CaseIsIgnored) {
    RecentFileList list = fullList();
    // A path differing only in case replaces the f3 entry and keeps the newly given spelling at
    // the top.
    list.add(U"/P/F3.CRP");
    EXPECT_EQ(list.slot(1), U"/P/F3.CRP");
    EXPECT_EQ(list.entries().size(), 8u);
    EXPECT_EQ(std::set<std::u32string>(list.entries().begin(), list.entries().end()).count(f(3)), 0u);
    // The list is now F3, f1, f2, f4…; removing f1 in another case leaves seven entries, with f2
    // in slot 2.
    list.remove(U"/p/F1.crp");
    EXPECT_EQ(list.entries().size(), 7u);
    EXPECT_EQ(list.slot(2), f(2));
}

TEST(DocumentFiles, Caption) {
    DocumentFileState state;
    // An untitled document is called 無題.crp, a modification adds * after the name, and the puzzle
    // kind appears in brackets.
    EXPECT_EQ(windowCaption(state, Crossword), U"無題.crp [クロスワード] - Kelvane");
    state.Modified = true;
    EXPECT_EQ(windowCaption(state, NumCro), U"無題.crp* [ナンクロ] - Kelvane");
    state.CurrentPath = U"/home/a/パズル/x.crp";
    state.Modified = false;
    EXPECT_EQ(windowCaption(state, Crossword), U"x.crp [クロスワード] - Kelvane");
}

TEST(DocumentFiles, BackupNameFollowsTheDocumentName) {
    // The folder is joined with exactly one slash, trailing slash or not, and only the document's
    // file name is kept, with ".bak" added.
    EXPECT_EQ(backupPath(U"/cfg", U"無題.crp"), U"/cfg/無題.crp.bak");
    EXPECT_EQ(backupPath(U"/cfg/", U"/home/a/old.crp"), U"/cfg/old.crp.bak");
    EXPECT_EQ(backupPath(U"/cfg", U"/home/a/new.name.crp"), U"/cfg/new.name.crp.bak");
    // 83 kana and ".crp" make a legal name of 253 bytes; its backup is cut to stay within 255.
    const std::u32string kana(83, U'あ');
    // Each あ is 3 bytes in UTF-8, so 83 kana plus ".crp.bak" would be 257 bytes. Dropping one kana
    // gives 82×3+8 = 254.
    EXPECT_EQ(backupPath(U"/cfg", U"/home/a/" + kana + U".crp"), U"/cfg/" + kana.substr(0, 82) + U".crp.bak");
    // At 82 kana the name already fits and is kept as is.
    EXPECT_EQ(backupPath(U"/cfg", kana.substr(0, 82) + U".crp"), U"/cfg/" + kana.substr(0, 82) + U".crp.bak");
}

TEST(DocumentFiles, PathParts) {
    EXPECT_EQ(folderOf(U"/a/b/c.crp"), U"/a/b");
    // A root-level file keeps "/", and a bare name has no folder.
    EXPECT_EQ(folderOf(U"/c.crp"), U"/");
    EXPECT_EQ(folderOf(U"c.crp"), U"");
    EXPECT_EQ(withoutLastExtension(U"x.crp.bak"), U"x.crp");
    // A dot in a folder name is not taken as an extension.
    EXPECT_EQ(withoutLastExtension(U"/a.b/x"), U"/a.b/x");
    EXPECT_EQ(lowerExtension(U"/a/X.CRX"), U".crx");
}

TEST(DocumentFiles, StartupChoice) {
    // Both spellings of x.crx are present, so exists compares exact strings and the case the
    // caller gives matters.
    const std::set<std::u32string> files = {U"/a/X.CRX", U"/a/x.crx", U"/a/last.crp", U"/a/w.ipuz"};
    auto exists = [&](const std::u32string& p) { return files.count(p) > 0; };

    // Surrounding quotes are stripped, and the name's case is kept.
    auto quoted = chooseStartupFile(U"\"/a/X.CRX\"", false, U"", exists);
    EXPECT_EQ(quoted.path, U"/a/X.CRX");

    // A .ans name is redirected to the .crx file of the same base name.
    auto progress = chooseStartupFile(U"/a/x.ans", false, U"", exists);
    EXPECT_EQ(progress.path, U"/a/x.crx");

    // When the redirected file is absent, named reports the .crx path that was looked for.
    auto missing = chooseStartupFile(U"/a/y.ans", false, U"", exists);
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.named, U"/a/y.crx");

    // An ipuz file named on the command line (a file manager's "open with") is imported.
    EXPECT_EQ(chooseStartupFile(U"/a/w.ipuz", false, U"", exists).path, U"/a/w.ipuz");

    auto other = chooseStartupFile(U"/a/readme.txt", false, U"", exists);
    EXPECT_TRUE(other.unsupported);
    EXPECT_TRUE(other.path.empty());

    // With no command-line name, the last file opens only when the flag is set and the file
    // exists.
    EXPECT_EQ(chooseStartupFile(U"", true, U"/a/last.crp", exists).path, U"/a/last.crp");
    EXPECT_TRUE(chooseStartupFile(U"", false, U"/a/last.crp", exists).path.empty());
    EXPECT_TRUE(chooseStartupFile(U"", true, U"/a/gone.crp", exists).path.empty());
}

// `Orvessa x.crp` from a terminal: the document and the recent-file list get the full path, so
// the entry still opens when the program is next started from another folder.
TEST(DocumentFiles, StartupNameIsMadeAbsolute) {
    // Built from the real working directory, so the expected absolute path holds wherever the
    // tests run.
    const std::u32string cwd = fromUtf8(std::filesystem::current_path().string());
    const std::u32string full = cwd + U"/sub/x.crp";
    auto exists = [&](const std::u32string& p) { return p == full; };
    EXPECT_EQ(chooseStartupFile(U"sub/x.crp", false, U"", exists).path, full);
    // Quotes are stripped, and the "." and ".." parts resolve to the same full path.
    EXPECT_EQ(chooseStartupFile(U"\"./sub/../sub/x.crp\"", false, U"", exists).path, full);
    const auto missing = chooseStartupFile(U"gone.crp", false, U"", exists);
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.named, cwd + U"/gone.crp");
}

TEST(DocumentFiles, CompactPathDropsMiddleFolders) {
    // Width is the character count, so the limits below are character budgets.
    auto width = [](const std::u32string& s) { return static_cast<int>(s.size()); };
    EXPECT_EQ(compactPath(U"/a/b.crp", 20, width), U"/a/b.crp");
    // Keeping "puzzles/" would give 28 characters, over 24, so it is dropped. The first folder,
    // "...", the last folder and the file name give 20.
    EXPECT_EQ(compactPath(U"/home/author/puzzles/2026/x.crp", 24, width), U"/home/.../2026/x.crp");
    // Even when over budget, the first folder and the file name are kept.
    EXPECT_EQ(compactPath(U"/home/author/puzzles/2026/x.crp", 5, width), U"/home/.../x.crp");
}
