// サイズ変更 through the real window: the dialog, its checks and loss question, the board it
// leaves behind; and the right-button drag that selects cells and opens the drag menu.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Fonts.h"
#include "GridView.h"
#include "InputBar.h"
#include "QtHost.h"
#include "dialogs/frmResize.h"
#include "frmMain.h"
#include "session/Session.h"
#include "support/AppProgram.h"
#include "view/GridGeometry.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

using Program = test::AppProgram;

using test::whenModal;

// Answers the next message box; its text is kept.
struct BoxWatcher {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    void arm(QMessageBox::StandardButton press) {
        whenModal([this, press](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            icon = box->icon();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            box->button(press)->click();
        });
    }
};

QLineEdit* box(QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); }
QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); }

void setSize(QWidget* dialog, int w, int h) {
    box(dialog, "Text1")->setText(QString::number(w));
    box(dialog, "Text2")->setText(QString::number(h));
}

// A mouse event on the grid at the centre of cell (x, y).
void gridMouse(GridView* grid, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
    const int s = grid->cellSize();
    const QPointF at((x + 0.5) * s, (y + 0.5) * s);
    QMouseEvent event(type, at, grid->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(grid, &event);
}

}  // namespace

class ResizeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shrinkingAsksAndResizes();
    void lossQuestionNoOrCancelKeepsTheBoard();
    void cancelLeavesTheBoard();
    void refusedSizeKeepsTheDialogOpen();
    void boxesSpinAndShowTheTotal();
    void rightDragOpensTheDragMenu();
    void clipboardKeysOnASelection();
    void appsKeyOpensTheDragMenuNotTheBarsOwn();

private:
    QTemporaryDir home_;
};

void ResizeTest::initTestCase() { QVERIFY(test::useScratchHome(home_)); }

