#pragma once
// What the session tells the windows that follow it. A window (or any other part) derives
// from SessionListener, overrides what it needs and subscribes with Session::subscribe; it
// unsubscribes before it goes, in any order. What the session asks of the outside world goes
// through the Host instead.

#include <string>
#include <string_view>

#include "edit/KeyInput.h"
#include "edit/RightMenu.h"

namespace kelvane {

class SessionListener {
public:
    virtual ~SessionListener() = default;

    // The cursor moved, the selection changed or a letter highlight was set.
    virtual void cursorMoved() {}
    // An edit marked the document modified.
    virtual void documentEdited() {}
    // The session read the board's words again (after every cell edit, undo, redo, board
    // operation and new board): the letter tallies and the word statistics are current.
    virtual void wordStateChanged() {}
    // The document's own settings changed: its kind, hint, answer, theme words or unusable
    // letters (the word state already follows them).
    virtual void documentSettingsChanged() {}
    // A new, opened or played document took the old one's place.
    virtual void documentReplaced() {}
    // A sound event was played or not (its name either way).
    virtual void soundEvent(std::u32string_view /*name*/) {}
    // After an edit: the open searches re-read their runs (undoing: without sounds).
    virtual void reevaluateSearches(bool /*undoing*/) {}
    // The board shrank to width x height: searches with runs outside it close.
    virtual void closeSearchWindowsOutside(int /*width*/, int /*height*/) {}
    // The board is cleared or replaced: every search closes.
    virtual void closeAllSearchWindows() {}
    // The board was transposed: runs swap their columns and rows.
    virtual void transposeSearches() {}
};

// The game side, injected into the session while a puzzle is played (Session::setGame).
class GameHooks {
public:
    virtual ~GameHooks() = default;
    // A key in game mode; true when the game used it.
    virtual bool keyPressed(const KeyInput& /*key*/) { return false; }
    // The number of the cell at (x, y); 0 for none.
    virtual int cellNumber(int /*x*/, int /*y*/) { return 0; }
    // What the right-click menu needs to know about the cell at (x, y).
    virtual GameMenuInfo menuInfo(int /*x*/, int /*y*/) { return {}; }
    // The game cursor arrived at (x, y).
    virtual void cursorArrived(int /*x*/, int /*y*/) {}
    // The solver entered a letter.
    virtual void guess(const std::u32string& /*letter*/) {}
};

}  // namespace kelvane
