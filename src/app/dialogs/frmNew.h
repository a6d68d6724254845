#pragma once
// The New dialog: file name, kind, size and symmetry of a new puzzle.

#include <QDialog>

#include "host/Host.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace kelvane::app {

class frmNew : public QDialog {
    Q_OBJECT
public:
    frmNew(const kelvane::NewPuzzleChoice& preset, QWidget* parent = nullptr);

    // The accepted fields; the name is the final "x.crp".
    kelvane::NewPuzzleChoice result() const { return result_; }

    // OK: validates; on a refusal shows the message, focuses the field and stays open.
    void tryAccept();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void spin(QLineEdit* field, bool up, bool shift);

    QLineEdit* name_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QComboBox* symmetry_ = nullptr;
    kelvane::NewPuzzleChoice result_;
};

}  // namespace kelvane::app
