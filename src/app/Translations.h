#pragma once
// Qt's own texts (file, font and colour dialogs, standard buttons, context menus) in Japanese
// like the rest of the program, and dates written the Japanese way.

#include <QString>

class QDateTime;

namespace kelvane::app {

// Loads Qt's Japanese translations (Debian qt6-translations-l10n) into the application and makes
// Japanese the default locale. False when the translation files are not installed.
bool installJapaneseTranslations();

// A date and time as Japanese programs show it: 2026/12/13 12:22:05.
QString japaneseDateTime(const QDateTime& when);

}  // namespace kelvane::app
