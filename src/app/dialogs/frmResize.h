#pragma once
// The resize dialog: the current size, the new width and height with their spin buttons,
// the total number of cells and the warning that the change cannot be undone. The checks
// and the loss question are the session's; the dialog only reads the boxes.

#include <QDialog>

#include "edit/BoardOps.h"

class QLabel;
class QLineEdit;

namespace kelvane {
class Session;
}

namespace kelvane::app {

class frmResize : public QDialog {
    Q_OBJECT
public:
    frmResize(kelvane::Session& session, const kelvane::ResizeDialogState& state, QWidget* parent = nullptr);

    // The chosen size; the current size unless OK closed the dialog with another one.
    kelvane::ResizeResult result() const { return result_; }

    // Centres the dialog over the main window, kept on the screen.
    void placeOver(const QWidget* mainWindow);

    // OK: the session checks the numbers and asks about lost content; on a refusal the
    // offending box is focused and the dialog stays open.
    void tryAccept();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void spin(QLineEdit* box, bool up, bool shift);
    void updateTotal();

    kelvane::Session& session_;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLabel* total_ = nullptr;
    kelvane::ResizeResult result_;
};

}  // namespace kelvane::app
