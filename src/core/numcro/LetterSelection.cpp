/*
 * Runs the letter selection wizard: it copies the document's hint, answer, theme words and
 * katakana state when built, and writes them back only through apply after 完了. Every edit to the
 * theme list goes through rebuildWorkingTheme, which joins the ticked words with ';' and then
 * calls refreshStatus; box edits call refreshStatus directly. What the status line counts depends
 * on the page: theme words from page 1 on, ticked boxes from page 2 on. Reaching page 2, whether
 * through next or direct mode, runs RequiredLetters, which locks every letter the text or the
 * board needs. The file also holds the add-used-letters command and the word-list reader used by
 * import.
 */
#include "numcro/LetterSelection.h"

#include <algorithm>

#include "dictionary/WebLookup.h"
#include "files/RegularFile.h"
#include "files/SectionKeyText.h"
#include "files/Settings.h"
#include "text/Cp932.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {
constexpr const char32_t* ImportTitle = U"テーマワードのインポート";

std::u32string lowerName(std::u32string_view path) { return toLower(path); }

// False when tail is longer than text, so substr is never asked for a negative start.
bool endsWith(std::u32string_view text, std::u32string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A word list as written here (the Japanese code page, CR LF) or elsewhere: UTF-8 with or
// without a byte-order mark, as Linux and Mac editors save, with LF or CR line ends, and kana
// with combining voiced marks. The text comes back with CR LF line ends; nothing when unreadable.
std::optional<std::u32string> loadWordList(const std::string& path) {
    // Reading is capped at MaxTextFileBytes; a failed or refused read gives nullopt, and
    // importFile then returns without a message.
    const FileBytes file = readRegularFile(path, MaxTextFileBytes);
    if (!file.ok()) return std::nullopt;
    std::string_view bytes = file.bytes;
    const bool bom = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    // The three-byte UTF-8 byte-order mark is dropped so it never reaches the word list as a
    // character.
    if (bom) bytes.remove_prefix(3);
    // Without a mark, UTF-8 is told by a three-byte sequence (every kana and kanji has one): a
    // list of half-width kana in the Japanese code page can be well-formed two-byte UTF-8.
    const bool wide = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xE0 && b <= 0xEF;
    });
    const std::u32string text =
        (bom || wide) && isValidUtf8(bytes) ? joinVoicedMarks(fromUtf8(bytes)) : decodeCp932(bytes);
    std::u32string lines;
    lines.reserve(text.size());
    // Each CR LF pair, lone CR or lone LF becomes one CR LF, e.g. "ア\nイ\r\nウ\r" gives
    // "ア\r\nイ\r\nウ\r\n"; importText splits only on CR LF and relies on this.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' || text[i] == U'\n') {
            lines += U"\r\n";
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else {
            lines.push_back(text[i]);
        }
    }
    return lines;
}
}  // namespace

// Uses the same test as AddUsedLetters, so the command is enabled exactly when running it would
// change CantUseChar.
bool CrossAddEnabled(const PuzzleDocument& doc) {
    for (int i = 0; i <= 100; ++i) {
        const char32_t c = LetterTable[static_cast<std::size_t>(i)];
        if (c != KeepCell && doc.useCount(i) > 0 && doc.CantUseChar.find(c) != std::u32string::npos) return true;
    }
    return false;
}

bool AddUsedLetters(PuzzleDocument& doc) {
    std::u32string used;
    for (int i = 0; i <= 100; ++i) {
        const char32_t c = LetterTable[static_cast<std::size_t>(i)];
        if (c != KeepCell && doc.useCount(i) > 0 && doc.CantUseChar.find(c) != std::u32string::npos) used.push_back(c);
    }
    if (used.empty()) return false;
    // Removes every copy of each used letter, so duplicates in CantUseChar go too.
    std::erase_if(doc.CantUseChar, [&](char32_t c) { return used.find(c) != std::u32string::npos; });
    return true;
}

