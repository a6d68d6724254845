#pragma once
// The clue editor (カギエディタ): one row per complete word of the grid, down words then
// across words under their headers, each with its clue. The author moves from row to row
// and types into the in-place editor; OK writes the clues back into the clue table.
// The window only shows this state and forwards keys and clicks.

#include <optional>
#include <string>
#include <vector>

#include "clues/ClueLibrary.h"
#include "edit/KeyInput.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

class Session;

enum class ClueRowKind { DownHeader, AcrossHeader, Word };

struct ClueRow {
    ClueRowKind kind = ClueRowKind::Word;
    std::u32string key;   // "Down", "Across", "Data1" …
    std::u32string text;  // column 1: the header's caption or the word
    std::u32string clue;  // column 2: the clue (empty for headers)
    int direction = 0;    // 0 across, 1 down
    bool isHeader() const { return kind != ClueRowKind::Word; }
};

inline constexpr const char32_t* ClueEditorCaption = U"カギエディタ";
inline constexpr const char32_t* DownHeaderText = U"タテのカギ";
inline constexpr const char32_t* AcrossHeaderText = U"ヨコのカギ";
inline constexpr const char32_t* ClueRulerText =
    U"         |        1|0        |        2|0        |        3|0        |        4|0";
inline constexpr const char32_t* ClueToolTip = U"ここにカギを入力します。";
inline constexpr const char32_t* NoWordsText = U"ワードがありません。";
inline constexpr const char32_t* ModifiedPanelText = U"変更あり";
inline constexpr const char32_t* ClueLineText = U"──";
inline constexpr const char32_t* ClueDiscardQuestion = U"カギの編集を破棄します。よろしいですか？";
inline constexpr const char32_t* ClueCommitFailedMessage =
    U"一部のカギを保存することができませんでした。\n不都合がある場合、ソフトウェアの開発者に問い合わせて下さい。";

// What the list shows right now, for the page moves.
struct ClueListView {
    int firstVisible = 0;  // row index of the topmost visible row
    int pageRows = 10;     // rows that fit in the list, less two; at least 1
};

// What a key in the in-place editor asks the window to do beyond the move itself.
struct ClueKeyResult {
    bool used = false;      // the key was taken (never typed into the clue)
    std::u32string insert;  // text to type at the caret (○○○ and ───)
    bool lookUp = false;    // look the selected word up in the web dictionary
};

class ClueEditor {
public:
    // Opens the editor on the session's grid and clue table (the table is copied).
    explicit ClueEditor(Session& session);

    const std::vector<ClueRow>& rows() const { return rows_; }
    // The selected row; -1 when there are no words.
    int selected() const { return selected_; }
    bool hasWords() const { return WordItemCount > 0; }
    const ClueRow* selectedRow() const;

    // The in-place editor's text while a row is being edited.
    const std::u32string& text() const { return text_; }
    // The author typed (or chose a remembered clue): the in-place editor holds text.
    void setText(const std::u32string& text) { text_ = text; }
    bool editing() const { return editing_; }

    // Starts editing the selected row (a header passes to the row after it): its clue goes
    // into the in-place editor and its word is selected in the main grid.
    void startEdit();
    // The in-place editor's text, trimmed, becomes the selected row's clue.
    void commitText();

    // Moves: each commits the text, selects, then starts editing. The blank moves return
    // false (and beep) when no other row lacks a clue.
    void select(int row);  // a click on a row
    void moveNext();
    void movePrev();
    bool moveNextBlank();
    bool movePrevBlank();
    void movePageDown(const ClueListView& view);
    void movePageUp(const ClueListView& view);
    void moveDownClues();    // F2
    void moveAcrossClues();  // F3
    void moveLast();         // Ctrl+End
    void moveFirst();        // Ctrl+Home
    // The row the list should scroll to the top (after F2 or F3); reading it clears it.
    std::optional<int> takeScrollToTop();

    // A key in the in-place editor (or the list).
    ClueKeyResult keyPressed(const KeyInput& key, const ClueListView& view);
    // "○○○ の挿入": one "○" for every letter of the selected word.
    std::u32string circleText() const;

    // The clue library: the editor offers its clues for an empty row and, when remember is
    // set, OK adds the clues written here (with the project's file name).
    void setLibrary(ClueLibrary* library, const std::u32string& projectName, bool remember);
    // The remembered clues for the selected word while the in-place editor is empty.
    std::vector<LibraryClue> suggestions() const;

    // Status panels: "Modified" and "Info".
    std::u32string modifiedPanel() const;
    std::u32string infoPanel() const;

    // OK: commits the text, then, when something changed, writes the clues into the table
    // (telling the author when the table could not take them all) and marks the document
    // modified. The editor is closed afterwards.
    void ok();
    // Cancel, Esc or the close box: true when the editor may close (nothing changed, or
    // the author agreed to discard the changes). False resumes editing.
    bool cancel();
    // After the editor has closed (either way): the main window's cursor and direction
    // come back and the selection is cleared.
    void closed();

    // Writes the rows back into the clue table: the rows' clues in list order, then the
    // clues of words no longer in the grid. False when the table could not take them all.
    bool CommitClues(PuzzleDocument& doc);

    // Editor state.
    std::vector<ClueEntry> OpenedClues;
    int WordItemCount = 0;
    int CluedCount = 0;
    int DownHeaderIndex = -1;    // row index, -1 when absent
    int AcrossHeaderIndex = -1;  // row index, -1 when absent
    std::u32string EditStartText;
    bool Modified = false;

private:
    void addGroup(ClueRowKind header, const std::vector<std::u32string>& words, int direction,
                  const PuzzleDocument& doc);
    void moveTo(int row, bool forward);
    bool moveBlank(int step);
    int lastRow() const { return static_cast<int>(rows_.size()) - 1; }
    bool isHeader(int row) const {
        return row >= 0 && row <= lastRow() && rows_[static_cast<std::size_t>(row)].isHeader();
    }
    void setClue(int row, const std::u32string& clue);

    Session& session_;
    std::vector<ClueRow> rows_;
    int selected_ = -1;
    std::u32string text_;
    bool editing_ = false;
    std::optional<int> scrollToTop_;
    ClueLibrary* library_ = nullptr;
    std::u32string projectName_;
    bool remember_ = false;
    int cursorX_ = 0, cursorY_ = 0, direction_ = 0;
};

}  // namespace kelvane
