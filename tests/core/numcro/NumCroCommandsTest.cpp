/*
 * Runs the number-crossword commands through the session's command registry against FakeHost,
 * whose hooks stand in for the letter-selection and publish wizards. Fixture wires up a Session, a
 * DocumentLifecycle rooted in a scratch home folder, and NumCroCommands, which registers the
 * commands. Tests run commands by name, then check the document, the Modified flag, the host's
 * records and the files written. Each test can replace a hook to script what the user does inside
 * a wizard.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeHost.h"
#include "commands/CommandNames.h"
#include "numcro/LetterSelection.h"
#include "numcro/NumCroCommands.h"
#include "numcro/PublishWizard.h"
#include "session/DocumentLifecycle.h"

using namespace kelvane;
using namespace kelvane::test;
namespace fs = std::filesystem;

namespace {

// Members are initialised in declaration order: session gets host, and dir is set before files,
// whose home folder is made inside it.
struct Fixture {
    FakeHost host;
    Session session{host};
    std::string dir = makeScratchDir("numcro-commands");
    // The comma expression creates dir/home before its path is passed to DocumentLifecycle.
    DocumentLifecycle files{session, (fs::create_directories(dir + "/home"), dir + "/home")};
    NumCroCommands numcro{session, files};
    std::vector<std::pair<int, bool>> opened;  // (page, direct) of every wizard shown

    Fixture() {
        session.AppDir = dir;
        // The default hook records each wizard's page and direct flag without touching the wizard.
        host.letterSelectionWizard = [this](LetterSelectionWizard& w) { opened.emplace_back(w.Step(), w.direct()); };
    }
    ~Fixture() { fs::remove_all(dir); }
    // Returns true only when the registry reports Ran, so a disabled or refused command gives
    // false.
    bool run(std::string_view name) { return session.commands().run(name) == commands::RunResult::Ran; }
};

TEST(NumCroCommands, LetterSelectionOpensAtTheRightPage) {
    Fixture f;
    f.session.newDocument(Crossword, 5, 5);
    // On a plain crossword the command does not run.
    EXPECT_FALSE(f.run(cmd::CrossSelect));  // number crosswords only
    f.session.newDocument(NumCro, 5, 5);
    EXPECT_TRUE(f.run(cmd::CrossSelect));
    f.host.shift = true;
    EXPECT_TRUE(f.run(cmd::CrossSelect));
    f.host.shift = false;
    EXPECT_TRUE(f.run(cmd::SelectKatakana));
    // A plain run opens page 0, Shift opens direct at page 2, and SelectKatakana opens direct at
    // page 2 without Shift.
    EXPECT_EQ(f.opened, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}, {2, true}}));

    // A new number crossword opens the wizard once, at page 0 even with Shift held.
    f.opened.clear();
    f.host.shift = true;
    NewPuzzleChoice choice;
    choice.kind = NumCro;
    f.host.newPuzzles = {choice};
    f.files.NewDocument();
    // NewDocument for a number crossword opens the wizard once, at page 0, ignoring Shift.
    EXPECT_EQ(f.opened, (std::vector<std::pair<int, bool>>{{0, false}}));
    choice.kind = Crossword;
    f.host.newPuzzles = {choice};
    f.files.NewDocument();
    // A new crossword opens no wizard, so the count stays at 1.
    EXPECT_EQ(f.opened.size(), 1u);
}

TEST(NumCroCommands, FinishingWritesTheFieldsAndMarksModifiedOnlyOnChange) {
    Fixture f;
    f.session.newDocument(NumCro, 3, 3);
    // Steps through every page until the wizard closes, changing nothing.
    f.host.letterSelectionWizard = [](LetterSelectionWizard& w) {
        while (!w.closed()) w.next();
    };
    f.run(cmd::CrossSelect);
    // Finishing with no change leaves Modified false.
    EXPECT_FALSE(f.session.Modified);  // nothing changed
    f.host.letterSelectionWizard = [](LetterSelectionWizard& w) {
        w.hintText = U"アイ";
        w.next();
        w.next();
        // Unticking ヌ puts it into CantUseChar when the wizard finishes.
        w.setBox(letterIndexOf(U'ヌ'), false);
        w.next();
    };
    const int repaints = f.host.repaints;
    f.run(cmd::CrossSelect);
    EXPECT_TRUE(f.session.Modified);
    EXPECT_EQ(f.session.document().Hint, U"アイ");
    EXPECT_EQ(f.session.document().CantUseChar, U"ヌ");
    // A finished change causes at least one repaint.
    EXPECT_GT(f.host.repaints, repaints);

    // Cancelled: nothing is written.
    f.files.MarkUnmodified();
    f.host.letterSelectionWizard = [](LetterSelectionWizard& w) {
        w.hintText = U"ウ";
        // Cancelling discards the typed hint, so Hint keeps アイ and Modified stays false.
        w.cancel();
    };
    f.run(cmd::CrossSelect);
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(f.session.document().Hint, U"アイ");
}

TEST(NumCroCommands, AddUsedLettersIsEnabledOnlyForLettersOnTheBoard) {
    Fixture f;
    f.session.newDocument(NumCro, 3, 3);
    f.session.document().CantUseChar = U"アイ";
    // The command stays disabled while no forbidden letter appears on the board.
    EXPECT_FALSE(f.session.commands().isEnabled(cmd::CrossAdd));
    f.session.setCursor(0, 0);
    f.session.enterAndAdvance(U"ア");
    f.files.MarkUnmodified();
    EXPECT_TRUE(f.session.commands().isEnabled(cmd::CrossAdd));
    EXPECT_TRUE(f.run(cmd::CrossAdd));
    EXPECT_EQ(f.session.document().CantUseChar, U"イ");
    EXPECT_TRUE(f.session.Modified);
    // Called directly with nothing to take out, the document is still marked modified.
    f.files.MarkUnmodified();
    // Called directly, it marks the document modified without checking whether anything changed.
    f.numcro.AddUsedLetters();
    EXPECT_EQ(f.session.document().CantUseChar, U"イ");
    EXPECT_TRUE(f.session.Modified);
}

TEST(NumCroCommands, PublishThroughTheRegistry) {
    Fixture f;
    f.session.newDocument(NumCro, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) f.session.document().SetCell(x, y, U"ア", false);
    // quickPublish finishes with the default choices, and filePaths supplies the save path for the
    // dialog.
    f.host.publishWizard = [](PublishWizard& w) { w.quickPublish(); };
    f.host.filePaths = {f.dir + "/p.crp"};
    EXPECT_TRUE(f.run(cmd::FileCrx));
    ASSERT_TRUE(f.numcro.lastPublish().has_value());
    EXPECT_EQ(f.numcro.lastPublish()->status, PublishStatus::Published);
    // The single board letter ア makes up the whole letter order.
    EXPECT_EQ(f.numcro.lastPublish()->choices.TaiouOrder, U"ア");
    // The .crx file is written beside the chosen p.crp path, under the same name with the .crx
    // extension.
    EXPECT_TRUE(fs::exists(f.dir + "/p.crx"));
}

// The dictionaries load on first use; 発行 of a number crossword loads them, or its decoding check
// would be left out with nothing said.
TEST(NumCroCommands, PublishingANumberCrosswordLoadsTheDictionariesFirst) {
    Fixture f;
    int loads = 0;
    bool loadedBeforeTheWizard = false;
    // Counts each load and reports success.
    f.numcro.openDictionaries = [&] { return ++loads > 0; };
    f.host.publishWizard = [&](PublishWizard& w) {
        // True only if exactly one load happened before the wizard appeared.
        loadedBeforeTheWizard = loads == 1;
        w.quickPublish();
    };
    f.host.filePaths = {f.dir + "/p.crp", f.dir + "/c.crp"};
    f.session.newDocument(NumCro, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) f.session.document().SetCell(x, y, U"ア", false);
    EXPECT_TRUE(f.run(cmd::FileCrx));
    EXPECT_TRUE(loadedBeforeTheWizard);
    f.session.newDocument(Crossword, 2, 2);  // a crossword's wizard checks nothing
    f.run(cmd::FileCrx);
    // Publishing the crossword does not load again, so the count stays at 1.
    EXPECT_EQ(loads, 1);
}

}  // namespace
