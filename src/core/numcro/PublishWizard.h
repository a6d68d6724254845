#pragma once
// The publish wizard's rules: its pages, the numbering targets of a number crossword,
// the four sort methods, the check table with its manual edits, quick publish and
// finish. The dialog frmPublish only shows this object and forwards its buttons.

#include <cstdint>
#include <string>
#include <vector>

#include "files/DistributionFile.h"
#include "model/PuzzleDocument.h"
#include "numcro/BoardDiagnosis.h"
#include "numcro/Fairness.h"
#include "numcro/RandomSource.h"

namespace kelvane {

class WordDatabase;

enum SortMethodKind : int { SortFullRandom = 0, SortHintFirst = 1, SortBoardOrder = 2, SortNone = 3 };

// Letters used on two or more cells: the table's letters (positions 0–100) in table
// order, then the letters outside the table in their stored order.
std::u32string numberingCandidates(const PuzzleDocument& doc);

// Moves the targets named by text to positions s, s+1, … of table (1-based), in the
// order of their first occurrence in text; letters that are not targets or were placed
// already are skipped. Returns the position after the last one placed (at most k), or s
// unchanged when s is outside 1 … k or text is empty.
int BringForward(std::u32string& table, std::u32string_view text, int s);

// The distinct letters of the board in reading order, without "＿" and "■".
std::u32string boardLetterOrder(const PuzzleDocument& doc);

// The numbering order of the ticked targets (in list order) by a sort method.
std::u32string NumberingOrder(const std::u32string& ticked, int sortMethod, const PuzzleDocument& doc,
                              RandomSource& random);

// The number typed into the swap dialog: the leading run of "1234567890+-." of the
// trimmed text (at most 4 characters when that is the whole text), rounded.
int checkGoNumber(const std::u32string& text);

struct WizardPage {
    const char32_t* tab;
    const char32_t* heading;
    const char32_t* description;
};

class PublishWizard {
public:
    static constexpr int PageCount = 5;
    static const WizardPage Pages[PageCount];
    static constexpr const char32_t* OverwriteNote =
        U"ウィザードを完了すると、crp / crx ファイルは上書き保存されます。";
    static constexpr const char32_t* SortCaptions[4] = {U"完全ランダム(&R)", U"ヒント最優先 + ランダム(&H)",
                                                        U"盤面出現順(&C)", U"ソートしない(&E)"};
    static constexpr const char32_t* NikoliCaption = U"ナンバーを nikoli 風に割り当てる(&N)";

    // Reads the document; random draws the shuffles. With a loaded dictionary the check
    // table page also reports which numbers the solver can decode from the hint.
    PublishWizard(const PuzzleDocument& doc, RandomSource random, const WordDatabase* dictionary = nullptr);

    bool numberCrossword() const { return numCro_; }

    // ---- Pages ---------------------------------------------------------------------------
    int Step() const { return step_; }
    // "ナンクロ発行ウィザード (2/4)"
    std::u32string title() const;
    bool backEnabled() const { return step_ != 0; }
    bool onFinishingPage() const { return step_ == (numCro_ ? 3 : 4); }
    // "完了" on the finishing page, "次へ(&N) >" elsewhere.
    std::u32string forwardCaption() const;
    // Advances one page, or finishes on the finishing page. Entering the check table
    // draws the numbering order afresh.
    void next();
    void back();

    // ---- Page 0: the diagnosis -----------------------------------------------------------
    const std::vector<DiagnosisRow>& diagnosis() const { return diagnosis_; }

    // ---- Page 1: numbering targets -------------------------------------------------------
    const std::u32string& candidates() const { return candidates_; }
    bool ticked(int i) const { return ticked_[static_cast<std::size_t>(i)] != 0; }
    void setTicked(int i, bool on);
    int tickedCount() const;
    // "ナンバリング対象(&T):  <5>"
    std::u32string targetsLabel() const;
    void selectAll();           // すべて選択
    void selectKatakanaOnly();  // カタカナのみ選択: exactly the candidates of the letter table
    bool selectAllEnabled() const { return !candidates_.empty(); }
    bool katakanaOnlyEnabled() const;
    int selectedCandidate = 0;  // the list's current entry (both buttons select the first)

    // ---- Page 2: sort method -------------------------------------------------------------
    int SortMethod = SortHintFirst;

    // ---- Page 3: check table -------------------------------------------------------------
    // Position n (1-based) holds the letter that gets number n.
    const std::u32string& NumberingTable() const { return table_; }
    int rowCount() const { return static_cast<int>(table_.size()); }
    // Row n as shown: the number right-aligned in 7 characters, and the letter.
    std::u32string rowNumberText(int n) const;
    int selectedRow = 1;  // 1-based
    bool tableButtonsEnabled() const { return !table_.empty(); }
    void moveUp();    // 上へ / Alt+Up
    void moveDown();  // 下へ / Alt+Down
    // 入れ替え: the number the swap dialog gave back; out-of-range or equal numbers do nothing.
    void swapWith(int m);
    // 入力指定: the text of the input dialog (folded here); brings its targets forward from
    // the selected row and selects the row after them.
    void inputSpecification(const std::u32string& text);
    // Re-draws the numbering order of the ticked targets (entering page 3).
    void drawNumberingOrder();
    // The decoding check of the current targets (made when the order is drawn); only the
    // choice of targets matters to it, not their order, so its numbers are those of the table
    // as it stands now, after any move, swap or 入力指定 entry.
    FairnessReport fairness() const;
    // The warning row of the check table page; empty when every number can be decoded.
    std::u32string fairnessWarning() const;

    // ---- Page 4: crossword options -------------------------------------------------------
    bool nikoliStyle = false;

    // ---- Ending --------------------------------------------------------------------------
    void quickPublish();  // クイック発行, on any page
    void finish();        // 完了
    bool closed() const { return closed_; }

    // Results for the publish command.
    bool PublishConfirmed = false;
    std::u32string TaiouOrder;
    bool ColumnFirstNumbering = false;
    PublishChoices choices() const { return {TaiouOrder, ColumnFirstNumbering}; }

private:
    const PuzzleDocument& doc_;
    RandomSource random_;
    bool numCro_ = false;
    int step_ = 0;
    bool closed_ = false;
    std::vector<DiagnosisRow> diagnosis_;
    std::u32string candidates_;
    std::vector<char> ticked_;
    int tableLetters_ = 0;  // candidates from the letter table (the first ones)
    std::u32string table_;
    const WordDatabase* dictionary_ = nullptr;
    FairnessReport fairness_;
    std::u32string checkedTable_;  // the table the check numbered
};

}  // namespace kelvane