void ResizeTest::shrinkingAsksAndResizes() {
    Program p;
    // The letters ア and イ land at (0,0) and (1,0), while the black square at (12,3) and the cursor
    // at (13,14) lie outside a 10 x 12 board, so shrinking must lose content and pull the cursor
    // in.
    p.session.setCursor(0, 0);
    p.session.enterAndAdvance(U"アイ");
    p.session.PutBlack(12, 3);
    p.session.setCursor(13, 14);
    // Undo history exists before the resize, so the later !canUndo check shows the resize itself
    // cleared it.
    QVERIFY(p.session.canUndo());

    QString current, total, lossText, lossDefault;
    bool barOpenMeanwhile = true;
    // The handler runs once frmResize is shown inside runCommand's modal loop, so runCommand below
    // returns only after the dialog closes, and the captured values are read afterwards.
    whenModal([&](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("frmResize"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("サイズ変更"));
        // Label3 and Label4 hold the board's current width and height, joined here as "15x15".
        current = dialog->findChild<QLabel*>("Label3")->text() + "x" + dialog->findChild<QLabel*>("Label4")->text();
        // Read while the dialog is up, to show the input bar is closed for the dialog's lifetime.
        barOpenMeanwhile = p.session.InputBarOpen();
        setSize(dialog, 10, 12);
        // Label8 is the cell total, recomputed from the boxes: 10 x 12 = 120.
        total = dialog->findChild<QLabel*>("Label8")->text();
        // Armed before the click, because OK raises the loss question modally and the click only
        // returns once it is answered.
        BoxWatcher watcher;
        watcher.arm(QMessageBox::Yes);
        button(dialog, "Command1")->click();
        lossText = watcher.text;
        lossDefault = watcher.defaultButton;
    });
    p.window.runCommand(QStringLiteral("mnuCrossResize"));

    QCOMPARE(current, QStringLiteral("15x15"));
    QCOMPARE(total, QStringLiteral("120"));
    QVERIFY(!barOpenMeanwhile);
    QCOMPARE(
        lossText,
        QStringLiteral("一部の文字、黒マスまたはマークアップが削除されてしまいます。10 x 12 にサイズを変更しますか？"));
    // The loss question defaults to No, so pressing Enter keeps the board.
    QCOMPARE(lossDefault, QStringLiteral("いいえ(&N)"));
    const auto& doc = p.session.document();
    QCOMPARE(int(doc.Width), 10);
    QCOMPARE(int(doc.Height), 12);
    QCOMPARE(doc.cell(0, 0), U'ア');
    QCOMPARE(doc.cell(1, 0), U'イ');
    // The cursor is pulled inside; the change cannot be undone; the size is the new default.
    QCOMPARE(p.session.CursorX(), 9);
    QCOMPARE(p.session.CursorY(), 11);
    QVERIFY(!p.session.canUndo());
    QVERIFY(p.session.Modified);
    QCOMPARE(int(p.session.settings().settings.DefaultSizeX), 10);
    // The grid view follows the new size; the window is back out of its dialog state.
    const auto picture = view::GridPictureSize(10, 12, p.window.gridView()->cellSize());
    QCOMPARE(p.window.gridView()->size(), QSize(picture.width, picture.height));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void ResizeTest::lossQuestionNoOrCancelKeepsTheBoard() {
    Program p;
    // A black square at (14,14) falls outside 10 x 15, which triggers the loss question.
    p.session.PutBlack(14, 14);
    bool stillOpenAfterCancel = false;
    QString keptText;
    whenModal([&](QWidget* dialog) {
        setSize(dialog, 10, 15);
        BoxWatcher cancel;
        // Cancel returns to the dialog with the typed size kept; the second OK is answered No,
        // after which runCommand returns with the board untouched.
        cancel.arm(QMessageBox::Cancel);
        button(dialog, "Command1")->click();
        stillOpenAfterCancel = dialog->isVisible();
        keptText = box(dialog, "Text1")->text();
        BoxWatcher no;
        no.arm(QMessageBox::No);
        button(dialog, "Command1")->click();
    });
    p.window.runCommand(QStringLiteral("mnuCrossResize"));
    QVERIFY(stillOpenAfterCancel);
    QCOMPARE(keptText, QStringLiteral("10"));
    QCOMPARE(int(p.session.document().Width), 15);
    QCOMPARE(p.session.document().cell(14, 14), U'■');
    // A resize clears undo history, so undo still being available shows no resize happened.
    QVERIFY(p.session.canUndo());  // nothing happened to the board
}

void ResizeTest::cancelLeavesTheBoard() {
    Program p;
    p.session.enterAndAdvance(U"ア");
    whenModal([&](QWidget* dialog) {
        setSize(dialog, 20, 8);
        // Command2 closes without applying: size, undo history and the default size stay as they
        // were.
        button(dialog, "Command2")->click();
    });
    p.window.runCommand(QStringLiteral("mnuCrossResize"));
    QCOMPARE(int(p.session.document().Width), 15);
    QCOMPARE(int(p.session.document().Height), 15);
    QVERIFY(p.session.canUndo());
    QCOMPARE(int(p.session.settings().settings.DefaultSizeX), 15);

    // Growing asks nothing and keeps the letters.
    whenModal([&](QWidget* dialog) {
        // The height drops from 15 to 8, but the removed rows are empty, so no loss question
        // appears and the resize goes through.
        setSize(dialog, 20, 8);
        button(dialog, "Command1")->click();
    });
    p.window.runCommand(QStringLiteral("mnuCrossResize"));
    QCOMPARE(int(p.session.document().Width), 20);
    QCOMPARE(int(p.session.document().Height), 8);
    QCOMPARE(p.session.document().cell(0, 0), U'ア');
}

void ResizeTest::refusedSizeKeepsTheDialogOpen() {
    struct Case {
        int w, h;
        const char* message;
        const char* focus;
    };
    // 60 x 60 = 3600 breaks the 3000-cell limit, 201 is above 200, and 1 is below 2; focus goes to
    // the box holding the bad value, and Text1 for the total limit.
    const Case cases[] = {
        {60, 60, "マスの総数は 3000 以下でなければなりません。", "Text1"},
        {201, 10, "数値は 2 から 200 の範囲でなければなりません。", "Text1"},
        {10, 1, "数値は 2 から 200 の範囲でなければなりません。", "Text2"},
    };
    // One Program serves every case, so each refusal must leave the width at 15 for the next case
    // to start from.
    Program p;
    for (const Case& c : cases) {
        QString message, focused;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool open = false;
        whenModal([&](QWidget* dialog) {
            setSize(dialog, c.w, c.h);
            BoxWatcher ok;
            ok.arm(QMessageBox::Ok);
            button(dialog, "Command1")->click();
            message = ok.text;
            icon = ok.icon;
            open = dialog->isVisible();
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            // Command2 closes the dialog so runCommand returns before the next case.
            button(dialog, "Command2")->click();
        });
        p.window.runCommand(QStringLiteral("mnuCrossResize"));
        QCOMPARE(message, QString::fromUtf8(c.message));
        QCOMPARE(icon, QMessageBox::Warning);
        QVERIFY(open);
        QCOMPARE(focused, QString::fromLatin1(c.focus));
        QCOMPARE(int(p.session.document().Width), 15);
    }
    // 60 x 50 is accepted.
    whenModal([&](QWidget* dialog) {
        // 60 x 50 = 3000 sits exactly at the limit and is accepted.
        setSize(dialog, 60, 50);
        button(dialog, "Command1")->click();
    });
    p.window.runCommand(QStringLiteral("mnuCrossResize"));
    QCOMPARE(int(p.session.document().Width), 60);
    QCOMPARE(int(p.session.document().Height), 50);
}

void ResizeTest::boxesSpinAndShowTheTotal() {
    QtHost host;
    Session session{host};
    // The dialog is built directly from a session, with no main window, starting at 15 x 15.
    frmResize dialog(session, ResizeDialogState{15, 15, Crossword});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* w = box(&dialog, "Text1");
    QLineEdit* h = box(&dialog, "Text2");
    auto* total = dialog.findChild<QLabel*>("Label8");
    // Three characters cover the largest allowed value, 200.
    QCOMPARE(w->maxLength(), 3);
    QCOMPARE(total->text(), QStringLiteral("225"));

    w->setText("12");
    // Shift with an arrow steps to a multiple of five: 12 goes up to 15 or down to 10, and the new
    // text is selected.
    QTest::keyClick(w, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(w->text(), QStringLiteral("15"));
    QCOMPARE(w->selectedText(), QStringLiteral("15"));
    w->setText("12");
    QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w->text(), QStringLiteral("10"));
    w->setText("200");
    // Up at 200 stays at the upper bound, while Down still steps by one to 199.
    QTest::keyClick(w, Qt::Key_Up);
    QCOMPARE(w->text(), QStringLiteral("200"));
    QTest::keyClick(w, Qt::Key_Down);
    QCOMPARE(w->text(), QStringLiteral("199"));

    // The total follows the boxes and turns red outside 1..3000.
    w->setText("60");
    h->setText("60");
    // 60 x 60 = 3600 shows with a thousands separator and turns red because it is over 3000.
    QCOMPARE(total->text(), QStringLiteral("3,600"));
    QCOMPARE(total->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    h->setText("50");
    QCOMPARE(total->text(), QStringLiteral("3,000"));
    QCOMPARE(total->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    // A width of 0 makes the total 0, which is below 1, so the label turns red again.
    w->setText("0");
    QCOMPARE(total->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The spin buttons focus their box and select its text.
    auto* spin = dialog.findChild<QWidget*>("UpDown2");
    QVERIFY(spin);
    auto buttons = spin->findChildren<QAbstractButton*>();
    QCOMPARE(buttons.size(), 2);
    // The first of UpDown2's two buttons raises the height from 50 to 51.
    buttons[0]->click();
    QCOMPARE(h->text(), QStringLiteral("51"));
    QCOMPARE(h->selectedText(), QStringLiteral("51"));

    // Closed without OK: the current size.
    dialog.reject();
    QCOMPARE(dialog.result().width, 15);
    QCOMPARE(dialog.result().height, 15);
}

void ResizeTest::rightDragOpensTheDragMenu() {
    Program p;
    p.session.enterAndAdvance(U"アイウエオ");
    p.session.setCursor(0, 0);
    GridView* grid = p.window.gridView();

    QStringList shown;
    // The clipboard is cleared so the later text can only have come from the menu's copy.
    QApplication::clipboard()->clear();
    // The posted call runs inside the popup's own event loop, which the right-button release
    // starts; it records the visible actions, then closes the menu and triggers copy.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) shown << a->objectName();
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("mnuDragCopy")) {
                menu->close();
                a->trigger();
            }
    });
    // The press at cell (1,0) and the move to (3,0) with the right button held select (1,0) to
    // (3,0), the letters イウエ; the release then opens the menu.
    gridMouse(grid, QEvent::MouseButtonPress, 1, 0, Qt::RightButton, Qt::RightButton);
    gridMouse(grid, QEvent::MouseMove, 3, 0, Qt::NoButton, Qt::RightButton);
    QVERIFY(p.session.selection().SelectionActive);
    gridMouse(grid, QEvent::MouseButtonRelease, 3, 0, Qt::RightButton, Qt::NoButton);

    QCOMPARE(shown, QStringList({"mnuDragDic", "mnuDragWeb", "mnuDragCut", "mnuDragCopy", "mnuDragDelete"}));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("イウエ"));

    // 削除 from the same menu empties the selected cells.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("mnuDragDelete")) {
                menu->close();
                a->trigger();
            }
    });
    // Only a release is sent: the dragged selection is still in place and the release alone brings
    // the menu back.
    gridMouse(grid, QEvent::MouseButtonRelease, 3, 0, Qt::RightButton, Qt::NoButton);
    const auto& doc = p.session.document();
    QCOMPARE(doc.cell(0, 0), U'ア');
    // Deleted cells read ＿, while ア at (0,0) and オ at (4,0) outside the selection stay.
    QCOMPARE(doc.cell(1, 0), U'＿');
    QCOMPARE(doc.cell(3, 0), U'＿');
    QCOMPARE(doc.cell(4, 0), U'オ');
}

