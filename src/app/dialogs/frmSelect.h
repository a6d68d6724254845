#pragma once
// The letter selection wizard's window: three pages over a LetterSelectionWizard (the
// rules are its), and the theme word dialog frmTheme.

#include <QDialog>
#include <functional>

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

class RomajiInput;

class frmSelect : public QDialog {
    Q_OBJECT
public:
    // inputMode is the input bar's mode: romaji typed into the hint, answer and theme word boxes
    // become kana in it, as in the input bar.
    frmSelect(kelvane::LetterSelectionWizard& wizard, kelvane::Host& host, std::function<int()> inputMode,
              QWidget* parent = nullptr);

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
    std::function<int()> inputMode_;
    QLabel* heading_ = nullptr;
    QLabel* description_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* hint_ = nullptr;
    QLineEdit* answer_ = nullptr;
    RomajiInput* romaji_[2] = {};  // over hint_ and answer_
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
    frmTheme(const QString& text, std::function<int()> inputMode, QWidget* parent = nullptr);
    QString text() const;

private:
    QLineEdit* edit_ = nullptr;
    RomajiInput* romaji_ = nullptr;
};

}  // namespace kelvane::app
