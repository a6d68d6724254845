// The number-crossword wizards through the real window, driven by the keyboard: the letter
// selection wizard writes the hint, answer and usable letters; the publish wizard reorders
// the check table and the distribution file beside the project carries that order.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "Fonts.h"
#include "QtHost.h"
#include "commands/CommandSet.h"
#include "dialogs/frmSelect.h"
#include "dictionary/DictionaryController.h"
#include "files/DistributionFile.h"
#include "frmMain.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "support/AppProgram.h"
#include "text/Utf8.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

using Program = test::AppProgram;

using test::whenModal;

void key(QWidget* dialog, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && dialog->isAncestorOf(target) ? target : dialog, k, mods);
}

}  // namespace

class NumCroTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void letterSelectionByKeyboard();
    void letterSelectionBoxesComposeRomaji();
    void publishByKeyboard();

private:
    QTemporaryDir home_;
};

void NumCroTest::initTestCase() { QVERIFY(test::useScratchHome(home_)); }

void NumCroTest::letterSelectionByKeyboard() {
    Program p;
    p.session.newDocument(NumCro, 4, 2);
    QStringList titles;
    bool boxLocked = false;
    bool statusStart = false;
    whenModal([&](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmSelect"));
        dialog->activateWindow();
        titles << dialog->windowTitle();
        // The hint box has the focus; kana arrive as committed input-method text.
        auto* hint = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(hint);
        hint->setFocus();
        hint->insert(QStringLiteral("ア;イ"));
        key(dialog, Qt::Key_Return);  // 次へ
        titles << dialog->windowTitle();
        key(dialog, Qt::Key_Return);  // 次へ: the katakana page
        titles << dialog->windowTitle();
        // Every letter ticked: the line is longer than its box and shows its start, the count.
        auto* status = dialog->findChild<QLineEdit*>(QStringLiteral("Text3"));
        statusStart = status && status->text().startsWith(QStringLiteral("<71> ")) && status->cursorPosition() == 0;
        auto* a = dialog->findChild<QCheckBox*>(QStringLiteral("Check1_0"));
        boxLocked = a && a->isChecked() && !a->isEnabled();                             // ア is in the hint
        dialog->findChild<QCheckBox*>(QStringLiteral("Check1_24"))->setChecked(false);  // ノ
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("完了"));
        key(dialog, Qt::Key_Return);  // 完了
    });
    p.window.runCommand(QStringLiteral("mnuCrossSelect"));
    QCOMPARE(titles, (QStringList{QStringLiteral("使用文字選出ウィザード (1/3)"),
                                  QStringLiteral("使用文字選出ウィザード (2/3)"),
                                  QStringLiteral("使用文字選出ウィザード (3/3)")}));
    QVERIFY(boxLocked);
    QVERIFY(statusStart);
    QCOMPARE(QString::fromStdU32String(p.session.document().Hint), QStringLiteral("ア;イ"));
    QCOMPARE(QString::fromStdU32String(p.session.document().CantUseChar), QStringLiteral("ノ"));
    QVERIFY(p.session.Modified);
}

void NumCroTest::letterSelectionBoxesComposeRomaji() {
    // Without an input method, romaji typed into the hint, answer and theme word boxes become
    // kana in the input bar's mode.
    Program p;
    p.session.newDocument(NumCro, 4, 2);
    p.session.SetInputMode(InputKatakana);
    QString themeWord;
    whenModal([&](QWidget* dialog) {
        dialog->activateWindow();
        auto* hint = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* answer = dialog->findChild<QLineEdit*>(QStringLiteral("Text2"));
        QVERIFY(hint && answer);
        QTest::keyClicks(hint, QStringLiteral("a;kya"));
        QTest::keyClicks(answer, QStringLiteral("kotaen"));  // the n is still being composed at 次へ
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
        next->click();  // 次へ: the theme words
        p.session.SetInputMode(InputHiragana);
        frmTheme theme(
            QString(), [&] { return p.session.InputMode(); }, dialog);
        QTest::keyClicks(theme.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("sakura"));
        themeWord = theme.text();
        next->click();  // 次へ: the katakana page
        next->click();  // 完了
    });
    p.window.runCommand(QStringLiteral("mnuCrossSelect"));
    QCOMPARE(themeWord, QStringLiteral("さくら"));
    QCOMPARE(QString::fromStdU32String(p.session.document().Hint), QStringLiteral("ア;キャ"));
    QCOMPARE(QString::fromStdU32String(p.session.document().Answer), QStringLiteral("コタエン"));
}

