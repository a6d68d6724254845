// The main window as a whole: it builds, zooms, refuses a second instance and writes
// the settings when it closes.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "EndRequests.h"
#include "Fonts.h"
#include "GridView.h"
#include "InputBar.h"
#include "QtHost.h"
#include "SingleInstance.h"
#include "commands/CommandSet.h"
#include "files/ProjectFile.h"
#include "files/Settings.h"
#include "frmMain.h"
#include "frmZoom.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"
#include "support/AppProgram.h"
#include "view/GridGeometry.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

// One main window with its host and session, as main() builds them.
using Program = test::AppProgram;

QString settingsFile() { return QString::fromStdString(kelvane::settingsPath(KELVANE_BIN_DIR)); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void buildsWithEmptyCrossword();
    void zoomInStopsAt150();
    void zoomBoxRefusesOutOfRange();
    void zoomDialogAppliesAndPutsBackRefusedValues();
    void missingSoundPlaysNothing();
    void inputMethodCompositionOpensTheBar();
    void arrowKeyMovesTheCursor();
    void typingThroughTheInputBar();
    void closedBarLeavesEditingKeysToTheMenus();
    void gridPaintsLettersAndCursor();
    void scrollBarsAppearWhenTheGridNoLongerFits();
    void undoRedoAndTransposeBringTheCursorIntoView();
    void messageBoxRunsInDialogState();
    void droppedFileOfAnotherTypeIsRefused();
    void droppedIpuzOpensAsANewProject();
    void secondInstanceIsRefused();
    void closingWritesTheSettings();
    void endedFromOutsideKeepsTheWork();
    void aSignalIgnoredAtStartStaysIgnored();
    void positionLabelFitsTheWidestBoard();
    void windowsCarryTheProgramIcon();

private:
    QTemporaryDir home_;
};

void MainWindowTest::initTestCase() { QVERIFY(test::useScratchHome(home_)); }

void MainWindowTest::init() { QFile::remove(settingsFile()); }

void MainWindowTest::buildsWithEmptyCrossword() {
    Program p;
    const auto& doc = p.session.document();
    QCOMPARE(doc.PuzzleKind, int16_t(Crossword));
    QCOMPARE(doc.Width, int16_t(15));
    QCOMPARE(doc.Height, int16_t(15));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) QCOMPARE(doc.cell(x, y), EmptyCell);
    QCOMPARE(p.window.windowTitle(), QStringLiteral("無題.crp [クロスワード] - Kelvane"));
    for (const char* name : {"Text1", "Label1", "Label2", "Shape1", "Picture1", "Picture2", "HScroll1", "VScroll1",
                             "Picture3", "Combo1", "Toolbar1", "StatusBar1"})
        QVERIFY2(p.window.findChild<QObject*>(QLatin1String(name)), name);
    QCOMPARE(p.window.findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 500);
    QCOMPARE(p.window.gridView()->size(), QSize(451, 451));  // 15 cells of 30 px and the last line
    QCOMPARE(p.window.zoomBox()->currentText(), QStringLiteral("100%"));
    QCOMPARE(p.window.zoomBox()->count(), 11);
    QCOMPARE(p.window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("1, 1  ヨコ"));
    // Default placement: 500 pixels wide; the grid stands 12 pixels into the work area.
    QCOMPARE(p.window.width(), 500);
    QCOMPARE(p.window.gridView()->pos(), QPoint(12, 12));
}

void MainWindowTest::zoomInStopsAt150() {
    Program p;
    QVERIFY(p.window.SetZoom(145));
    QCOMPARE(p.window.gridView()->cellSize(), 44);
    p.window.runCommand(QStringLiteral("mnuViewZoomIn"));
    QCOMPARE(p.window.zoom(), 150);
    QCOMPARE(p.window.gridView()->cellSize(), 45);
    QCOMPARE(p.window.zoomBox()->currentText(), QStringLiteral("150%"));
    QVERIFY(!p.window.commands()->action(QStringLiteral("mnuViewZoomIn"))->isEnabled());
    QVERIFY(p.window.commands()->action(QStringLiteral("mnuViewZoomOut"))->isEnabled());
    p.window.runCommand(QStringLiteral("mnuViewZoomIn"));
    QCOMPARE(p.window.zoom(), 150);
    p.window.runCommand(QStringLiteral("mnuViewZoomNormal"));
    QCOMPARE(p.window.zoom(), 100);
    QVERIFY(p.window.commands()->action(QStringLiteral("mnuViewZoomIn"))->isEnabled());
    QVERIFY(!p.window.SetZoom(49));
    QVERIFY(!p.window.SetZoom(151));
    QCOMPARE(p.window.zoom(), 100);
}

