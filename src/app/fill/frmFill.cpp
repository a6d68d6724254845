/*
 * Builds the automatic fill dialog from the last request and reads a new request back from its
 * widgets. The constructor fills in a range group with two radio buttons, spin boxes for the time
 * limit and the seed (both started from `last`), a hint and the accept and cancel buttons. The
 * caller runs the dialog, then calls request(), which reads the current state of those widgets.
 */
#include "fill/frmFill.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelvane::app {

frmFill::frmFill(bool selectionAvailable, const FillRequest& last, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFill"));
    setWindowTitle(QStringLiteral("自動で埋める"));
    auto* layout = new QVBoxLayout(this);

    auto* range = new QGroupBox(QStringLiteral("埋める範囲"), this);
    range->setObjectName(QStringLiteral("Frame1"));
    auto* rangeLayout = new QVBoxLayout(range);
    whole_ = new QRadioButton(QStringLiteral("盤面全体(&W)"), range);
    whole_->setObjectName(QStringLiteral("Option1"));
    selection_ = new QRadioButton(QStringLiteral("選択範囲のみ(&S)"), range);
    selection_->setObjectName(QStringLiteral("Option2"));
    // The range choice comes from selectionAvailable alone. With a selection, the selection button
    // starts checked. Without one, the whole-board button is checked and the disabled selection
    // button cannot be picked.
    selection_->setEnabled(selectionAvailable);
    (selectionAvailable ? selection_ : whole_)->setChecked(true);
    rangeLayout->addWidget(whole_);
    rangeLayout->addWidget(selection_);
    layout->addWidget(range);

    auto* form = new QFormLayout;
    time_ = new QSpinBox(this);
    time_->setObjectName(QStringLiteral("Text1"));
    // The limit runs from 1 s to one hour. setValue clamps a remembered value outside that range,
    // so a stored 0 shows as 1.
    time_->setRange(1, 3600);
    time_->setSuffix(QStringLiteral(" 秒"));
    time_->setValue(last.timeLimitSeconds);
    seed_ = new QSpinBox(this);
    seed_->setObjectName(QStringLiteral("Text2"));
    seed_->setRange(1, 999999);
    // The spin box works in int while the request holds uint64_t. setValue keeps the shown seed
    // within 1..999999.
    seed_->setValue(static_cast<int>(last.seed));
    seed_->setToolTip(QStringLiteral("同じ番号なら同じ盤面から同じ埋め方になります。"));
    auto* timeLabel = new QLabel(QStringLiteral("制限時間(&T):"), this);
    // The buddy makes the label's Alt mnemonic move the focus to the spin box; the seed label does
    // the same below.
    timeLabel->setBuddy(time_);
    auto* seedLabel = new QLabel(QStringLiteral("乱数の種(&R):"), this);
    seedLabel->setBuddy(seed_);
    form->addRow(timeLabel, time_);
    form->addRow(seedLabel, seed_);
    layout->addLayout(form);

    auto* hint = new QLabel(
        QStringLiteral("黒マスと入力済みの文字はそのまま残ります。\n結果は 1 回の「元に戻す」で取り消せます。"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(hint);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("埋める"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Command1"));
    // As the default button, it takes Enter from the spin boxes, so Enter starts the fill.
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Command2"));
    // The dialog's exec() returns Accepted only through the fill button; cancel, Escape or closing
    // the window give Rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog keeps its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Reads the widgets as they stand, so it is meant for after exec() while the dialog still exists.
// The seed is at least 1 because of the spin box range, so the cast back to uint64_t stays
// positive.
FillRequest frmFill::request() const {
    FillRequest r;
    r.selectionOnly = selection_->isChecked();
    r.timeLimitSeconds = time_->value();
    r.seed = static_cast<uint64_t>(seed_->value());
    return r;
}

}  // namespace kelvane::app
