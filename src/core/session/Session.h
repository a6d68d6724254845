#pragma once
// The editing session: owns the document, the settings and (as they arrive) the
// cursor, undo history, searches and game state. Core operations are its methods;
// everything outside goes through the Host.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clues/WordStatistics.h"
#include "commands/CommandRegistry.h"
#include "edit/BoardOps.h"
#include "edit/CellEdits.h"
#include "edit/Cursor.h"
#include "edit/KeyInput.h"
#include "edit/RightMenu.h"
#include "edit/RomajiComposer.h"
#include "edit/Selection.h"
#include "edit/Shortcuts.h"
#include "edit/UndoHistory.h"
#include "files/Settings.h"
#include "fill/FillGrid.h"
#include "host/Host.h"
#include "model/PuzzleDocument.h"
#include "session/SessionListener.h"

namespace kelvane {

class Session : public DocumentObserver {
public:
    explicit Session(Host& host);
    ~Session() override;

    Host& host() { return host_; }
    PuzzleDocument& document() { return document_; }
    const PuzzleDocument& document() const { return document_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // A message box shown in the dialog state (input bar closed, blink stopped, then restarted).
    MessageAnswer ShowMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                              const std::u32string& title = AppTitle,
                              DefaultButton defaultButton = DefaultButton::First);

    // The start-up document of the configured kind and size.
    void newDefaultDocument();
    // A fresh document of the given kind and size (cursor home, history emptied,
    // symmetry refreshed). Used by the new-puzzle command and by scripts.
    void newDocument(int kind, int width, int height, int symmetry = SymNone);
    // After the document's cells were replaced wholesale (opening a file): cursor home,
    // selection and history cleared, word state rebuilt, DuplicateWords back to "/"; the
    // listeners are told.
    void documentReplaced();
    // After the document's kind, hint, answer, theme words or unusable letters changed: the
    // word state follows them and the listeners are told. Whoever changes one calls this.
    void documentSettingsChanged();
    // プロパティ's kind: crossword or number crossword (no change, no notice).
    void SetPuzzleKind(int kind);

    // ---- Input from the window ------------------------------------------------------------
    // Key-down (and the character it produces) while the grid window has the focus.
    // Returns true when the key was used.
    bool keyPressed(const KeyInput& key);
    // Key-up: releasing Shift disarms a keyboard selection; the Apps key opens a menu.
    void keyReleased(const KeyInput& key);
    // Text typed outside the platform input method (a key's character, a paste into the
    // bar). In the alphanumeric mode each character is entered at once; in the kana modes
    // romaji go through the composer into the input bar, other characters into the bar as
    // they are.
    void textTyped(const std::u32string& text);
    // The platform input method started a composition (opens the input bar).
    void compositionStarted(Modifiers held = {});
    // The input bar's text as edited by the platform input method or the user.
    void setInputBarText(const std::u32string& text);
    // Enter in the input bar: commit its text.
    void commitInputBar();

    // The menu command a shortcut key runs in the current mode, if any.
    std::optional<CommandRef> shortcutCommand(const KeyInput& key) const;

    // Mouse on the grid, in cells. cellX/cellY outside the grid mean the work area around it.
    // fracX/fracY (0..1) give the pointer's place inside the cell for drag selection;
    // buttonHeld is true while the left or the right button is down (both drag a selection).
    void mousePressed(int cellX, int cellY, MouseButton button, Modifiers modifiers, bool doubleClick = false);
    void mouseMoved(int cellX, int cellY, double fracX, double fracY, bool buttonHeld, Modifiers modifiers);
    void mouseReleased(int cellX, int cellY, MouseButton button, Modifiers modifiers);
    // A left click on the input bar's empty area.
    void inputBarAreaClicked();
    // The popup the last input event asked for; reading it clears it.
    PopupRequest takePopupRequest();