void MainWindowTest::zoomBoxRefusesOutOfRange() {
    Program p;
    QComboBox* box = p.window.zoomBox();
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("200"));
    QCOMPARE(box->currentText(), QStringLiteral("200"));
    QCOMPARE(p.window.zoom(), 100);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->currentText(), QStringLiteral("100%"));
    QCOMPARE(p.window.zoom(), 100);
    // A value in range applies as it is typed.
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("70"));
    QCOMPARE(p.window.zoom(), 70);
    QCOMPARE(p.window.gridView()->cellSize(), 21);
    // At most four characters.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("12345"));
    QCOMPARE(box->currentText().size(), 4);
}

void MainWindowTest::zoomDialogAppliesAndPutsBackRefusedValues() {
    Program p;
    frmZoom dialog(
        p.window.zoom(), [&](int z) { return p.window.SetZoom(z); }, [&] { return p.window.zoom(); }, &p.window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ズーム"));
    QComboBox* box = dialog.combo();
    QCOMPARE(box->currentText(), QStringLiteral("100%"));
    box->setCurrentIndex(box->findText(QStringLiteral("130%")));
    QCOMPARE(p.window.zoom(), 130);
    box->setEditText(QStringLiteral("1"));  // on the way to a longer number: left alone
    QCOMPARE(box->currentText(), QStringLiteral("1"));
    box->setEditText(QStringLiteral("200"));
    QCOMPARE(box->currentText(), QStringLiteral("130%"));
    QCOMPARE(p.window.zoom(), 130);
}

void MainWindowTest::missingSoundPlaysNothing() {
    QtHost host;
    host.playSound("/nonexistent/folder/run.wav");
    host.playSoundAndWait("/nonexistent/folder/quit.wav");
    host.playSound("");
    host.stopSound();
    // A configured event whose file is missing still counts as started, silently.
    Session session(host);
    session.settings().sound.Events[0].File = U"nosuchsound";
    session.AppDir = "/nonexistent";
    QVERIFY(session.PlaySoundEvent(U"Run"));
}

void MainWindowTest::inputMethodCompositionOpensTheBar() {
    Program p;
    InputBar* bar = p.window.inputBar();
    QInputMethodEvent preedit(QStringLiteral("ねこ"), {});
    QApplication::sendEvent(bar, &preedit);
    QVERIFY(p.session.InputBarOpen());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ネコ"));
    QApplication::sendEvent(bar, &commit);
    QCOMPARE(bar->text(), QStringLiteral("ネコ"));
    QTest::keyClick(bar, Qt::Key_Return);
    QVERIFY(!p.session.InputBarOpen());
    QCOMPARE(p.session.document().cell(0, 0), U'ネ');
    QCOMPARE(p.session.document().cell(1, 0), U'コ');
    QCOMPARE(p.session.CursorX(), 2);
    // A commit without composition while the bar is closed goes to the session as typed
    // text (in the katakana mode: into the bar), not straight into the hidden box.
    QInputMethodEvent direct;
    direct.setCommitString(QStringLiteral("イ"));
    QApplication::sendEvent(bar, &direct);
    QVERIFY(p.session.InputBarOpen());
    QCOMPARE(p.session.inputBarText(), std::u32string(U"イ"));
    QCOMPARE(bar->text(), QStringLiteral("イ"));
}

void MainWindowTest::arrowKeyMovesTheCursor() {
    Program p;
    InputBar* bar = p.window.inputBar();
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(p.session.CursorX(), 1);
    QCOMPARE(p.session.CursorY(), 1);
    QCOMPARE(p.window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("2, 2  ヨコ"));
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Left);  // at the edge: no wrap
    QCOMPARE(p.session.CursorX(), 0);
    QVERIFY(bar->text().isEmpty());
}

