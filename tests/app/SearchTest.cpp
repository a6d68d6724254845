// The search result windows driven from the grid: a first search loads the dictionary,
// a candidate is written into the run and taken back, a finished insertion completes the
// run and the filled window closes; the wildcard search and the registration dialog.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Fonts.h"
#include "QtHost.h"
#include "commands/CommandNames.h"
#include "dictionary/DictionaryController.h"
#include "dictionary/frmAddDic.h"
#include "dictionary/frmDic.h"
#include "dictionary/frmOpenDic.h"
#include "dictionary/frmSearch.h"
#include "frmMain.h"
#include "session/Session.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

const std::u32string SmallDictionary = QStringLiteral(KELVANE_FIXTURES "/dictionary/small.dic").toStdU32String();

// A session with a 5 x 5 crossword, the fixture dictionary and the controller, without the
// main window.
struct Bench {
    QtHost host;
    Session session{host};
    QWidget owner;
    std::unique_ptr<DictionaryController> controller;

    Bench() {
        session.AppDir = KELVANE_BIN_DIR;
        session.settings().dictionary.Files = {{SmallDictionary, true}};
        session.settings().sound.Play = false;
        session.newDocument(Crossword, 5, 5);
        controller = std::make_unique<DictionaryController>(session, host, &owner);
    }
    // Writes text across from (x, y) as typed text would.
    void write(int x, int y, const std::u32string& text) {
        session.placeCursor(x, y, 0);
        session.EnterText(text);
    }
    std::u32string row(int y) const {
        std::u32string s;
        for (int x = 0; x < session.document().Width; ++x) s.push_back(session.document().cell(x, y));
        return s;
    }
};

// Answers the next message box with its default button; its text is kept in lastMessage.
QString lastMessage;
void answerNextMessage(QMessageBox::StandardButton answer = QMessageBox::Ok) {
    lastMessage.clear();
    QTimer::singleShot(0, [answer] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                lastMessage = box->text();
                if (QAbstractButton* b = box->button(answer))
                    b->click();
                else
                    box->done(answer);
            }
    });
}

QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

void selectItem(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

}  // namespace

class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontSubstitutions(); }
    void searchFromTheGridLoadsTheDictionaryAndLists();
    void insertTakeBackFinishAndCloseFilled();
    void windowWidthFollowsPatternAndFontSize();
    void anInsertionUndoneByTheDuplicateQuestionIsNotCompleted();
    void skewerWindowFramesTheMainRun();
    void commandsArriveThroughTheSession();
    void deleteInAResultListErasedCrossingLetters();
    void ctrlTabWalksTheWindowsInOpeningOrder();
    void loaderShowsItsPhasesAndClosesItself();
    void wildcardDigitsAndRefusals();
    void registrationKeepsTheDefaultDictionary();
    void maxLenRaisedAfterTheLoadWaitsForTheNextLoad();
};

void SearchTest::searchFromTheGridLoadsTheDictionaryAndLists() {
    Bench b;
    b.write(0, 0, U"ア");
    b.write(3, 0, U"■");
    QVERIFY(!b.controller->database().IsLoaded());
    b.session.placeCursor(0, 0, 0);
    const int slot = b.controller->search(SearchCommand::Search);
    QCOMPARE(slot, 0);
    QVERIFY(b.controller->database().IsLoaded());
    frmDic* w = b.controller->window(slot);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("検索"));
    QCOMPARE(w->objectName(), QStringLiteral("Search0"));
    // アイス is in the file twice: both are listed, in text order.
    QCOMPARE(items(w->list(0)),
             (QStringList{QStringLiteral("アイス"), QStringLiteral("アイス"), QStringLiteral("アンコ")}));
    QCOMPARE(w->statusLabel(0)->text(), QStringLiteral("<3>"));
    QVERIFY(w->statusLabel(0)->styleSheet().contains(QStringLiteral("#0000ff")));
    QCOMPARE(w->patternLabel(0)->text(), QStringLiteral("ア？？"));
    // The run became the selection.
    const Selection& sel = b.session.selection();
    QVERIFY(sel.runActive());
    QCOMPARE(sel.cells().size(), std::size_t(3));
    QCOMPARE(b.controller->LastFocusedSearch, 0);
}

