// Every window the menus open, walked for its Alt keys: within what is on screen at one time
// (one tab, one wizard page, one menu) no two controls may share a letter, or Alt+letter only
// moves the focus between them and none of them acts. Tab must reach every control on screen.

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "commands/CommandSet.h"
#include "session/DocumentLifecycle.h"
#include "support/AppProgram.h"

using namespace kelvane;
using namespace kelvane::app;
using kelvane::test::AppProgram;

namespace {

// QKeySequence::mnemonic turns the &-marked letter of a text into its Alt key, so "追加(&A)" gives
// Alt+A. A text without one gives an empty string.
QString mnemonicOf(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : key.toString();
}

// Each entry maps a key to where it was found, so several entries under one key are a clash.
void collect(QMultiMap<QString, QString>& keys, const QString& text, const QString& where) {
    const QString key = mnemonicOf(text);
    if (!key.isEmpty()) keys.insert(key, where + QStringLiteral(" \"") + text + QStringLiteral("\""));
}

// "Alt+X: a, b" for every letter that more than one control on screen answers to.
QStringList clashesOnScreen(QWidget* window) {
    QMultiMap<QString, QString> keys;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden widgets and widgets of other top-level windows, such as child dialogs, are
        // skipped: only what shows at once in this window can clash.
        if (!w->isVisibleTo(window) || w->window() != window) continue;
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A button may give its letter up; what counts is the key it answers to.
            if (!button->shortcut().isEmpty())
                keys.insert(button->shortcut().toString(), name + QStringLiteral(" \"") + button->text() + '"');
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label's letter acts only through its buddy, so labels without one are left out.
            if (label->buddy()) collect(keys, label->text(), name);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            collect(keys, group->title(), name);
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            // Every visible tab's letter counts, not only the current tab's, because the bar shows
            // all of them at once.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) collect(keys, tabs->tabText(i), name);
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            // Only the bar's visible titles count here; their items are checked one menu at a time
            // by clashesInMenus.
            for (QAction* a : bar->actions())
                if (a->isVisible()) collect(keys, a->text(), name);
        }
    }
    // Keys of shortcuts and actions that act anywhere in the window.
    for (QShortcut* sc : window->findChildren<QShortcut*>()) {
        auto* owner = qobject_cast<QWidget*>(sc->parent());
        if (!sc->isEnabled() || sc->key().isEmpty() || !owner || !owner->isVisibleTo(window) ||
            owner->window() != window)
            continue;
        // Only window- and application-wide shortcuts can collide with every control's Alt key;
        // widget-context ones act only within their owner.
        if (sc->context() == Qt::WindowShortcut || sc->context() == Qt::ApplicationShortcut)
            for (const QKeySequence& k : sc->keys()) keys.insert(k.toString(), QStringLiteral("shortcut"));
    }
    QStringList clashes;
    for (const QString& key : keys.uniqueKeys())
        if (keys.count(key) > 1) clashes << key + QStringLiteral(": ") + QStringList(keys.values(key)).join(", ");
    return clashes;
}

// The same for the items of every menu of the window's own menu bar, one menu at a time.
QStringList clashesInMenus(QWidget* window) {
    QStringList clashes;
    // Each QMenu under the window, submenus included, is checked on its own. A letter may repeat
    // across menus, since only one shows at a time.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QMultiMap<QString, QString> keys;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) collect(keys, a->text(), menu->title());
        for (const QString& key : keys.uniqueKeys())
            if (keys.count(key) > 1) clashes << key + QStringLiteral(": ") + QStringList(keys.values(key)).join(", ");
    }
    return clashes;
}