void MainWindowTest::typingThroughTheInputBar() {
    Program p;
    InputBar* bar = p.window.inputBar();
    // Katakana mode: romaji compose in the bar, Enter writes the word and advances.
    QTest::keyClicks(bar, QStringLiteral("nekko"));
    QVERIFY(p.session.InputBarOpen());
    QCOMPARE(bar->text(), QStringLiteral("ネッコ"));
    QTest::keyClick(bar, Qt::Key_Return);
    QCOMPARE(p.session.document().cell(0, 0), U'ネ');
    QCOMPARE(p.session.document().cell(1, 0), U'ツ');
    QCOMPARE(p.session.document().cell(2, 0), U'コ');
    QCOMPARE(p.session.CursorX(), 3);
    // Alphanumeric mode: each key is entered at once, without the bar.
    p.session.SetInputMode(InputAlphanumeric);
    QTest::keyClick(bar, Qt::Key_A);
    QVERIFY(!p.session.InputBarOpen());
    QCOMPARE(p.session.document().cell(3, 0), U'Ａ');
    QCOMPARE(p.session.CursorX(), 4);
}

void MainWindowTest::closedBarLeavesEditingKeysToTheMenus() {
    Program p;
    p.window.show();
    QApplication::setActiveWindow(&p.window);
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    InputBar* bar = p.window.inputBar();
    bar->setFocus();
    QTest::keyClicks(bar, QStringLiteral("ka"));
    QTest::keyClick(bar, Qt::Key_Return);
    QCOMPARE(p.session.document().cell(0, 0), U'カ');
    QVERIFY(!p.session.InputBarOpen());
    // The hidden line edit must not swallow Ctrl+Z: the menu's undo runs.
    QTest::keyClick(bar, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.session.document().cell(0, 0), U'＿');
}

void MainWindowTest::gridPaintsLettersAndCursor() {
    Program p;
    p.session.document().SetCell(1, 0, U"ア", false);
    p.session.document().SetCell(2, 0, U"■", false);
    p.window.StartBlink();
    const QImage image = p.window.gridView()->renderImage();
    const int s = p.window.gridView()->cellSize();
    // The cursor bar on cell (0, 0) in Cursor1 (red 255, green 64, blue 64).
    QCOMPARE(image.pixelColor(1, 1), QColor(255, 64, 64));
    QCOMPARE(image.pixelColor(2, s - 1), QColor(255, 64, 64));
    QCOMPARE(image.pixelColor(3, 5), QColor(Qt::white));
    // Grid lines, the black square and the letter's ink.
    QCOMPARE(image.pixelColor(0, 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(2 * s + s / 2, s / 2), QColor(Qt::black));
    // The katakana draws in the grid's letter size (13 points at zoom 100), centred.
    int ink = 0, top = s, bottom = 0, left = 2 * s, right = s;
    for (int y = 1; y < s; ++y)
        for (int x = s + 1; x < 2 * s; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink;
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    QVERIFY2(ink > 20, "the katakana letter draws");
    QVERIFY2(bottom - top + 1 >= s * 4 / 10, "letter height follows the cell size");
    QVERIFY(std::abs((top + bottom) / 2 - s / 2) <= 3);
    QVERIFY(std::abs((left + right) / 2 - (s + s / 2)) <= 3);
}

void MainWindowTest::scrollBarsAppearWhenTheGridNoLongerFits() {
    Program p;
    p.window.resize(500, 610);
    QVERIFY(!p.window.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->isVisible());
    QVERIFY(p.window.SetZoom(150));  // 676 pixels: wider than the window
    QVERIFY(p.window.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->isVisible());
    QVERIFY(p.window.findChild<QScrollBar*>(QStringLiteral("VScroll1"))->isVisible());
    QVERIFY(p.window.findChild<QWidget*>(QStringLiteral("Picture3"))->isVisible());
    // The cursor at the bottom-right corner brings the bars to their ends.
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(p.window.inputBar(), Qt::Key_Right);
        QTest::keyClick(p.window.inputBar(), Qt::Key_Down);
    }
    auto* h = p.window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    QCOMPARE(h->value(), h->maximum());
}

// Undo, redo and the transposition move the cursor; on a board larger than the window the
// view follows it, as a keyboard move does.
void MainWindowTest::undoRedoAndTransposeBringTheCursorIntoView() {
    Program p;
    p.window.resize(500, 610);
    QVERIFY(p.window.SetZoom(150));
    auto* h = p.window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* v = p.window.findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    QTest::keyClick(p.window.inputBar(), Qt::Key_Space);  // a black square at the top-left corner
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(p.window.inputBar(), Qt::Key_Right);
        QTest::keyClick(p.window.inputBar(), Qt::Key_Down);
    }
    QCOMPARE(h->value(), h->maximum());
    QCOMPARE(v->value(), v->maximum());

    p.window.runCommand(QStringLiteral("mnuEditUndo"));
    QCOMPARE(p.session.CursorX(), 0);
    QCOMPARE(h->value(), h->minimum());
    QCOMPARE(v->value(), v->minimum());

    for (int i = 0; i < 14; ++i) QTest::keyClick(p.window.inputBar(), Qt::Key_Down);
    QCOMPARE(v->value(), v->maximum());
    p.window.runCommand(QStringLiteral("mnuEditRedo"));
    QCOMPARE(p.session.CursorY(), 0);
    QCOMPARE(v->value(), v->minimum());

    // The cursor in the top-right corner goes to the bottom-left one.
    for (int i = 0; i < 14; ++i) QTest::keyClick(p.window.inputBar(), Qt::Key_Right);
    QCOMPARE(h->value(), h->maximum());
    p.window.runCommand(QStringLiteral("mnuCrossTurn"));
    QCOMPARE(p.session.CursorX(), 0);
    QCOMPARE(p.session.CursorY(), 14);
    QCOMPARE(h->value(), h->minimum());
    QCOMPARE(v->value(), v->maximum());
}

