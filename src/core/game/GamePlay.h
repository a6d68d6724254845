#pragma once
// The game as the session runs it: game mode entered from a distribution file, the
// solver's input from the keyboard, the mouse, the palette and the two small windows,
// the game menu, the progress file and the question asked before the game is left.

#include <string>

#include "edit/KeyInput.h"
#include "edit/RightMenu.h"
#include "game/Game.h"
#include "game/GameView.h"
#include "session/Host.h"
#include "session/SessionListener.h"

namespace kelvane {

class Session;
class DocumentLifecycle;

class GamePlay : public GameHooks {
public:
    // Joins the session and the document lifecycle (opening distribution files, the
    // progress question); leaves them again when destroyed.
    GamePlay(Session& session, DocumentLifecycle& lifecycle);
    ~GamePlay() override;
    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    Game& game() { return game_; }
    const Game& game() const { return game_; }
    bool active() const;

    // Opens a distribution file for play (the Open command's path for ".crx"); false when
    // the file was refused and nothing changed.
    bool open(const std::u32string& path);
    // Game mode on data read from the distribution file at path: the document shows the
    // solution's grid, the stored progress is read (a crossword's is deleted), the cursor
    // goes home and every view is redrawn.
    void start(GameData data, const std::u32string& path);

    // ---- Input ----------------------------------------------------------------------------
    // A cursor move to (x, y); userMove for keys and clicks (hint auto-fill, history).
    void cursorArrived(int x, int y, bool userMove);
    void cursorArrived(int x, int y) override { cursorArrived(x, y, true); }
    // A letter typed, chosen in the katakana menu or "＿" to erase (folded here).
    void guess(const std::u32string& letter) override;
    // Backspace, Shift+Backspace, Alt+Left, Alt+Right, Enter and Delete; true when used.
    bool keyPressed(const KeyInput& key) override;
    int cellNumber(int x, int y) override { return game_.numberAt(x, y); }
    // A palette button (both modes); shift: Shift was held when the button went down.
    void paletteClicked(int position, bool shift);
    // A press in the answer field or the check table, in pixels of its drawing area.
    void boxPressed(bool answerField, int x, int y, int pitch);

    // ---- The game menu ---------------------------------------------------------------------
    void Back();
    void Forward();
    void Restart();
    void ShowSolution();
    bool canBack() const { return active() && game_.backEnabled(); }
    bool canForward() const { return active() && game_.nextEnabled(); }
    bool canRestart() const { return active() && game_.restartEnabled(); }
    bool canShowSolution() const { return active() && game_.goalEnabled(); }

    // ---- Progress --------------------------------------------------------------------------
    // Before the game is left: Yes, No or Cancel (Cancel: the caller stops).
    MessageAnswer SaveProgressPrompt();
    void DeleteProgress();

    // ---- What the views show ---------------------------------------------------------------
    view::CellView cellView(int x, int y, int cursorPhase) const;
    int numberUnderCursor() const;
    // What the right-click menu and the command enabling need to know about cell (x, y).
    GameMenuInfo menuInfoAt(int x, int y) const;
    GameMenuInfo menuInfo(int x, int y) override { return menuInfoAt(x, y); }

private:
    void apply(const GameChange& change);
    // The game menu's enabling after a move: history in the registry, the rest from the game.
    void refreshCommands();
    void moveCursorTo(int x, int y);
    void paletteEdit(const std::u32string& entry, bool shift);
    bool jumpIsSilent(int x, int y) const;

    Session& session_;
    DocumentLifecycle& lifecycle_;
    Game game_;
};

}  // namespace kelvane
