/*
 * Window-free rules behind the New and information dialogs. Size fields are parsed and stepped
 * here, and a new-puzzle request becomes either an accepted name and size or a message with the
 * field to focus. The information dialog's figures are computed here, as is a dialog's position.
 * Callers pass texts and geometry in and show the results themselves.
 */
#include "session/NewDocumentRules.h"

#include <algorithm>
#include <cmath>

#include "text/NumberFormat.h"

namespace kelvane {

namespace {
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

std::u32string trimmed(const std::u32string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}
}  // namespace

int sizeFieldValue(const std::u32string& text) {
    const std::u32string t = trimmed(text);
    static constexpr std::u32string_view numberChars = U"1234567890+-.";
    std::size_t n = 0;
    while (n < t.size() && numberChars.find(t[n]) != std::u32string_view::npos) ++n;
    std::u32string run = t.substr(0, n);
    // Four characters are kept only when the whole trimmed text is number characters: "12345"
    // hands "1234" to leadingNumber, while "12345x" hands "12345".
    if (n == t.size() && run.size() > 4) run.resize(4);
    const double value = leadingNumber(run);
    // Non-finite or out-of-range values give 0, which lies below MinSide, so checkNewPuzzle
    // refuses them.
    if (!std::isfinite(value) || value > 100000 || value < -100000) return 0;
    return static_cast<int>(roundHalfEven(value));
}

int spinSize(int value, bool up, bool shift) {
    int next;
    if (up) {
        next = shift ? (value / 5 + 1) * 5 : value + 1;
    } else {
        // Shift steps: up from 10 or 12 gives 15. Down from 12 gives (16/5−1)·5 = 10, and down
        // from 10 gives (14/5−1)·5 = 5.
        next = shift ? ((value + 4) / 5 - 1) * 5 : value - 1;
    }
    return std::clamp(next, MinSide, MaxSide);
}

NewPuzzleCheck checkNewPuzzle(const NewPuzzleRequest& request) {
    NewPuzzleCheck check;
    std::u32string name = request.name;
    std::size_t lead = 0;
    while (lead < name.size() && name[lead] == U' ') ++lead;
    name.erase(0, lead);
    const auto dot = name.find(U'.');
    if (dot != std::u32string::npos) name.resize(dot);
    if (name.empty()) name = U"無題";
    name += U".crp";

    static constexpr std::u32string_view forbidden = U"\\/:*?\"<>|";
    // Checks stop at the first failure, in this order: name, width, height, cell count, symmetry.
    if (name.find_first_of(forbidden) != std::u32string::npos) {
        check.message = U"ファイル名には次の文字は使えません ：\n\n" + std::u32string(forbidden);
        check.focus = NewPuzzleField::Name;
        return check;
    }
    const int w = sizeFieldValue(request.widthText);
    const int h = sizeFieldValue(request.heightText);
    const std::u32string range = U"数値は 2 から 200 の範囲でなければなりません。";
    if (w < MinSide || w > MaxSide) {
        check.message = range;
        check.focus = NewPuzzleField::Width;
        return check;
    }
    if (h < MinSide || h > MaxSide) {
        check.message = range;
        check.focus = NewPuzzleField::Height;
        return check;
    }
    if (w * h > MaxCells) {
        check.message = U"マスの総数は 3000 以下でなければなりません。";
        check.focus = NewPuzzleField::Width;
        return check;
    }
    if (w != h && request.symmetry == SymDual) {
        check.message = U"タテとヨコのサイズが異なる場合、90°点対称にすることはできません。";
        check.focus = NewPuzzleField::Symmetry;
        return check;
    }
    check.accepted = true;
    check.untitledName = name;
    check.width = w;
    check.height = h;
    return check;
}

DocumentInformation documentInformation(const PuzzleDocument& doc) {
    DocumentInformation info;
    const int total = doc.Width * doc.Height;
    // A negative use count is read as unknown, so empty then counts as the whole grid and black as
    // zero. For 15 x 15 with 31 empty cells: (1 − 31/225)·100 = 86.22%, with 194 filled.
    const int empty = doc.useCount(EmptyIndex) < 0 ? total : doc.useCount(EmptyIndex);
    const int black = doc.useCount(BlackIndex) < 0 ? 0 : doc.useCount(BlackIndex);
    info.size = toU32(doc.Width) + U" x " + toU32(doc.Height) + U"  /  " + formatNumber(total, "#,##0") + U" Grid(s)";
    const double done = roundHalfEven((1.0 - static_cast<double>(empty) / total) * 100.0, 2);
    info.completion = formatNumber(done, "##0.00") + U"%  /  " + formatNumber(total - empty, "#,##0") + U" Grid(s)";
    const double blackShare = roundHalfEven(static_cast<double>(black) / total * 100.0, 2);
    info.blackRatio = formatNumber(blackShare, "##0.00") + U"%  /  " + formatNumber(black, "#,##0") + U" Grid(s)";
    return info;
}

DialogPlace placeDialog(int mainLeft, int mainTop, int mainWidth, int mainHeight, int dialogWidth, int dialogHeight,
                        int screenWidth, int screenHeight) {
    // The clamp to 0 runs before the right and bottom correction, so a dialog larger than the
    // screen can end at a negative position.
    int left = std::max(0, mainLeft + (mainWidth - dialogWidth) / 2);
    int top = std::max(0, mainTop + (mainHeight - dialogHeight) / 2);
    if (left + dialogWidth > screenWidth) left = screenWidth - dialogWidth;
    if (top + dialogHeight > screenHeight) top = screenHeight - dialogHeight;
    return {left, top};
}

}  // namespace kelvane
