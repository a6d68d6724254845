#pragma once
// The publish wizard's window: five pages over a PublishWizard (the rules are its), with
// the swap and letter-entry dialogs of the check table.

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace kelvane {
class PublishWizard;
}

namespace kelvane::app {

class RomajiInput;

class frmPublish : public QDialog {
    Q_OBJECT
public:
    // inputMode gives the input bar's mode, for romaji typed into the 入力指定 box (F2 on the check table).
    frmPublish(kelvane::PublishWizard& wizard, std::function<int()> inputMode, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void showPage();
    void fillCheckTable();
    void selectRow(int n);
    void forward();
    void back();
    void swapRows();
    void inputSpecification();

    kelvane::PublishWizard& wizard_;
    std::function<int()> inputMode_;
    QLabel* heading_ = nullptr;
    QLabel* description_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* diagnosis_ = nullptr;
    QListWidget* targets_ = nullptr;
    QLabel* targetsLabel_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* katakanaOnly_ = nullptr;
    QRadioButton* sorts_[4] = {};
    QTreeWidget* table_ = nullptr;
    QLabel* fairness_ = nullptr;
    QPushButton* tableButtons_[4] = {};
    QCheckBox* nikoli_ = nullptr;
    QPushButton* quick_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    bool filling_ = false;
};

// 入れ替え: the number to swap the selected row with.
class frmCheckGo : public QDialog {
    Q_OBJECT
public:
    frmCheckGo(const QString& letter, int selected, int count, QWidget* parent = nullptr);
    // The number OK gave, or the selected number after キャンセル.
    int number() const { return number_; }

private:
    QComboBox* combo_ = nullptr;
    int number_;
};

// 入力指定: the letters to bring forward from the selected row.
class frmCheckInput : public QDialog {
    Q_OBJECT
public:
    // Romaji typed into the box compose to kana in the mode inputMode gives, as in the input bar.
    frmCheckInput(int selected, std::function<int()> inputMode, QWidget* parent = nullptr);
    // The text OK gave; empty after キャンセル.
    QString text() const { return text_; }

private:
    QLineEdit* edit_ = nullptr;
    RomajiInput* romaji_ = nullptr;
    QString text_;
};

}  // namespace kelvane::app