namespace {

// Answers the next message box from inside its event loop; what it saw is kept.
struct BoxWatcher {
    QString text, title, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::function<void()> inside;
    void arm(QMessageBox::StandardButton press) {
        QTimer::singleShot(0, [this, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (inside) inside();
            box->button(press)->click();
        });
    }
};

}  // namespace

void MainWindowTest::messageBoxRunsInDialogState() {
    Program p;
    QTest::keyClicks(p.window.inputBar(), QStringLiteral("ka"));
    QVERIFY(p.session.InputBarOpen());
    QCOMPARE(p.window.inputBar()->text(), QStringLiteral("カ"));
    auto* timer = p.window.findChild<QTimer*>(QStringLiteral("Timer1"));
    bool barOpen = true, blinking = true;
    int phase = -1;
    BoxWatcher watcher;
    watcher.inside = [&] {
        barOpen = p.session.InputBarOpen();
        blinking = timer->isActive();
        phase = p.window.viewState().blinkPhase;
    };
    watcher.arm(QMessageBox::No);
    const auto answer = p.session.ShowMessage(U"保存しますか？", MessageButtons::YesNoCancel, MessageIcon::Question,
                                              U"題", DefaultButton::Second);
    QCOMPARE(answer, MessageAnswer::No);
    QCOMPARE(watcher.text, QStringLiteral("保存しますか？"));
    QCOMPARE(watcher.title, QStringLiteral("題"));
    QCOMPARE(watcher.icon, QMessageBox::Question);
    QCOMPARE(watcher.defaultButton, QStringLiteral("いいえ(&N)"));
    // Meanwhile the input bar was closed (its text dropped) and the blink stopped.
    QVERIFY(!barOpen);
    QVERIFY(!blinking);
    QCOMPARE(phase, 2);
    QVERIFY(timer->isActive());
    QCOMPARE(p.window.viewState().blinkPhase, 0);
    QVERIFY(p.window.inputBar()->text().isEmpty());
}

void MainWindowTest::droppedFileOfAnotherTypeIsRefused() {
    Program p;
    BoxWatcher watcher;
    watcher.arm(QMessageBox::Ok);
    emit p.window.workArea()->filesDropped({QStringLiteral("/tmp/words.txt")});
    QCOMPARE(watcher.text, QStringLiteral("対応していないファイル形式です。"));
    QCOMPARE(watcher.title, QStringLiteral("Kelvane"));
    QCOMPARE(p.session.document().Width, int16_t(15));
}

