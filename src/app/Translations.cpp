/*
 * Makes Japanese the default locale and installs Qt's Japanese translation files, and formats
 * dates in a fixed Japanese style.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kelvane::app {

bool installJapaneseTranslations() {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // Parented to the application object, so an installed translator lives as long as the
    // application.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt_ja" pulls in qtbase_ja and the other modules' files that are installed.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The combined "qt" catalogue is tried first and "qtbase" alone is the fallback. If neither
    // loads, the translator is deleted and the locale stays Japanese anyway.
    if (!translator->load(japanese, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        !translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString japaneseDateTime(const QDateTime& when) {
    // A fixed pattern, so the output does not depend on the system's date settings.
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(when, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

}  // namespace kelvane::app
