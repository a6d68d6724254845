#pragma once
// The pieces the two number-crossword wizards (letter selection and publishing) and their
// small entry dialogs are built from, so both look and behave alike: the white band
// with the page's heading, the tab pages whose strip cannot be clicked, the row of
// 戻る / 次へ / キャンセル, and the OK / キャンセル box of a one-field dialog.

#include <QString>
#include <string>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kelvane::app::wizard {

inline QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }
inline QString qs(const char32_t* s) { return QString::fromStdU32String(s); }

// A push button that is never the default merely by having the focus.
QPushButton* button(const char* name, const QString& caption, QWidget* parent);

// The white band across the top: the page's heading in bold ("Label1") over its
// description ("Label2").
QWidget* band(QLabel** heading, QLabel** description, QWidget* parent);

// The pages ("TabStrip1"); only the buttons turn them.
QTabWidget* pages(QWidget* parent);

// Shows page `step`: its heading and description, the page itself, only it enabled.
void showStep(QTabWidget* tabs, QLabel* heading, QLabel* description, int step, const char32_t* headingText,
              const char32_t* descriptionText);

struct Navigation {
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;  // the default button; its caption is the page's
    QPushButton* cancel = nullptr;
};
// 戻る ("Command2"), 次へ ("Command1") and キャンセル (cancelName) at the right of `row`.
Navigation navigation(QBoxLayout* row, const char* cancelName, QWidget* parent);

// OK ("Command1") and キャンセル ("Command2") at the foot of a one-field dialog's layout.
// キャンセル rejects; the caller connects the box's accepted() to take the input.
QDialogButtonBox* okCancel(QDialog* dialog, QBoxLayout* layout);

}  // namespace kelvane::app::wizard
