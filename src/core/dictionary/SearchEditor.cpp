/*
 * Writes into a search run of the grid from a result list, by driving the session as if the text
 * were typed. writeIntoRun builds the exact keystroke text: the word cut or padded to the run,
 * with black squares around it. It places the cursor and enters the text, then reports whether the
 * duplicate prompt kept the write. insertCandidate and takeBack are the two callers. They keep the
 * manager's pending-insertion record in step, so a finished insertion is made final only when
 * another run is written or the grid is re-evaluated.
 */
#include "dictionary/SearchEditor.h"

#include <algorithm>

#include "text/Fold.h"

namespace kelvane {

namespace {

std::u32string withUnknownAsEmpty(std::u32string text) {
    // The list shows unknown letters as "？"; typing them as EmptyCell clears those cells instead
    // of writing a question mark.
    std::replace(text.begin(), text.end(), U'？', EmptyCell);
    return text;
}

}  // namespace

bool SearchEditor::editable(int slot, int run) const {
    if (session_.document().GameMode || session_.PreviewMode) return false;
    if (slot < 0 || slot >= MaxSearchWindows) return false;
    const SearchRecord& record = searches_.record(slot);
    return record.InUse && run >= 0 && run < record.RunCount;
}

bool SearchEditor::writeIntoRun(int slot, int run, std::u32string text) {
    const SearchRun& r = searches_.record(slot).Runs[static_cast<std::size_t>(run)];
    // Only one axis varies along a run, so the length is taken from that axis.
    const int length = r.isDown() ? r.EndY - r.StartY + 1 : r.EndX - r.StartX + 1;
    const int dir = r.isDown() ? 1 : 0;
    text = withUnknownAsEmpty(std::move(text));
    // The word fills the run exactly: cut, or padded with "keep the cell".
    if (static_cast<int>(text.size()) > length) text.resize(static_cast<std::size_t>(length));
    while (static_cast<int>(text.size()) < length) text.push_back(KeepCell);
    // The closing black square follows the padded word, so it lands on the cell just past the run.
    text.push_back(BlackCell);
    int x = r.StartX, y = r.StartY;
    // A run starting on column or row 0 has no cell before it, so no opening black square is typed
    // there. For an across run at x 3 to 6 with word "アイ", the text is black, "アイ", two KeepCell,
    // black, entered from x 2.
    const bool atEdge = dir == 0 ? x == 0 : y == 0;
    if (!atEdge) {
        text.insert(text.begin(), BlackCell);
        if (dir == 0)
            --x;
        else
            --y;
    }
    searches_.beginWriting(slot, run);
    session_.placeCursor(x, y, dir);
    const std::u32string message = session_.EnterText(text);
    searches_.endWriting();
    // The cursor stays on the run's first cell.
    session_.placeCursor(r.StartX, r.StartY, dir);
    // Taken after entry but before the prompt, so the comparison below shows whether the prompt
    // changed the run.
    const std::u32string written = RunPattern(session_.document(), r.StartX, r.StartY, r.EndX, r.EndY);
    session_.DuplicatePrompt(message);
    // The duplicate question may have undone the write.
    return RunPattern(session_.document(), r.StartX, r.StartY, r.EndX, r.EndY) == written;
}

bool SearchEditor::insertCandidate(int slot, int run, const std::u32string& item) {
    if (!editable(slot, run)) return false;
    // Surrounding blanks go; the word is checked like typed text.
    std::u32string word = item;
    const auto isBlank = [](char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\t'; };
    while (!word.empty() && isBlank(word.front())) word.erase(word.begin());
    while (!word.empty() && isBlank(word.back())) word.pop_back();
    if (word.empty()) return false;
    word = FoldText(word);
    // Folding can empty the word, so emptiness is checked again.
    if (word.empty() || !session_.checkEnteredText(word)) return false;

    const SearchRun& r = searches_.record(slot).Runs[static_cast<std::size_t>(run)];
    const InsertionRecord& last = searches_.lastInsertion();
    if (last.exists()) {
        if (last.slot == slot && last.run == run &&
            RunPattern(session_.document(), r.StartX, r.StartY, r.EndX, r.EndY) == word) {
            session_.PlaySoundEvent(U"Input");
            return false;
        }
        // The pending insertion of another run is finalised before this run takes its place.
        if (last.slot != slot || last.run != run) searches_.FinishInsertion(session_.document());
    }
    // A write taken back at once by the duplicate question leaves nothing pending.
    if (!writeIntoRun(slot, run, word)) return false;
    searches_.recordInsertion(InsertionRecord{slot, run, word});
    return true;
}

bool SearchEditor::canTakeBack(int slot, int run) const {
    if (slot < 0 || slot >= MaxSearchWindows) return false;
    const SearchRecord& record = searches_.record(slot);
    if (!record.InUse || run < 0 || run >= record.RunCount) return false;
    const SearchRun& r = record.Runs[static_cast<std::size_t>(run)];
    // LabelTag holds what the list was built for, or the inserted word once an insertion has been
    // finished; any difference means there is something to restore.
    return RunPattern(session_.document(), r.StartX, r.StartY, r.EndX, r.EndY) != r.LabelTag;
}

bool SearchEditor::takeBack(int slot, int run) {
    if (!canTakeBack(slot, run) || !editable(slot, run)) return false;
    const std::u32string tag = searches_.record(slot).Runs[static_cast<std::size_t>(run)].LabelTag;
    const InsertionRecord& last = searches_.lastInsertion();
    // A pending insertion into this run is dropped, so restoring the pattern does not later mark
    // it complete.
    if (last.slot == slot && last.run == run) searches_.forgetInsertion();
    // The result is ignored; takeBack reports true even if the duplicate prompt undid the restore.
    writeIntoRun(slot, run, tag);
    return true;
}

}  // namespace kelvane
