// The open word and character lists follow every kind of change to the document that is made
// without the main window's keys: cell edits, undo and redo, paste, board operations, the
// document's kind, the number-crossword letters, and a new or opened document.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Fonts.h"
#include "QtHost.h"
#include "clues/ClueWindows.h"
#include "clues/ListWindow.h"
#include "commands/CommandNames.h"
#include "commands/CommandSet.h"
#include "dialogs/frmProperty.h"
#include "frmMain.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "support/AppProgram.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

// Checks that the open word and character lists refresh after changes made through the session,
// undo, the clipboard, dialogs and files rather than the window's keys. The Program fixture lays
// out a fixed board, and each row of the cases() table holds two steps and the expected rows. The
// test runs the first step, opens both lists through their menu commands, and checks the rows and
// status panel. It then runs the second step and checks them again, reading the rows through
// shown() and the status text through status().
struct Program : test::AppProgram {
    // ネコ across and コマ down at the top left, イカ across at the bottom right; two empty
    // cells right of ネコ.
    void layOut() {
        // ■ is a block and ＿ an empty cell, so the board is five wide and three high, and the
        // empty cells sit at (3, 0) and (4, 0).
        const std::vector<std::u32string> rows = {U"ネコ■＿＿", U"■マ■■■", U"■■■イカ"};
        layOutRows(rows);
    }
    void typeInu() {
        // Starting at (3, 0), the two letters fill both empty cells and make a fourth word, イヌ, on
        // the top row.
        session.placeCursor(3, 0, 0);
        session.EnterText(U"イヌ");
    }
};

using test::whenModal;

// The status panel for what the list shows.
QString status(const ListWindow* window) {
    // The expected text comes from the same helpers the window uses, fed the table's row count, so
    // a panel left at an old count fails the comparison.
    const auto n = static_cast<std::size_t>(window->list()->rowCount());
    return QString::fromStdU32String(window->kind() == ListWindow::Kind::Words ? wordListStatus(n) : charListStatus(n));
}

// Each row as shown: its columns (trimmed) and its icon, space-separated.
QStringList shown(const ListWindow* window) {
    QStringList rows;
    const QTableWidget* list = window->list();
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) cells << list->item(r, c)->text().trimmed();
        // This assumes items() holds one entry per table row in the same order; the icon name is
        // appended only when the row has one.
        const ListIcon icon = window->items()[static_cast<std::size_t>(r)].icon;
        if (icon != ListIcon::None) cells << QString::fromStdU32String(listIconName(icon));
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

using Step = std::function<void(Program&)>;

// Each case has a step run while the lists are closed and one run while they are open; the second
// may be empty.
struct Case {
    const char* name;
    Step before;  // while the lists are closed
    Step change;  // while they are open
    QStringList words;
    QStringList letters;
};

// The rows are compared in order, so they are listed as the windows show them.
const QStringList BaseWords = {QStringLiteral("イカ 2 1"), QStringLiteral("コマ 2 1"), QStringLiteral("ネコ 2 1")};
const QStringList BaseLetters = {QStringLiteral("イ 1"), QStringLiteral("カ 1"), QStringLiteral("コ 1"),
                                 QStringLiteral("ネ 1"), QStringLiteral("マ 1")};
const QStringList TypedWords = {QStringLiteral("イカ 2 1"), QStringLiteral("イヌ 2 1"), QStringLiteral("コマ 2 1"),
                                QStringLiteral("ネコ 2 1")};
// イ counts 2 because it appears in both イカ and the typed イヌ.
const QStringList TypedLetters = {QStringLiteral("イ 2"), QStringLiteral("カ 1"), QStringLiteral("コ 1"),
                                  QStringLiteral("ヌ 1"), QStringLiteral("ネ 1"), QStringLiteral("マ 1")};
// A number crossword whose hint asks for イヌ, not on the board yet.
const QStringList HintWords = {QStringLiteral("イカ 2 1"), QStringLiteral("イヌ 2 0 ToDo"), QStringLiteral("コマ 2 1"),
                               QStringLiteral("ネコ 2 1")};
const QStringList HintLetters = {QStringLiteral("イ 1"),      QStringLiteral("カ 1"), QStringLiteral("コ 1"),
                                 QStringLiteral("ヌ 0 ToDo"), QStringLiteral("ネ 1"), QStringLiteral("マ 1")};

// The project file goes into the folder named by the KELVANE_HOME variable.
QString projectPath() { return QDir(qEnvironmentVariable("KELVANE_HOME")).filePath(QStringLiteral("lists.crp")); }

