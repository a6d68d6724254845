/*
 * Maps the Windows Japanese font names kept in the settings to installed fonts through Qt's
 * substitution table, checks the stored names against what the system has, and builds the grid's
 * letter font. installFontSubstitutions fills the table that fontUsable reads through
 * QFont::substitutes. It must therefore run before checkFontNames, or a name that exists only
 * through its substitutes is replaced by "ＭＳ ゴシック".
 */
#include "Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "files/Settings.h"
#include "text/Utf8.h"
#include "view/GridGeometry.h"

namespace kelvane::app {

namespace {

const QString kMsGothic = QStringLiteral("ＭＳ ゴシック");

QString fromU32(const std::u32string& s) { return QString::fromStdU32String(s); }

}  // namespace

void installFontSubstitutions() {
    // Monospaced Gothic first, as "ＭＳ ゴシック" is; the proportional one for "ＭＳ Ｐゴシック".
    const QStringList gothic = {QStringLiteral("Noto Sans Mono CJK JP"),
                                QStringLiteral("Noto Sans CJK JP"),
                                QStringLiteral("IPAGothic"),
                                QStringLiteral("TakaoGothic"),
                                QStringLiteral("VL Gothic"),
                                QStringLiteral("Droid Sans Fallback")};
    // The same fonts as the monospaced list but in the other order, proportional first, so the
    // proportional Windows names prefer a proportional font.
    const QStringList pgothic = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans Mono CJK JP"),
                                 QStringLiteral("IPAPGothic"),       QStringLiteral("TakaoPGothic"),
                                 QStringLiteral("VL PGothic"),       QStringLiteral("Droid Sans Fallback")};
    const QStringList mincho = {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAMincho"),
                                QStringLiteral("Noto Sans CJK JP")};
    // Each spelling of a name, full-width Japanese or ASCII, gets the same list, and QFont tries
    // the entries in order.
    for (const QString& name :
         {kMsGothic, QStringLiteral("MS Gothic"), QStringLiteral("ＭＳ UI Gothic"), QStringLiteral("MS UI Gothic")})
        QFont::insertSubstitutions(name, gothic);
    for (const QString& name : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                QStringLiteral("メイリオ"), QStringLiteral("Meiryo")})
        QFont::insertSubstitutions(name, pgothic);
    for (const QString& name : {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS Mincho"),
                                QStringLiteral("MS PMincho")})
        QFont::insertSubstitutions(name, mincho);
}

bool fontUsable(const QString& family) {
    if (family.trimmed().isEmpty()) return false;
    if (QFontDatabase::hasFamily(family)) return true;
    // A family that is not installed still counts when any of its substitutes is installed.
    for (const QString& substitute : QFont::substitutes(family))
        if (QFontDatabase::hasFamily(substitute)) return true;
    return false;
}

// The fallback is itself not an installed family; it is usable only through the substitutes
// installFontSubstitutions gave it.
QString usableFontName(const QString& family) { return fontUsable(family) ? family : kMsGothic; }

void checkFontNames(Settings& settings) {
    auto check = [](std::u32string& name) {
        const QString usable = usableFontName(fromU32(name));
        // The name is written back even when it was usable, so it comes out unchanged in that
        // case.
        name = usable.toStdU32String();
    };
    check(settings.font.FontName);
    check(settings.font.NumberFontName);
    check(settings.exportOption.FontName);
    check(settings.exportOption.NumberFontName);
}

QFont cellLetterFont(const Settings& settings, int cellSize) {
    QFont font(fromU32(settings.font.FontName));
    // Clamped to at least one point, so a rule that yields 0 for a very small cell or font size
    // still gives a font Qt accepts.
    font.setPointSize(std::max(1, view::LetterPointSize(cellSize, settings.font.FontSize)));
    font.setBold(settings.font.FontBold);
    font.setItalic(settings.font.FontItalic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

bool fontHasJapanese(const QFont& font) {
    // QFontInfo names the family Qt actually matched, so a substituted font is what gets checked,
    // not the requested name.
    const QString family = QFontInfo(font).family();
    // When this is false, refreshFonts sets narrowLetters_ and glyph draws each letter through
    // toNarrowChar.
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

}  // namespace kelvane::app
