/*
 * Print dialog that chooses pages and prints them. One tick box picks the first page kind (the
 * question page in game mode, otherwise the board being made), and a second adds the answer page
 * in game mode only. Each toggle recomputes the page count through `layoutFor`, and Print is
 * enabled only while that count is above zero. `printNow()` asks for a file when the printer
 * writes PDF, then prints the chosen kinds and stays open with the error shown if printing fails.
 */
#include "print/frmPrint.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/Host.h"
#include "print/PageSetupRules.h"

namespace kelvane::app {

frmPrint::frmPrint(const PrintSource& source, QPrinter& printer, QWidget* parent)
    : QDialog(parent), source_(source), printer_(printer) {
    setObjectName("frmPrint");
    setWindowTitle(QStringLiteral("印刷"));
    frame_ = new QGroupBox(QStringLiteral("ページ"), this);
    frame_->setObjectName("Frame1");
    auto* v = new QVBoxLayout(frame_);
    const bool game = source.board.GameMode;
    first_ = new QCheckBox(game ? QStringLiteral("問題ページ(&Q)") : QStringLiteral("作成中の盤面(&E)"), frame_);
    first_->setObjectName("Check1");
    first_->setChecked(true);
    second_ = new QCheckBox(QStringLiteral("解答ページ(&A)"), frame_);
    second_->setObjectName("Check2");
    // Outside game mode the answer box is hidden and unticked, and `chosenKinds()` also tests
    // `GameMode`, so Answer is never added.
    second_->setChecked(game);
    second_->setVisible(game);
    v->addWidget(first_);
    v->addWidget(second_);
    print_ = new QPushButton(QStringLiteral("印刷(&P)"), this);
    print_->setObjectName("cmdPrint");
    print_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName("cmdCancel");
    connect(first_, &QCheckBox::toggled, this, &frmPrint::updateTotal);
    connect(second_, &QCheckBox::toggled, this, &frmPrint::updateTotal);
    connect(print_, &QPushButton::clicked, this, &frmPrint::printNow);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
    updateTotal();
}

std::vector<print::PageKind> frmPrint::chosenKinds() const {
    std::vector<print::PageKind> kinds;
    const bool game = source_.board.GameMode;
    if (first_->isChecked()) kinds.push_back(game ? print::PageKind::Question : print::PageKind::Work);
    if (game && second_->isChecked()) kinds.push_back(print::PageKind::Answer);
    return kinds;
}

int frmPrint::totalPages() const {
    int total = 0;
    for (auto kind : chosenKinds()) {
        // A kind with no layout adds nothing; for example, a 2-page question and a 1-page answer
        // give 3.
        if (auto layout = layoutFor(source_, kind, printer_)) total += layout->TotalPages;
    }
    return total;
}

void frmPrint::updateTotal() {
    const int total = totalPages();
    frame_->setTitle(QString::fromStdU32String(print::totalPagesCaption(total)));
    print_->setEnabled(total > 0);
}

void frmPrint::printNow() {
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        const QString title = QStringLiteral("PDF ファイルへ印刷");
        const QString filter = QStringLiteral("PDF 文書 (*.pdf)");
        // The save dialog starts at the printer's current output file; an empty path means it was
        // cancelled and nothing is printed.
        const QString start = printer_.outputFileName();
        const QString path = chooseSavePath ? chooseSavePath(title, start, filter)
                                            : QFileDialog::getSaveFileName(this, title, start, filter);
        if (path.isEmpty()) return;
        // The chosen path stays on `printer_`, so the next PDF print starts from it.
        printer_.setOutputFileName(path);
    }
    std::u32string error;
    if (!printPages(source_, chosenKinds(), printer_, &error)) {
        QMessageBox::warning(this, QString::fromStdU32String(AppTitle), QString::fromStdU32String(error));
        return;
    }
    accept();
}

}  // namespace kelvane::app
