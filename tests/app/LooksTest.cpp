// How the program looks on a user's desktop: Qt's own dialogs in Japanese, Japanese dates, the
// font dialog at the font in use, and a dark desktop palette that leaves the grid in the colours
// of the settings. With KELVANE_SCREENSHOT_DIR set, the main window is saved there as a picture
// (run once with QT_SCALE_FACTOR=2 for the high-density look).

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Fonts.h"
#include "GridView.h"
#include "QtHost.h"
#include "Translations.h"
#include "dialogs/FontDialog.h"
#include "frmMain.h"
#include "session/Session.h"
#include "support/AppProgram.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

// Checks how the program looks under a Japanese desktop. It verifies that Qt's own strings are
// translated, that dates use the Japanese layout, and that the font dialog opens at the font
// actually in use and keeps the setting's name. A dark application palette is also applied to
// confirm that grid cells keep their white background while the position label stays readable.
// darkPalette() and luminance() supply the colours and the readability measure, and saveShot()
// writes a picture only when KELVANE_SCREENSHOT_DIR is set.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(38, 79, 120));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Mid, QColor(35, 35, 38));
    p.setColor(QPalette::Dark, QColor(20, 20, 22));
    return p;
}

// Weights the colour components (0 to 1) by the Rec. 709 luma coefficients; grey 230 gives about
// 0.90, and 45, 45, 48 gives about 0.18.
double luminance(const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

void saveShot(const QPixmap& shot, const QString& name) {
    const QString dir = qEnvironmentVariable("KELVANE_SCREENSHOT_DIR");
    // With the variable unset nothing is saved and the test neither checks nor fails on it.
    if (!dir.isEmpty()) QVERIFY(shot.save(dir + QLatin1Char('/') + name));
}

}  // namespace

class LooksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(test::useScratchHome(home_));
        QVERIFY2(installJapaneseTranslations(), "Qt's Japanese translations (qt6-translations-l10n) are missing");
    }

    void qtDialogsSpeakJapanese() {
        // translate returns the source text unchanged when no translation is loaded.
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    }

    void datesAreWrittenTheJapaneseWay() {
        QCOMPARE(japaneseDateTime(QDateTime(QDate(2026, 12, 13), QTime(12, 22, 5))),
                 QStringLiteral("2026/12/13 12:22:05"));
    }

    void fontDialogStartsAtTheFontInUse() {
        const QFont setting(QStringLiteral("ＭＳ ゴシック"));
        // QFontInfo gives the family the font really matched, which can differ from the requested
        // name when that font is not installed.
        const QString drawnWith = QFontInfo(setting).family();
        std::unique_ptr<QFontDialog> dialog(makeFontDialog(setting, nullptr));
        QCOMPARE(dialog->currentFont().family(), drawnWith);
        auto* systems = dialog->findChild<QComboBox*>();
        QVERIFY(systems);
        QCOMPARE(systems->currentIndex(), int(QFontDatabase::Japanese));
        // OK without a change keeps the setting's own name.
        QFont chosen = setting;
        // The timer fires inside the dialog's own event loop and accepts whatever modal font
        // dialog is active, with no change made.
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) d->accept();
        });
        QVERIFY(chooseFont(chosen, nullptr));
        QCOMPARE(chosen.family(), QStringLiteral("ＭＳ ゴシック"));
    }

    void darkPaletteKeepsTheGridColours() {
        const QPalette before = QApplication::palette();
        // The palette is set before the window is built so that its widgets start out with it.
        QApplication::setPalette(darkPalette());
        {
            QtHost host;
            Session session(host);
            frmMain window(session, host, QStringLiteral(KELVANE_BIN_DIR));
            window.load();
            session.EnterText(U"クロスワード");
            window.resize(520, 560);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QImage grid = window.gridView()->grab().toImage();
            // The cells keep the settings' white background; the frame around them is dark.
            const qreal ratio = grid.devicePixelRatio();
            // The point is given in logical pixels and scaled by the grab's pixel ratio, so it
            // lands on the same cell at scale factor 2.
            const QColor cell = grid.pixelColor(QPoint(int(45 * ratio), int(45 * ratio)));
            QCOMPARE(cell, QColor(Qt::white));
            auto* label = window.findChild<QLabel*>(QStringLiteral("Label2"));
            const double text = luminance(label->palette().color(QPalette::WindowText));
            const double back = luminance(label->palette().color(QPalette::Window));
            // With the dark palette, 0.90 against 0.18 gives a gap of about 0.72, above the 0.5
            // required.
            QVERIFY2(text - back > 0.5, "the position label is not readable on the dark frame");
            saveShot(window.grab(),
                     ratio > 1 ? QStringLiteral("screenshot-scale2.png") : QStringLiteral("screenshot-dark.png"));
        }
        // The previous palette is put back so the other test functions run with the palette they
        // started with.
        QApplication::setPalette(before);
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(LooksTest)
#include "LooksTest.moc"
