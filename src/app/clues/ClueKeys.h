#pragma once
// Small helpers the clue and list windows share: Qt keys as the core sees them, the list
// icons and the conversions between Qt and core text.

#include <QIcon>
#include <QKeyEvent>
#include <QString>

#include "clues/ListWindows.h"
#include "edit/KeyInput.h"

namespace kelvane::app {

inline QString qs(const std::u32string& s) { return QString::fromStdU32String(s); }

// The keys the clue editor and the lists use; Key::None for the others.
KeyInput clueKeyOf(const QKeyEvent* event);
// "Uncheck", "Check", "Batsu", "ToDo", "Down", "Across".
QIcon listIcon(const QString& name);
QIcon listIcon(kelvane::ListIcon icon);

}  // namespace kelvane::app