void MainWindowTest::droppedIpuzOpensAsANewProject() {
    Program p;
    // A refusal would show a box: close it so the test fails instead of waiting.
    QTimer::singleShot(0, &p.window, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    emit p.window.workArea()->filesDropped({QStringLiteral(KELVANE_FIXTURES "/ipuz/crossword.ipuz")});
    QCOMPARE(p.session.document().Width, int16_t(5));
    QCOMPARE(p.session.document().Height, int16_t(4));
    QCOMPARE(p.session.document().cell(0, 2), U'メ');
    QVERIFY(p.window.windowTitle().contains(QStringLiteral("crossword.crp")));
    QVERIFY(!p.window.lifecycle()->state().HasFile);
}

void MainWindowTest::secondInstanceIsRefused() {
    QTemporaryDir folder;
    auto first = std::make_unique<SingleInstance>(folder.path());
    QVERIFY(first->acquire());
    SingleInstance second(folder.path());
    QVERIFY(!second.acquire());
    QCOMPARE(alreadyRunningMessage(), QStringLiteral("Kelvane はすでに起動しています。"));
    first.reset();
    SingleInstance third(folder.path());
    QVERIFY(third.acquire());
}

void MainWindowTest::closingWritesTheSettings() {
    QVERIFY(settingsFile().startsWith(home_.path()));
    QVERIFY(!QFile::exists(settingsFile()));
    {
        Program p;
        p.window.SetZoom(120);
        p.window.move(30, 40);
        QVERIFY(p.window.close());
    }
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("Zoom=120\r\n"));
    QVERIFY(text.contains("MainWidth=7500\r\n"));  // 500 pixels in twips
    // The next start reads them back.
    Program again;
    QCOMPARE(again.window.zoom(), 120);
    QCOMPARE(again.window.zoomBox()->currentText(), QStringLiteral("120%"));
}

void MainWindowTest::endedFromOutsideKeepsTheWork() {
    // SIGTERM (logout, kill) a moment after an edit, before the backup timer wrote anything:
    // the edit must be in the backup that the next start offers, and the settings written.
    Program p;
    p.window.SetZoom(130);
    QTest::keyClicks(p.window.inputBar(), QStringLiteral("kame"));
    QTest::keyClick(p.window.inputBar(), Qt::Key_Return);
    QVERIFY(p.session.Modified);
    const QString backup = QString::fromStdU32String(p.window.lifecycle()->BackupPath());
    QVERIFY(!QFile::exists(backup));

    EndRequests ends;
    QVERIFY(ends.active());
    QSignalSpy requested(&ends, &EndRequests::endRequested);
    connect(&ends, &EndRequests::endRequested, &p.window, [&p] { p.window.keepWorkForNextStart(true); });
    for (int number : {SIGTERM, SIGHUP, SIGINT}) std::raise(number);
    QTRY_COMPARE(requested.count(), 3);
    QCOMPARE(requested.at(0).at(0).toInt(), SIGTERM);

    PuzzleDocument kept;
    QVERIFY(loadProjectFile(backup.toStdString(), true, p.host, kept).loaded());
    QCOMPARE(kept.cell(0, 0), U'カ');
    QCOMPARE(kept.cell(1, 0), U'メ');
    QFile settings(settingsFile());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("Zoom=130\r\n"));
    QFile::remove(backup);
}

void MainWindowTest::aSignalIgnoredAtStartStaysIgnored() {
    // `nohup Orvessa &` starts with SIGHUP ignored: closing the terminal must not end the program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    QCOMPARE(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        EndRequests ends;
        QSignalSpy requested(&ends, &EndRequests::endRequested);
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        QTRY_VERIFY(!requested.isEmpty());
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.at(0).at(0).toInt(), SIGTERM);
    }
    struct sigaction after {};
    QCOMPARE(::sigaction(SIGHUP, &before, &after), 0);
    QVERIFY(after.sa_handler == SIG_IGN);  // left as it was found
}

void MainWindowTest::positionLabelFitsTheWidestBoard() {
    // Three-digit columns on boards up to 200 wide: "200, 200  ヨコ" must not be cut off.
    Program p;
    p.window.show();
    auto* label = p.window.findChild<QLabel*>(QStringLiteral("Label2"));
    const int needed = label->fontMetrics().horizontalAdvance(QStringLiteral("200, 200  ヨコ"));
    QVERIFY2(label->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(needed)));
    // The bar marker and the input bar start right of it.
    QVERIFY(p.window.findChild<QWidget*>(QStringLiteral("Shape1"))->x() >= label->geometry().right());
    QVERIFY(p.window.findChild<QWidget*>(QStringLiteral("Text1"))->x() > label->geometry().right());
}

QTEST_MAIN(MainWindowTest)
// Window managers and task bars that read the window's own icon (not the desktop entry) showed a
// blank one, for the main window and for every dialog.
void MainWindowTest::windowsCarryTheProgramIcon() {
    Program p;
    for (const QIcon& icon : {p.window.windowIcon(), QApplication::windowIcon()}) {
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(32, 32).isNull());
    }
    QMessageBox box(&p.window);
    QVERIFY(!box.windowIcon().isNull());
}

#include "MainWindowTest.moc"
