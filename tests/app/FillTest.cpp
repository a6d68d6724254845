// 自動で埋める from the main window: the dialog fills a small board from the dictionary,
// one Ctrl+Z takes the whole fill back; a run no word fits is marked in the grid.

#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "Fonts.h"
#include "GridView.h"
#include "InputBar.h"
#include "QtHost.h"
#include "commands/CommandSet.h"
#include "dictionary/DictionaryController.h"
#include "fill/FillController.h"
#include "fill/frmFill.h"
#include "frmMain.h"
#include "session/Session.h"
#include "support/AppProgram.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

struct Program : test::AppProgram {
    Program() {
        session.settings().dictionary.Files = {
            {QStringLiteral(KELVANE_FIXTURES "/fill/words3.dic").toStdU32String(), true}};
        session.settings().sound.Play = false;
        session.newDocument(Crossword, 3, 3);
    }
    std::u32string cells() const {
        std::u32string s;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) s += session.document().cell(x, y);
        return s;
    }
};

// Presses the fill dialog's button once it is shown.
void acceptFillDialog(bool* seen) {
    QTimer::singleShot(0, [seen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmFill*>(w); d && d->isVisible()) {
                *seen = true;
                QCOMPARE(d->findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked(), true);
                d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
                return;
            }
        acceptFillDialog(seen);
    });
}

}  // namespace

class FillTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(test::useScratchHome(home_)); }

    void commandCarriesCaptionAndShortcut() {
        Program p;
        QAction* a = p.window.commands()->action(QStringLiteral("mnuCrossFill"));
        QVERIFY(a);
        QVERIFY(a->text().startsWith(QStringLiteral("自動で埋める(&A)...")));
        QCOMPARE(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    }

    void theDeadEndCheckGoesBeforeTheDictionariesItReads() {
        // The check's word list reads the dictionaries' database and unhooks itself from
        // them when it goes: the window must end it first, or it writes into freed memory.
        auto p = std::make_unique<Program>();
        QStringList gone;
        connect(p->window.fill(), &QObject::destroyed, this, [&gone] { gone << QStringLiteral("fill"); });
        connect(p->window.dictionary(), &QObject::destroyed, this, [&gone] { gone << QStringLiteral("dictionary"); });
        p.reset();
        QCOMPARE(gone, QStringList({QStringLiteral("fill"), QStringLiteral("dictionary")}));
    }

    void fillIsUndoneByOneCtrlZ() {
        Program p;
        p.window.show();
        QApplication::setActiveWindow(&p.window);
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        const std::u32string empty = p.cells();
        bool seen = false;
        acceptFillDialog(&seen);
        p.window.commands()->trigger(QStringLiteral("mnuCrossFill"));
        QVERIFY(seen);
        QVERIFY(p.cells().find(EmptyCell) == std::u32string::npos);
        QVERIFY(p.session.Modified);

        QApplication::setActiveWindow(&p.window);
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        QTest::keyClick(p.window.inputBar(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.cells(), empty);
        QVERIFY(!p.session.canUndo());
    }

    // The progress of a long fill stops on Escape as on 中止(S) (Escape did nothing).
    void escapeStopsTheFill() {
        QWidget main;
        main.show();
        std::unique_ptr<QProgressDialog> dialog(FillController::createProgressDialog(&main));
        QSignalSpy canceled(dialog.get(), &QProgressDialog::canceled);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::Key_Escape);
        QCOMPARE(canceled.count(), 1);
    }

    void deadEndRunsAreMarked() {
        Program p;
        QVERIFY(p.window.dictionary()->OpenDictionaries());
        p.session.placeCursor(0, 0, 0);
        p.session.EnterText(U"Ｑ");  // no word of the list starts with Q
        // The words for the check are built in the background (seconds for a big dictionary,
        // which froze the window after the first search); the marks follow once they are ready.
        p.window.fill()->refreshDeadEnds();
        QVERIFY(p.window.fill()->building());
        QTRY_VERIFY(!p.window.fill()->building());
        const auto& marks = p.window.fill()->deadEndCells();
        QCOMPARE(marks.size(), std::size_t(9));
        QCOMPARE(int(marks[0]), 1);
        QCOMPARE(int(marks[4]), 0);  // the middle row and column still have words

        p.session.settings().option.DeadEnds = false;
        p.session.EnterText(U"Ｃ");
        p.window.fill()->refreshDeadEnds();
        QVERIFY(p.window.fill()->deadEndCells().empty());
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(FillTest)
#include "FillTest.moc"