std::u32string convertThemeImportText(std::u32string_view text) { return toWide(toUpper(hiraganaToKatakana(text))); }

// ---------------------------------------------------------------------------------------------

const LetterSelectionWizard::Page LetterSelectionWizard::Pages[PageCount] = {
    {U"ヒントとこたえ", U"ヒントとこたえの設定", U"ナンクロの手がかりとなるヒントと、最終的な答えを入力します。"},
    {U"テーマワード", U"テーマワードの設定", U"盤面に盛り込むワードを編集します。"},
    {U"使用カナ", U"使用するカタカナの選出", U"使用文字あふれの防止と、検索の最適化に効果を発揮します。"},
};

// The four snapshots are only for apply's comparison; InitialCantUse is what the boxes reset to in
// previousSetting and RequiredLetters.
LetterSelectionWizard::LetterSelectionWizard(const PuzzleDocument& doc, bool direct)
    : useCount_(doc.useCounts()),
      snapHint_(doc.Hint),
      snapAnswer_(doc.Answer),
      snapTheme_(doc.Theme),
      snapCantUse_(doc.CantUseChar),
      InitialCantUse(doc.CantUseChar),
      direct_(direct) {
    hintText = doc.Hint;
    answerText = doc.Answer;
    std::size_t start = 0;
    // Splits Theme on ';', skipping empty pieces and stopping at MaxThemeWords, e.g. "ア;;イウ;"
    // gives the ticked entries "ア" and "イウ".
    while (start <= doc.Theme.size() && !doc.Theme.empty()) {
        std::size_t end = doc.Theme.find(U';', start);
        if (end == std::u32string::npos) end = doc.Theme.size();
        if (end > start && list_.size() < MaxThemeWords) list_.push_back({doc.Theme.substr(start, end - start), true});
        start = end + 1;
    }
    selectedTheme = list_.empty() ? -1 : 0;
    // A box starts ticked when its letter is not in CantUseChar.
    for (int p = 0; p < KanaBlockSize; ++p)
        boxes_[static_cast<std::size_t>(p)].ticked =
            InitialCantUse.find(LetterTable[static_cast<std::size_t>(p)]) == std::u32string::npos;
    rebuildWorkingTheme();
    if (direct_) {
        // Direct mode starts on the last page, so back does nothing and next finishes at once.
        step_ = 2;
        RequiredLetters();
    }
}

std::u32string LetterSelectionWizard::title() const {
    if (direct_) return Title;
    // step_ counts from 0, so step 1 shows "(2/3)".
    return std::u32string(Title) + U" (" + toU32(step_ + 1) + U"/" + toU32(PageCount) + U")";
}

std::u32string LetterSelectionWizard::forwardCaption() const {
    return step_ == PageCount - 1 ? U"完了" : U"次へ(&N) >";
}

bool LetterSelectionWizard::next() {
    // Once closed, next changes nothing and keeps reporting the wizard as done.
    if (closed_) return true;
    if (step_ == PageCount - 1) {
        closed_ = finished_ = true;
        return true;
    }
    ++step_;
    // Entering the katakana page recomputes the locked boxes, since hint, answer or theme may have
    // changed on the earlier pages.
    if (step_ == 2) {
        RequiredLetters();
    } else {
        refreshStatus();
    }
    return false;
}

void LetterSelectionWizard::back() {
    if (closed_ || direct_ || step_ == 0) return;
    --step_;
    // Going back drops the later page's share of the status line; box ticks are kept.
    refreshStatus();
}

// ---- Theme words -----------------------------------------------------------------------------

std::u32string LetterSelectionWizard::themeLabel() const {
    // The placeholder of a pending 追加 is not counted.
    const auto ticked = std::count_if(list_.begin(), list_.end(),
                                      [](const ThemeEntry& e) { return e.ticked && e.text != NewThemePlaceholder; });
    std::u32string label = U"テーマワード(&T):";
    if (ticked > 0) label += U"  <" + toU32(ticked) + U">";
    return label;
}