// Controls on screen that Tab never reaches: the focus chain, followed from the first control
// that takes the focus, must come round through every one of them.
QStringList outOfTabReach(QWidget* window) {
    // A widget with a focus proxy hands the focus on, so only the proxy has to be reached.
    const auto takesTab = [window](QWidget* w) {
        return w->window() == window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
               !w->focusProxy();
    };
    QList<QWidget*> wanted;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (takesTab(w)) wanted << w;
    if (wanted.isEmpty()) return {};
    QWidget* w = wanted.first();
    // Each step crosses off the widget reached and follows nextInFocusChain. The 1000-step bound
    // ends the walk when the chain circles without reaching everything.
    for (int i = 0; i < 1000 && !wanted.isEmpty(); ++i) {
        wanted.removeAll(w);
        w = w->nextInFocusChain();
    }
    QStringList missed;
    for (QWidget* m : wanted) {
        QString name = m->objectName().isEmpty() ? QString::fromLatin1(m->metaObject()->className()) : m->objectName();
        if (auto* b = qobject_cast<QAbstractButton*>(m)) name += QStringLiteral(" \"") + b->text() + '"';
        missed << QStringLiteral("out of Tab's reach: ") + name;
    }
    return missed;
}

bool isWizard(QWidget* window) {
    return window->objectName() == QStringLiteral("frmSelect") || window->objectName() == QStringLiteral("frmPublish");
}

// Walks every page of every tab and page stack of the window, one at a time.
QStringList clashesOnEveryPage(QWidget* window) {
    // The page shown now is checked first; each walk then adds only the findings not listed yet.
    QStringList clashes = clashesOnScreen(window) + outOfTabReach(window);
    // walk shows each page in turn and gathers what it finds, then brings back the page that was
    // current, leaving the window as it was.
    const auto walk = [&](QWidget* pages, int count, const std::function<void(int)>& show, int current) {
        for (int i = 0; i < count; ++i) {
            show(i);
            for (const QString& c : clashesOnScreen(window) + outOfTabReach(window))
                if (!clashes.contains(c)) clashes << c;
        }
        show(current);
        Q_UNUSED(pages);
    };
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        // A wizard's pages are walked with its own forward button (wizardPages below).
        if (!tabs->isVisibleTo(window) || isWizard(window)) continue;
        walk(
            tabs, tabs->count(), [tabs](int i) { tabs->setCurrentIndex(i); }, tabs->currentIndex());
    }
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        // A tab widget keeps its pages in a stack of its own; those stacks are left to the tab
        // loop above.
        if (!stack->isVisibleTo(window) || qobject_cast<QTabWidget*>(stack->parentWidget())) continue;
        walk(
            stack, stack->count(), [stack](int i) { stack->setCurrentIndex(i); }, stack->currentIndex());
    }
    // Menus are the same on every page, so they are checked once.
    return clashes + clashesInMenus(window);
}

// A wizard, page by page through its default button, up to its last page.
QStringList wizardPages(QDialog* wizard) {
    QStringList clashes;
    // The bound of 8 pages ends the loop if the forward button never loses its letter.
    for (int page = 0; page < 8; ++page) {
        for (const QString& c : clashesOnEveryPage(wizard))
            if (!clashes.contains(c)) clashes << c;
        // The small dialogs a page's buttons open (the check table's 入力指定 and 入れ替え).
        for (QPushButton* b : wizard->findChildren<QPushButton*>()) {
            // Only buttons ending in "..." are expected to open a small dialog; those containing
            // 発行 are skipped.
            if (!b->isVisible() || !b->isEnabled() || !b->text().endsWith(QStringLiteral("...")) ||
                b->text().contains(QStringLiteral("発行")))
                continue;
            bool seen = false;
            // When the button runs a modal dialog, click() returns only after it closes. The
            // zero-delay timer fires inside that dialog's event loop, checks the dialog and
            // rejects it.
            QTimer::singleShot(0, [&clashes, &seen, wizard] {
                auto* small = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // If no modal dialog is active, or the wizard is, the button opened nothing, and
                // seen stays false.
                if (!small || small == wizard) return;
                seen = true;
                for (const QString& c : clashesOnEveryPage(small))
                    clashes << small->windowTitle() + QStringLiteral(": ") + c;
                small->reject();
            });
            b->click();
            if (!seen) clashes << b->text() + QStringLiteral(" opened no dialog");
        }
        QPushButton* forward = nullptr;
        for (QPushButton* b : wizard->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) forward = b;
        // Every page but the last has a forward button carrying an &-letter; the last page's 完了
        // has none, so its absence ends the walk.
        if (!forward || !forward->text().contains('&')) break;  // 完了: the last page
        forward->click();
    }
    return clashes;
}

}  // namespace

