#pragma once
// The result of the solution check: all correct, or how many letters were wrong, with
// the choice to erase the wrong letters.

#include <QDialog>

#include "session/Host.h"

class QPushButton;

namespace kelvane::app {

class frmResult : public QDialog {
    Q_OBJECT
public:
    explicit frmResult(const kelvane::GameResult& result, QWidget* parent = nullptr);
    // True when the dialog ended with "間違いを消去(&S)".
    bool eraseChosen() const { return erase_; }

private:
    bool erase_ = false;
};

}  // namespace kelvane::app