void ResizeTest::clipboardKeysOnASelection() {
    Program p;
    // The window must be active so the key clicks sent to the bar reach the window's shortcuts.
    QApplication::setActiveWindow(&p.window);
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.session.enterAndAdvance(U"アイウ");
    p.session.setCursor(0, 0);
    InputBar* bar = p.window.inputBar();
    bar->setFocus();
    // Shift+Right from (0,0) selects (0,0) and (1,0), the letters アイ.
    QTest::keyClick(bar, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(p.session.selection().SelectionActive);
    QTest::keyClick(bar, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("アイ"));
    // Cut empties both cells and leaves the same text on the clipboard.
    QTest::keyClick(bar, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(p.session.document().cell(0, 0), U'＿');
    QCOMPARE(p.session.document().cell(1, 0), U'＿');
    QCOMPARE(p.session.document().cell(2, 0), U'ウ');
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("アイ"));
    // A click elsewhere ends the selection; the clipboard text goes in from there.
    gridMouse(p.window.gridView(), QEvent::MouseButtonPress, 0, 2, Qt::LeftButton, Qt::LeftButton);
    gridMouse(p.window.gridView(), QEvent::MouseButtonRelease, 0, 2, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!p.session.selection().SelectionActive);
    QTest::keyClick(bar, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(p.session.document().cell(0, 2), U'ア');
    QCOMPARE(p.session.document().cell(1, 2), U'イ');
    QCOMPARE(p.session.document().cell(2, 2), U'＿');
}

void ResizeTest::appsKeyOpensTheDragMenuNotTheBarsOwn() {
    Program p;
    QApplication::setActiveWindow(&p.window);
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.session.enterAndAdvance(U"アイウ");
    p.session.setCursor(0, 0);
    InputBar* bar = p.window.inputBar();
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(p.session.selection().SelectionActive);

    // The platform turns the Apps key into a context-menu request for the focused bar: the
    // line edit's own menu must not answer it.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2), bar->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(bar, &request);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    // Its key-up opens the drag menu.
    QString opened;
    // Posted before the key release so it runs inside the drag menu's event loop, where it records
    // the menu's name and closes it.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->objectName();
            menu->close();
        }
    });
    QTest::keyRelease(bar, Qt::Key_Menu);
    QCOMPARE(opened, QStringLiteral("mnuDrag"));
}

QTEST_MAIN(ResizeTest)
#include "ResizeTest.moc"
