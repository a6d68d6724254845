/*
 * Plays the program's dialogs, message boxes, clipboard and game result for a script, printing
 * each as one line on standard output. Dialog answers are set beforehand in the pending fields and
 * answer queues. Most of them are used once and then cleared; a dialog with nothing pending is
 * printed as cancelled, except the resize dialog, which keeps the current size. A question with
 * more than one button needs a scripted answer, and without one the script stops with an error.
 */
#include "ScriptHost.h"

#include <algorithm>
#include <iostream>

#include "ScriptParse.h"
#include "numcro/LetterSelection.h"
#include "numcro/PublishWizard.h"
#include "text/Fold.h"
#include "text/Utf8.h"

namespace kelvane::cli {

MessageAnswer ScriptHost::showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon,
                                      const std::u32string& title, DefaultButton defaultButton) {
    const auto set = buttonSet(buttons);
    // With nothing queued, a one-button box is acknowledged with its only button.
    MessageAnswer answer = set.front();
    // A question (more than one button) takes the script's next answer, and only one that
    // the box offers: a script never lets a default decide, since the default may overwrite
    // a file. A box with one button is acknowledged (and takes a queued answer, as ever).
    if (!answers.empty()) {
        const MessageAnswer wanted = answers.front();
        answers.pop_front();
        const bool offered = std::find(set.begin(), set.end(), wanted) != set.end();
        // A one-button box drops a queued answer it does not offer and keeps its own button: Yes
        // queued for an OK box prints -> OK.
        if (offered)
            answer = wanted;
        else if (set.size() > 1)
            throw ScriptError{"the answer " + std::string(answerName(wanted)) +
                              " is not one of the buttons of the question \"" + oneLine(text) + "\" [" +
                              buttonsName(buttons) + "]"};
    } else if (set.size() > 1) {
        throw ScriptError{"no answer line for the question \"" + oneLine(text) + "\" [" + buttonsName(buttons) + "]"};
    }
    (void)defaultButton;
    std::cout << "message";
    // The title is printed only when it differs from AppTitle.
    if (title != AppTitle) std::cout << " (" << toUtf8(title) << ")";
    std::cout << ": " << oneLine(text) << " [" << buttonsName(buttons) << "] -> " << answerName(answer) << "\n";
    return answer;
}

void ScriptHost::beep() { std::cout << "beep\n"; }

bool ScriptHost::showGameResult(const GameResult& result) {
    // One erase answer is used up for each result, even a correct one. Only a wrong result with
    // true at the front erases: with [true] queued and a correct result, the true is consumed and
    // the dialog closes.
    const bool erase = !result.correct && !eraseAnswers.empty() && eraseAnswers.front();
    if (!eraseAnswers.empty()) eraseAnswers.pop_front();
    std::cout << "dialog: 正解の表示: "
              << (result.correct ? std::string("すべて正解です！")
                                 : std::to_string(result.wrongCount) + "こ 間違いがありました。")
              << " -> " << (erase ? "間違いを消去" : "閉じる") << "\n";
    return erase;
}

std::u32string ScriptHost::clipboardText() { return clipboard; }

void ScriptHost::setClipboardText(const std::u32string& text) {
    // The text is kept, so a later clipboardText returns it.
    clipboard = text;
    std::cout << "clipboard: " << oneLine(text) << "\n";
}

void ScriptHost::runLetterSelectionWizard(LetterSelectionWizard& w) {
    if (!pendingSelect) {
        std::cout << "dialog: " << toUtf8(w.title()) << " -> Cancel\n";
        // With no fields given, the wizard is cancelled instead of being driven.
        w.cancel();
        return;
    }
    const auto fields = *pendingSelect;
    // The fields are cleared at once, so they answer only this wizard.
    pendingSelect.reset();
    const auto has = [&](const char* k) { return fields.count(k) != 0; };
    if (has("hint")) w.hintText = fromUtf8(fields.at("hint"));
    if (has("answer")) w.answerText = fromUtf8(fields.at("answer"));
    w.refresh();
    while (w.Step() < 1) w.next();
    if (has("theme")) {
        std::vector<std::u32string> words;
        const std::u32string theme = fromUtf8(fields.at("theme"));
        std::size_t start = 0;
        // The theme is split on ';', and the <= keeps an empty last piece: "a;b" gives a and b,
        // "a;" gives a and an empty word, and an empty theme gives one empty word.
        while (start <= theme.size()) {
            std::size_t end = theme.find(U';', start);
            if (end == std::u32string::npos) end = theme.size();
            words.push_back(theme.substr(start, end - start));
            start = end + 1;
        }
        w.setThemeList(words);
    }
    while (w.Step() < 2) w.next();
    if (has("cantUse")) {
        // The boxes as the user would set them: every box ticked, then the named ones
        // unticked (a letter the puzzle needs stays ticked).
        w.selectAllBoxes();
        // The letters are folded before lookup, and any letter whose index falls outside the kana
        // block is ignored.
        for (const char32_t c : FoldText(fromUtf8(fields.at("cantUse")))) {
            const int p = letterIndexOf(c);
            if (p >= 0 && p < KanaBlockSize) w.setBox(p, false);
        }
    }
    std::cout << "dialog: " << toUtf8(w.title()) << " -> 完了\n";
    // The last next finishes the wizard.
    w.next();
}