    // Every command of the program: names, keys, enabling and handlers. The session installs
    // the handlers of its own commands; the windows and the command line add theirs.
    commands::CommandRegistry& commands() { return commands_; }
    const commands::CommandRegistry& commands() const { return commands_; }
    // Runs a command through the registry (cmd::EditUndo, cmd::EditSymmetryType 1 …). True when
    // it ran or is disabled here (disabled commands do nothing); false when the name is unknown
    // or nothing here carries it out.
    bool runCommand(std::string_view controlName, int index = -1);
    bool isCommandEnabled(std::string_view controlName, int index = -1) const;
    // Control names of the editing commands that are enabled now (Edit and Cross menus).
    std::vector<std::string> enabledEditCommands() const;
    // The right-click and drag menus as the window should show them now.
    RightMenuState rightMenuState() const;
    DragMenuState dragMenuState() const;

    // ---- What the view draws --------------------------------------------------------------
    const CursorState& cursor() const { return cursor_; }
    int CursorX() const { return cursor_.CursorX; }
    int CursorY() const { return cursor_.CursorY; }
    int Direction() const { return cursor_.Direction; }
    const Selection& selection() const { return selection_; }
    bool isSelected(int x, int y) const;  // inside the selection or the letter highlight
    const std::u32string& HighlightLetters() const { return selection_.HighlightLetters; }
    bool InputBarOpen() const { return inputBarOpen_; }
    const std::u32string& inputBarText() const { return inputBarText_; }
    // The romaji still being composed (shown after the bar's text).
    const std::u32string& composingText() const { return composer_.pending(); }
    int InputMode() const { return inputMode_; }
    void SetInputMode(int mode);
    // The position label (Label2).
    std::u32string positionLabel() const;
    const std::vector<DuplicateOutline>& duplicateOutlines() const { return wordStats_.outlines; }
    // The words of the last rebuild (the word list shows them).
    const WordStatistics& wordStatistics() const { return wordStats_; }
    bool ZoomBoxFocused = false;

    // ---- Cursor and selection -------------------------------------------------------------
    void MoveCursor(int dx, int dy, bool toggle);
    void setCursor(int x, int y);  // absolute move through MoveCursor
    // Puts the cursor on (x, y) with direction dir even while a selection is active (the
    // search windows write a word into the selected run this way); runs are re-read.
    void placeCursor(int x, int y, int dir);
    void OpenInputBar();
    void CloseInputBar();
    void ClearSelection();
    void SetSelectionEnd(int x, int y);
    // Selects the straight run from (startX, startY) to (endX, endY) (the search windows
    // show their run this way); the cursor goes to its first cell in the run's direction.
    void SelectRun(int startX, int startY, int endX, int endY);
    void SetHighlightLetters(const std::u32string& letters);
    std::u32string SelectionText() const;

    // ---- Cell edits -----------------------------------------------------------------------
    bool WriteSymmetric(int x, int y, const std::u32string& t, bool refreshPalette, int d);
    std::u32string EnterText(const std::u32string& t);
    void PutBlack(int x, int y);
    // Blank or Backspace.
    void PutBlank(int x, int y, EditKind kind = EditKind::Blank);
    void PutLetter(const std::u32string& letter);
    void ToggleMark();
    void SetMark(int x, int y, bool on);
    void SetSymmetry(int value);
    void RefreshSymmetryMenu();
    void DuplicatePrompt(const std::u32string& message);
    void DeleteCommand();  // "削除(&D)" and "空白(&S)"
    // The character check of typed text; shows the message and returns false when refused.
    bool checkEnteredText(const std::u32string& folded);
    // Entry + advance + duplicate prompt, as a commit of the input bar does.
    void enterAndAdvance(const std::u32string& text);
    const std::u32string& OldContents() const { return edits_.OldContents; }

    // ---- Undo and redo --------------------------------------------------------------------
    std::u32string RecordEdit(int x, int y, int dir, const std::u32string& text, const EditOperation& op, int sym);
    // Writes the letters of an automatic fill (a board of the document's size) as one
    // undoable edit; false when it changes nothing.
    bool ApplyFill(const FillGrid& filled);
    void Undo();
    void Redo();
    void ResetHistory();
    bool canUndo() const;  // enabled state of the commands
    bool canRedo() const;
    const UndoHistory& history() const { return history_; }