void SearchTest::insertTakeBackFinishAndCloseFilled() {
    Bench b;
    b.write(0, 0, U"ア");
    b.write(3, 0, U"■");
    b.session.placeCursor(0, 0, 0);
    const int slot = b.controller->search(SearchCommand::Search);
    frmDic* w = b.controller->window(slot);
    QVERIFY(w);
    QListWidget* list = w->list(0);

    // Enter writes the chosen word; the list keeps every candidate for another try.
    selectItem(list, QStringLiteral("アイス"));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(b.row(0).substr(0, 4), std::u32string(U"アイス■"));
    QCOMPARE(list->count(), 3);
    // The list the word came from is not rebuilt: the chosen entry stays current.
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->text(), QStringLiteral("アイス"));
    selectItem(list, QStringLiteral("アンコ"));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(b.row(0).substr(0, 4), std::u32string(U"アンコ■"));
    QCOMPARE(list->count(), 3);

    // Delete takes it back to the pattern the list was built for.
    QVERIFY(b.controller->canTakeBack(slot, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(b.row(0).substr(0, 4), std::u32string(U"ア＿＿■"));
    QVERIFY(!b.controller->canTakeBack(slot, 0));

    // Insert again, then an edit elsewhere finishes the insertion.
    selectItem(list, QStringLiteral("アンコ"));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!b.controller->searches().canCloseFilled());
    b.session.ClearSelection();
    b.write(0, 4, U"カ");
    QCOMPARE(w->statusLabel(0)->text(), QStringLiteral("Complete"));
    QCOMPARE(items(list), QStringList{QStringLiteral("アンコ")});
    QCOMPARE(w->patternLabel(0)->text(), QStringLiteral("アンコ"));
    QVERIFY(b.controller->searches().canCloseFilled());

    // 既入力のウインドウを閉じる closes it.
    QPointer<frmDic> guard(w);
    QVERIFY(b.controller->runCommand("mnuSearchCloseAlready"));
    QCOMPARE(b.controller->searches().openCount(), 0);
    QVERIFY(!b.controller->window(slot));
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(b.controller->CascadeStep, 0);
    QCOMPARE(b.controller->LastFocusedSearch, -1);
}

void SearchTest::anInsertionUndoneByTheDuplicateQuestionIsNotCompleted() {
    Bench b;
    b.write(0, 2, U"アイス■");
    b.write(0, 0, U"ア");
    b.write(3, 0, U"■");
    b.session.placeCursor(0, 0, 0);
    const int slot = b.controller->search(SearchCommand::Search);
    frmDic* w = b.controller->window(slot);
    QVERIFY(w);
    // アイス stands in row 2 already: the question offers to undo, and Yes does.
    selectItem(w->list(0), QStringLiteral("アイス"));
    answerNextMessage(QMessageBox::Yes);
    QTest::keyClick(w->list(0), Qt::Key_Return);
    QVERIFY(lastMessage.startsWith(QStringLiteral("「アイス」 はすでに使用されています。")));
    QCOMPARE(b.row(0).substr(0, 4), std::u32string(U"ア＿＿■"));
    QVERIFY(!b.controller->searches().lastInsertion().exists());
    // The next edit does not mark the run complete with a word it does not hold.
    b.session.ClearSelection();
    b.write(4, 4, U"カ");
    QCOMPARE(w->statusLabel(0)->text(), QStringLiteral("<3>"));
    QCOMPARE(w->list(0)->count(), 3);
}