void ScriptHost::runPublishWizard(PublishWizard& w) {
    if (!pendingPublish) {
        std::cout << "dialog: " << toUtf8(w.title()) << " -> Cancel\n";
        // Unlike the letter wizard, the wizard is neither cancelled nor advanced here.
        return;
    }
    const auto fields = *pendingPublish;
    pendingPublish.reset();
    const auto field = [&](const char* k, const std::string& fallback) {
        const auto it = fields.find(k);
        return it == fields.end() ? fallback : it->second;
    };
    if (w.numberCrossword()) {
        w.next();
        // A non-empty order ticks exactly the candidates that appear in it; an empty order leaves
        // the wizard's ticks as they were.
        const std::u32string order = FoldText(fromUtf8(field("order", "")));
        if (!order.empty())
            for (int i = 0; i < static_cast<int>(w.candidates().size()); ++i)
                w.setTicked(i, order.find(w.candidates()[static_cast<std::size_t>(i)]) != std::u32string::npos);
        w.next();
        static const std::map<std::string, int> sorts = {
            {"random", SortFullRandom}, {"hint", SortHintFirst}, {"board", SortBoardOrder}, {"list", SortNone}};
        const auto sort = sorts.find(field("sort", "hint"));
        // A missing or unknown sort name falls back to hint-first.
        w.SortMethod = sort == sorts.end() ? SortHintFirst : sort->second;
        w.next();
        if (!order.empty()) {
            w.selectedRow = 1;
            w.inputSpecification(order);
        }
        // A fairness warning is printed but does not stop publishing.
        if (!w.fairnessWarning().empty()) std::cout << "check: " << toUtf8(w.fairnessWarning()) << "\n";
    } else {
        w.next();
        const std::string columnFirst = field("columnFirst", "false");
        // Only "true" or "1" selects column-first; any other value means false.
        w.nikoliStyle = columnFirst == "true" || columnFirst == "1";
    }
    std::cout << "dialog: " << toUtf8(w.title()) << " -> 完了\n";
    w.next();
}

ResizeResult ScriptHost::askResize(const ResizeDialogState& state) {
    // With no resize answer given, the dialog keeps the current width and height, and
    // pendingResize is not cleared here.
    return pendingResize.value_or(ResizeResult{state.currentWidth, state.currentHeight});
}

std::optional<std::string> ScriptHost::askFilePath(const FileDialogRequest& request) {
    // A path given for an Open dialog never answers a Save dialog, nor the other way round.
    std::optional<std::string> answer;
    if (pendingPath && pendingPathForSave == request.save) answer = pendingPath;
    // The path is cleared even when the dialog kind does not match, so a path serves at most one
    // dialog.
    pendingPath.reset();
    std::cout << "dialog: " << toUtf8(request.title) << " -> " << (answer ? *answer : std::string("Cancel")) << "\n";
    return answer;
}

std::optional<NewPuzzleChoice> ScriptHost::askNewPuzzle(const NewPuzzleChoice&) {
    if (!pendingNew) {
        std::cout << "dialog: 新規作成 -> Cancel\n";
        return std::nullopt;
    }
    const NewPuzzleRequest request = *pendingNew;
    pendingNew.reset();
    const NewPuzzleCheck check = checkNewPuzzle(request);
    if (!check.accepted) {
        // The refusal goes through this host's showMessage, which uses up a queued answer if one
        // is waiting.
        showMessage(check.message, MessageButtons::OK, MessageIcon::Exclamation, AppTitle, DefaultButton::First);
        std::cout << "dialog: 新規作成 -> Cancel\n";
        return std::nullopt;
    }
    std::cout << "dialog: 新規作成 -> OK\n";
    NewPuzzleChoice choice;
    // The name comes from the check, not from the request, so the check decides the name actually
    // used.
    choice.name = check.untitledName;
    choice.kind = request.kind;
    choice.width = check.width;
    choice.height = check.height;
    choice.symmetry = request.symmetry;
    return choice;
}

}  // namespace kelvane::cli
