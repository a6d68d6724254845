// The print dialogs and the preview, driven as a user would.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "Fonts.h"
#include "QtHost.h"
#include "commands/CommandNames.h"
#include "commands/CommandSet.h"
#include "frmMain.h"
#include "print/PrintController.h"
#include "print/PrintPreview.h"
#include "print/frmExport.h"
#include "print/frmPage.h"
#include "print/frmPrint.h"
#include "session/DocumentLifecycle.h"
#include "session/Session.h"

using namespace kelvane;
using namespace kelvane::app;

namespace {

// Builds a 15 by 15 board with ア in every cell except the first, which holds the black square. At
// a grid size of 20 on an A4 sheet with no margins, the print dialog and the preview count 4 pages
// for this board.
print::PrintBoard fifteen() {
    print::PrintBoard b;
    b.Width = b.Height = 15;
    b.Cells.assign(15, std::vector<std::u32string>(15, U"ア"));
    b.Cells[0][0] = std::u32string(1, BlackCell);
    return b;
}

}  // namespace

// Each slot builds its own Settings and printer, or a whole window, so that no state carries over
// between slots. The PDF output format keeps the printers off any system queue.
class PrintTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any slot. Fonts named in the settings, such as "ＭＳ ゴシック", must resolve to
    // an installed font before a page setup dialog opens.
    void initTestCase() { installFontSubstitutions(); }

    // click() blocks in the font dialog's modal loop. The zero-delay timer fires inside that loop,
    // records the family the dialog opened with and accepts it unchanged. The stored name must
    // then stay the configured one, not the family it resolved to.
    void pageSetupFontDialogKeepsAnUnchangedFont() {
        Settings settings;  // letters and numbers in "ＭＳ ゴシック", drawn with an installed Japanese font
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        frmPage page(settings, printer);
        page.tabs()->setCurrentIndex(1);
        QString startedAt;
        QTimer::singleShot(0, [&startedAt] {
            // If the active modal widget is not a font dialog, nothing is answered and startedAt
            // stays empty, so the comparison below fails.
            if (auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
                startedAt = d->currentFont().family();
                d->accept();  // OK without a change
            }
        });
        page.findChild<QPushButton*>(QStringLiteral("cmdFont"))->click();
        QCOMPARE(startedAt, QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family());
        page.accept();
        QCOMPARE(QString::fromStdU32String(settings.exportOption.FontName), QStringLiteral("ＭＳ ゴシック"));
    }

    void pageSetupHeaderAndFooterTabRowByRow() {
        Settings settings;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        frmPage page(settings, printer);
        // Tab only moves focus inside an active window, so the dialog is shown and waited for
        // before any key is sent.
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.findChild<QWidget*>(QStringLiteral("chkHeader"))->setFocus();
        QStringList visited;
        // Three Tabs from the header checkbox must visit the header text, the footer checkbox and
        // the footer text in that order. Each step records whichever widget then has focus.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"txtHeader", "chkFooter", "txtFooter"}));
    }

    void printerSetupSpeaksJapanese() {
        Settings settings;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        frmPage page(settings, printer);
        QString title;
        // The printer button opens a modal dialog. The timer reads its title and rejects it, so
        // the click returns.
        QTimer::singleShot(0, [&title] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = d->windowTitle();
                d->reject();
            }
        });
        page.findChild<QPushButton*>(QStringLiteral("cmdPrinter"))->click();
        QCOMPARE(title, QStringLiteral("プリンタの設定"));  // Qt's own title is "Page Setup"
    }

    void pageSetupRefusesACellSizeOutOfRange() {
        Settings settings;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        frmPage page(settings, printer);
        auto* size = page.findChild<QLineEdit*>("txtGridSize");
        // A value of 4 is one below the allowed minimum of 5.
        size->setText("4");
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        // store() refuses the value and shows the box, which the timer accepts. It also switches
        // back to the first tab and leaves GridSize at 8, because nothing was stored.
        QVERIFY(!page.store());
        QCOMPARE(shown, QStringLiteral("数値は 5 から 20 の範囲でなければなりません。"));
        QCOMPARE(page.tabs()->currentIndex(), 0);
        QCOMPARE(settings.page.GridSize, 8);

        size->setText("12");
        // The Up key steps the box by one, from 12 to 13. accept() then stores the new value.
        QTest::keyClick(size, Qt::Key_Up);
        QCOMPARE(size->text(), QStringLiteral("13"));
        page.accept();
        QCOMPARE(settings.page.GridSize, 13);
        // Without an own answer size the answer box follows the standard one.
        QCOMPARE(page.findChild<QLineEdit*>("txtAnswerGridSize")->text(), QStringLiteral("13"));
    }

    void bitmapExportShowsOnlyTheDrawingTabs() {
        Settings settings;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The third argument selects the bitmap layout: three tabs, with グリッド first.
        frmPage page(settings, printer, 1);
        QCOMPARE(page.tabs()->count(), 3);
        QCOMPARE(page.tabs()->tabText(0), QStringLiteral("グリッド"));
    }

    void printDialogCountsTheTickedPages() {
        Settings settings;
        settings.page.GridSize = 20;
        // The source holds a pointer to settings, which is declared first so that it outlives the
        // dialog.
        PrintSource source{fifteen(), &settings, U"/tmp/x.crp"};
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        frmPrint dialog(source, printer);
        // The 15 by 15 board at grid size 20 on A4 with zero margins totals 4 pages. Unticking
        // Check1 takes the total to 0 and disables the print button.
        QCOMPARE(dialog.findChild<QGroupBox*>("Frame1")->title(), QStringLiteral("トータル 4 ページ"));
        QVERIFY(!dialog.findChild<QCheckBox*>("Check2")->isVisibleTo(&dialog));
        dialog.findChild<QCheckBox*>("Check1")->setChecked(false);
        QCOMPARE(dialog.findChild<QGroupBox*>("Frame1")->title(), QStringLiteral("トータル 0 ページ"));
        QVERIFY(!dialog.findChild<QPushButton*>("cmdPrint")->isEnabled());
    }

    void previewStepsThroughThePages() {
        Settings settings;
        settings.page.GridSize = 20;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        PrintPreview preview(printer);
        preview.resize(600, 800);
        // The status line shows page 1 of 4 and the paper name. The page index itself is
        // zero-based.
        preview.start({fifteen(), &settings, U"/tmp/x.crp"});
        QCOMPARE(preview.statusText(), QStringLiteral("印刷プレビュー [作成中ページ] : 1 / 4 , A4"));
        auto* prev = preview.findChild<QPushButton*>("cmdPrev");
        auto* next = preview.findChild<QPushButton*>("cmdNext");
        QVERIFY(!prev->isEnabled());
        // Three Next clicks reach index 3, the last page, which disables Next and enables Prev.
        for (int i = 0; i < 3; ++i) next->click();
        QCOMPARE(preview.pageIndex(), 3);
        QVERIFY(!next->isEnabled());
        QVERIFY(prev->isEnabled());
        QVERIFY(!preview.findChild<QPushButton*>("cmdKind")->isVisibleTo(&preview));
        // Rendering the preview into an image must produce something for the last page.
        const QImage shot = preview.grab().toImage();
        QVERIFY(!shot.isNull());
    }

    void previewTakesTheWindowAndEscapeGivesItBack() {
        QtHost host;
        Session session{host};
        frmMain window{session, host, QStringLiteral(KELVANE_BIN_DIR)};
        window.load();
        window.resize(700, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // FilePreview puts the session into PreviewMode and hides the first menu action. Escape on
        // the preview must undo both.
        session.runCommand(cmd::FilePreview);
        QVERIFY(session.PreviewMode);
        PrintPreview* preview = window.printing()->preview();
        QVERIFY(preview && preview->isVisible());
        QVERIFY(!window.menuBar()->actions().first()->isVisible());
        QCOMPARE(window.statusBar()->findChildren<QLabel*>().isEmpty(), false);
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!session.PreviewMode);
        QVERIFY(!preview->isVisible());
        QVERIFY(window.menuBar()->actions().first()->isVisible());
    }

    // Printing to a PDF file uses the whole sheet, as orvessa-cli's PDF export does, so the two
    // split a board over the same pages.
    void pdfPrinterUsesTheWholeSheet() {
        QtHost host;
        Session session{host};
        frmMain window{session, host, QStringLiteral(KELVANE_BIN_DIR)};
        window.load();
        QPrinter& printer = window.printing()->printer();
        // With a system printer the default output format is not PDF, and the sheet check does not
        // apply.
        if (printer.outputFormat() != QPrinter::PdfFormat) QSKIP("a system printer is installed");
        const QSizeF printable = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
        // A printable area equal to the full A4 size in millimetres means zero margins.
        QCOMPARE(printable.width(), 210.0);
        QCOMPARE(printable.height(), 297.0);
    }

    // The preview's buttons answer their Alt keys, also where a hidden menu of the window has the
    // same letter (クロス(&C) against 閉じる(&C)).
    void previewButtonsAnswerTheirAltKeys() {
        QtHost host;
        Session session{host};
        frmMain window{session, host, QStringLiteral(KELVANE_BIN_DIR)};
        window.load();
        window.resize(700, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        session.runCommand(cmd::FilePreview);
        QVERIFY(session.PreviewMode);
        PrintPreview* preview = window.printing()->preview();
        // Alt+C must reach the preview's close button even though a hidden menu uses the same
        // letter.
        QTest::keyClick(preview, Qt::Key_C, Qt::AltModifier);
        // QTRY polls because the button's click arrives after the key event has returned.
        QTRY_VERIFY(!session.PreviewMode);  // a button's Alt key clicks it a moment later
        QVERIFY(!preview->isVisible());
        QVERIFY(window.menuBar()->isVisible());
        // Back in the editor the menus are there again.
        QVERIFY(window.menuBar()->actions().first()->isVisible());
    }

    // Without a printer the pages become a PDF file: its place is asked, never taken over from
    // a file of the same name beside the project.
    void printingToPdfAsksWhereTheFileGoes() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString project = dir.filePath(QStringLiteral("one_clue.crp"));
        // The fixture is copied so that the PDF beside it can be planted and checked without
        // touching the fixture folder.
        QVERIFY(QFile::copy(QStringLiteral(KELVANE_FIXTURES "/projects/one_clue.crp"), project));
        const QString beside = dir.filePath(QStringLiteral("one_clue.pdf"));
        {
            QFile keep(beside);
            QVERIFY(keep.open(QIODevice::WriteOnly));
            keep.write("the author's own file");
        }
        QtHost host;
        Session session{host};
        frmMain window{session, host, QStringLiteral(KELVANE_BIN_DIR)};
        window.load();
        QVERIFY(window.lifecycle()->OpenFile(project.toStdU32String()));
        window.printing()->printer().setOutputFormat(QPrinter::PdfFormat);
        const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
        struct Case {
            QString answer;  // what the save dialog gives back ("" = cancelled)
            bool written;
        };
        // The cancelled case runs first, so the chosen file cannot exist yet. The later case must
        // then create it.
        for (const Case& c : {Case{QString(), false}, Case{chosen, true}}) {
            QString offered;
            // Replaced on each pass. It records the start path offered, which must be the PDF
            // beside the project every time, and answers with the case's path.
            window.printing()->chooseSavePath = [&](const QString&, const QString& start, const QString&) {
                offered = start;
                return c.answer;
            };
            // Inside frmPrint's modal loop, printNow() runs the print. If the dialog is still open
            // afterwards, reject() closes it so runCommand returns.
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<frmPrint*>(QApplication::activeModalWidget())) {
                    dialog->printNow();
                    if (dialog->isVisible()) dialog->reject();
                }
            });
            session.runCommand(cmd::FilePrint);
            QCOMPARE(offered, beside);
            QCOMPARE(QFile::exists(chosen), c.written);
        }
        QFile keep(beside);
        QVERIFY(keep.open(QIODevice::ReadOnly));
        // The file beside the project keeps its bytes after both passes.
        QCOMPARE(keep.readAll(), QByteArray("the author's own file"));
        QFile pdf(chosen);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with the four bytes "%PDF".
        QVERIFY(pdf.read(4) == "%PDF");
    }

    void csvExportWritesThroughTheSaveDialog() {
        QtHost host;
        Session session{host};
        frmMain window{session, host, QStringLiteral(KELVANE_BIN_DIR)};
        window.load();
        const QString path = QDir::tempPath() + "/kelvane-tst-print-board.csv";
        QString offered;
        window.printing()->chooseSavePath = [&](const QString&, const QString& start, const QString&) {
            offered = start;
            return path;
        };
        QString opened;
        // Replaces the step that would open the written file, so the test only records the path it
        // was given.
        window.printing()->openExported = [&](const QString& p, const std::u32string&) { opened = p; };
        session.runCommand(cmd::FileExportCSV);
        QVERIFY(offered.endsWith(QStringLiteral(".crp.csv")));
        QCOMPARE(opened, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One CRLF per board row, so the count equals Height: 15 for the default empty board.
        QCOMPARE(file.readAll().count("\r\n"), session.document().Height);
    }

    void exportWritesTheChosenFormat() {
        Settings settings;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        frmExport dialog({fifteen(), &settings, U""}, settings, printer);
        const QString dir = QDir::tempPath() + "/kelvane-tst-print";
        QDir().mkpath(dir);
        QString proposed;
        // The filter returned through the pointer picks the bitmap format. The start path is just
        // ".bmp" because the source has no project path.
        dialog.chooseSavePath = [&](const QString&, const QString& start, const QString&, QString* filter) {
            proposed = start;
            *filter = QStringLiteral("モノクロ ビットマップ (*.bmp)");
            return dir + "/board.bmp";
        };
        QCOMPARE(dialog.exportFile(), dir + "/board.bmp");
        QCOMPARE(proposed, QStringLiteral(".bmp"));
        std::ifstream in((dir + "/board.bmp").toStdString(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        QCOMPARE(bytes.substr(0, 2), std::string("BM"));
        // In a BMP header, the byte at offset 28 is the bits-per-pixel count.
        QCOMPARE(static_cast<int>(bytes[28]), 1);  // one bit per pixel
        // 62 bytes is the 14-byte file header plus the 40-byte info header and a two-entry,
        // 4-byte-per-entry palette. Then come 463 rows of 60 bytes each, rows being padded to a
        // multiple of 4 bytes: 62 + 27780 = 27842.
        QCOMPARE(bytes.size(), std::size_t(62 + 60 * 463));
        // The margin box steps with the arrow keys and is kept in the settings.
        auto* margin = dialog.findChild<QLineEdit*>("txtMargin");
        // Down steps the margin box, and the new value goes straight into the settings without an
        // accept.
        QTest::keyClick(margin, Qt::Key_Down);
        QCOMPARE(settings.exportOption.BitmapMargin, 4);
    }

    // While editing, the one page option and the export button both read (E): Alt+E exports.
    void altEExportsTheBoardInProgress() {
        Settings settings;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        frmExport dialog({fifteen(), &settings, U""}, settings, printer);
        int asked = 0;
        // Counts calls and answers with an empty path, so the test only checks that Alt+E reached
        // the export.
        dialog.chooseSavePath = [&](const QString&, const QString&, const QString&, QString*) {
            ++asked;
            return QString();  // cancelled: nothing is written
        };
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
        // QTRY polls because an Alt key click is delivered after the key event.
        QTRY_COMPARE(asked, 1);
    }
};

// Generates a main() that creates the application object and runs the private slots in the order
// they are declared.
QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
