// The romaji composer in boxes that take grid letters: typed romaji become kana in the
// input bar's mode, so the wildcard search finds katakana words without an input method.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "QtHost.h"
#include "RomajiInput.h"
#include "dictionary/DictionaryController.h"
#include "dictionary/frmSearch.h"
#include "edit/KeyInput.h"
#include "session/Session.h"

using namespace kelvane;
using namespace kelvane::app;

class RomajiInputTest : public QObject {
    Q_OBJECT
private slots:
    void composesInTheInputBarsMode_data();
    void composesInTheInputBarsMode();
    void pendingLettersStayUntilFinished();
    void wildcardSearchFindsTypedRomaji();
};

void RomajiInputTest::composesInTheInputBarsMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("katakana with wildcards") << int(InputKatakana) << "a*nn"
                                             << "ア*ン";
    QTest::newRow("question marks and doubled consonant") << int(InputKatakana) << "?kko"
                                                          << "?ッコ";
    QTest::newRow("long vowel") << int(InputKatakana) << "ra-menn"
                                << "ラーメン";
    QTest::newRow("hiragana") << int(InputHiragana) << "kya"
                              << "きゃ";
    QTest::newRow("alphanumeric is left alone") << int(InputAlphanumeric) << "a*nn"
                                                << "a*nn";
}

void RomajiInputTest::composesInTheInputBarsMode() {
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit edit;
    RomajiInput::attach(&edit, [mode] { return mode; });
    QTest::keyClicks(&edit, typed);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.text(), shown);
}

void RomajiInputTest::pendingLettersStayUntilFinished() {
    QLineEdit edit;
    RomajiInput* input = RomajiInput::attach(&edit, [] { return int(InputKatakana); });
    QTest::keyClicks(&edit, "aky");
    QCOMPARE(edit.text(), QStringLiteral("アky"));
    QTest::keyClick(&edit, Qt::Key_Backspace);  // takes back the y only
    QCOMPARE(edit.text(), QStringLiteral("アk"));
    QTest::keyClicks(&edit, "a");
    QCOMPARE(edit.text(), QStringLiteral("アカ"));
    QTest::keyClicks(&edit, "n");
    input->finish();  // a pending n ends as ン
    QCOMPARE(edit.text(), QStringLiteral("アカン"));
    // A box changed behind the composer's back drops the stale letters instead of editing them.
    QTest::keyClicks(&edit, "k");
    edit.setText(QStringLiteral("イカ"));
    QTest::keyClicks(&edit, "a");
    QCOMPARE(edit.text(), QStringLiteral("イカア"));
}

void RomajiInputTest::wildcardSearchFindsTypedRomaji() {
    QtHost host;
    Session session(host);
    QWidget owner;
    session.AppDir = KELVANE_BIN_DIR;
    session.settings().dictionary.Files = {
        {QStringLiteral(KELVANE_FIXTURES "/dictionary/small.dic").toStdU32String(), true}};
    session.settings().sound.Play = false;
    session.newDocument(Crossword, 5, 5);
    session.SetInputMode(InputKatakana);
    DictionaryController controller(session, host, &owner);
    QVERIFY(controller.OpenDictionaries());
    frmSearch dialog(controller, &owner);
    // The keys go where the user's keyboard sends them: to the combo box, which has the focus and
    // hands them to its line edit directly.
    QTest::keyClicks(dialog.combo(), "a*nn");
    dialog.search();
    QStringList found;
    for (int i = 0; i < dialog.results()->count(); ++i) found << dialog.results()->item(i)->text();
    QVERIFY2(found.contains(QStringLiteral("アイロン")), qPrintable(found.join(u',')));
    QVERIFY(found.contains(QStringLiteral("アカイン")));
}

QTEST_MAIN(RomajiInputTest)
#include "RomajiInputTest.moc"
