/*
 * Runs a given piece of work inside a small modal, caption-only dialog whose one label shows each
 * phase text the work reports. A zero-delay timer starts the work after the first show. A progress
 * callback records, repaints and pumps each phase. When the work returns, the dialog accepts
 * itself; until then, close requests and Esc are swallowed.
 */
#include "dictionary/frmOpenDic.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "host/Host.h"

namespace kelvane::app {

frmOpenDic::frmOpenDic(QWidget* owner, Work work)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), work_(std::move(work)) {
    setObjectName(QStringLiteral("frmOpenDic"));
    setWindowTitle(QString::fromStdU32String(AppTitle));
    setModal(true);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(label1_);
    setFixedSize(320, 72);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmOpenDic::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A later show, after a hide, must not run the work a second time.
    if (started_) return;
    started_ = true;
    // The work starts once the window is on screen.
    QTimer::singleShot(0, this, [this] { run(); });
}

void frmOpenDic::run() {
    const kelvane::LoadProgress progress = [this](const std::u32string& phase) {
        const QString text = QString::fromStdU32String(phase);
        phases_ << text;
        label1_->setText(text);
        // The work runs on the GUI thread, so the label is drawn at once instead of waiting for a
        // paint event the loop cannot reach.
        label1_->repaint();
        // Lets the phase text paint; user input waits until the work is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // An empty work still ends the dialog: done_ is set and accept runs straight away.
    if (work_) work_(progress);
    // Set before accept, so any close that follows is let through by closeEvent.
    done_ = true;
    accept();
}

void frmOpenDic::closeEvent(QCloseEvent* event) {
    // Only the work closes the window.
    if (!done_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmOpenDic::keyPressEvent(QKeyEvent* event) {
    // Esc does not interrupt the build.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

}  // namespace kelvane::app