void LetterSelectionWizard::rebuildWorkingTheme() {
    workingTheme_.clear();
    bool first = true;
    for (const auto& e : list_) {
        // Unticked words and the placeholder stay in the list but not in the theme, e.g. ticked
        // "ア", unticked "エ", ticked "イウ" give "ア;イウ".
        if (!e.ticked || e.text == NewThemePlaceholder) continue;
        if (!first) workingTheme_.push_back(U';');
        workingTheme_ += e.text;
        first = false;
    }
    refreshStatus();
}

void LetterSelectionWizard::setThemeTicked(int i, bool on) {
    if (i < 0 || i >= static_cast<int>(list_.size())) return;
    list_[static_cast<std::size_t>(i)].ticked = on;
    rebuildWorkingTheme();
}

void LetterSelectionWizard::setThemeList(const std::vector<std::u32string>& words) {
    list_.clear();
    for (const auto& w : words)
        if (!w.empty() && list_.size() < MaxThemeWords) list_.push_back({w, true});
    selectedTheme = list_.empty() ? -1 : 0;
    rebuildWorkingTheme();
}

bool LetterSelectionWizard::beginAdd(Host& host) {
    if (list_.size() >= MaxThemeWords) {
        host.showMessage(U"これ以上追加できません。", MessageButtons::OK, MessageIcon::Exclamation);
        return false;
    }
    // Kept so a cancelled add can restore the previous selection.
    selectedBeforeAdd_ = selectedTheme;
    list_.push_back({NewThemePlaceholder, true});
    selectedTheme = static_cast<int>(list_.size()) - 1;
    return true;
}

void LetterSelectionWizard::endAdd(const std::optional<std::u32string>& text) {
    // Acts only while the placeholder is the last entry, so an endAdd without a beginAdd, or a
    // second one, does nothing.
    if (list_.empty() || list_.back().text != NewThemePlaceholder) return;
    const std::size_t length = text ? text->size() : 0;
    // Cancelling gives length 0, so it is dropped like any text shorter than 2 or longer than 20;
    // the old selection comes back if still in range.
    if (length < 2 || length > 20) {
        list_.pop_back();
        selectedTheme = selectedBeforeAdd_ < static_cast<int>(list_.size()) ? selectedBeforeAdd_ : -1;
    } else {
        list_.back().text = *text;
    }
    rebuildWorkingTheme();
}

void LetterSelectionWizard::change(const std::u32string& text) {
    if (selectedTheme < 0 || selectedTheme >= static_cast<int>(list_.size())) return;
    auto& entry = list_[static_cast<std::size_t>(selectedTheme)];
    // A shorter or unchanged text leaves the entry as it was.
    if (text != entry.text && text.size() >= 2) entry.text = text;
    rebuildWorkingTheme();
}

