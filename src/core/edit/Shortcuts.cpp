#include "edit/Shortcuts.h"

namespace kelvane {

namespace {
struct Entry {
    Key key;
    char32_t ch;  // for Key::Character, upper case
    bool ctrl, shift;
    const char* name;
};

constexpr Entry entries[] = {
    {Key::Character, U'N', true, false, "mnuFileNew"},
    {Key::Character, U'O', true, false, "mnuFileOPen"},
    {Key::Character, U'S', true, false, "mnuFileSave"},
    {Key::Character, U'P', true, false, "mnuFilePrint"},
    {Key::Character, U'B', true, true, "mnuFileExportBitmap"},
    {Key::Character, U'C', true, true, "mnuFileExportCSV"},
    {Key::Character, U'X', true, true, "mnuFileExportText"},
    {Key::F12, 0, false, false, "mnuFileCrx"},
    {Key::Character, U'Z', true, false, "mnuEditUndo"},
    {Key::Character, U'Y', true, false, "mnuEditRedo"},
    {Key::Character, U'X', true, false, "mnuEditCut"},
    {Key::Character, U'C', true, false, "mnuEditCopy"},
    {Key::Character, U'V', true, false, "mnuEditPaste"},
    {Key::Delete, 0, false, false, "mnuEditDelete"},
    {Key::Character, U'F', true, false, "mnuSearchSearch"},
    {Key::Character, U'G', true, false, "mnuSearchXSearch"},
    {Key::Character, U'H', true, false, "mnuSearchKushi"},
    {Key::F3, 0, false, false, "mnuSearchSeiki"},
    {Key::Character, U'D', true, false, "mnuSearchWeb"},
    {Key::Character, U'J', true, false, "mnuSeachWindowFocus"},
    {Key::Character, U'W', true, false, "mnuSearchCloseAlready"},
    {Key::Character, U'W', true, true, "mnuSearchCloseAll"},
    {Key::F4, 0, false, false, "mnuViewPalette"},
    {Key::F5, 0, false, false, "mnuViewMoji"},
    {Key::F6, 0, false, false, "mnuViewWord"},
    {Key::F8, 0, false, false, "mnuViewCheck"},
    {Key::F9, 0, false, false, "mnuViewAnswer"},
    {Key::F7, 0, false, true, "mnuView1Only"},
    {Key::F8, 0, false, true, "mnuViewTheme"},
    {Key::F9, 0, false, true, "mnuViewSound"},
    {Key::Character, U']', true, false, "mnuViewZoomIn"},
    {Key::Character, U'[', true, false, "mnuViewZoomOut"},
    {Key::Character, U'\\', true, false, "mnuViewZoomNormal"},
    {Key::Character, U'R', true, false, "mnuCrossResize"},
    {Key::Character, U'T', true, false, "mnuCrossTurn"},
    {Key::Character, U'I', true, false, "mnuCrossKarute"},
    {Key::Character, U'K', true, false, "mnuClueClue"},
    {Key::Character, U'L', true, false, "mnuCrossSelect"},
    {Key::Insert, 0, true, false, "mnuCrossAdd"},
    {Key::F1, 0, false, false, "mnuHelpHelp"},
};
}  // namespace

std::optional<CommandRef> shortcutFor(const KeyInput& key, bool gameMode) {
    if (key.alt()) return std::nullopt;
    if (key.key == Key::Delete && gameMode) return std::nullopt;
    char32_t ch = 0;
    if (key.key == Key::Character && key.text.size() == 1) {
        ch = key.text[0];
        if (ch >= U'a' && ch <= U'z') ch -= 32;
    }
    for (const Entry& e : entries) {
        if (e.key != key.key || e.ctrl != key.ctrl()) continue;
        if (e.key == Key::Character && e.ch != ch) continue;
        // Zoom keys work with or without Shift.
        const bool zoom = e.ch == U'[' || e.ch == U']' || e.ch == U'\\';
        if (!zoom && e.shift != key.shift()) continue;
        return CommandRef{e.name, -1};
    }
    return std::nullopt;
}

}  // namespace kelvane
