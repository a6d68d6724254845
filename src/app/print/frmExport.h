#pragma once
// Export to a picture: the board (and a number crossword's tables) at a fixed cell size,
// saved as a full-colour or one-bit BMP, PNG, SVG or the printed pages as PDF, or copied.

#include <QDialog>
#include <functional>

#include "print/PrintJob.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace kelvane::app {

class frmExport : public QDialog {
    Q_OBJECT
public:
    frmExport(PrintSource source, Settings& settings, QPrinter& printer, QWidget* parent = nullptr);
    ~frmExport() override;

    print::PageKind chosenKind() const;
    // Asks for a file (replaceable in tests) and writes it; the path written, or empty.
    QString exportFile();
    void copyToClipboard();
    void showSetup();

    // Save dialog: (title, folder/name, filters, chosen filter in/out) → path, empty when cancelled.
    std::function<QString(const QString&, const QString&, const QString&, QString*)> chooseSavePath;
    // Told about every file written, so the program can open it in the chosen tool.
    std::function<void(const QString&)> exported;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readOptions();
    void storeOptions();
    void refreshPreview();

    PrintSource source_;
    Settings& settings_;
    QPrinter& printer_;
    QRadioButton* first_ = nullptr;
    QRadioButton* second_ = nullptr;
    QRadioButton* standard_ = nullptr;
    QRadioButton* small_ = nullptr;
    QLineEdit* margin_ = nullptr;
    QLabel* preview_ = nullptr;
};

}  // namespace kelvane::app
