#pragma once
// The letter selection wizard's window: three pages over a LetterSelectionWizard (the
// rules are its), and the theme word dialog frmTheme.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace kelvane {
class Host;
class LetterSelectionWizard;
}  // namespace kelvane

namespace kelvane::app {

class frmSelect : public QDialog {
    Q_OBJECT
public:
    frmSelect(kelvane::LetterSelectionWizard& wizard, kelvane::Host& host, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showPage();
    void fillList();
    void refreshBoxes();
    void refreshStatus();
    void forward();
    void add();
    void change();

    kelvane::LetterSelectionWizard& wizard_;
    kelvane::Host& host_;
    QLabel* heading_ = nullptr;
    QLabel* description_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* hint_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QLabel* listLabel_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* listButtons_[5] = {};  // 変更, 削除, 上へ, 下へ, すべて削除
    QCheckBox* boxes_[75] = {};
    QLineEdit* status_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    bool filling_ = false;
};

// The theme word dialog: "追加" with an empty text, "変更" otherwise.
class frmTheme : public QDialog {
    Q_OBJECT
public:
    explicit frmTheme(const QString& text, QWidget* parent = nullptr);
    QString text() const;

private:
    QLineEdit* edit_ = nullptr;
};

}  // namespace kelvane::app
