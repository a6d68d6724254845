/*
 * Picks the colours the grid painter uses for a cell's background, the cursor bar and a letter,
 * from the document's mode and kind and the colour settings. CellBackground is the base:
 * CellPaintBackground puts the highlight over it, and CursorColor falls back to it in the
 * invisible blink phase. Packed values keep red in the low byte, so 0x0080FF is red 255, green
 * 128, blue 0.
 */
#include "view/Colors.h"

#include "model/PuzzleDocument.h"
#include "text/Fold.h"

namespace kelvane::view {

bool isSystemColor(int32_t value) { return value < 0; }

Rgb toRgb(int32_t value) {
    if (isSystemColor(value)) return {};
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

int32_t fromRgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

namespace {

// A letter with an index uses its count, and only indices up to 100 are looked at. Any other
// letter is looked up among the extra letters, whose use counts run parallel to them.
bool usedOnce(const PuzzleDocument& document, char32_t c) {
    const int i = letterIndexOf(c);
    if (i >= 0) return i <= 100 && document.useCount(i) == 1;
    const auto k = document.extraLetters().find(c);
    return k != std::u32string::npos && k < document.extraUseCounts().size() && document.extraUseCounts()[k] == 1;
}

}  // namespace

int32_t CellBackground(const PuzzleDocument& document, const Settings& settings, int x, int y) {
    const auto& color = settings.color;
    const bool numcro = document.PuzzleKind == NumCro;
    // A marked cell that is not black takes the mark-up colour first, but only in edit mode of a
    // plain crossword.
    if (!document.GameMode && !numcro && document.marked(x, y) && !document.isBlack(x, y)) return color.MarkUp;
    const bool oneUse = settings.settings.MarkUp1Used, theme = settings.settings.MarkUpTheme;
    // Theme and single-use colours apply only to a number crossword in edit mode with at least one
    // of the two switches on.
    if (!numcro || document.GameMode || (!oneUse && !theme)) return color.Back;
    // A theme mark wins over the single-use colour when a cell qualifies for both.
    if (theme && document.themeMark(x, y) != 0) return color.Theme;
    if (oneUse && usedOnce(document, document.cell(x, y))) return color.Used1;
    return color.Back;
}

int32_t CellPaintBackground(const PuzzleDocument& document, const Settings& settings, int x, int y, bool highlighted) {
    return highlighted ? settings.color.Hilight : CellBackground(document, settings, x, y);
}

int32_t CursorColor(const PuzzleDocument& document, const Settings& settings, int x, int y, int phase) {
    const auto& color = settings.color;
    if (phase == 0) return color.Cursor1;
    if (phase == 2) return color.Cursor2;
    // In phase 1 a black cell shows Black unless Edge is on; every other cell shows its own
    // background.
    if (document.isBlack(x, y) && !color.Edge) return color.Black;
    return CellBackground(document, settings, x, y);
}

LetterStyle CellLetterStyle(const PuzzleDocument& document, const Settings& settings, char32_t letter,
                            const std::u32string& wrongLetters) {
    // In game mode only the wrong letters are red; in edit mode only a number crossword's
    // CantUseChar letters are, so a plain crossword in edit mode never shows red.
    const bool red = document.GameMode
                         ? wrongLetters.find(letter) != std::u32string::npos
                         : document.PuzzleKind == NumCro && document.CantUseChar.find(letter) != std::u32string::npos;
    if (red) return {PureRed, true};
    return {settings.color.Moji, settings.font.FontBold};
}

}  // namespace kelvane::view
