#pragma once
// The print dialog: which page kinds to print, the total number of sheets, and printing.

#include <QDialog>
#include <functional>

#include "print/PrintJob.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace kelvane::app {

class frmPrint : public QDialog {
    Q_OBJECT
public:
    frmPrint(const PrintSource& source, QPrinter& printer, QWidget* parent = nullptr);

    std::vector<print::PageKind> chosenKinds() const;
    int totalPages() const;
    // The 印刷 button: prints the ticked kinds and closes. Without a printer the pages go to a PDF
    // file, whose place is asked first (the dialog stays open when that is cancelled).
    void printNow();
    // Save dialog (title, start path, filter) → path; replaceable in tests.
    std::function<QString(const QString&, const QString&, const QString&)> chooseSavePath;

private:
    void updateTotal();

    const PrintSource& source_;
    QPrinter& printer_;
    QGroupBox* frame_ = nullptr;
    QCheckBox* first_ = nullptr;
    QCheckBox* second_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace kelvane::app
