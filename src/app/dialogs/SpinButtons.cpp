/*
 * Builds a named, margin-free column of two small arrow tool buttons and hands them back through
 * up and down, so the caller can wire them to its number box; the box widget owns both buttons.
 */
#include "dialogs/SpinButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kelvane::app {

QWidget* makeSpinButtons(const QString& name, QToolButton** up, QToolButton** down, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    *up = new QToolButton(box);
    *down = new QToolButton(box);
    (*up)->setArrowType(Qt::UpArrow);
    (*down)->setArrowType(Qt::DownArrow);
    for (auto* b : {*up, *down}) {
        b->setFixedSize(18, 11);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    return box;
}

}  // namespace kelvane::app
