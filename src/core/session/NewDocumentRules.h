#pragma once
// The rules of the New dialog and the information dialog, free of any window.

#include <optional>
#include <string>

#include "model/PuzzleDocument.h"

namespace kelvane {

// The six symmetry choices as the dialogs list them.
inline constexpr const char32_t* SymmetryCaptions[6] = {U"なし",     U"180°点対称", U"90°点対称",
                                                        U"左右対称", U"上下対称",   U"上下左右対称"};

// The value of a size field: its leading run of "1234567890+-." after trimming
// (cut to four characters when the whole text consists of them).
int sizeFieldValue(const std::u32string& text);

// Up/Down in a size field: +1/−1, with Shift to the next multiple of 5 above/below;
// kept within 2 … 200.
int spinSize(int value, bool up, bool shift);

struct NewPuzzleRequest {
    std::u32string name;  // the file-name field as typed
    int kind = Crossword;
    std::u32string widthText, heightText;
    int symmetry = SymNone;
};

enum class NewPuzzleField { None, Name, Width, Height, Symmetry };

struct NewPuzzleCheck {
    bool accepted = false;
    std::u32string message;  // shown with a warning icon when refused
    NewPuzzleField focus = NewPuzzleField::None;
    std::u32string untitledName;  // "abc.crp"
    int width = 0, height = 0;
};

NewPuzzleCheck checkNewPuzzle(const NewPuzzleRequest& request);

// The information dialog's figures.
struct DocumentInformation {
    std::u32string size;        // "15 x 15  /  225 Grid(s)"
    std::u32string completion;  // "86.22%  /  194 Grid(s)"
    std::u32string blackRatio;  // "13.78%  /  31 Grid(s)"
};
DocumentInformation documentInformation(const PuzzleDocument& doc);

// Where a dialog opens: centred over the main window, never left of or above the
// screen's origin, moved back when it would reach past the right or bottom edge.
struct DialogPlace {
    int left, top;
};
DialogPlace placeDialog(int mainLeft, int mainTop, int mainWidth, int mainHeight, int dialogWidth, int dialogHeight,
                        int screenWidth, int screenHeight);

}  // namespace kelvane
