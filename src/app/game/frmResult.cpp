/*
 * Builds the modal result dialog: an enlarged, centred message giving either all correct or the
 * wrong count, an erase button enabled only when something was wrong, and a default close button.
 * Erase sets erase_ and accepts, while close rejects, so eraseChosen tells the caller how the
 * dialog ended.
 */
#include "game/frmResult.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kelvane::app {

frmResult::frmResult(const kelvane::GameResult& result, QWidget* parent) : QDialog(parent) {
    setObjectName("frmResult");
    setWindowTitle(QStringLiteral("正解の表示"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(this);
    label->setObjectName("Label1");
    label->setText(result.correct ? QStringLiteral("すべて正解です！")
                                  : QString::number(result.wrongCount) + QStringLiteral("こ 間違いがありました。"));
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);

    auto* erase = new QPushButton(QStringLiteral("間違いを消去(&S)"), this);
    erase->setObjectName("Command2");
    erase->setEnabled(!result.correct);
    erase->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName("Command1");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(erase, &QPushButton::clicked, this, [this] {
        erase_ = true;
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(erase);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addSpacing(8);
    layout->addWidget(label);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setLayout(layout);
    // With a fixed size constraint, the dialog keeps its content size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Centred on the main window, inside the screen.
    adjustSize();
    // The rectangle is centred on the parent's top-level frame, then each edge is clamped into the
    // available area. The max keeps the lower bound when the dialog is larger than the screen.
    // Example: a 300-wide dialog centred at x 1850 on a 1920-wide screen starts at 1700 and is
    // pulled back to 1619.
    if (parent) {
        QRect r(QPoint(0, 0), sizeHint());
        r.moveCenter(parent->window()->frameGeometry().center());
        if (const QScreen* screen = parent->screen()) {
            const QRect avail = screen->availableGeometry();
            r.moveLeft(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
            r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
        }
        move(r.topLeft());
    }
}

}  // namespace kelvane::app
