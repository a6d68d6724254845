#pragma once
// Page setup: the paper and printer, cell sizes, margins, centring, header and footer, fonts,
// black squares and the headings of the tables and clue lists. It edits a copy of the
// settings; OK writes them back, Cancel leaves them as they were.

#include <QDialog>
#include <QPageLayout>

#include "files/Settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;
class QPrinter;

namespace kelvane::app {

class frmPage : public QDialog {
    Q_OBJECT
public:
    // startTab -1 shows every tab; 1 (from the bitmap export) hides the paper tab.
    frmPage(kelvane::Settings& settings, QPrinter& printer, int startTab = -1, QWidget* parent = nullptr);

    // OK's checks and storing; false (with the message shown) keeps the dialog open.
    bool store();
    void accept() override;

    // The printable area of the printer in mm.
    static QSizeF printableMm(const QPrinter& printer);

    QTabWidget* tabs() const { return tabs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* paperTab();
    QWidget* gridTab();
    QWidget* headingTab(const QList<std::pair<QString, QComboBox**>>& boxes, const QList<QStringList>& choices,
                        const QList<QString>& values);
    QLineEdit* numberBox(const QString& name, int value, int low, int high);
    void showPrinterInfo();
    void printerSetup();
    void chooseFont(bool numberFont);
    void updateFontLabel(QLabel* label, const QString& name, bool bold, bool italic);
    void drawSample();
    void answerSizeToggled();
    bool refuse(const std::u32string& message, QLineEdit* box);

    kelvane::Settings& settings_;
    QPrinter& printer_;
    int startTab_;
    kelvane::Settings edit_;  // the dialog's copy

    QTabWidget* tabs_ = nullptr;
    QLabel* printerName_ = nullptr;
    QLabel* orientation_ = nullptr;
    QLabel* paper_ = nullptr;
    QLineEdit* gridSize_ = nullptr;
    QLineEdit* answerSize_ = nullptr;
    QCheckBox* answerEnabled_ = nullptr;
    QLineEdit* marginLeft_ = nullptr;
    QLineEdit* marginRight_ = nullptr;
    QLineEdit* marginTop_ = nullptr;
    QLineEdit* marginBottom_ = nullptr;
    QCheckBox* centerH_ = nullptr;
    QCheckBox* centerV_ = nullptr;
    QCheckBox* headerVisible_ = nullptr;
    QCheckBox* footerVisible_ = nullptr;
    QLineEdit* header_ = nullptr;
    QLineEdit* footer_ = nullptr;
    QCheckBox* gridNumber_ = nullptr;
    QCheckBox* outlineBold_ = nullptr;
    QCheckBox* wideNumber_ = nullptr;
    QLabel* letterFont_ = nullptr;
    QLabel* numberFont_ = nullptr;
    QLabel* sample_ = nullptr;
    QSlider* slider_ = nullptr;
    QCheckBox* edge_ = nullptr;
    QComboBox* outputDown_ = nullptr;
    QComboBox* outputAcross_ = nullptr;
    QComboBox* outputCheck_ = nullptr;
    QComboBox* outputAnswer_ = nullptr;
    QComboBox* outputQuestion_ = nullptr;
};

}  // namespace kelvane::app