void NumCroTest::publishByKeyboard() {
    Program p;
    p.session.newDocument(NumCro, 4, 2);
    const char32_t* rows[2] = {U"アイカス", U"スカイア"};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) p.session.document().SetCell(x, y, std::u32string(1, rows[y][x]), false);
    QTemporaryDir dir;
    const QString project = dir.path() + QStringLiteral("/p.crp");
    QVERIFY(p.window.lifecycle()->WriteProjectFile(project.toStdU32String()));
    // 発行 loads the dictionaries for its decoding check; loaded here, the wizard is the first modal window.
    QVERIFY(p.window.dictionary()->OpenDictionaries());

    QStringList titles;
    QString afterInput;
    whenModal([&](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmPublish"));
        dialog->activateWindow();
        titles << dialog->windowTitle();
        key(dialog, Qt::Key_Return);  // the diagnosis
        titles << dialog->windowTitle();
        key(dialog, Qt::Key_Return);  // the targets, all ticked
        titles << dialog->windowTitle();
        QTest::keyClick(dialog->findChild<QWidget*>(QStringLiteral("Option1_3")), Qt::Key_Space);  // ソートしない
        key(dialog, Qt::Key_Return);  // the check table: アイカス
        titles << dialog->windowTitle();
        auto* table = dialog->findChild<QTreeWidget*>(QStringLiteral("ListView2"));
        QVERIFY(table && table->topLevelItemCount() == 4);
        QCOMPARE(table->topLevelItem(0)->text(1), QStringLiteral("ア"));
        QCOMPARE(table->topLevelItem(0)->text(0), QStringLiteral("      1"));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Down, Qt::AltModifier);  // ア to row 2
        QCOMPARE(table->topLevelItem(1)->text(1), QStringLiteral("ア"));
        // F2 on row 2: "kasu" typed in romaji, with no input method, brings カ and ス to rows 2 and 3.
        whenModal([&](QWidget* input) {
            QCOMPARE(input->objectName(), QStringLiteral("frmCheckInput"));
            input->activateWindow();
            QTest::keyClicks(input->findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("kasu"));
            key(input, Qt::Key_Return);  // OK
        });
        QTest::keyClick(table, Qt::Key_F2);
        afterInput = table->topLevelItem(1)->text(1) + table->topLevelItem(2)->text(1);
        key(dialog, Qt::Key_Return);  // 完了
    });
    p.window.runCommand(QStringLiteral("mnuFileCrx"));
    QCOMPARE(afterInput, QStringLiteral("カス"));
    QCOMPARE(
        titles,
        (QStringList{QStringLiteral("ナンクロ発行ウィザード (1/4)"), QStringLiteral("ナンクロ発行ウィザード (2/4)"),
                     QStringLiteral("ナンクロ発行ウィザード (3/4)"), QStringLiteral("ナンクロ発行ウィザード (4/4)")}));
    // The published file replaces the project: the window plays it.
    QVERIFY(p.session.document().GameMode);
    QVERIFY(p.window.windowTitle().contains(QStringLiteral("p.crx")));
    // ... with the game's menus and toolbar, not the editor's.
    QVERIFY(p.window.commands()->action(QStringLiteral("mnuGameBack"))->isVisible());
    QVERIFY(!p.window.commands()->action(QStringLiteral("mnuCrossSelect"))->isVisible());
    // The game's "p.crp を開く" goes back to the project and the editor's menus.
    p.window.runCommand(QStringLiteral("mnuFileCrp"));
    QVERIFY(!p.session.document().GameMode);
    QVERIFY(p.window.commands()->action(QStringLiteral("mnuCrossSelect"))->isVisible());
    QVERIFY(!p.window.commands()->action(QStringLiteral("mnuGameBack"))->isVisible());
    const auto read = readDistributionFile((dir.path() + QStringLiteral("/p.crx")).toStdString());
    QVERIFY(read.ok());
    QCOMPARE(QString::fromStdU32String(read.data.Taiou), QStringLiteral("イカスア"));
}

QTEST_MAIN(NumCroTest)
#include "NumCroTest.moc"
