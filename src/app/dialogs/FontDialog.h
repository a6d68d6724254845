#pragma once
// The font dialog of the fonts-and-colours dialog: it opens at the font in use, even when the
// setting names a font through a substitution ("ＭＳ ゴシック" drawn with an installed Japanese
// font), lists the fonts that have Japanese glyphs and shows a Japanese sample.

#include <QFont>

class QFontDialog;
class QWidget;

namespace kelvane::app {

// The dialog, preset with the font that current really draws with.
QFontDialog* makeFontDialog(const QFont& current, QWidget* parent);
// Runs the dialog; on OK stores the choice in font. A choice of the very font the setting's name
// stands for keeps that name, so an unchanged font stays compatible with other systems.
bool chooseFont(QFont& font, QWidget* parent);

}  // namespace kelvane::app
