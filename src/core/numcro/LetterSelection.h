#pragma once
// The letter selection wizard's rules: the hint and answer, the theme word list, the
// katakana the board may use, and finishing into the document. The dialog frmSelect
// only shows this object and forwards its keys and buttons. Also the "add used
// letters" command.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "model/PuzzleDocument.h"

namespace kelvane {

struct SearchOptionSettings;

// The katakana block: LetterTable positions 0–74 ("＠" at 38, 39, 48, 49 has no box).
inline constexpr int KanaBlockSize = 75;
inline constexpr int MaxThemeWords = 1000;
inline constexpr const char32_t* NewThemePlaceholder = U"（新規）";

// Whether "使用文字リストに追加" may run: some letter on the board (positions 0–100) is
// in CantUseChar.
bool CrossAddEnabled(const PuzzleDocument& doc);
// "使用文字リストに追加": takes every letter on the board out of CantUseChar. Returns
// true when CantUseChar changed. (The command marks the document modified either way.)
bool AddUsedLetters(PuzzleDocument& doc);

// The text of a theme-word import file, decoded: hiragana to katakana, upper case, full
// width, in that order.
std::u32string convertThemeImportText(std::u32string_view text);

class LetterSelectionWizard {
public:
    static constexpr int PageCount = 3;
    struct Page {
        const char32_t* tab;
        const char32_t* heading;
        const char32_t* description;
    };
    static const Page Pages[PageCount];
    static constexpr const char32_t* Title = U"使用文字選出ウィザード";

    struct ThemeEntry {
        std::u32string text;
        bool ticked = true;
    };

    // Opens on the document's fields; direct opens straight at the katakana page.
    LetterSelectionWizard(const PuzzleDocument& doc, bool direct);

    // ---- Pages ---------------------------------------------------------------------------
    int Step() const { return step_; }
    bool direct() const { return direct_; }
    // "使用文字選出ウィザード (1/3)"; without the page count in direct mode.
    std::u32string title() const;
    bool backVisible() const { return !direct_; }
    bool backEnabled() const { return step_ > 0; }
    std::u32string forwardCaption() const;  // "完了" on the last page, else "次へ(&N) >"
    // Advances; on the last page (and in direct mode) finishes and returns true.
    bool next();
    void back();
    bool closed() const { return closed_; }
    // Closed through 完了 (not cancelled).
    bool finished() const { return finished_; }
    // Writes Hint, Answer, Theme and CantUseChar of a finished wizard into doc; true when
    // any of them differs from what it was at opening.
    bool apply(PuzzleDocument& doc) const;
    void cancel() { closed_ = true; }

    // ---- Page 0 --------------------------------------------------------------------------
    std::u32string hintText, answerText;  // the two boxes; call refresh after a change

    // ---- Page 1: theme words -------------------------------------------------------------
    const std::vector<ThemeEntry>& themeList() const { return list_; }
    int selectedTheme = -1;  // -1: none
    const std::u32string& WorkingTheme() const { return workingTheme_; }
    // "テーマワード(&T):" and, with ticked words, "  <n>".
    std::u32string themeLabel() const;
    bool listButtonsEnabled() const { return !list_.empty(); }
    void setThemeTicked(int i, bool on);
    // Replaces the whole list by these words, all ticked (scripts).
    void setThemeList(const std::vector<std::u32string>& words);
    // 追加: false (after "これ以上追加できません。") when the list is full; otherwise the
    // placeholder "（新規）" is appended and selected until endAdd.
    bool beginAdd(Host& host);
    // frmTheme's text (nullopt when cancelled): kept when 2–20 characters long.
    void endAdd(const std::optional<std::u32string>& text);
    // 変更 (F2): replaces the selected word when the text differs and has 2 or more characters.
    void change(const std::u32string& text);
    // 削除 (Delete): asks, then removes the selected word.
    void removeSelected(Host& host);
    // すべて削除: asks (No is the default), then empties the list.
    void removeAll(Host& host);
    void moveSelected(bool up);  // 上へ / 下へ, Alt+Up / Alt+Down
    // Ctrl+C: the selected word to the clipboard.
    void copySelected(Host& host) const;
    // Ctrl+D: the selected word in the web dictionary (with webOptions).
    void lookUpSelected(Host& host) const;
    // Where the import dialog starts, and the web look-up's settings (may be null).
    std::u32string dictionaryFolder;
    SearchOptionSettings* webOptions = nullptr;
    // Imports a file's text (already converted with convertThemeImportText); false after
    // "これ以上リストにインポートできないか、ファイルが大き過ぎます。".
    bool importText(const std::u32string& text, Host& host);
    // The whole import: file dialog (nothing given) or a dropped file (asked about when it
    // is not a .txt), then reading it. dictionaryFolder is where the dialog starts.
    void importFile(const std::u32string& dropped, const std::u32string& dictionaryFolder, Host& host);

    // ---- Page 2: katakana ----------------------------------------------------------------
    // Whether position p of the block has a box, and its state.
    static bool hasBox(int p) { return LetterTable[static_cast<std::size_t>(p)] != KeepCell; }
    bool boxTicked(int p) const { return boxes_[static_cast<std::size_t>(p)].ticked; }
    bool boxEnabled(int p) const { return boxes_[static_cast<std::size_t>(p)].enabled; }
    void setBox(int p, bool ticked);  // only an enabled box changes
    void selectAllBoxes();            // すべて選択
    void clearAllBoxes();             // すべて解除
    void previousSetting();           // 直前の設定
    void RequiredLetters();

    // ---- The status line -----------------------------------------------------------------
    // "<3> アイウ", or "" when no letter is in use.
    const std::u32string& statusLine() const { return status_; }
    // After the hint or answer box changed.
    void refresh() { refreshStatus(); }

    // The fields finishing would write.
    std::u32string cantUseResult() const;

private:
    struct Box {
        bool ticked = true;
        bool enabled = true;
    };
    void rebuildWorkingTheme();
    void refreshStatus();

    const std::array<int16_t, LetterCount> useCount_;
    std::u32string snapHint_, snapAnswer_, snapTheme_, snapCantUse_;
    std::u32string InitialCantUse;
    bool direct_ = false;
    int step_ = 0;
    bool closed_ = false;
    std::vector<ThemeEntry> list_;
    std::u32string workingTheme_;
    std::array<Box, KanaBlockSize> boxes_{};
    std::u32string status_;
    int selectedBeforeAdd_ = -1;
    bool finished_ = false;
};

}  // namespace kelvane