    // ---- Clipboard ------------------------------------------------------------------------
    void Copy();
    void Cut();
    void Paste();

    // ---- Board operations -----------------------------------------------------------------
    // サイズ変更: the size comes from Host::askResize.
    void ResizeBoard();
    // The dialog's OK: validation messages and the loss question. Returns the dialog's
    // result when it closes (No keeps the current size), nothing when it stays open.
    std::optional<ResizeResult> resizeDialogOk(int width, int height);
    void ResizeBoardTo(int width, int height);  // steps 3 onwards of the command
    void TransposeBoard();
    void TransposeCommand();  // "タテヨコ反転(&F)": transpose and record
    void ClearLetters();
    void ClearAll();

    // ---- Listeners ------------------------------------------------------------------------
    // Windows that follow the session join and leave here, in any order; a listener may
    // leave while it is being told something.
    void subscribe(SessionListener* listener);
    void unsubscribe(SessionListener* listener);
    // The game while a puzzle is played (null: none).
    void setGame(GameHooks* game) { game_ = game; }
    GameHooks* game() const { return game_; }
    // What the right-click menu needs to know about the cursor cell in game mode.
    GameMenuInfo gameMenuInfo() const;
    // Every search window closes (a document is replaced or cleared).
    void closeAllSearchWindows();

    // ---- Word state -----------------------------------------------------------------------
    std::u32string ReevaluateAfterEdit();
    // Reads the board's words again and tells the listeners (wordStateChanged).
    std::u32string RebuildWordStatistics();
    void RedrawDuplicateOutlines();

    // ---- Document state -------------------------------------------------------------------
    bool Modified = false;
    void MarkModified();
    bool PreviewMode = false;

    // ---- Sounds ---------------------------------------------------------------------------
    // The executable's folder; sound files are looked up in its "sounds" folder.
    std::string AppDir;
    // Plays a named sound event through the settings; returns true when a file was started.
    bool PlaySoundEvent(std::u32string_view name);
    void Beep();

    // DocumentObserver
    void cellWritten(int x, int y) override;
    void paletteButtonChanged(int letterIndex) override;
    void gridReset() override;

private:
    void registerCommands();
    void refreshEnabling();
    void readRuns();
    void afterKeyboardMove();
    void advanceAfterText(int n);
    void carriageReturn(bool back);
    void wordMove(Key key);
    void shiftArrow(Key key);
    void backspace();
    void spaceKey(Modifiers modifiers);
    void commitText(const std::u32string& text);
    void restoreEntry(const UndoEntry& e);
    void afterHistoryStep(int x, int y);
    // The one path of a grid edit: the symmetric write (in direction writeDir), its undo
    // entry (with recordDir, the entry direction) and the modified mark. nullopt: nothing
    // was written; else the duplicate message of the edit (empty: none).
    std::optional<std::u32string> writeAndRecord(int x, int y, const std::u32string& text, int writeDir, int recordDir,
                                                 const EditOperation& op);
    void enterAlphanumeric(const std::u32string& ch);
    void composeText(const std::u32string& text);
    bool gameMode() const { return document_.GameMode; }

    Host& host_;
    PuzzleDocument document_;
    Settings settings_;
    CursorState cursor_;
    Selection selection_;
    CellEdits edits_;
    UndoHistory history_;
    WordStatistics wordStats_;
    RomajiComposer composer_;
    bool inputBarOpen_ = false;
    std::u32string inputBarText_;
    int inputMode_ = InputKatakana;
    PopupRequest popup_;
    bool undoing_ = false;
    bool shiftSelecting_ = false;
    std::vector<SessionListener*> listeners_;
    GameHooks* game_ = nullptr;
    commands::CommandRegistry commands_;

    // Tells every listener that is still subscribed when its turn comes.
    template <typename F>
    void notify(F&& tell) {
        const std::vector<SessionListener*> now = listeners_;
        for (SessionListener* l : now)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) tell(*l);
    }
};

}  // namespace kelvane