void SearchTest::windowWidthFollowsPatternAndFontSize() {
    Bench b;
    b.write(0, 0, U"ア");
    b.write(3, 0, U"■");
    b.session.placeCursor(0, 0, 0);
    const int slot = b.controller->search(SearchCommand::Search);
    frmDic* w = b.controller->window(slot);
    QVERIFY(w);
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    // One run of three letters: four columns at least, 12 pixels each at size 9.
    QCOMPARE(w->width(), 8 + (12 * 4 + bar + 8) + 10 + 18);
    QCOMPARE(b.controller->searches().record(slot).WindowWidth, w->width());

    QListWidget* list = w->list(0);
    for (int i = 0; i < 6; ++i) QTest::keyClick(list, Qt::Key_BracketRight, Qt::ControlModifier);
    QCOMPARE(b.session.settings().searchOption.FontSize, int16_t(13));
    QCOMPARE(w->width(), 8 + (18 * 4 + bar + 8) + 10 + 18);
    QTest::keyClick(list, Qt::Key_Backslash, Qt::ControlModifier);
    QCOMPARE(b.session.settings().searchOption.FontSize, int16_t(9));

    // Esc closes the window and frees its slot.
    QTest::keyClick(list, Qt::Key_Escape);
    QCOMPARE(b.controller->searches().openCount(), 0);
}

void SearchTest::skewerWindowFramesTheMainRun() {
    Bench b;
    // Row 1 is the main run ？？？ crossed by three down runs of five cells... kept short:
    // black squares make the down runs two or three cells long.
    b.write(0, 0, U"ア");
    b.write(0, 2, U"■■■■■");
    b.session.placeCursor(0, 1, 0);
    b.write(3, 1, U"■");
    b.session.placeCursor(0, 1, 0);
    const int slot = b.controller->search(SearchCommand::SkewerSearch);
    frmDic* w = b.controller->window(slot);
    QVERIFY(w);
    // Main run (0,1)-(2,1) and the down runs through its three cells.
    QCOMPARE(int(b.controller->searches().record(slot).RunCount), 4);
    QCOMPARE(w->windowTitle(), QStringLiteral("くしざし検索"));
    QVERIFY(w->shape()->isVisible());
    QCOMPARE(w->shape()->width(), w->list(0)->width() + 16);
    // The main column starts 16 pixels in.
    QCOMPARE(w->list(0)->x(), 16);
    QVERIFY(w->list(1)->x() >= w->list(0)->x() + w->list(0)->width() + 10 + 16);
    // No word fits the crossings: every column is one character wide and labelled "...".
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(w->statusLabel(j)->text(), QStringLiteral("<0>"));
        QCOMPARE(w->patternLabel(j)->text(), QStringLiteral("..."));
        QCOMPARE(w->list(j)->width(), 12 + bar + 8);
    }
}

void SearchTest::commandsArriveThroughTheSession() {
    Bench b;
    // The registry runs the controller's commands; another window's handler keeps its own.
    QString passedOn;
    b.session.commands().setHandler(cmd::ClueClue, [&](int) { passedOn = QStringLiteral("mnuClueClue"); });
    b.write(0, 0, U"アイ");
    b.write(3, 0, U"■");
    b.session.placeCursor(0, 0, 0);
    QVERIFY(b.session.runCommand(cmd::SearchSearch));
    QCOMPARE(b.controller->searches().openCount(), 1);
    QVERIFY(b.session.runCommand(cmd::ClueClue));
    QCOMPARE(passedOn, QStringLiteral("mnuClueClue"));
    QVERIFY(b.session.runCommand(cmd::SearchCloseAll));
    QCOMPARE(b.controller->searches().openCount(), 0);
    // A new document closes every window through the session's hook.
    b.session.placeCursor(0, 0, 0);
    b.controller->search(SearchCommand::Search);
    QCOMPARE(b.controller->searches().openCount(), 1);
    b.session.closeAllSearchWindows();
    QCOMPARE(b.controller->searches().openCount(), 0);
    // Without the controller nothing carries the searches out.
    b.controller.reset();
    QVERIFY(!b.session.runCommand(cmd::SearchSearch));
}

