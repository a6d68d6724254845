/*
 * Holds the clue editor's state for one session as a flat list of rows: a Down header and its
 * words, then an Across header and its words, each word row carrying its clue. The constructor
 * saves the session's cursor and direction, copies the clue table, builds the rows and starts
 * editing the first word. Every move first calls commitText, which normalises the in-place text
 * and copies it to each row of the same word. startEdit then loads the new row and highlights its
 * word in the grid. ok writes the rows into the document through CommitClues and, optionally, into
 * the clue library; cancel asks before discarding; closed restores the saved cursor.
 */
#include "clues/ClueEditor.h"

#include <algorithm>
#include <unordered_set>

#include "clues/ClueTable.h"
#include "session/Session.h"
#include "text/NumberFormat.h"

namespace kelvane {

// The cursor and direction are saved here so that closed() can put them back after startEdit has
// highlighted other words in the grid.
ClueEditor::ClueEditor(Session& session) : session_(session) {
    cursorX_ = session.CursorX();
    cursorY_ = session.CursorY();
    direction_ = session.Direction();
    const PuzzleDocument& doc = session.document();
    // This copy of the table as it was opened is what CommitClues draws on for the clues of words
    // that are no longer in the grid.
    OpenedClues = doc.Clues;
    // Down is added before Across, so when both groups exist the Down header is row 0. With no
    // words at all, selected_ stays -1 and nothing is edited.
    addGroup(ClueRowKind::DownHeader, DownWords(doc), 1, doc);
    addGroup(ClueRowKind::AcrossHeader, AcrossWords(doc), 0, doc);
    if (WordItemCount > 0) {
        // Row 0 is always a header, because a group gets a header only when it has words;
        // startEdit steps past it to row 1.
        selected_ = 0;
        startEdit();
    }
}

void ClueEditor::addGroup(ClueRowKind header, const std::vector<std::u32string>& words, int direction,
                          const PuzzleDocument& doc) {
    // A direction without words gets no header row, so its header index stays -1 and F2 or F3 does
    // nothing for it.
    if (words.empty()) return;
    const bool down = header == ClueRowKind::DownHeader;
    (down ? DownHeaderIndex : AcrossHeaderIndex) = static_cast<int>(rows_.size());
    rows_.push_back({header, down ? U"Down" : U"Across", down ? DownHeaderText : AcrossHeaderText, {}, direction});
    for (const auto& word : words) {
        // Keys number the words across both groups: with three down words, the first across word
        // gets the key "Data4".
        ClueRow row{ClueRowKind::Word, U"Data" + toU32(WordItemCount + 1), word, {}, direction};
        // Each row starts with the clue stored for its word. CluedCount counts rows, so a clued
        // word listed both down and across counts twice.
        if (const ClueEntry* entry = findClue(doc, word)) {
            row.clue = entry->ClueText;
            if (!row.clue.empty()) ++CluedCount;
        }
        rows_.push_back(std::move(row));
        ++WordItemCount;
    }
}

const ClueRow* ClueEditor::selectedRow() const {
    // The bounds check makes selected_ == -1 (no words) yield null instead of indexing.
    if (selected_ < 0 || selected_ > lastRow()) return nullptr;
    return &rows_[static_cast<std::size_t>(selected_)];
}

void ClueEditor::startEdit() {
    if (WordItemCount == 0) {
        editing_ = false;
        return;
    }
    // One step is enough, because every header is followed by at least one word row.
    if (isHeader(selected_)) ++selected_;
    text_ = rows_[static_cast<std::size_t>(selected_)].clue;
    EditStartText = text_;
    editing_ = true;
    // Moving to a row selects its word in the main grid; closed() clears that selection again.
    HighlightWordInGrid(session_, rows_[static_cast<std::size_t>(selected_)].text);
}

// Keeps CluedCount in step with the rows. Going from empty to filled adds one, filled to empty
// takes one away, and replacing one non-empty text with another leaves the count unchanged.
void ClueEditor::setClue(int row, const std::u32string& clue) {
    ClueRow& r = rows_[static_cast<std::size_t>(row)];
    if (r.clue == clue) return;
    if (r.clue.empty()) ++CluedCount;
    if (clue.empty()) --CluedCount;
    r.clue = clue;
}

void ClueEditor::commitText() {
    if (!editing_ || selected_ < 0) return;
    text_ = normaliseClueText(text_);
    // The comparison is with the text loaded by startEdit, so stepping through rows without typing
    // never sets Modified.
    if (text_ == EditStartText) return;
    Modified = true;
    // This is updated so that committing the same text again on this row is a no-op.
    EditStartText = text_;
    // A word listed both down and across has one clue: the table keys clues by the word's
    // text, so every row of that word shows (and keeps) the text just written.
    const std::u32string word = rows_[static_cast<std::size_t>(selected_)].text;
    // For example, if "ABC" is both a down and an across word, editing either row writes the new
    // clue into both, and CluedCount changes once per row.
    for (int i = 0; i <= lastRow(); ++i)
        if (!isHeader(i) && rows_[static_cast<std::size_t>(i)].text == word) setClue(i, text_);
}

void ClueEditor::moveTo(int row, bool forward) {
    if (WordItemCount == 0) return;
    // Out-of-range targets are clamped, so a page move past the end lands on the last row.
    row = std::clamp(row, 0, lastRow());
    if (isHeader(row)) {
        row += forward ? 1 : -1;
        // Row 0 can only be reached by stepping back. Any other header is passed in the direction
        // of travel, so moving backward lands on the last word of the group above.
        if (row < 0) row = 1;  // above the first header: its first word
    }
    // commitText runs before selected_ changes because it writes into the row selected_ points at.
    commitText();
    selected_ = row;
    startEdit();
}

void ClueEditor::select(int row) {
    if (WordItemCount == 0 || row < 0 || row > lastRow()) return;
    commitText();
    // A click on a header selects the word right after it.
    selected_ = isHeader(row) ? row + 1 : row;
    startEdit();
}

void ClueEditor::moveNext() {
    if (WordItemCount == 0) return;
    int row = selected_ + 1;
    // Going past the end wraps to row 0, the first header, which moveTo turns into row 1.
    if (row > lastRow()) row = 0;
    moveTo(row, true);
}

void ClueEditor::movePrev() {
    if (WordItemCount == 0) return;
    int row = selected_ - 1;
    // This wraps to the last row. A header reached here is skipped by one more step, wrapping
    // again if that header was row 0; for example, from row 1 it goes to the last row.
    if (row < 0) row = lastRow();
    if (isHeader(row)) {
        --row;
        if (row < 0) row = lastRow();
    }
    moveTo(row, false);
}

bool ClueEditor::moveBlank(int step) {
    if (WordItemCount == 0) return false;
    commitText();
    // n counts all rows, headers included, and the modular step visits every other row once in
    // either direction. With 5 rows, selected_ 1 and step -1, it checks rows 0, 4, 3 and 2, then
    // stops back at 1.
    const int n = lastRow() + 1;
    for (int i = (selected_ + step + n) % n; i != selected_; i = (i + step + n) % n) {
        if (isHeader(i) || !rows_[static_cast<std::size_t>(i)].clue.empty()) continue;
        selected_ = i;
        startEdit();
        return true;
    }
    // When every other word already has a clue, it beeps and restarts editing on the same row;
    // commitText has already stored the current text.
    session_.Beep();
    startEdit();
    return false;
}

bool ClueEditor::moveNextBlank() { return moveBlank(1); }
bool ClueEditor::movePrevBlank() { return moveBlank(-1); }

void ClueEditor::movePageDown(const ClueListView& view) {
    if (WordItemCount == 0) return;
    // For example, with firstVisible 10 and pageRows 8, pageEnd is 18, or 17 if row 18 is a
    // header. The first press goes to that row; after that, each press moves a further page.
    const int p = std::max(1, view.pageRows);
    int pageEnd = view.firstVisible + p;
    if (isHeader(pageEnd)) --pageEnd;
    moveTo(selected_ < pageEnd ? pageEnd : selected_ + p, true);
}

void ClueEditor::movePageUp(const ClueListView& view) {
    if (WordItemCount == 0) return;
    const int p = std::max(1, view.pageRows);
    const int first = view.firstVisible;
    // This mirrors PageDown. The first press goes to the top visible row, or to the word under a
    // top header; once the selection is there, each press moves a whole page up.
    if (selected_ == first || (isHeader(first) && selected_ == first + 1))
        moveTo(selected_ - p, false);
    else
        moveTo(first, true);
}

void ClueEditor::moveDownClues() {
    if (DownHeaderIndex < 0) return;
    // The list is told to bring the header to the top. The move is skipped when the group's first
    // word is already selected, so its edit is not restarted.
    scrollToTop_ = DownHeaderIndex;
    if (selected_ != DownHeaderIndex + 1) moveTo(DownHeaderIndex + 1, true);
}

void ClueEditor::moveAcrossClues() {
    if (AcrossHeaderIndex < 0) return;
    scrollToTop_ = AcrossHeaderIndex;
    if (selected_ != AcrossHeaderIndex + 1) moveTo(AcrossHeaderIndex + 1, true);
}

void ClueEditor::moveLast() {
    if (WordItemCount > 0 && selected_ != lastRow()) moveTo(lastRow(), false);
}

void ClueEditor::moveFirst() {
    // Row 1 is the first word, since row 0 is always a header.
    if (WordItemCount > 0 && selected_ > 1) moveTo(1, true);
}

std::optional<int> ClueEditor::takeScrollToTop() {
    // Reading the value also clears it, so the list scrolls once per F2 or F3 press and not on
    // every refresh.
    auto row = scrollToTop_;
    scrollToTop_.reset();
    return row;
}

ClueKeyResult ClueEditor::keyPressed(const KeyInput& key, const ClueListView& view) {
    ClueKeyResult result;
    // used starts as true and only the final else clears it, so every key handled above counts as
    // taken.
    result.used = true;
    const bool shift = key.shift(), ctrl = key.ctrl();
    // Enter and Tab move like the arrow keys: alone they go forward, with Shift back, and with
    // Ctrl to the next row without a clue (Ctrl+Shift goes back to one).
    const bool enterLike = key.key == Key::Enter || key.key == Key::Tab;
    if ((key.key == Key::Down && !ctrl) || (enterLike && !shift && !ctrl))
        moveNext();
    else if ((key.key == Key::Down && ctrl) || (enterLike && ctrl && !shift))
        moveNextBlank();
    else if ((key.key == Key::Up && !ctrl) || (enterLike && shift && !ctrl))
        movePrev();
    else if ((key.key == Key::Up && ctrl) || (enterLike && shift && ctrl))
        movePrevBlank();
    else if (key.key == Key::PageDown)
        movePageDown(view);
    else if (key.key == Key::PageUp)
        movePageUp(view);
    else if (key.key == Key::End && ctrl)
        moveLast();
    else if (key.key == Key::Home && ctrl)
        moveFirst();
    else if (key.key == Key::F2 && !shift && !ctrl)
        moveDownClues();
    else if (key.key == Key::F3 && !shift && !ctrl)
        moveAcrossClues();
    else if (key.key == Key::F5 && !ctrl)
        result.insert = editing_ ? (shift ? std::u32string(ClueLineText) : circleText()) : std::u32string();
    else if (key.key == Key::Character && ctrl && (key.text == U"d" || key.text == U"D"))
        result.lookUp = hasWords();
    else
        result.used = false;
    return result;
}

std::u32string ClueEditor::circleText() const {
    const ClueRow* row = selectedRow();
    if (!row || row->isHeader()) return {};
    // One circle per code point of the word; a three-letter word yields "○○○".
    return std::u32string(row->text.size(), U'○');
}

std::u32string ClueEditor::modifiedPanel() const { return Modified ? ModifiedPanelText : U""; }

std::u32string ClueEditor::infoPanel() const {
    if (WordItemCount == 0) return NoWordsText;
    // Numbers get thousands separators. With 1234 words and 1200 clued rows, it shows 1,234 words
    // of which 34 are unset.
    return formatNumber(WordItemCount, "###,##0") + U" 語中 " + formatNumber(WordItemCount - CluedCount, "###,##0") +
           U" 語が未設定です。";
}

bool ClueEditor::CommitClues(PuzzleDocument& doc) {
    // This is cleared before the empty-grid check, so even a grid without words drops the pending
    // restore.
    doc.DeletedClues.clear();  // a pending restore is given up
    if (WordItemCount == 0) return true;
    std::vector<ClueEntry> table;
    // The table holds at most MaxClues entries. Once it is full, complete turns false and nothing
    // more is added.
    const auto full = [&table] { return table.size() >= static_cast<std::size_t>(MaxClues); };
    bool complete = true;
    std::unordered_set<std::u32string> gridWords;
    for (const ClueRow& row : rows_) {
        if (row.isHeader()) continue;
        gridWords.insert(row.text);
        const std::u32string clue = normaliseClueText(row.clue);
        // After the table has filled, later rows are skipped, and the false return tells ok() that
        // some clue was dropped.
        if (clue.empty() || !complete) continue;
        if (full()) {
            complete = false;
            continue;
        }
        table.push_back({row.text, clue});
    }
    // Clues of words that are not in the grid now wait for their word to come back.
    for (const ClueEntry& entry : OpenedClues) {
        if (!complete) break;
        // Clues of words still in the grid come from the rows, edits included. An opened clue is
        // carried over only when its word has left the grid.
        if (gridWords.count(entry.Word)) continue;
        if (full()) {
            complete = false;
            break;
        }
        table.push_back(entry);
    }
    doc.Clues = std::move(table);
    return complete;
}

void ClueEditor::setLibrary(ClueLibrary* library, const std::u32string& projectName, bool remember) {
    library_ = library;
    projectName_ = projectName;
    remember_ = remember;
}

std::vector<LibraryClue> ClueEditor::suggestions() const {
    const ClueRow* row = selectedRow();
    // Suggestions show only while a word row is being edited and its text is empty after
    // normalising, so typing anything hides them.
    if (!library_ || !editing_ || !row || row->isHeader() || !normaliseClueText(text_).empty()) return {};
    return library_->cluesFor(row->text);
}

void ClueEditor::ok() {
    commitText();
    // When nothing changed, nothing is written and the document is not marked modified.
    if (!Modified) return;
    // A table that could not take every clue is reported, but the document is still marked
    // modified with the clues that fit.
    if (!CommitClues(session_.document()))
        session_.ShowMessage(ClueCommitFailedMessage, MessageButtons::OK, MessageIcon::Information);
    if (library_ && remember_) {
        std::vector<ClueEntry> written;
        // Only rows that have a clue are handed to the library.
        for (const ClueRow& row : rows_)
            if (!row.isHeader() && !row.clue.empty()) written.push_back({row.text, row.clue});
        // The library is a convenience: a file that cannot be written costs no clue.
        library_->remember(written, projectName_, ClueLibrary::today());
    }
    session_.MarkModified();
    Modified = false;
}

bool ClueEditor::cancel() {
    // The current text is committed first, so an uncommitted edit on the selected row counts as a
    // change.
    commitText();
    if (!Modified) return true;
    // The default button is the second one (No), so pressing Enter in the question keeps editing.
    if (session_.ShowMessage(ClueDiscardQuestion, MessageButtons::YesNo, MessageIcon::Exclamation, AppTitle,
                             DefaultButton::Second) == MessageAnswer::Yes)
        return true;
    startEdit();
    return false;
}

void ClueEditor::closed() {
    editing_ = false;
    // This removes the grid selection made by startEdit, then restores the cursor saved by the
    // constructor.
    session_.ClearSelection();
    session_.placeCursor(cursorX_, cursorY_, direction_);
}

}  // namespace kelvane
