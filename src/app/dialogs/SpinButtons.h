#pragma once
// The small up/down arrow pair the size dialogs put beside their number boxes.

#include <QString>

class QToolButton;
class QWidget;

namespace kelvane::app {

// A widget named name holding an up and a down arrow button (auto-repeating, never
// taking the focus from the box beside them).
QWidget* makeSpinButtons(const QString& name, QToolButton** up, QToolButton** down, QWidget* parent);

}  // namespace kelvane::app