// In a result list Delete took back nothing: the main window's 削除 (Del) ran instead and
// erased the whole run, letters of the crossing words included.
void SearchTest::deleteInAResultListErasedCrossingLetters() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("KELVANE_HOME", home.path().toLocal8Bit());
    QtHost host;
    Session session{host};
    frmMain window{session, host, QStringLiteral(KELVANE_BIN_DIR)};
    window.load();
    session.settings().dictionary.Files = {{SmallDictionary, true}};
    session.settings().sound.Play = false;
    session.newDocument(Crossword, 5, 5);
    const auto write = [&session](int x, int y, const std::u32string& text) {
        session.placeCursor(x, y, 0);
        session.EnterText(text);
    };
    write(0, 0, U"アイス");
    write(0, 2, U"コ");
    write(0, 3, U"■");
    session.placeCursor(0, 0, 1);
    const int slot = window.dictionary()->search(SearchCommand::Search);
    QVERIFY(slot >= 0);
    frmDic* w = window.dictionary()->window(slot);
    QVERIFY(w);
    QListWidget* list = w->list(0);
    QCOMPARE(items(list), QStringList{QStringLiteral("アンコ")});
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    const auto column = [&session] {
        std::u32string c;
        for (int y = 0; y < 4; ++y) c.push_back(session.document().cell(0, y));
        return c;
    };
    QCOMPARE(column(), std::u32string(U"アンコ■"));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(column(), std::u32string(U"ア＿コ■"));
    QCOMPARE(session.document().cell(1, 0), U'イ');
    qunsetenv("KELVANE_HOME");
}

