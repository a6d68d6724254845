#pragma once
// Fonts of the grid. The settings keep Windows font names ("ＭＳ ゴシック"); they are
// mapped to installed Japanese fonts so katakana render on any Linux desktop.

#include <QFont>
#include <QString>

namespace kelvane {
struct Settings;
}

namespace kelvane::app {

// Registers substitutes for the Japanese Windows font names. Call once after QApplication.
void installFontSubstitutions();

// True when the family exists or has a substitute the system can use.
bool fontUsable(const QString& family);
// The name, or "ＭＳ ゴシック" when the system cannot use it.
QString usableFontName(const QString& family);
// Replaces unusable names of the four fonts (grid letters and numbers, and their export
// counterparts) in the settings.
void checkFontNames(kelvane::Settings& settings);

// The grid's letter font for a cell size, with the size rule of the grid.
QFont cellLetterFont(const kelvane::Settings& settings, int cellSize);
// Whether the font draws Japanese; letters are drawn half-width with a font that does not.
bool fontHasJapanese(const QFont& font);

}  // namespace kelvane::app
