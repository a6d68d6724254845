#pragma once
// The loader window: a small caption-only dialog whose one label shows the phases of
// building (or releasing) the word database. It starts the work when it is first shown
// and closes itself when the work is done.

#include <QDialog>
#include <functional>

#include "dictionary/WordDatabase.h"

class QLabel;

namespace kelvane::app {

class frmOpenDic : public QDialog {
    Q_OBJECT
public:
    using Work = std::function<void(const kelvane::LoadProgress& progress)>;
    frmOpenDic(QWidget* owner, Work work);

    QLabel* label() const { return label1_; }
    // Every phase text shown, in order (kept for the window's tests).
    const QStringList& phases() const { return phases_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void run();

    Work work_;
    QLabel* label1_ = nullptr;
    QStringList phases_;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace kelvane::app
