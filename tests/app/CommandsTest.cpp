// The main window's commands as Qt objects: menus, shortcuts, toolbar, status panels, view
// toggles, and the options and fonts-and-colours dialogs.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "commands/CommandSet.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmDesign.h"
#include "dialogs/frmOption.h"
#include "host/Host.h"
#include "session/Session.h"

using namespace kelvane;
using kelvane::app::CommandSet;

namespace {

// Records what the window asked of the outside world; answers questions from a queue.
class RecordingHost : public Host {
public:
    // Queued answers for showMessage, taken from the front one per question. When the queue is
    // empty, a Yes/No question gets Yes and anything else gets OK. For example, designResets
    // queues one No, so its second resetColors falls back to Yes.
    QList<MessageAnswer> answers;
    // Every message text in the order asked, whether or not an answer came from the queue.
    QStringList messages;
    // Targets passed to openUrl and openFile. Nothing is really opened, and both calls report
    // success.
    QStringList openedUrls, openedFiles;
    QStringList played;
    // Counts stopSound calls. Tests expect exactly one stop after a single action, so a second
    // stop in that path would fail them.
    int stops = 0;

    // Records the text first, so a question that was answered still shows in messages. The icon,
    // title and default button are ignored.
    MessageAnswer showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon, const std::u32string&,
                              DefaultButton) override {
        messages << QString::fromStdU32String(text);
        if (!answers.isEmpty()) return answers.takeFirst();
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::OK;
    }
    bool openUrl(const std::string& url) override {
        openedUrls << QString::fromStdString(url);
        return true;
    }
    bool openFile(const std::string& path) override {
        openedFiles << QString::fromStdString(path);
        return true;
    }
    // Only records the path. optionsSoundTestReportsAMissingFile checks that this list stays empty
    // when the file is missing.
    void playSound(const std::string& path) override { played << QString::fromStdString(path); }
    void stopSound() override { ++stops; }
};

// Each value combines editing or game with crossword or number crossword. The "visible" strings in
// itemsCaptionsKeysAndVisibility are read in this enum order, so reordering it silently shifts
// every expectation.
enum Mode { EditCross, EditNum, GameCross, GameNum };

}  // namespace

// Each slot builds its own Fixture or Session with a fresh RecordingHost, so settings and recorded
// calls never carry from one test to the next.
class CommandsTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before session because session is constructed with a reference to it, and
        // members initialise in declaration order.
        RecordingHost host;
        Session session{host};
        // CommandSet builds its menu bar, toolbar and status bar on this window. Tests that check
        // widget visibility call show first, because a widget inside a hidden window never reports
        // itself visible.
        QMainWindow window;
        // Set only in the constructor, after the document exists.
        CommandSet* commands = nullptr;
        // The 15 x 15 document is created as NumCro for either number mode, then GameMode is set.
        // Both happen before install, so the commands are first built against the requested mode.
        explicit Fixture(Mode mode = EditCross) {
            session.newDocument(mode == EditNum || mode == GameNum ? NumCro : Crossword, 15, 15);
            session.document().GameMode = mode == GameCross || mode == GameNum;
            commands = new CommandSet(session, &window);
            commands->install();
        }
        // Changes the kind and game flag on the existing document without making a new one.
        // applyMode must follow: without it the actions keep the visibility of the previous mode.
        void setMode(Mode mode) {
            session.document().PuzzleKind = mode == EditNum || mode == GameNum ? NumCro : Crossword;
            session.document().GameMode = mode == GameCross || mode == GameNum;
            commands->applyMode();
        }
        // Menu titles in menu-bar order, hidden ones skipped. Tests compare whole lists, so order
        // matters as much as membership.
        QStringList visibleMenus() const {
            QStringList titles;
            for (QAction* a : window.menuBar()->actions())
                if (a->isVisible()) titles << a->text();
            return titles;
        }
    };