class AcceleratorsTest : public QObject {
    Q_OBJECT

    // Runs the command and checks every modal window it opens, closing each in turn.
    static QStringList clashesOfDialog(AppProgram& p, const QString& command) {
        QStringList clashes;
        bool opened = false;
        // The command's dialog runs its own event loop inside trigger(), so a repeating 20 ms
        // timer is what reaches it. Each tick checks whatever modal window is active, then closes
        // it.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Ticks before the window appears or after it has closed do nothing.
            if (!modal || !modal->isVisible()) return;
            opened = true;
            const bool wizard = isWizard(modal);
            // Wizards are paged through with their forward button; other windows have their tabs
            // and stacks walked.
            const QStringList found = wizard ? wizardPages(qobject_cast<QDialog*>(modal)) : clashesOnEveryPage(modal);
            for (const QString& c : found) clashes << modal->windowTitle() + QStringLiteral(": ") + c;
            // reject() ends a dialog's loop so that trigger() can return; other modal widgets are
            // closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        closer.start();
        p.window.commands()->trigger(command);
        // The timer is stopped once trigger() returns, so no tick reaches a later window.
        closer.stop();
        // A command whose window is not modal leaves opened false; everyDialogGivesEachLetterOnce
        // then looks for a tool window.
        if (!opened) clashes << command + QStringLiteral(" opened no window");
        return clashes;
    }

private slots:
    void mainMenusGiveEachLetterOnce_data() {
        // The menus are checked both while editing and while playing a game.
        QTest::addColumn<bool>("game");
        QTest::newRow("editing") << false;
        QTest::newRow("playing") << true;
    }
    void mainMenusGiveEachLetterOnce() {
        QFETCH(bool, game);
        AppProgram p;
        QTemporaryDir folder;
        if (game) {
            // The fixture is opened from a copy in a temporary folder, which QTemporaryDir removes
            // when the test ends.
            const QString played = folder.path() + QStringLiteral("/numcro7.crx");
            QVERIFY(QFile::copy(QStringLiteral(KELVANE_FIXTURES "/print/numcro7.crx"), played));
            QVERIFY(p.window.lifecycle()->OpenFile(played.toStdU32String()));
        } else {
            // Editing uses a 3×3 grid with one black square.
            p.layOutRows({U"アイウ", U"カ■キ", U"サシス"});
        }
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QStringList clashes = clashesInMenus(&p.window) + clashesOnScreen(&p.window);
        // Key combinations of the menu commands: one command each.
        QMultiMap<QString, QString> keys;
        for (QAction* a : p.window.findChildren<QAction*>()) {
            // Widget-context actions act only while their widget has focus, so they cannot take a
            // key from the window.
            if (!a->isVisible() || !a->isEnabled() || a->shortcutContext() == Qt::WidgetShortcut) continue;
            // An action listing one sequence twice counts once, so only different commands on one
            // key clash.
            for (const QKeySequence& k : a->shortcuts())
                if (!k.isEmpty() && !keys.values(k.toString()).contains(a->objectName()))
                    keys.insert(k.toString(), a->objectName());
        }
        for (QShortcut* sc : p.window.findChildren<QShortcut*>())
            if (sc->isEnabled() && sc->context() != Qt::WidgetShortcut)
                for (const QKeySequence& k : sc->keys())
                    keys.insert(k.toString(), QStringLiteral("shortcut ") + sc->objectName());
        for (const QString& key : keys.uniqueKeys())
            if (keys.count(key) > 1) clashes << key + QStringLiteral(": ") + QStringList(keys.values(key)).join(", ");
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("\n")));
    }

    void theCheckSeesTwoButtonsOnOneLetter() {
        // In this dialog, Alt+A clashes on the first page (適用 and 追加). Alt+D clashes only on the
        // second page, between the tab title 二 and its 削除. Each must be reported exactly once.
        QDialog dialog;
        auto* apply = new QPushButton(QStringLiteral("適用(&A)"), &dialog);
        auto* tabs = new QTabWidget(&dialog);
        tabs->addTab(new QPushButton(QStringLiteral("追加(&A)")), QStringLiteral("一"));
        tabs->addTab(new QPushButton(QStringLiteral("削除(&D)")), QStringLiteral("二(&D)"));
        Q_UNUSED(apply);
        dialog.show();
        const QStringList clashes = clashesOnEveryPage(&dialog);
        // The order follows discovery: the first page's clash comes before the one found on page
        // two.
        QCOMPARE(clashes.size(), 2);
        QVERIFY(clashes[0].startsWith(QStringLiteral("Alt+A: ")));
        QVERIFY(clashes[1].startsWith(QStringLiteral("Alt+D: ")));
    }

    void everyDialogGivesEachLetterOnce_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("mode");  // 0 crossword, 1 number crossword, 2 number crossword played
        const char* crossword[] = {"mnuFileNew",     "mnuFilePage",    "mnuFilePrint",   "mnuFileExportBitmap",
                                   "mnuFileOption",  "mnuViewDesign",  "mnuCrossResize", "mnuCrossFill",
                                   "mnuCrossKarute", "mnuClueClue",    "mnuSearchAdd",   "mnuViewZoomInput",
                                   "mnuHelpAbout",   "mnuSearchSeiki", "mnuFileCrx"};
        for (const char* c : crossword) QTest::newRow(c) << QString::fromLatin1(c) << 0;
        // Commands that also appear in another mode get a suffix, so that row names stay distinct.
        for (const char* c : {"mnuCrossSelect", "mnuFileCrx"})
            QTest::newRow((std::string(c) + " numcro").c_str()) << QString::fromLatin1(c) << 1;
        for (const char* c : {"mnuFilePage", "mnuFilePrint", "mnuFileExportBitmap", "mnuGameRestart"})
            QTest::newRow((std::string(c) + " game").c_str()) << QString::fromLatin1(c) << 2;
    }
    void everyDialogGivesEachLetterOnce() {
        QFETCH(QString, command);
        QFETCH(int, mode);
        AppProgram p;
        QTemporaryDir folder;
        if (mode == 2) {
            const QString played = folder.path() + QStringLiteral("/numcro7.crx");
            QVERIFY(QFile::copy(QStringLiteral(KELVANE_FIXTURES "/print/numcro7.crx"), played));
            QVERIFY(p.window.lifecycle()->OpenFile(played.toStdU32String()));
            p.session.game()->cursorArrived(0, 0);  // a hint number fills in: something to restart from
        } else if (mode == 1) {
            // A blank 5×5 number crossword.
            p.session.newDocument(NumCro, 5, 5);
        } else {
            p.layOutRows({U"アイウエオ", U"カ■キ■ク", U"サシスセソ", U"タ■チ■ツ", U"ナニヌネノ"});
        }
        if (command == QStringLiteral("mnuFileCrx")) {  // the wizard wants a saved project
            // Mode 1 fills every cell before saving: cell (x, y) takes the letter at (x + y) mod
            // 5, so (1, 3) takes the fifth, ン.
            if (mode == 1)
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < 5; ++x)
                        p.session.document().SetCell(x, y, std::u32string(1, U"アイカスン"[(x + y) % 5]), false);
            const QString project = folder.path() + QStringLiteral("/p.crp");
            QVERIFY(p.window.lifecycle()->WriteProjectFile(project.toStdU32String()));
        }
        p.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QStringList clashes = clashesOfDialog(p, command);
        // A tool window opened instead of a dialog.
        if (clashes == QStringList{command + QStringLiteral(" opened no window")}) {
            // The "opened no window" report is replaced by whatever the tool windows give.
            clashes.clear();
            bool opened = false;
            // Every visible top-level window other than the main window and popup menus is taken
            // as the command's window and checked page by page.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &p.window && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                    opened = true;
                    for (const QString& c : clashesOnEveryPage(w))
                        clashes << w->windowTitle() + QStringLiteral(": ") + c;
                }
            if (!opened) clashes << command + QStringLiteral(" opened no window");
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("\n")));
    }
};

QTEST_MAIN(AcceleratorsTest)
#include "AcceleratorsTest.moc"
