/*
 * Builds the zoom dialog from a label, an editable combo filled by fillZoomBox, and a close
 * button, and places it centred on the owner's window while keeping it inside that screen's
 * available area. Each edit or list choice goes through apply, which hands the parsed number to
 * the setZoom callback at once. The dialog keeps no zoom of its own and reads the current one from
 * the other callback when it restores the text.
 */
#include "frmZoom.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "view/Zoom.h"

namespace kelvane::app {

void fillZoomBox(QComboBox* combo) {
    combo->setEditable(true);
    // With NoInsert, typed values are never added to the list. A maximum of four characters fits
    // "150%".
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (int z = 50; z <= 150; z += 10) combo->addItem(QString::number(z) + QLatin1Char('%'), z);
    combo->lineEdit()->setMaxLength(4);
}

frmZoom::frmZoom(int currentZoom, std::function<bool(int)> setZoom, std::function<int()> currentZoomNow,
                 QWidget* parent)
    : QDialog(parent), setZoom_(std::move(setZoom)), currentZoom_(std::move(currentZoomNow)) {
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral("ズーム"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* label = new QLabel(QStringLiteral("倍率(&Z):"), this);
    label->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    fillZoomBox(combo_);
    label->setBuddy(combo_);
    combo_->setEditText(QString::number(currentZoom) + QLatin1Char('%'));
    // A zoom that is not a list value, such as 125, shows only as edit text.
    const int index = combo_->findData(currentZoom);
    if (index >= 0) combo_->setCurrentIndex(index);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setDefault(true);
    // Closing just accepts the dialog, because every change has already been applied.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // editTextChanged fires on each keystroke, so typing applies the zoom live. textActivated
    // covers choosing from the list.
    connect(combo_, &QComboBox::editTextChanged, this, &frmZoom::apply);
    connect(combo_, &QComboBox::textActivated, this, &frmZoom::apply);

    // Centred on the main window but kept on the screen.
    adjustSize();
    if (parent) {
        QRect r(QPoint(), size());
        r.moveCenter(parent->window()->frameGeometry().center());
        if (const QScreen* screen = parent->screen()) {
            const QRect avail = screen->availableGeometry();
            // The upper bound is raised to at least the lower one, so a dialog wider than the
            // screen is pinned to the left edge and std::clamp never receives hi below lo. For
            // example, with a left edge of 0, a right edge of 1919 and a width of 300, left is
            // kept within 0..1619.
            r.moveLeft(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
            r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
        }
        move(r.topLeft());
    }
}

void frmZoom::apply(const QString& text) {
    // Writing the text back below fires editTextChanged again, and this guard stops that call from
    // repeating the work.
    if (applying_) return;
    const auto value = view::ZoomTextValue(text.toStdU32String());
    if (value && setZoom_(*value)) return;
    // A short number may still grow into a valid one ("1" on the way to "120").
    if (!value || (*value >= 0 && *value < view::MinZoomTyped)) return;
    // Out of range: put the current zoom back, selected.
    applying_ = true;
    combo_->setEditText(QString::number(currentZoom_()) + QLatin1Char('%'));
    combo_->lineEdit()->selectAll();
    applying_ = false;
}

}  // namespace kelvane::app