private slots:
    // Three rows only. Both edit kinds show the same seven menus, and game mode swaps クロス and
    // キーワード for ゲーム.
    void menuBarPerModeAndKind_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("menus");
        const QString file = QStringLiteral("ファイル(&F)"), edit = QStringLiteral("編集(&E)"),
                      dic = QStringLiteral("辞書(&D)"), view = QStringLiteral("表示(&V)"),
                      game = QStringLiteral("ゲーム(&G)"), cross = QStringLiteral("クロス(&C)"),
                      key = QStringLiteral("キーワード(&K)"), help = QStringLiteral("ヘルプ(&H)");
        QTest::newRow("edit crossword") << int(EditCross) << QStringList{file, edit, dic, view, cross, key, help};
        QTest::newRow("edit numcro") << int(EditNum) << QStringList{file, edit, dic, view, cross, key, help};
        QTest::newRow("game") << int(GameNum) << QStringList{file, edit, dic, view, game, help};
    }
    void menuBarPerModeAndKind() {
        QFETCH(int, mode);
        QFETCH(QStringList, menus);
        Fixture f(static_cast<Mode>(mode));
        QCOMPARE(f.visibleMenus(), menus);
    }

    // Each row names an action, an index (−1 for the single action of that name, otherwise the
    // position among actions sharing the name, e.g. 2 for the third palette type) and its caption
    // and shortcut. The last column has one character per Mode. For example, "0011" for mnuFileCrp
    // means visible only in the two game modes.
    void itemsCaptionsKeysAndVisibility_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Visible in edit/crossword, edit/numcro, game/crossword, game/numcro.
        QTest::addColumn<QString>("visible");
        QTest::newRow("new") << "mnuFileNew" << -1 << "新規作成(&N)..."
                             << "Ctrl+N"
                             << "1111";
        QTest::newRow("save") << "mnuFileSave" << -1 << "上書き保存(&S)"
                              << "Ctrl+S"
                              << "1100";
        QTest::newRow("crp") << "mnuFileCrp" << -1 << ".crp を開く(&C)"
                             << ""
                             << "0011";
        // The caption carries its own "\tShift+Ctrl+C" text and is compared verbatim. The real
        // shortcut is checked separately as Ctrl+Shift+C.
        QTest::newRow("csv") << "mnuFileExportCSV" << -1 << "CSVファイル(&C)...\tShift+Ctrl+C"
                             << "Ctrl+Shift+C"
                             << "1111";
        QTest::newRow("clue text") << "mnuFileExportText" << -1 << "テキストファイル（カギ）(&T)...\tShift+Ctrl+X"
                                   << "Ctrl+Shift+X"
                                   << "0010";
        QTest::newRow("publish") << "mnuFileCrx" << -1 << "発行(&B)..."
                                 << "F12"
                                 << "1100";
        QTest::newRow("exit") << "mnuFileExit" << -1 << "アプリケーションの終了(&X)"
                              << ""
                              << "1111";
        QTest::newRow("undo") << "mnuEditUndo" << -1 << "元に戻す(&U)"
                              << "Ctrl+Z"
                              << "1100";
        QTest::newRow("delete") << "mnuEditDelete" << -1 << "削除(&D)"
                                << "Del"
                                << "1100";
        QTest::newRow("english") << "mnuEditEnglish" << -1 << "英数字(&E)"
                                 << ""
                                 << "1111";
        QTest::newRow("xsearch") << "mnuSearchXSearch" << -1 << "交差検索(&X)"
                                 << "Ctrl+G"
                                 << "1100";
        QTest::newRow("web") << "mnuSearchWeb" << -1 << "国語辞典を引く(&Y)"
                             << "Ctrl+D"
                             << "1100";
        QTest::newRow("wildcard") << "mnuSearchSeiki" << -1 << "ワイルドカード検索(&W)..."
                                  << "F3"
                                  << "1111";
        // "0000": this action has a name but is hidden in every mode.
        // hiddenAndDisabledCommandsIgnoreTheirKeys shows its key still works once it is enabled.
        QTest::newRow("focus") << "mnuSeachWindowFocus" << -1 << "ウインドウへフォーカス(&S)"
                               << ""
                               << "0000";
        QTest::newRow("close all") << "mnuSearchCloseAll" << -1 << "すべてのウインドウを閉じる(&A)\tShift+Ctrl+W"
                                   << "Ctrl+Shift+W"
                                   << "1100";
        QTest::newRow("toolbar") << "mnuViewToolBar" << -1 << "ツール バー(&T)"
                                 << ""
                                 << "1111";
        QTest::newRow("palette type") << "mnuViewPaletteType" << 2 << "アルファベット(&A)"
                                      << ""
                                      << "1111";
        QTest::newRow("word list") << "mnuViewWord" << -1 << "ワードリスト(&W)"
                                   << "F6"
                                   << "1100";
        QTest::newRow("check table") << "mnuViewCheck" << -1 << "チェック表(&C)"
                                     << "F8"
                                     << "0001";
        QTest::newRow("theme") << "mnuViewTheme" << -1 << "テーマワードの強調表示(&H)"
                               << "Shift+F8"
                               << "0100";
        QTest::newRow("zoom out") << "mnuViewZoomOut" << -1 << "ズームアウト(&O)\tCtrl+ ["
                                  << "Ctrl+["
                                  << "1111";
        QTest::newRow("design") << "mnuViewDesign" << -1 << "フォントと色(&F)..."
                                << ""
                                << "1111";
        QTest::newRow("next") << "mnuGameNext" << -1 << "進む(&F)\tAlt+Right"
                              << "Alt+Right"
                              << "0011";
        QTest::newRow("restart") << "mnuGameRestart" << -1 << "最初からやり直す(&R)..."
                                 << ""
                                 << "0011";
        QTest::newRow("resize") << "mnuCrossResize" << -1 << "サイズ変更(&R)..."
                                << "Ctrl+R"
                                << "1100";
        QTest::newRow("clear all") << "mnuCrossClearAll" << -1 << "すべて消去(&A)..."
                                   << ""
                                   << "1100";
        QTest::newRow("symmetry") << "mnuEditSymmetryType" << 5 << "上下左右対称(&F)"
                                  << ""
                                  << "1100";
        QTest::newRow("clue editor") << "mnuClueClue" << -1 << "カギエディタ(&C)..."
                                     << "Ctrl+K"
                                     << "1000";
        QTest::newRow("select") << "mnuCrossSelect" << -1 << "使用文字の選出(&U)..."
                                << "Ctrl+L"
                                << "0100";
        QTest::newRow("help") << "mnuHelpHelp" << -1 << "目次(&C)"
                              << "F1"
                              << "1111";
    }
    // One Fixture is switched through all four modes in enum order. The action is looked up again
    // after each applyMode, and caption, shortcut and visibility are checked in every mode.
    void itemsCaptionsKeysAndVisibility() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, visible);
        Fixture f;
        // Must match the order of the characters in the "visible" column.
        const Mode modes[4] = {EditCross, EditNum, GameCross, GameNum};
        for (int m = 0; m < 4; ++m) {
            f.setMode(modes[m]);
            QAction* a = index < 0 ? f.commands->action(name) : f.commands->action(name, index);
            QVERIFY2(a, qPrintable(name));
            QCOMPARE(a->objectName(), name);
            QCOMPARE(a->text(), text);
            // PortableText parses strings like "Ctrl+[" the same on every platform. An empty key
            // becomes an empty sequence, so actions without a shortcut must have none.
            QCOMPARE(a->shortcut(), QKeySequence(key, QKeySequence::PortableText));
            QCOMPARE(a->isVisible(), visible[m] == QLatin1Char('1'));
        }
    }

    // In preview every menu title and the toolbar are hidden and only the preview-close action
    // stays visible. Clearing PreviewMode and calling applyMode again brings the toolbar back.
    void previewHidesMenusAndToolbar() {
        Fixture f;
        f.window.show();
        f.session.PreviewMode = true;
        f.commands->applyMode();
        QVERIFY(f.visibleMenus().isEmpty());
        QVERIFY(!f.commands->toolBar()->isVisible());
        QVERIFY(!f.commands->action(QStringLiteral("mnuFileSave"))->isVisible());
        QVERIFY(f.commands->action(QStringLiteral("mnuPreviewClose"))->isVisible());
        f.session.PreviewMode = false;
        f.commands->applyMode();
        QVERIFY(f.commands->toolBar()->isVisible());
    }

    // toolButton returns the toolbar action for a key. Switching to GameNum swaps the edit buttons
    // (Save, Dic, Moji) for the game ones (Back, Check) and the matching group separators.
    void toolbarButtonsFollowTheMode() {
        Fixture f;
        QToolBar* bar = f.window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QVERIFY(bar);
        QCOMPARE(bar, f.commands->toolBar());
        const auto visible = [&f](const char* key) { return f.commands->toolButton(QLatin1String(key))->isVisible(); };
        QVERIFY(visible("Save") && visible("Dic") && visible("Moji") && !visible("Back") && !visible("Check"));
        QCOMPARE(f.commands->toolButton(QStringLiteral("Yahoo"))->toolTip(), QStringLiteral("国語辞典を引く"));
        f.setMode(GameNum);
        QVERIFY(!visible("Save") && !visible("Dic") && !visible("Moji") && visible("Back") && visible("Check"));
        QVERIFY(visible("Edit1") == false && visible("Game1") && visible("View2"));
        QVERIFY(f.commands->zoomPlaceholder());
        QCOMPARE(f.commands->zoomPlaceholder()->objectName(), QStringLiteral("Zoom"));

        // 最初からやり直す waits for a letter on the board; the check table's toggle runs at once.
        QVERIFY(!f.commands->toolButton(QStringLiteral("Restart"))->isEnabled());
        // The spy shows what a trigger produced. The first signal argument is the action name: the
        // Check button reports mnuViewCheck, not a name of its own.
        QSignalSpy spy(f.commands, &CommandSet::commandTriggered);
        f.commands->toolButton(QStringLiteral("Check"))->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("mnuViewCheck"));
    }

    // With two recent files, slot 0 (the "（なし）" placeholder) is hidden in the menu, slot 2 holds
    // the second file, and slot 3 stays hidden. The Open button's drop-down still lists the
    // placeholder at 0, and triggering it emits nothing.
    void openDropDownOpensRecentFiles() {
        Fixture f;
        f.session.settings().RecentFiles = {U"/tmp/a.crp", U"/tmp/b.crx"};
        f.commands->refreshRecentFiles();
        QVERIFY(!f.commands->action(QStringLiteral("mnuFileRecent"), 0)->isVisible());
        QVERIFY(f.commands->action(QStringLiteral("mnuFileRecent"), 2)->isVisible());
        QVERIFY(!f.commands->action(QStringLiteral("mnuFileRecent"), 3)->isVisible());
        QVERIFY(f.commands->action(QStringLiteral("mnuFileRecent"), 2)->text().startsWith(QStringLiteral("&2 ")));
        QMenu* drop = f.commands->toolButton(QStringLiteral("Open"))->menu();
        QVERIFY(drop);
        QCOMPARE(drop->actions().at(0)->text(), QStringLiteral("（なし）"));
        QCOMPARE(drop->actions().at(2)->text(), QStringLiteral("&2 /tmp/b.crx"));
        QSignalSpy spy(f.commands, &CommandSet::commandTriggered);
        drop->actions().at(0)->trigger();
        QCOMPARE(spy.size(), 0);
        drop->actions().at(2)->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("mnuFileRecent"));
        // The second signal argument is the slot index, here 2 for /tmp/b.crx.
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
    }

    // The window is shown and made active because shortcuts reach only the active window. Each
    // block below changes the mode or enabling, then checks which key presses reach
    // commandTriggered.
    void hiddenAndDisabledCommandsIgnoreTheirKeys() {
        Fixture f;
        f.window.resize(400, 300);
        f.window.show();
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QSignalSpy spy(f.commands, &CommandSet::commandTriggered);
        QTest::keyClick(&f.window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("mnuFileSave"));

        // In game mode Save and Undo are hidden, so Ctrl+S and Ctrl+Z emit nothing.
        f.setMode(GameCross);
        spy.clear();
        QTest::keyClick(&f.window, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&f.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(spy.size(), 0);

        // Ctrl+J runs the never-shown focus command only while it is enabled.
        f.setMode(EditCross);
        spy.clear();
        QTest::keyClick(&f.window, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(spy.size(), 0);
        // Only after this call does the same Ctrl+J emit once, though the action stays hidden in
        // every mode.
        f.commands->setSearchWindows(true, false);
        QTest::keyClick(&f.window, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("mnuSeachWindowFocus"));

        // Ctrl+Shift+L opens the letter selection at its katakana page, for a number crossword only.
        spy.clear();
        // In a plain crossword this key does nothing. After switching to EditNum it emits
        // SelectKatakana, a name that is not a menu item.
        QTest::keyClick(&f.window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(spy.size(), 0);
        f.setMode(EditNum);
        QTest::keyClick(&f.window, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("SelectKatakana"));

        // The bracket keys zoom with Shift as well.
        spy.clear();
        QTest::keyClick(&f.window, Qt::Key_BraceRight, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("mnuViewZoomIn"));
    }

    // Each session change is followed by refreshEnabling before the actions are read. With the
    // input bar open both paste actions turn off, Save waits for Modified, and at Zoom 150 zoom-in
    // is disabled.
    void enablingFollowsTheSession() {
        Fixture f;
        QAction* paste = f.commands->action(QStringLiteral("mnuEditPaste"));
        QAction* rightPaste = f.commands->action(QStringLiteral("mnuRightPaste"));
        QVERIFY(paste->isEnabled() && rightPaste->isEnabled());
        f.session.OpenInputBar();
        f.commands->refreshEnabling();
        QVERIFY(!paste->isEnabled() && !rightPaste->isEnabled());
        QVERIFY(!f.commands->toolButton(QStringLiteral("Save"))->isEnabled());
        f.session.Modified = true;
        f.commands->refreshEnabling();
        QVERIFY(f.commands->toolButton(QStringLiteral("Save"))->isEnabled());
        f.session.settings().settings.Zoom = 150;
        f.commands->refreshEnabling();
        QVERIFY(!f.commands->action(QStringLiteral("mnuViewZoomIn"))->isEnabled());
    }

    // The panels are QLabels found by object name inside StatusBar1. The size panel reads the
    // document's 15 x 15.
    void statusPanelsClick() {
        Fixture f;
        f.window.show();
        QStatusBar* bar = f.window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        QVERIFY(bar);
        for (const char* key : {"Info", "Size", "1Only", "Theme", "Sound"})
            QVERIFY2(bar->findChild<QLabel*>(QLatin1String(key)), key);
        QLabel* only = f.commands->statusPanel(QStringLiteral("1Only"));
        QLabel* size = f.commands->statusPanel(QStringLiteral("Size"));
        QLabel* sound = f.commands->statusPanel(QStringLiteral("Sound"));
        QCOMPARE(size->text(), QStringLiteral("15 x 15"));
        QCOMPARE(f.commands->statusPanel(QStringLiteral("Info"))->text(),
                 QStringLiteral("ヘルプを表示するには F1 キーを押してください。"));

        // A crossword: the highlight panel shows nothing and ignores clicks.
        QCOMPARE(only->toolTip(), QStringLiteral("*"));
        QTest::mouseClick(only, Qt::LeftButton);
        QVERIFY(!f.session.settings().settings.MarkUp1Used);

        f.setMode(EditNum);
        // The "image" property names the picture shown. The grey variant means off, and a left
        // click switches it on together with the mnuView1Only check. A right click leaves it on.
        QCOMPARE(only->property("image").toString(), QStringLiteral("1Only_Grey"));
        QTest::mouseClick(only, Qt::LeftButton);
        QVERIFY(f.session.settings().settings.MarkUp1Used);
        QCOMPARE(only->property("image").toString(), QStringLiteral("1Only"));
        QVERIFY(f.commands->action(QStringLiteral("mnuView1Only"))->isChecked());
        QTest::mouseClick(only, Qt::RightButton);
        QVERIFY(f.session.settings().settings.MarkUp1Used);

        QSignalSpy spy(f.commands, &CommandSet::commandTriggered);
        // A click on the size panel emits mnuCrossKarute in edit mode only. After switching to
        // GameNum the same click emits nothing.
        QTest::mouseClick(size, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("mnuCrossKarute"));
        f.setMode(GameNum);
        spy.clear();
        QTest::mouseClick(size, Qt::LeftButton);
        QCOMPARE(spy.size(), 0);

        // Sound: off stops what plays and greys the panel.
        QTest::mouseClick(sound, Qt::LeftButton);
        QVERIFY(!f.session.settings().sound.Play);
        QCOMPARE(f.host.stops, 1);
        QCOMPARE(sound->property("image").toString(), QStringLiteral("Sound_Grey"));
        QVERIFY(!f.commands->action(QStringLiteral("mnuViewSound"))->isChecked());
    }

    // toolWindowVisibility is replaced so that each request is recorded as key plus "+" or "−"
    // instead of opening a window. Tests read the requests from shownWindows.
    void viewTogglesFlipTheSettings() {
        Fixture f;
        f.window.show();
        Settings& s = f.session.settings();
        QStringList shownWindows;
        f.commands->toolWindowVisibility = [&](const QString& key, bool visible) {
            shownWindows << key + (visible ? QStringLiteral("+") : QStringLiteral("-"));
        };
        f.commands->action(QStringLiteral("mnuViewToolBar"))->trigger();
        QVERIFY(!s.window.ToolBarVisible);
        QVERIFY(!f.commands->toolBar()->isVisible());
        f.commands->action(QStringLiteral("mnuViewStatusBar"))->trigger();
        QVERIFY(!s.window.StatusBarVisible);
        QVERIFY(!f.window.statusBar()->isVisible());
        f.commands->action(QStringLiteral("mnuViewStatusBar"))->trigger();
        QVERIFY(s.window.StatusBarVisible);

        f.commands->action(QStringLiteral("mnuViewWord"))->trigger();
        QVERIFY(s.window.WordVisible);
        QVERIFY(f.commands->toolButton(QStringLiteral("Word"))->isChecked());
        QCOMPARE(shownWindows.last(), QStringLiteral("Word+"));
        // The check table's item is hidden outside game mode, so it does nothing there; a toggle
        // run directly changes the flag but not the window.
        shownWindows.clear();
        // mnuViewCheck is hidden outside game mode, so triggering it leaves CheckVisible false.
        // toggleView flips the flag anyway and still sends no window request.
        f.commands->action(QStringLiteral("mnuViewCheck"))->trigger();
        QVERIFY(!s.window.CheckVisible);
        f.commands->toggleView(QStringLiteral("mnuViewCheck"));
        QVERIFY(s.window.CheckVisible);
        QVERIFY(shownWindows.isEmpty());

        f.commands->action(QStringLiteral("mnuViewPalette"))->trigger();
        QVERIFY(!s.window.PaletteVisible);
        QVERIFY(!f.commands->toolButton(QStringLiteral("Palette"))->isChecked());

        // A list closed by its own close box.
        shownWindows.clear();
        // Reports a list closed by its own close box. The setting and the menu check follow, but
        // no request goes back through toolWindowVisibility, since the window is already shut.
        f.commands->toolWindowChanged(QStringLiteral("Word"), false);
        QVERIFY(!s.window.WordVisible);
        QVERIFY(!f.commands->action(QStringLiteral("mnuViewWord"))->isChecked());
        QVERIFY(shownWindows.isEmpty());
    }

    // In GameNum with the palette already off and the check table on, the first hideAll requests
    // only Check− and clears its flag. The second hideAll restores exactly that window, so the
    // palette stays off.
    void hideAllRemembersTheWindows() {
        Fixture f(GameNum);
        Settings& s = f.session.settings();
        s.window.PaletteVisible = false;
        s.window.CheckVisible = true;
        f.commands->applyMode();
        QStringList calls;
        f.commands->toolWindowVisibility = [&](const QString& key, bool visible) {
            calls << key + (visible ? QStringLiteral("+") : QStringLiteral("-"));
        };
        f.commands->hideAll();
        QCOMPARE(calls, QStringList{QStringLiteral("Check-")});
        QVERIFY(!s.window.CheckVisible);
        calls.clear();
        f.commands->hideAll();
        QCOMPARE(calls, QStringList{QStringLiteral("Check+")});
        QVERIFY(s.window.CheckVisible);
    }

    // Help goes through the host as a local file ending in help/index.html. The homepage goes
    // through openUrl; its address is not checked.
    void helpOpensOurPage() {
        Fixture f;
        f.commands->action(QStringLiteral("mnuHelpHelp"))->trigger();
        QCOMPARE(f.host.openedFiles.size(), 1);
        QVERIFY(f.host.openedFiles.first().endsWith(QStringLiteral("help/index.html")));
        f.commands->action(QStringLiteral("mnuHelpHomepage"))->trigger();
        QCOMPARE(f.host.openedUrls.size(), 1);
    }

    // versionText joins minor and revision after the point: (0, 9, 7) gives "0.97". linkTarget
    // adds "mailto:" only when it is missing. Clicking the mail label opens that link through the
    // host and closes the dialog.
    void aboutBox() {
        QCOMPARE(app::frmAbout::versionText(0, 9, 7), QStringLiteral("Version 0.97"));
        QCOMPARE(app::frmAbout::linkTarget(QStringLiteral("a@b.c"), true), QStringLiteral("mailto:a@b.c"));
        QCOMPARE(app::frmAbout::linkTarget(QStringLiteral("mailto:a@b.c"), true), QStringLiteral("mailto:a@b.c"));
        RecordingHost host;
        app::frmAbout about(host);
        QCOMPARE(about.windowTitle(), QStringLiteral("バージョン情報"));
        QLabel* mail = about.findChild<QLabel*>(QStringLiteral("lblMail"));
        QVERIFY(mail);
        about.show();
        QTest::mouseClick(mail, Qt::LeftButton);
        QCOMPARE(host.openedUrls.size(), 1);
        QVERIFY(host.openedUrls.first().startsWith(QStringLiteral("mailto:")));
        QVERIFY(!about.isVisible());
    }

    // The dialog edits a copy of the fields, and only OK writes them into the session's settings.
    // The checks after OK show which widget feeds which setting.
    void optionsOkStoresTheFields() {
        RecordingHost host;
        Session session(host);
        Settings& s = session.settings();
        app::frmOption dialog(session);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("オプション"));
        auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->currentIndex(), 0);
        // The longest searchable word: shown with its default, limited to 8..20.
        auto* maxLen = dialog.findChild<QSpinBox*>(QStringLiteral("MaxLen"));
        // MaxLen starts at its default of 8 and is capped at 20, so 12 is accepted as typed.
        QCOMPARE(maxLen->value(), 8);
        QCOMPARE(maxLen->maximum(), 20);
        maxLen->setValue(12);
        auto* check10 = dialog.findChild<QCheckBox*>(QStringLiteral("Check10"));
        // Check10 is inverted: it is checked while EditorLike is false, so unchecking it stores
        // EditorLike as true.
        QVERIFY(check10->isChecked());  // EditorLike false
        check10->setChecked(false);
        dialog.findChild<QCheckBox*>(QStringLiteral("Check5"))->setChecked(false);
        dialog.findChild<QCheckBox*>(QStringLiteral("Check9"))->setChecked(true);
        dialog.findChild<QCheckBox*>(QStringLiteral("Check7"))->setChecked(true);
        dialog.findChild<QLineEdit*>(QStringLiteral("Text5"))->setText(QStringLiteral("/usr/bin/firefox"));
        auto* check3 = dialog.findChild<QCheckBox*>(QStringLiteral("Check3"));
        auto* text2 = dialog.findChild<QLineEdit*>(QStringLiteral("Text2"));
        QVERIFY(check3->isChecked() && text2->isEnabled());
        // Unchecking Check3 disables Text2, yet the text typed into it afterwards is still stored
        // in CSVEditor.
        check3->setChecked(false);
        QVERIFY(!text2->isEnabled());
        text2->setText(QStringLiteral("/usr/bin/libreoffice"));
        // Sound list: switch the second event off and give it a file.
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        // The sound list has 13 rows. In this test row 1 is paired with Events[1]: its file comes
        // from Combo1's edit text while the row is current, and its Play from the row's check box.
        // Events[0] keeps Play.
        QCOMPARE(list->topLevelItemCount(), 13);
        QCOMPARE(list->topLevelItem(7)->text(0), QStringLiteral(" ├ 候補なし"));
        list->setCurrentItem(list->topLevelItem(1));
        dialog.findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("bye.wav"));
        list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);

        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(s.option.EditorLike);
        QVERIFY(!s.option.BlinkCursor);
        QVERIFY(s.option.Recovery);
        QVERIFY(s.searchOption.SelectBrowser);
        QCOMPARE(s.searchOption.Browser, std::u32string(U"/usr/bin/firefox"));
        QVERIFY(!s.tools.UseTools);
        QCOMPARE(s.tools.CSVEditor, std::u32string(U"/usr/bin/libreoffice"));
        QCOMPARE(s.searchOption.MaxLen, int16_t(12));
        QCOMPARE(s.sound.Events[1].File, std::u32string(U"bye.wav"));
        QVERIFY(!s.sound.Events[1].Play);
        QVERIFY(s.sound.Events[0].Play);
    }

    // The dialog lives in an inner scope, so it is destroyed before the checks. Cancel leaves the
    // edited check box and path unstored, and closing calls stopSound once.
    void optionsCancelKeepsTheSettings() {
        RecordingHost host;
        Session session(host);
        const Settings before = session.settings();
        {
            app::frmOption dialog(session);
            dialog.findChild<QCheckBox*>(QStringLiteral("Check10"))->setChecked(false);
            dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("/usr/bin/gimp"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        }
        QCOMPARE(session.settings().option.EditorLike, before.option.EditorLike);
        QCOMPARE(session.settings().tools.GraphicEditor, before.tools.GraphicEditor);
        QCOMPARE(host.stops, 1);  // closing silences a test sound
    }

    // chooseFile replaces the file picker. Returning this program's own path draws one refusal
    // message and leaves Text5 as it was, while /bin/sh passed through chooseProgram is taken.
    // Check7 is set before Command11 is clicked.
    void optionsRefuseTheProgramItself() {
        RecordingHost host;
        Session session(host);
        app::frmOption dialog(session);
        auto* text5 = dialog.findChild<QLineEdit*>(QStringLiteral("Text5"));
        text5->setText(QStringLiteral("/usr/bin/old-browser"));
        QString askedTitle;
        dialog.chooseFile = [&](const QString& title, const QString&, const QString&) {
            askedTitle = title;
            return QCoreApplication::applicationFilePath();
        };
        dialog.findChild<QCheckBox*>(QStringLiteral("Check7"))->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command11")), Qt::LeftButton);
        QCOMPARE(askedTitle, QStringLiteral("ブラウザの選択"));
        QCOMPARE(host.messages.size(), 1);
        QCOMPARE(host.messages.first(), QStringLiteral("Kelvane は、ブラウザじゃないです。"));
        QCOMPARE(text5->text(), QStringLiteral("/usr/bin/old-browser"));

        // Another existing program is taken.
        dialog.chooseFile = [](const QString&, const QString&, const QString&) { return QStringLiteral("/bin/sh"); };
        dialog.chooseProgram(dialog.findChild<QLineEdit*>(QStringLiteral("Text4")), QStringLiteral("テキストエディタ"));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("/bin/sh"));
    }

    void optionsSoundTestReportsAMissingFile() {
        RecordingHost host;
        Session session(host);
        app::frmOption dialog(session);
        // The sound name "beep" resolves to <app dir>/sounds/beep.wav. With a directory that does
        // not exist, the message starts with the not-found text, ends with that full path, and
        // nothing is played.
        dialog.setAppDir(QStringLiteral("/nonexistent-kelvane"));
        dialog.findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("beep"));
        dialog.testSound();
        QCOMPARE(host.messages.size(), 1);
        QVERIFY(host.messages.first().startsWith(QStringLiteral("このサウンドファイルは見つかりませんでした。\n\n")));
        QVERIFY(host.messages.first().endsWith(QStringLiteral("/nonexistent-kelvane/sounds/beep.wav")));
        QVERIFY(host.played.isEmpty());
    }

    // Apply starts disabled because nothing has changed. OK then writes nothing, so a value set
    // behind the dialog's back (Back = 123) survives, and the "2.5" number font size is kept as
    // the same string.
    void designOkWithoutChangeStoresNothing() {
        RecordingHost host;
        Session session(host);
        session.settings().font.NumberFontSize = U"2.5";
        app::frmDesign dialog(session);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("フォントと色"));
        auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("Command7"));
        QVERIFY(!apply->isEnabled());
        session.settings().color.Back = 123;  // what OK would overwrite if it stored
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(session.settings().color.Back, 123);
        QCOMPARE(session.settings().font.NumberFontSize, std::u32string(U"2.5"));
    }

    // Focus starts on Command4, and each Tab press records the new focus widget's name, giving the
    // tab order across the font rows.
    void designFontTabTabsRowByRow() {
        RecordingHost host;
        Session session(host);
        app::frmDesign dialog(session);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList visited;
        QWidget* w = dialog.findChild<QWidget*>(QStringLiteral("Command4"));
        w->setFocus();
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // 文字フォント 変更, its サイズ, ナンバーフォント 変更, its サイズ, リセット: as they stand.
        QCOMPARE(visited, (QStringList{"Combo4", "Command5", "Combo5", "Command6"}));
    }

    // chooseColor replaces the colour picker, so clicking the Hilight swatch stores (10, 20, 30)
    // as red + 256 × green + 65536 × blue = 1971210. Combo4 index 0 stores FontSize 4. Apply emits
    // applied once and disables itself again. Cancel afterwards does not undo what Apply stored.
    void designApplyStoresAndCancelKeepsIt() {
        RecordingHost host;
        Session session(host);
        app::frmDesign dialog(session);
        QSignalSpy applied(&dialog, &app::frmDesign::applied);
        dialog.chooseColor = [](QColor& c) {
            c = QColor(10, 20, 30);
            return true;
        };
        dialog.clickSwatch(QStringLiteral("Hilight"));
        dialog.findChild<QComboBox*>(QStringLiteral("Combo4"))->setCurrentIndex(0);  // 最大
        dialog.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
        auto* apply = dialog.findChild<QPushButton*>(QStringLiteral("Command7"));
        QVERIFY(apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(applied.size(), 1);
        QVERIFY(!apply->isEnabled());
        const Settings& s = session.settings();
        QCOMPARE(s.color.Hilight, 10 + 256 * 20 + 65536 * 30);
        QCOMPARE(s.font.FontSize, int16_t(4));
        QVERIFY(s.color.Edge);
        QCOMPARE(s.color.Work, SystemColorAppWorkspace);  // untouched system colour stays a code
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(s.color.Hilight, 10 + 256 * 20 + 65536 * 30);
    }

    // The first resetColors gets the queued No and keeps Back. The second gets the default Yes and
    // resets the swatches, with Work kept as the system-colour code and Check2 (Edge) checked.
    // resetFonts asks its own question. Only apply writes the reset fonts and colours into the
    // settings.
    void designResets() {
        RecordingHost host;
        Session session(host);
        Settings& s = session.settings();
        s.color.Back = 0x123456;
        s.color.Work = 0x654321;
        s.color.Edge = true;
        s.font.FontName = U"Sans";
        s.font.FontBold = true;
        app::frmDesign dialog(session);
        host.answers = {MessageAnswer::No};
        dialog.resetColors();
        QCOMPARE(dialog.swatchValue(QStringLiteral("Back")), 0x123456);
        dialog.resetColors();  // Yes
        QCOMPARE(dialog.swatchValue(QStringLiteral("Back")), 16777215);
        QCOMPARE(dialog.swatchValue(QStringLiteral("Work")), SystemColorAppWorkspace);
        QCOMPARE(dialog.swatchValue(QStringLiteral("Cursor1")), 4210943);
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("Check2"))->isChecked());
        dialog.resetFonts();
        QCOMPARE(host.messages.last(), QStringLiteral("設定を初期化します。よろしいですか？"));
        dialog.apply();
        QCOMPARE(s.font.FontName, std::u32string(U"ＭＳ ゴシック"));
        QVERIFY(!s.font.FontBold);
        QCOMPARE(s.font.FontSize, int16_t(2));
        QVERIFY(s.color.Edge);
        QCOMPARE(s.color.Work, SystemColorAppWorkspace);
    }

    // A setting keeps red in the low byte: 4210943 is 0x4040FF, giving (255, 64, 64). (64, 64,
    // 255) gives 64 + 64 × 256 + 255 × 65536 = 16728128. The workspace system code maps to the
    // palette's Window colour rather than to a fixed RGB value.
    void colourValues() {
        QCOMPARE(app::colorFromSetting(4210943), QColor(255, 64, 64));
        QCOMPARE(app::settingFromColor(QColor(64, 64, 255)), 16728128);
        QCOMPARE(app::colorFromSetting(SystemColorAppWorkspace), QApplication::palette().color(QPalette::Window));
    }
};

QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
