/*
 * Holds the publish wizard's state and rules apart from its dialog. The constructor diagnoses the
 * board and ticks every numbering candidate. next and back move through pages 0–3 for a number
 * crossword, or through pages 0 and 4 for a crossword. Entering page 3 sorts the ticked targets
 * into the check table and runs the decoding check when a dictionary was given. Manual edits then
 * rearrange table_, and fairness() maps the check's numbers onto the edited table through
 * checkedTable_. finish or quickPublish copies the outcome into the public fields that the publish
 * command reads.
 */
#include "numcro/PublishWizard.h"

#include <algorithm>

#include "session/NewDocumentRules.h"
#include "text/NumberFormat.h"

namespace kelvane {

std::u32string numberingCandidates(const PuzzleDocument& doc) {
    std::u32string letters;
    // Covers table positions 0 through 100 inclusive; KeepCell entries are skipped.
    for (int i = 0; i <= 100; ++i) {
        const char32_t c = LetterTable[static_cast<std::size_t>(i)];
        if (c != KeepCell && doc.useCount(i) >= 2) letters.push_back(c);
    }
    // The loop is bounded by both vectors, so a letter without a stored count is left out.
    for (std::size_t k = 0; k < doc.extraLetters().size() && k < doc.extraUseCounts().size(); ++k)
        if (doc.extraUseCounts()[k] >= 2) letters.push_back(doc.extraLetters()[k]);
    return letters;
}

int BringForward(std::u32string& table, std::u32string_view text, int s) {
    const int k = static_cast<int>(table.size());
    if (s < 1 || s > k || text.empty()) return s;
    int p = s;
    for (const char32_t c : text) {
        // Once every row from s to k is filled, the rest of text is ignored.
        if (p > k) break;
        for (int j = 1; j <= k; ++j) {
            // Rows before s are not protected: with table ABCDE, s = 3 and text A, the A moves to
            // row 3 and the C to row 1.
            if (j >= s && j <= p - 1) continue;  // placed by this run already
            if (table[static_cast<std::size_t>(j - 1)] != c) continue;
            std::swap(table[static_cast<std::size_t>(p - 1)], table[static_cast<std::size_t>(j - 1)]);
            ++p;
            break;
        }
    }
    // Example: with table ABCDE, text DB and s = 1, D swaps with A to give DBCAE and p becomes 2.
    // B already sits at row 2 and swaps with itself, p becomes 3, and 3 is returned. Filling row k
    // leaves p = k + 1, which is why the result is capped at k.
    return std::min(p, k);
}

std::u32string boardLetterOrder(const PuzzleDocument& doc) {
    std::u32string letters;
    for (int y = 0; y < doc.Height; ++y) {
        for (int x = 0; x < doc.Width; ++x) {
            const char32_t c = doc.cell(x, y);
            // find keeps only first occurrences, so the cost is cells times distinct letters.
            if (c != EmptyCell && c != BlackCell && letters.find(c) == std::u32string::npos) letters.push_back(c);
        }
    }
    return letters;
}

std::u32string NumberingOrder(const std::u32string& ticked, int sortMethod, const PuzzleDocument& doc,
                              RandomSource& random) {
    std::u32string table = ticked;
    const auto k = static_cast<uint32_t>(table.size());
    // Zero or one target has no order to choose.
    if (k < 2) return table;
    if (sortMethod == SortFullRandom || sortMethod == SortHintFirst) {
        // Every position is swapped once with a random position, which may be itself.
        for (uint32_t i = 0; i < k; ++i) std::swap(table[i], table[random.below(k)]);
        // Hint letters are pulled to the front after the shuffle, and the other rows keep whatever
        // order the shuffle and those swaps left.
        if (sortMethod == SortHintFirst) BringForward(table, normalisePlanningText(doc.Hint), 1);
    } else if (sortMethod == SortBoardOrder) {
        // There is no shuffle here: ticked targets that are not on the board stay behind in list
        // order, moved only by the swaps.
        BringForward(table, boardLetterOrder(doc), 1);
    }
    // SortNone, like any value not handled above, returns the ticked list unchanged.
    return table;
}

int checkGoNumber(const std::u32string& text) { return sizeFieldValue(text); }

// ---------------------------------------------------------------------------------------------

const WizardPage PublishWizard::Pages[PageCount] = {
    {U"診断", U"盤面の診断", U"盤面の診断結果を確認します。"},
    {U"ナンバリング対象", U"ナンバリング対象の設定", U"対象としない文字はチェックをはずします。"},
    {U"ソート法", U"ソート方法の選択", U"文字のソート方法について、選択します。"},
    {U"確認（ナンクロ）", U"チェック表の確認", U"準備が整いました。[完了] をクリックし、ナンクロを発行します。"},
    {U"確認（クロス）", U"発行オプション", U"オプションを選択し [完了] をクリックすると、クロスワードを発行します。"},
};

PublishWizard::PublishWizard(const PuzzleDocument& doc, RandomSource random, const WordDatabase* dictionary)
    : doc_(doc), random_(random), numCro_(doc.PuzzleKind == NumCro), dictionary_(dictionary) {
    Diagnose(diagnosis_, doc, doc.PuzzleKind);
    candidates_ = numberingCandidates(doc);
    // Every candidate starts ticked, and ticked_ stays parallel to candidates_ by index.
    ticked_.assign(candidates_.size(), 1);
    for (const char32_t c : candidates_)
        if (letterIndexOf(c) >= 0) ++tableLetters_;
}

std::u32string PublishWizard::title() const {
    std::u32string t = numCro_ ? U"ナンクロ" : U"クロスワード";
    t += U"発行ウィザード (";
    if (numCro_) {
        t += toU32(step_ + 1) + U"/4)";
    } else {
        // Crosswords show only pages 0 and 4, numbered 1 and 2.
        t += (step_ == 0 ? U"1" : U"2") + std::u32string(U"/2)");
    }
    return t;
}

std::u32string PublishWizard::forwardCaption() const { return onFinishingPage() ? U"完了" : U"次へ(&N) >"; }

void PublishWizard::next() {
    if (closed_) return;
    if (onFinishingPage()) {
        finish();
        return;
    }
    // Crosswords jump from page 0 straight to the options page 4.
    step_ = numCro_ ? step_ + 1 : 4;
    // Coming back to page 3 from page 2 draws the order again and drops earlier moves, swaps and
    // 入力指定 edits.
    if (step_ == 3) drawNumberingOrder();
}

void PublishWizard::back() {
    if (closed_ || step_ == 0) return;
    step_ = numCro_ ? step_ - 1 : 0;
}

void PublishWizard::setTicked(int i, bool on) {
    if (i < 0 || i >= static_cast<int>(ticked_.size())) return;
    ticked_[static_cast<std::size_t>(i)] = on ? 1 : 0;
}

int PublishWizard::tickedCount() const { return static_cast<int>(std::count(ticked_.begin(), ticked_.end(), 1)); }

std::u32string PublishWizard::targetsLabel() const { return U"ナンバリング対象(&T):  <" + toU32(tickedCount()) + U">"; }

void PublishWizard::selectAll() {
    std::fill(ticked_.begin(), ticked_.end(), 1);
    selectedCandidate = 0;
}

void PublishWizard::selectKatakanaOnly() {
    for (std::size_t i = 0; i < candidates_.size(); ++i) ticked_[i] = letterIndexOf(candidates_[i]) >= 0 ? 1 : 0;
    selectedCandidate = 0;
}

bool PublishWizard::katakanaOnlyEnabled() const { return tableLetters_ > 0; }

std::u32string PublishWizard::rowNumberText(int n) const { return alignRight(toU32(n), 7); }

void PublishWizard::moveUp() {
    // Row 1 cannot move up, and the selection follows the moved letter.
    if (selectedRow <= 1 || selectedRow > rowCount()) return;
    std::swap(table_[static_cast<std::size_t>(selectedRow - 1)], table_[static_cast<std::size_t>(selectedRow - 2)]);
    --selectedRow;
}

void PublishWizard::moveDown() {
    if (selectedRow < 1 || selectedRow >= rowCount()) return;
    std::swap(table_[static_cast<std::size_t>(selectedRow - 1)], table_[static_cast<std::size_t>(selectedRow)]);
    ++selectedRow;
}

void PublishWizard::swapWith(int m) {
    const int n = selectedRow;
    // The selection follows the letter to row m.
    if (m < 1 || m > rowCount() || m == n || n < 1 || n > rowCount()) return;
    std::swap(table_[static_cast<std::size_t>(n - 1)], table_[static_cast<std::size_t>(m - 1)]);
    selectedRow = m;
}

void PublishWizard::inputSpecification(const std::u32string& text) {
    const std::u32string folded = FoldText(text);
    if (folded.empty() || table_.empty()) return;
    // BringForward returns the row after the last letter placed. With 5 rows, row 2 selected and
    // two letters placed, row 4 becomes selected. The clamp also covers a selection that was out
    // of range, which BringForward returns unchanged.
    selectedRow = std::clamp(BringForward(table_, folded, selectedRow), 1, rowCount());
}

void PublishWizard::drawNumberingOrder() {
    std::u32string ticked;
    // Targets keep candidate order before sorting, so under SortNone the table's letters come
    // first.
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (ticked_[i]) ticked.push_back(candidates_[i]);
    table_ = NumberingOrder(ticked, SortMethod, doc_, random_);
    selectedRow = 1;
    // The check sees the table as drawn, and checkedTable_ keeps that order so fairness() can
    // renumber after edits.
    if (numCro_ && dictionary_) fairness_ = CheckFairness(PrepareForPublishing(doc_, {table_, false}), *dictionary_);
    checkedTable_ = table_;
}

FairnessReport PublishWizard::fairness() const {
    FairnessReport report = fairness_;
    // The check found letters; the rows may have moved since.
    const auto renumber = [&](std::vector<int>& numbers) {
        for (int& n : numbers) {
            if (n < 1 || n > static_cast<int>(checkedTable_.size())) continue;
            // Number n names the letter in row n of the checked table and becomes that letter's
            // current row. For example, with checked ABC and current CAB, 1 (A) becomes 2. Numbers
            // outside the checked table stay as they are.
            const std::size_t now = table_.find(checkedTable_[static_cast<std::size_t>(n) - 1]);
            if (now != std::u32string::npos) n = static_cast<int>(now) + 1;
        }
    };
    renumber(report.givenNumbers);
    renumber(report.decided);
    renumber(report.open);
    // Only open is sorted again; givenNumbers and decided keep their order.
    std::sort(report.open.begin(), report.open.end());
    return report;
}

std::u32string PublishWizard::fairnessWarning() const {
    if (!numCro_ || !dictionary_ || fairness_.fair()) return {};
    return fairnessSummary(fairness(), rowCount());
}

void PublishWizard::quickPublish() {
    if (closed_) return;
    PublishConfirmed = true;
    if (numCro_) {
        selectAll();
        SortMethod = SortHintFirst;
        drawNumberingOrder();
        // Quick publish redraws with all targets in hint-first order, so any table edits are
        // dropped.
        TaiouOrder = table_;
    } else {
        // Quick publish ignores the nikoli checkbox.
        ColumnFirstNumbering = false;
    }
    closed_ = true;
}

void PublishWizard::finish() {
    if (closed_) return;
    PublishConfirmed = true;
    if (numCro_) {
        // Takes the check table with its manual edits.
        TaiouOrder = table_;
    } else {
        ColumnFirstNumbering = nikoliStyle;
    }
    closed_ = true;
}

}  // namespace kelvane
