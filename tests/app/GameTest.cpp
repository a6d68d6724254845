// Game mode in the main window: a distribution file opens as a game, typing through the
// input bar assigns letters, the answer field and the check table follow, Back takes a
// move back, the palette types at the cursor.

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "Fonts.h"
#include "GridView.h"
#include "InputBar.h"
#include "QtHost.h"
#include "commands/CommandNames.h"
#include "commands/CommandSet.h"
#include "files/AtomicFile.h"
#include "files/DistributionFile.h"
#include "frmMain.h"
#include "game/GameBoxWindow.h"
#include "game/GamePlay.h"
#include "game/GameWindows.h"
#include "game/Palette.h"
#include "game/frmPalette.h"
#include "print/PrintController.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "support/AppProgram.h"
#include "text/Cp932.h"
#include "text/Fold.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

using Program = test::AppProgram;

// A small number crossword published beside the test's scratch folder:
//   ア イ ウ
//   カ ■ ア
//   ウ キ ク      hint ア, answer カウ
QString publishSample(const QString& folder) {
    PuzzleDocument doc;
    doc.initialise(NumCro, 3, 3);
    const std::u32string rows[3] = {U"アイウ", U"カ■ア", U"ウキク"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) doc.SetCell(x, y, rows[y].substr(static_cast<std::size_t>(x), 1), false);
    doc.Hint = U"ア";
    doc.Answer = U"カウ";
    PublishChoices choices;
    choices.TaiouOrder = U"アイウカキク";
    const QString path = folder + QStringLiteral("/sample.crx");
    writeTextFileAtomically(path.toStdString(), BuildDistributionText(PrepareForPublishing(doc, choices)));
    return path;
}

}  // namespace

class GameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typingShowsInTheBoxesAndBackRemovesIt();
    void paletteTypesTheGuessAndHintsGoHome();
    void gameMenuFollowsTheMoves();
    void exportWhilePlayingUsesThePublishedBoard();
    void toolWindowsHideOnCloseAndEscGoesBackToTheBar();

private:
    QTemporaryDir home_;
    QTemporaryDir files_;
};

void GameTest::initTestCase() {
    QVERIFY(test::useScratchHome(home_));
    QVERIFY(files_.isValid());
}

void GameTest::typingShowsInTheBoxesAndBackRemovesIt() {
    Program p;
    auto& settings = p.session.settings().window;
    settings.AnswerVisible = settings.CheckVisible = true;
    p.window.lifecycle()->OpenFile(publishSample(files_.path()).toStdU32String());
    p.window.commands()->applyMode();
    QVERIFY(p.session.document().GameMode);
    GameWindows* game = p.window.game();
    QVERIFY(game->windowShown(QStringLiteral("Answer")));
    QVERIFY(game->windowShown(QStringLiteral("Check")));
    GameBoxWindow* answer = game->answerField();
    GameBoxWindow* check = game->checkTable();
    QCOMPARE(answer->windowTitle(), QStringLiteral("解答欄"));
    QCOMPARE(check->layout().rows, 2);  // six numbers, five to a row

    // カ is number 4, at (0, 1). Type it through the input bar.
    p.session.setCursor(0, 1);
    InputBar* bar = p.window.inputBar();
    QTest::keyClicks(bar, QStringLiteral("ka"));
    QTest::keyClick(bar, Qt::Key_Return);
    QCOMPARE(p.session.document().GameMode, true);
    QCOMPARE(game->play().game().guess(4), U'カ');
    // The check table's box 4 and the answer field's first box show the letter.
    const Settings& s = p.session.settings();
    QCOMPARE(BoxView(game->play().game(), s, check->layout(), 3, 0).letter, U'カ');
    QCOMPARE(BoxView(game->play().game(), s, answer->layout(), 0, 0).letter, U'カ');
    const QImage before = answer->area()->grab().toImage();

    // Backspace in the bar (closed) steps back: the letter goes.
    QTest::keyClick(bar, Qt::Key_Backspace);
    QCOMPARE(game->play().game().guess(4), U'＿');
    QCOMPARE(BoxView(game->play().game(), s, check->layout(), 3, 0).kind, view::CellView::Number);
    QVERIFY(answer->area()->grab().toImage() != before);  // the box was drawn anew
}

