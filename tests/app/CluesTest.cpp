// The clue editor, the word list and the character list in the running main window.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "Fonts.h"
#include "QtHost.h"
#include "clues/ClueLibrary.h"
#include "clues/ClueTable.h"
#include "clues/ClueWindows.h"
#include "clues/ListWindow.h"
#include "clues/frmClue.h"
#include "commands/CommandSet.h"
#include "frmMain.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "support/AppProgram.h"
#include "text/Cp932.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

struct Program : test::AppProgram {
    // Shortcuts reach the active window only.
    bool activate() {
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    // ネコ across twice and コマ down: ネコ is used twice.
    void layOut() {
        const std::vector<std::u32string> rows = {U"ネコ■ネコ", U"■マ■■■", U"■■■■■"};
        layOutRows(rows);
        window.runCommand(QStringLiteral("mnuViewZoomNormal"));  // brings the frame in step
    }
    QAction* button(const char* key) { return window.commands()->toolButton(QLatin1String(key)); }
    QAction* item(const char* name) { return window.commands()->action(QLatin1String(name)); }
};

QStringList column(QTableWidget* list, int c) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) out << list->item(r, c)->text().trimmed();
    return out;
}

}  // namespace

class CluesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(test::useScratchHome(home_)); }

    void ctrlKOpensTheEditorAndOkWritesTheClue() {
        Program p;
        p.layOut();
        p.session.SetInputMode(InputAlphanumeric);  // English clues: letters as typed
        QAction* clue = p.item("mnuClueClue");
        QVERIFY(clue);
        QCOMPARE(clue->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
        bool seen = false;
        QObject::connect(p.window.clues(), &ClueWindows::editorOpened, &p.window, [&](frmClue* editor) {
            QTimer::singleShot(0, editor, [&, editor] {
                seen = true;
                QCOMPARE(editor->windowTitle(), QStringLiteral("カギエディタ"));
                QTreeWidget* list = editor->list();
                QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("タテのカギ"));
                QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("コマ"));
                QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("ヨコのカギ"));
                QCOMPARE(list->topLevelItem(3)->text(0), QStringLiteral("ネコ"));
                QLineEdit* text1 = editor->textBox();
                QVERIFY(text1->isVisible());
                QTest::keyClicks(text1, QStringLiteral("Toy horse"));
                QTest::keyClick(text1, Qt::Key_Down);  // to ネコ
                QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Toy horse"));
                QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("Modified"))->text(), QStringLiteral("変更あり"));
                QTest::keyClicks(text1, QStringLiteral("Cat"));
                QTest::keyClick(text1, Qt::Key_F5);  // ○ for every letter of the word
                QCOMPARE(text1->text(), QStringLiteral("Cat○○"));
                QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            });
        });
        QVERIFY(p.activate());
        QTest::keyClick(&p.window, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(seen);
        QVERIFY(!p.window.clues()->editorWindow());
        QCOMPARE(p.session.document().ClueCount(), 2);
        QVERIFY(p.session.Modified);

        // The project file written next holds the clues.
        const QString path = home_.filePath(QStringLiteral("clues.crp"));
        QVERIFY(p.window.lifecycle()->WriteProjectFile(path.toStdU32String()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::u32string text = decodeCp932(file.readAll().toStdString());
        QVERIFY(text.find(U"コマ:Toy horse") != std::u32string::npos);
        QVERIFY(text.find(U"ネコ:Cat○○") != std::u32string::npos);
    }

    void romajiInTheClueBoxBecomeKanaInTheInputMode() {
        Program p;
        p.layOut();
        p.session.SetInputMode(InputHiragana);
        QString shown;
        QObject::connect(p.window.clues(), &ClueWindows::editorOpened, &p.window, [&](frmClue* editor) {
            QTimer::singleShot(0, editor, [&, editor] {
                QLineEdit* text1 = editor->textBox();
                QTest::keyClicks(text1, QStringLiteral("komanokoto"));
                QTest::keyClick(text1, Qt::Key_Down);  // to ネコ: the first clue is kept
                p.session.SetInputMode(InputKatakana);
                QTest::keyClicks(text1, QStringLiteral("petton"));  // the last n is still being composed
                shown = text1->text();                              // OK makes it ン
                QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            });
        });
        p.window.runCommand(QStringLiteral("mnuClueClue"));
        QCOMPARE(shown, QStringLiteral("ペットn"));
        QVERIFY(!p.window.clues()->editorWindow());
        const QString path = home_.filePath(QStringLiteral("kana.crp"));
        QVERIFY(p.window.lifecycle()->WriteProjectFile(path.toStdU32String()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::u32string text = decodeCp932(file.readAll().toStdString());
        QVERIFY(text.find(U"コマ:こまのこと") != std::u32string::npos);
        QVERIFY(text.find(U"ネコ:ペットン") != std::u32string::npos);
    }

    void escapeWithoutChangesCloses() {
        Program p;
        p.layOut();
        QObject::connect(p.window.clues(), &ClueWindows::editorOpened, &p.window, [](frmClue* editor) {
            QTimer::singleShot(0, editor, [editor] { QTest::keyClick(editor->textBox(), Qt::Key_Escape); });
        });
        p.window.runCommand(QStringLiteral("mnuClueClue"));
        QVERIFY(!p.window.clues()->editorWindow());
        QVERIFY(!p.session.Modified);
    }

    // The first word's header stays in sight: on opening and after wrapping past the last word.
    void theFirstHeaderShowsAboveTheFirstWord() {
        Program p;
        // Across words of two letters, more than the list shows at once.
        p.session.newDocument(Crossword, 14, 15);
        const std::u32string kana =
            U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワ";
        std::size_t next = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 14; ++x) {
                const bool letter = y % 2 == 0 && x % 3 != 2;
                const char32_t c = letter ? kana[next++ % kana.size()] : BlackCell;
                p.session.document().SetCell(x, y, std::u32string(1, c), false);
            }
        p.session.RebuildWordStatistics();
        p.window.runCommand(QStringLiteral("mnuViewZoomNormal"));
        std::vector<int> topRows;
        int rows = 0;
        QObject::connect(p.window.clues(), &ClueWindows::editorOpened, &p.window, [&](frmClue* editor) {
            QTimer::singleShot(0, editor, [&, editor] {
                QTreeWidget* list = editor->list();
                rows = list->topLevelItemCount();
                topRows.push_back(list->indexAt(QPoint(1, 1)).row());
                QTest::keyClick(editor->textBox(), Qt::Key_Up);    // wraps to the last word
                QTest::keyClick(editor->textBox(), Qt::Key_Down);  // and back to the first
                topRows.push_back(list->currentIndex().row());
                topRows.push_back(list->indexAt(QPoint(1, 1)).row());
                QTest::keyClick(editor->textBox(), Qt::Key_Escape);
            });
        });
        p.window.runCommand(QStringLiteral("mnuClueClue"));
        QVERIFY(rows > 20);                              // more rows than the list shows
        QCOMPARE(topRows, (std::vector<int>{0, 1, 0}));  // top row; after the wrap: selected row, top row
    }

    // Enter, Tab and the arrows move between the rows, so OK needs a key of its own.
    void altOFinishesTheEditorWithItsClues() {
        Program p;
        p.layOut();
        p.session.SetInputMode(InputAlphanumeric);
        QObject::connect(p.window.clues(), &ClueWindows::editorOpened, &p.window, [](frmClue* editor) {
            QTimer::singleShot(0, editor, [editor] {
                QApplication::setActiveWindow(editor);
                QVERIFY(QTest::qWaitForWindowActive(editor));
                QTest::keyClicks(editor->textBox(), QStringLiteral("Toy horse"));
                QTest::keyClick(editor->textBox(), Qt::Key_O, Qt::AltModifier);
            });
            QTimer::singleShot(3000, editor, [editor] { editor->done(QDialog::Rejected); });  // the key did nothing
        });
        p.window.runCommand(QStringLiteral("mnuClueClue"));
        QVERIFY(!p.window.clues()->editorWindow());
        QCOMPARE(p.session.document().ClueCount(), 1);
        QVERIFY(p.session.Modified);
    }

    // A clue written before for the word is offered beside the list; the keyboard reaches it
    // (Tab and Enter in the clue box move between the words, so a key of its own) and Enter
    // takes it into the clue box.
    void aPreviousClueIsTakenByKeyboard() {
        Program p;
        p.layOut();
        QVERIFY(p.window.clues()->library().remember({{U"コマ", U"回る玩具"}}, U"old.crp", U"2026-01-02 03:04"));
        bool reached = false;
        QObject::connect(p.window.clues(), &ClueWindows::editorOpened, &p.window, [&reached](frmClue* editor) {
            QTimer::singleShot(0, editor, [editor, &reached] {
                QApplication::setActiveWindow(editor);
                QVERIFY(QTest::qWaitForWindowActive(editor));
                auto* previous = editor->findChild<QListWidget*>(QStringLiteral("LibraryList"));
                QVERIFY(previous && previous->isEnabled() && previous->count() >= 1);  // the newest first
                QTest::keyClick(editor->textBox(), Qt::Key_R, Qt::AltModifier);
                reached = previous->hasFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(editor->textBox()->text(), QStringLiteral("回る玩具"));
                QVERIFY(editor->textBox()->hasFocus());
                QTest::keyClick(editor->textBox(), Qt::Key_O, Qt::AltModifier);
            });
            QTimer::singleShot(3000, editor, [editor] { editor->done(QDialog::Rejected); });
        });
        p.window.runCommand(QStringLiteral("mnuClueClue"));
        QVERIFY(reached);
        const ClueEntry* clue = findClue(p.session.document(), U"コマ");
        QVERIFY(clue);
        QVERIFY(clue->ClueText == U"回る玩具");
    }

    void f5AndF6ToggleTheListsAndTheButtonsFollow() {
        Program p;
        p.layOut();
        QVERIFY(!p.window.clues()->wordWindow());
        QVERIFY(p.activate());
        QTest::keyClick(&p.window, Qt::Key_F6);
        ListWindow* word = p.window.clues()->wordWindow();
        QVERIFY(word && word->isVisible());
        QCOMPARE(word->windowTitle(), QStringLiteral("ワードリスト"));
        QVERIFY(p.button("Word")->isChecked());
        QVERIFY(p.item("mnuViewWord")->isChecked());
        QVERIFY(p.activate());
        QTest::keyClick(&p.window, Qt::Key_F5);
        ListWindow* moji = p.window.clues()->charWindow();
        QVERIFY(moji && moji->isVisible());
        QVERIFY(p.button("Moji")->isChecked());
        QCOMPARE(column(moji->list(), 0),
                 (QStringList{QStringLiteral("コ"), QStringLiteral("ネ"), QStringLiteral("マ")}));
        QCOMPARE(moji->statusPanel()->text(), QStringLiteral("文字総数 : 3"));

        QVERIFY(p.activate());
        QTest::keyClick(&p.window, Qt::Key_F6);
        QVERIFY(!word->isVisible());
        QVERIFY(!p.button("Word")->isChecked());
        QVERIFY(!p.item("mnuViewWord")->isChecked());
        p.button("Word")->trigger();  // the toolbar button toggles it back
        QVERIFY(word->isVisible());
        QVERIFY(p.item("mnuViewWord")->isChecked());
        // The close box only hides it; menu and button follow.
        word->close();
        QVERIFY(!word->isVisible());
        QVERIFY(!p.button("Word")->isChecked());
        QVERIFY(!p.session.settings().window.WordVisible);
    }

    // Closing the program closes the lists for good. Their close box only hides them, which
    // made Qt's own sweep at the end give up and leave the program running with stray windows.
    void closingTheProgramClosesTheListsAndKeepsThemForNextTime() {
        Program p;
        p.layOut();
        QVERIFY(p.activate());
        QTest::keyClick(&p.window, Qt::Key_F6);
        QVERIFY(p.activate());
        QTest::keyClick(&p.window, Qt::Key_F5);
        QPointer<ListWindow> word = p.window.clues()->wordWindow();
        QPointer<ListWindow> moji = p.window.clues()->charWindow();
        QVERIFY(word && word->isVisible() && moji && moji->isVisible());
        p.session.Modified = false;  // no question on the way out
        QVERIFY(p.window.close());
        QVERIFY(!word || !word->isVisible());
        QVERIFY(!moji || !moji->isVisible());
        QVERIFY(!word || word->close());  // a later close is not refused either
        // Both stay in the settings as open: they come back at the next start.
        QVERIFY(p.session.settings().window.WordVisible);
        QVERIFY(p.session.settings().window.MojiVisible);
        QFile::remove(home_.filePath(QStringLiteral("Orvessa.ini")));  // the next tests start afresh
    }

    void wordListSortsByCountOnAHeaderClickAndFollowsEdits() {
        Program p;
        p.layOut();
        p.window.commands()->trigger(QStringLiteral("mnuViewWord"));
        QTableWidget* list = p.window.clues()->wordWindow()->list();
        // As filled: by word.
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("コマ"), QStringLiteral("ネコ")}));
        QCOMPARE(list->item(1, 0)->foreground().color(), QColor(Qt::red));
        QCOMPARE(p.window.clues()->wordWindow()->statusPanel()->text(), QStringLiteral("ワード総数 : 2"));
        QHeaderView* header = list->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        QCOMPARE(column(list, 2), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
        QCOMPARE(column(list, 2), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

        // An edit through the session shows in the open list.
        p.session.placeCursor(3, 0, 0);
        p.session.PutBlack(3, 0);
        p.window.runCommand(QStringLiteral("mnuViewZoomNormal"));
        QCOMPARE(column(list, 0), (QStringList{QStringLiteral("ネコ"), QStringLiteral("コマ")}));
        QCOMPARE(column(list, 2), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));

        // 選択 selects a word used once in the grid.
        list->selectRow(0);
        p.window.clues()->wordWindow()->selectCurrent();
        QCOMPARE(p.session.SelectionText(), std::u32string(U"ネコ"));

        p.window.commands()->toggleView(QStringLiteral("mnuViewGrid"));
        QVERIFY(list->showGrid());
    }

    void clueDeleteAndRestore() {
        Program p;
        p.layOut();
        p.session.document().Clues = {{U"ネコ", U"Cat"}};
        p.window.commands()->refreshEnabling();
        QVERIFY(p.item("mnuClueDelete")->isEnabled());
        QTimer::singleShot(0, [] {
            // The question box: Yes.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::Yes)->click();
        });
        p.window.runCommand(QStringLiteral("mnuClueDelete"));
        QCOMPARE(p.session.document().ClueCount(), 0);
        QVERIFY(p.item("mnuClueDelete")->isEnabled());  // it can bring them back
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(CluesTest)
#include "CluesTest.moc"