void SearchTest::ctrlTabWalksTheWindowsInOpeningOrder() {
    Bench b;
    b.write(0, 0, U"ア");
    b.write(3, 0, U"■");
    b.session.placeCursor(0, 0, 0);
    const int first = b.controller->search(SearchCommand::Search);
    b.session.ClearSelection();
    b.session.placeCursor(0, 0, 1);
    const int second = b.controller->search(SearchCommand::Search);
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
    QCOMPARE(b.controller->window(second)->pos() - b.controller->window(first)->pos(),
             QPoint(1, 1) * (b.controller->window(first)->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 3));
    QCOMPARE(b.controller->LastFocusedSearch, second);
    // The down run was searched: the selection is its column.
    QCOMPARE(b.session.selection().cells().front().x, 0);
    QCOMPARE(b.session.selection().cells().back().y, 4);

    QTest::keyClick(b.controller->window(second)->list(0), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(b.controller->LastFocusedSearch, first);
    QCOMPARE(b.session.selection().cells().back().x, 2);
    QTest::keyClick(b.controller->window(first)->list(0), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(b.controller->LastFocusedSearch, second);

    // Closing the first leaves the second in first place of the opening order.
    b.controller->window(first)->close();
    QCOMPARE(b.controller->searches().order()[0], second);
    QCOMPARE(b.controller->searches().order()[1], -1);
    QVERIFY(!b.session.selection().SelectionActive);
}

void SearchTest::loaderShowsItsPhasesAndClosesItself() {
    int runs = 0;
    frmOpenDic loader(nullptr, [&](const LoadProgress& progress) {
        ++runs;
        progress(LoadPhaseReading);
        progress(LoadPhaseReady);
    });
    QCOMPARE(loader.exec(), int(QDialog::Accepted));
    QCOMPARE(runs, 1);
    QCOMPARE(loader.phases(),
             (QStringList{QString::fromStdU32String(LoadPhaseReading), QString::fromStdU32String(LoadPhaseReady)}));
    QCOMPARE(loader.label()->text(), QStringLiteral("辞書データ 設定完了"));
}

void SearchTest::wildcardDigitsAndRefusals() {
    Bench b;
    QVERIFY(b.controller->OpenDictionaries());
    frmSearch dialog(*b.controller, &b.owner);
    dialog.combo()->setEditText(QStringLiteral("121"));
    dialog.search();
    QCOMPARE(dialog.state(), frmSearch::State::Idle);
    const QStringList found = items(dialog.results());
    QVERIFY(found.contains(QStringLiteral("トマト")));
    QVERIFY(!found.contains(QStringLiteral("ミミミ")));
    QCOMPARE(dialog.infoPanel()->text(), QStringLiteral("%1 件のワードが見つかりました。").arg(found.size()));
    QCOMPARE(b.controller->LastWildcardPattern, std::u32string(U"１２１"));
    QCOMPARE(dialog.combo()->itemText(0), QStringLiteral("１２１"));

    // ＊ with digits is refused; nothing is searched and the history stays.
    answerNextMessage();
    dialog.combo()->setEditText(QStringLiteral("1*"));
    dialog.search();
    QCOMPARE(lastMessage, QStringLiteral("＊ と数字の併用はできません。"));
    QCOMPARE(dialog.combo()->count(), 1);
    QVERIFY(dialog.searchButton()->isEnabled());
    QVERIFY(!dialog.stopButton()->isEnabled());

    // Copy all: every word followed by a line end.
    dialog.combo()->setEditText(QStringLiteral("ア*ン"));
    dialog.search();
    QCOMPARE(items(dialog.results()), (QStringList{QStringLiteral("アイロン"), QStringLiteral("アカイン")}));
    dialog.copyAll();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("アイロン\r\nアカイン\r\n"));

    // Closing writes the history, newest first.
    dialog.close();
    QCOMPARE(b.session.settings().SearchHistory, std::u32string(U"ア＊ン;１２１"));
}

void SearchTest::registrationKeepsTheDefaultDictionary() {
    Bench b;
    b.session.settings().dictionary.Files = {{U"lexilo.dic", true}, {SmallDictionary, true}};
    if (!QFileInfo::exists(QStringLiteral(KELVANE_BIN_DIR "/lexilo.dic"))) QSKIP("the default dictionary is not built");
    QVERIFY(b.controller->OpenDictionaries());
    frmAddDic dialog(b.session.settings(), b.controller->database(), KELVANE_BIN_DIR, b.host, &b.owner);
    QCOMPARE(dialog.list()->count(), 2);
    QCOMPARE(dialog.location()->text(), QStringLiteral("<INSTALL_DIR>"));
    QVERIFY(!dialog.button("Command4")->isEnabled());  // the default cannot be removed
    dialog.list()->setCurrentRow(1);
    QVERIFY(dialog.button("Command4")->isEnabled());
    // Order alone does not rebuild the database; unchecking does.
    dialog.moveUp();
    QCOMPARE(dialog.list()->item(0)->text(), QStringLiteral("small.dic"));
    dialog.confirm();
    QVERIFY(!dialog.changed());
    QCOMPARE(b.session.settings().dictionary.Files.front().File, SmallDictionary);

    frmAddDic again(b.session.settings(), b.controller->database(), KELVANE_BIN_DIR, b.host, &b.owner);
    again.list()->item(0)->setCheckState(Qt::Unchecked);
    again.confirm();
    QVERIFY(again.changed());
}

// MaxLen raised in the options after the dictionary was loaded: a nine-letter run was offered to
// the search, which then reported "<0>" (the database holds no word longer than the old MaxLen)
// although the dictionary has one.
void SearchTest::maxLenRaisedAfterTheLoadWaitsForTheNextLoad() {
    Bench b;
    b.session.newDocument(Crossword, 9, 1);
    b.write(0, 0, U"ア");
    b.session.placeCursor(0, 0, 0);
    QVERIFY(b.controller->OpenDictionaries());
    QCOMPARE(b.controller->database().maxLen(), 8);
    QVERIFY(!b.session.commands().isEnabled(cmd::SearchSearch));

    b.session.settings().searchOption.MaxLen = 9;
    QVERIFY(!b.session.commands().isEnabled(cmd::SearchSearch));
    b.session.runCommand(cmd::SearchSearch);
    QCOMPARE(b.controller->searches().openCount(), 0);

    // The next load takes the new length, and the word is found.
    QVERIFY(b.controller->OpenDictionaries());
    QCOMPARE(b.controller->database().maxLen(), 9);
    QVERIFY(b.session.commands().isEnabled(cmd::SearchSearch));
    const int slot = b.controller->search(SearchCommand::Search);
    QVERIFY(slot >= 0);
    QCOMPARE(items(b.controller->window(slot)->list(0)), QStringList{QStringLiteral("アイウエオカキクン")});
}

QTEST_MAIN(SearchTest)
#include "SearchTest.moc"