void GameTest::paletteTypesTheGuessAndHintsGoHome() {
    Program p;
    p.session.settings().window.PaletteVisible = true;
    p.window.lifecycle()->OpenFile(publishSample(files_.path()).toStdU32String());
    p.window.commands()->applyMode();
    GameWindows* game = p.window.game();
    frmPalette* palette = game->palette();
    QVERIFY(palette->isVisible());
    p.session.setCursor(1, 2);  // キ: number 5
    QTest::mouseClick(palette->button(letterIndexOf(U'キ')), Qt::LeftButton);
    QCOMPARE(game->play().game().guess(5), U'キ');
    QCOMPARE(palette->button(letterIndexOf(U'キ'))->styleSheet().contains(QStringLiteral("160,224,255")), true);
    // The hint letter ア goes to its hint word (the one-letter run at (2, 1)) and is placed.
    p.session.setCursor(2, 2);
    QTest::mouseClick(palette->button(letterIndexOf(U'ア')), Qt::LeftButton);
    QCOMPARE(p.session.CursorX(), 2);
    QCOMPARE(p.session.CursorY(), 1);
    QCOMPARE(game->play().game().guess(1), U'ア');
    QVERIFY(!palette->button(letterIndexOf(U'ア'))->isEnabled());
    // F4 inside the palette: the alphabet layout.
    QTest::keyClick(palette, Qt::Key_F4);
    QCOMPARE(palette->width(), 219);
    QCOMPARE(palette->height(), 72);
    QCOMPARE(p.session.settings().window.PaletteType, 2);
}

void GameTest::gameMenuFollowsTheMoves() {
    Program p;
    p.window.lifecycle()->OpenFile(publishSample(files_.path()).toStdU32String());
    p.window.commands()->applyMode();
    CommandSet* commands = p.window.commands();
    QAction* back = commands->action(QStringLiteral("mnuGameBack"));
    QAction* restart = commands->action(QStringLiteral("mnuGameRestart"));
    QVERIFY(back && restart);
    QVERIFY(back->isVisible());
    QVERIFY(!back->isEnabled());
    QVERIFY(!restart->isEnabled());
    p.session.setCursor(2, 2);
    p.session.textTyped(U"ク");
    p.session.commitInputBar();
    commands->refreshEnabling();
    QVERIFY(back->isEnabled());
    QVERIFY(restart->isEnabled());
    commands->trigger(QStringLiteral("mnuGameBack"));
    QCOMPARE(p.window.game()->play().game().guess(6), U'＿');
    QCOMPARE(commands->action(QStringLiteral("mnuFileCrp"))->text(), QStringLiteral("sample.crp を開く(&C)"));
}

void GameTest::exportWhilePlayingUsesThePublishedBoard() {
    Program p;
    p.window.lifecycle()->OpenFile(publishSample(files_.path()).toStdU32String());
    QVERIFY(p.session.document().GameMode);
    const QString path = files_.path() + QStringLiteral("/played.csv");
    p.window.printing()->chooseSavePath = [&](const QString&, const QString&, const QString&) { return path; };
    p.window.printing()->openExported = [](const QString&, const std::u32string&) {};
    p.session.runCommand(cmd::FileExportCSV);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromStdU32String(decodeCp932(file.readAll().toStdString())).split(QStringLiteral("\r\n"));
    // The question grid carries the numbers of the published file, not the solution's letters;
    // the check table (with the hint letter ア under number 1) follows.
    QCOMPARE(lines.value(0), QStringLiteral("1,2,3"));
    QCOMPARE(lines.value(1), QStringLiteral("4,■,1"));
    QCOMPARE(lines.value(2), QStringLiteral("3,5,6"));
    QVERIFY(lines.contains(QStringLiteral("ア,,,,,")));
}

// The close box of a game tool window only hides it (its menu tick and setting follow);
// Esc inside it hands the focus back to the input bar; at the end the window really closes.
void GameTest::toolWindowsHideOnCloseAndEscGoesBackToTheBar() {
    Program p;
    auto& settings = p.session.settings().window;
    settings.AnswerVisible = settings.CheckVisible = settings.PaletteVisible = true;
    p.window.show();
    p.window.lifecycle()->OpenFile(publishSample(files_.path()).toStdU32String());
    p.window.commands()->applyMode();
    GameWindows* game = p.window.game();
    const struct {
        GameToolWindow* window;
        QString key;
        bool WindowSettings::*visible;
    } windows[] = {
        {game->answerField(), QStringLiteral("Answer"), &WindowSettings::AnswerVisible},
        {game->checkTable(), QStringLiteral("Check"), &WindowSettings::CheckVisible},
        {game->palette(), QStringLiteral("Palette"), &WindowSettings::PaletteVisible},
    };
    for (const auto& w : windows) {
        QVERIFY2(game->windowShown(w.key), qPrintable(w.key));
        QSignalSpy esc(w.window, &GameToolWindow::escapePressed);
        QTest::keyClick(w.window, Qt::Key_Escape);
        QCOMPARE(esc.count(), 1);
        QVERIFY(w.window->close() == false);  // refused: hidden instead
        QVERIFY2(!game->windowShown(w.key), qPrintable(w.key));
        QVERIFY2(!(settings.*w.visible), qPrintable(w.key));
    }
    game->palette()->show();
    game->palette()->closeForReal();
    QVERIFY(!game->palette()->isVisible());
}

QTEST_MAIN(GameTest)
#include "GameTest.moc"
