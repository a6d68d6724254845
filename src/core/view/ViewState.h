#pragma once
// What the main window shows besides the document and the settings: the cursor's blink
// phase, the scroll position and the states that make the cursor inactive. The zoom is
// the setting [Settings] Zoom.

namespace kelvane::view {

struct ViewState {
    // 0: bar in Cursor1; 1: bar invisible (the cell's own colour); 2: bar in Cursor2.
    int blinkPhase = 0;
    bool blinkRunning = false;
    bool inputBarOpen = false;
    bool zoomBoxFocused = false;
    bool popupOpen = false;
    bool preview = false;
    int scrollX = -12;
    int scrollY = -12;
};

// One tick of the blink timer: the phase to draw now has been drawn; this is the next one.
inline int NextBlinkPhase(int phase, bool blinkCursor) {
    if (!blinkCursor) return 0;
    return phase == 0 ? 1 : 0;
}

// The phase the cursor is redrawn in after a zoom or highlight change.
inline int RedrawPhase(const ViewState& state) { return state.inputBarOpen ? 2 : 0; }

}  // namespace kelvane::view