const std::vector<Case>& cases() {
    // The table is built once, on first use, and shared by the data function and the test. In
    // "resize", cutting the board to 3×3 drops columns 3 and 4, which takes イカ, イ and カ out of
    // both lists.
    static const std::vector<Case> table = {
        {"typing", {}, [](Program& p) { p.typeInu(); }, TypedWords, TypedLetters},
        {"undo", [](Program& p) { p.typeInu(); }, [](Program& p) { p.session.Undo(); }, BaseWords, BaseLetters},
        {"redo",
         [](Program& p) {
             p.typeInu();
             // Undoing before the lists open makes them start at the base board, so the redo alone
             // must bring イヌ back.
             p.session.Undo();
         },
         [](Program& p) { p.session.Redo(); }, TypedWords, TypedLetters},
        {"paste",
         [](Program& p) {
             QGuiApplication::clipboard()->setText(QStringLiteral("イヌ"));
             p.session.placeCursor(3, 0, 0);
         },
         [](Program& p) { p.session.Paste(); }, TypedWords, TypedLetters},
        {"resize",
         {},
         [](Program& p) { p.session.ResizeBoardTo(3, 3); },
         {QStringLiteral("コマ 2 1"), QStringLiteral("ネコ 2 1")},
         {QStringLiteral("コ 1"), QStringLiteral("ネ 1"), QStringLiteral("マ 1")}},
        {"clear letters",
         {},
         [](Program& p) {
             // The handler is registered before the command because the confirmation box is modal;
             // it answers Yes, so the letters are cleared and both lists end empty.
             whenModal([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); });
             p.session.runCommand(cmd::CrossClearMoji);
         },
         {},
         {}},
        {"kind in the properties", [](Program& p) { p.session.document().Hint = U"イヌ"; },
         [](Program& p) {
             // The hint イヌ set in the first step is expected in the lists only once the kind
             // changes through the dialog.
             frmProperty dialog(p.session, *p.window.lifecycle(), &p.window);
             dialog.kindBox()->setCurrentIndex(1);
             dialog.applyAndClose();
         },
         HintWords, HintLetters},
        {"letter selection", [](Program& p) { p.session.SetPuzzleKind(NumCro); },
         [](Program& p) {
             whenModal([](QWidget* wizard) {
                 // The letters go into the first page; the three clicks are 次へ, 次へ and 完了.
                 wizard->findChild<QLineEdit*>(QStringLiteral("Text1"))->insert(QStringLiteral("イヌ"));
                 auto* next = wizard->findChild<QPushButton*>(QStringLiteral("Command1"));
                 next->click();  // 次へ
                 next->click();  // 次へ
                 next->click();  // 完了
             });
             p.session.runCommand(cmd::CrossSelect);
         },
         HintWords, HintLetters},
        {"used letters added",
         [](Program& p) {
             p.session.SetPuzzleKind(NumCro);
             p.session.document().CantUseChar = U"マ";
             p.session.documentSettingsChanged();
         },
         [](Program& p) { p.session.runCommand(cmd::CrossAdd); }, BaseWords, BaseLetters},
        {"file opened",
         [](Program& p) {
             p.typeInu();
             // The typed board is saved and then undone, so opening the file is the only thing
             // that can bring イヌ back.
             QVERIFY(p.window.lifecycle()->WriteProjectFile(projectPath().toStdU32String()));
             p.session.Undo();
         },
         [](Program& p) { QVERIFY(p.window.lifecycle()->OpenProjectFile(projectPath().toStdU32String())); }, TypedWords,
         TypedLetters},
        {"new puzzle", {}, [](Program& p) { p.session.newDocument(Crossword, 4, 4); }, {}, {}},
        {"typing on an empty board",
         [](Program& p) { p.session.newDocument(Crossword, 2, 2); },
         [](Program& p) { p.session.EnterText(U"イヌ"); },
         {QStringLiteral("イヌ 2 1")},
         {QStringLiteral("イ 1"), QStringLiteral("ヌ 1")}},
    };
    return table;
}

}  // namespace

class ListRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(test::useScratchHome(home_)); }

    void openListsShowTheChange_data() {
        QTest::addColumn<int>("row");
        // Each data row carries only an index into cases(), named after the case.
        for (std::size_t i = 0; i < cases().size(); ++i) QTest::newRow(cases()[i].name) << static_cast<int>(i);
    }

    void openListsShowTheChange() {
        QFETCH(int, row);
        const Case& c = cases()[static_cast<std::size_t>(row)];
        Program p;
        p.layOut();
        if (c.before) c.before(p);
        // Both lists are opened after the first step, so the first step's changes are already in
        // what they show when they open.
        p.window.commands()->trigger(QStringLiteral("mnuViewWord"));
        p.window.commands()->trigger(QStringLiteral("mnuViewMoji"));
        ListWindow* words = p.window.clues()->wordWindow();
        ListWindow* letters = p.window.clues()->charWindow();
        QVERIFY(words && words->isVisible() && letters && letters->isVisible());
        const QStringList wordsBefore = shown(words), lettersBefore = shown(letters);
        // At least one list must differ from the expected rows before the change, so a case cannot
        // pass without its change doing anything.
        QVERIFY(wordsBefore != c.words || lettersBefore != c.letters);  // the case changes what is shown
        QCOMPARE(words->statusPanel()->text(), status(words));
        QCOMPARE(letters->statusPanel()->text(), status(letters));

        c.change(p);
        QCOMPARE(shown(words), c.words);
        QCOMPARE(shown(letters), c.letters);
        QCOMPARE(words->statusPanel()->text(), status(words));
        QCOMPARE(letters->statusPanel()->text(), status(letters));
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(ListRefreshTest)
#include "ListRefreshTest.moc"