void LetterSelectionWizard::removeSelected(Host& host) {
    if (selectedTheme < 0 || selectedTheme >= static_cast<int>(list_.size())) return;
    const auto index = static_cast<std::size_t>(selectedTheme);
    if (host.showMessage(U"テーマワード '" + list_[index].text + U"' を削除します。よろしいですか？",
                         MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return;
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing the last entry selects the new last one, or -1 once the list is empty.
    if (selectedTheme >= static_cast<int>(list_.size())) selectedTheme = static_cast<int>(list_.size()) - 1;
    rebuildWorkingTheme();
}

void LetterSelectionWizard::removeAll(Host& host) {
    if (host.showMessage(U"テーマワードを一覧からすべて削除します。よろしいですか？", MessageButtons::YesNo,
                         MessageIcon::Exclamation, AppTitle, DefaultButton::Second) != MessageAnswer::Yes)
        return;
    list_.clear();
    selectedTheme = -1;
    rebuildWorkingTheme();
}

void LetterSelectionWizard::moveSelected(bool up) {
    // j is the neighbour in the given direction; moving up from 0 or down from the end does
    // nothing.
    const int i = selectedTheme, j = up ? i - 1 : i + 1;
    if (i < 0 || i >= static_cast<int>(list_.size()) || j < 0 || j >= static_cast<int>(list_.size())) return;
    std::swap(list_[static_cast<std::size_t>(i)], list_[static_cast<std::size_t>(j)]);
    selectedTheme = j;
    rebuildWorkingTheme();
}

void LetterSelectionWizard::copySelected(Host& host) const {
    if (selectedTheme < 0 || selectedTheme >= static_cast<int>(list_.size())) return;
    host.setClipboardText(list_[static_cast<std::size_t>(selectedTheme)].text);
}

void LetterSelectionWizard::lookUpSelected(Host& host) const {
    if (!webOptions || selectedTheme < 0 || selectedTheme >= static_cast<int>(list_.size())) return;
    LookUpWord(list_[static_cast<std::size_t>(selectedTheme)].text, *webOptions, host);
}

bool LetterSelectionWizard::importText(const std::u32string& text, Host& host) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        // Lines end only in CR LF here, as loadWordList produces.
        const std::size_t end = text.find(U"\r\n", start);
        if (end == std::u32string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
        if (lines.size() > MaxThemeWords + 1) break;  // too many already; no need to split the rest
    }
    // lines always holds at least one piece, so subtracting one cannot wrap; the piece after a
    // final CR LF is empty, so with 990 words listed, a 10-line file ending in CR LF (11 pieces)
    // still fits. Lines skipped below still count towards the limit.
    if (lines.size() - 1 + list_.size() > MaxThemeWords) {
        host.showMessage(U"これ以上リストにインポートできないか、ファイルが大き過ぎます。", MessageButtons::OK,
                         MessageIcon::Exclamation);
        return false;
    }
    for (auto& line : lines) {
        // Same 2–20 length rule as endAdd; blank lines fall out here.
        if (line.size() < 2 || line.size() > 20) continue;
        // The text was converted to full width before this, so comment marks are matched in
        // full-width form.
        if (line.front() == U'＃' || line.rfind(U"／／", 0) == 0) continue;
        list_.push_back({std::move(line), true});
    }
    // Imported words are appended as they are, with no check for duplicates.
    if (selectedTheme < 0 && !list_.empty()) selectedTheme = 0;
    rebuildWorkingTheme();
    return true;
}

void LetterSelectionWizard::importFile(const std::u32string& dropped, const std::u32string& dictionaryFolder,
                                       Host& host) {
    std::u32string path = dropped;
    // Nothing dropped opens the file dialog; cancelling it or choosing nothing ends the import.
    if (path.empty()) {
        FileDialogRequest request;
        request.title = ImportTitle;
        request.filters = {{U"テキストファイル(*.txt)", U"*.txt"}, {U"すべてのファイル(*.*)", U"*"}};
        request.folder = dictionaryFolder;
        const auto chosen = host.askFilePath(request);
        if (!chosen || chosen->empty()) return;
        path = fromUtf8(*chosen);
    } else if (!endsWith(lowerName(path), U".txt")) {
        if (host.showMessage(U"このファイルをテーマワードとしてインポートします。\n\n" + path, MessageButtons::OKCancel,
                             MessageIcon::Information, ImportTitle) != MessageAnswer::OK)
            return;
    }
    // A missing or unreadable file is passed over in silence.
    const auto text = loadWordList(toUtf8(path));
    if (!text) return;
    importText(convertThemeImportText(*text), host);
}

// ---- Katakana ----------------------------------------------------------------------------------

void LetterSelectionWizard::setBox(int p, bool ticked) {
    // Locked boxes, which RequiredLetters disabled, and positions without a box never change.
    if (p < 0 || p >= KanaBlockSize || !hasBox(p) || !boxes_[static_cast<std::size_t>(p)].enabled) return;
    boxes_[static_cast<std::size_t>(p)].ticked = ticked;
    refreshStatus();
}

void LetterSelectionWizard::selectAllBoxes() {
    // Disabled boxes are always ticked already, so ticking them too changes nothing.
    for (auto& box : boxes_) box.ticked = true;
    refreshStatus();
}

void LetterSelectionWizard::clearAllBoxes() {
    // Locked boxes stay ticked.
    for (auto& box : boxes_)
        if (box.enabled) box.ticked = false;
    refreshStatus();
}

void LetterSelectionWizard::previousSetting() {
    for (int p = 0; p < KanaBlockSize; ++p) {
        auto& box = boxes_[static_cast<std::size_t>(p)];
        if (box.enabled)
            box.ticked = InitialCantUse.find(LetterTable[static_cast<std::size_t>(p)]) == std::u32string::npos;
    }
    refreshStatus();
}

void LetterSelectionWizard::RequiredLetters() {
    // A letter is locked ticked when it appears in the folded hint, answer or working theme or is
    // on the board; e.g. answer "アイ" locks ア and イ, while an unused letter becomes free again at
    // its opening state.
    const std::u32string needed = FoldText(hintText + answerText + workingTheme_);
    for (int p = 0; p < KanaBlockSize; ++p) {
        const char32_t c = LetterTable[static_cast<std::size_t>(p)];
        auto& box = boxes_[static_cast<std::size_t>(p)];
        if (c == KeepCell || (needed.find(c) == std::u32string::npos && useCount_[static_cast<std::size_t>(p)] <= 0)) {
            box.enabled = true;
            box.ticked = InitialCantUse.find(c) == std::u32string::npos;
        } else {
            box.enabled = false;
            box.ticked = true;
        }
    }
    refreshStatus();
}

void LetterSelectionWizard::refreshStatus() {
    // Hint, answer and board letters always count; page 1 adds the working theme and page 2 the
    // ticked boxes.
    std::u32string collected = hintText + answerText;
    for (int p = 0; p < KanaBlockSize; ++p) {
        const char32_t c = LetterTable[static_cast<std::size_t>(p)];
        if (c != KeepCell && useCount_[static_cast<std::size_t>(p)] > 0) collected.push_back(c);
    }
    if (step_ >= 1) collected += workingTheme_;
    if (step_ >= 2)
        for (int p = 0; p < KanaBlockSize; ++p)
            if (hasBox(p) && boxes_[static_cast<std::size_t>(p)].ticked)
                collected.push_back(LetterTable[static_cast<std::size_t>(p)]);
    const std::u32string folded = FoldText(collected);
    std::u32string letters;
    // Letters come out once each in LetterTable order, whatever their order and repeats in the
    // text.
    for (int p = 0; p < KanaBlockSize; ++p) {
        const char32_t c = LetterTable[static_cast<std::size_t>(p)];
        if (c != KeepCell && folded.find(c) != std::u32string::npos) letters.push_back(c);
    }
    status_ = letters.empty() ? U"" : U"<" + toU32(static_cast<long long>(letters.size())) + U"> " + letters;
}

// Only block letters can appear, so letters of CantUseChar outside positions 0–74 are not kept.
std::u32string LetterSelectionWizard::cantUseResult() const {
    std::u32string cant;
    for (int p = 0; p < KanaBlockSize; ++p)
        if (hasBox(p) && !boxes_[static_cast<std::size_t>(p)].ticked)
            cant.push_back(LetterTable[static_cast<std::size_t>(p)]);
    return cant;
}

bool LetterSelectionWizard::apply(PuzzleDocument& doc) const {
    // A cancelled or unfinished wizard writes nothing and reports no change.
    if (!finished_) return false;
    doc.Hint = hintText;
    doc.Answer = answerText;
    doc.Theme = workingTheme_;
    doc.CantUseChar = cantUseResult();
    // Compared with the opening snapshots, so edits that return a field to its old value count as
    // no change.
    return doc.Hint != snapHint_ || doc.Answer != snapAnswer_ || doc.Theme != snapTheme_ ||
           doc.CantUseChar != snapCantUse_;
}

}  // namespace kelvane
