// orvessa-cli script FILE: drives an editing session with one action per line and prints
// what happens (message boxes, sounds, beeps, clipboard, pop-up menus, dumps).

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "Command.h"
#include "clues/ClueEditor.h"
#include "clues/ClueLibrary.h"
#include "clues/ClueTable.h"
#include "clues/ListWindows.h"
#include "commands/CommandNames.h"
#include "dictionary/SearchManager.h"
#include "dictionary/WordDatabase.h"
#include "edit/KeyInput.h"
#include "files/AtomicFile.h"
#include "files/DataFolder.h"
#include "files/ProjectFile.h"
#include "files/RegularFile.h"
#include "files/SectionKeyText.h"
#include "files/Settings.h"
#include "game/GamePlay.h"
#include "game/GameView.h"
#include "game/Palette.h"
#include "numcro/LetterSelection.h"
#include "numcro/NumCroCommands.h"
#include "numcro/PublishWizard.h"
#include "session/DocumentFiles.h"
#include "session/DocumentJson.h"
#include "session/DocumentLifecycle.h"
#include "session/Json.h"
#include "session/NewDocumentRules.h"
#include "session/Session.h"
#include "text/Cp932.h"
#include "text/Fold.h"
#include "text/Utf8.h"

namespace kelvane::cli {
namespace {

const char* buttonsName(MessageButtons b) {
    switch (b) {
        case MessageButtons::OK:
            return "OK";
        case MessageButtons::OKCancel:
            return "OKCancel";
        case MessageButtons::YesNo:
            return "YesNo";
        case MessageButtons::YesNoCancel:
            return "YesNoCancel";
        case MessageButtons::RetryCancel:
            return "RetryCancel";
        case MessageButtons::AbortRetryIgnore:
            return "AbortRetryIgnore";
    }
    return "OK";
}

const char* answerName(MessageAnswer a) {
    switch (a) {
        case MessageAnswer::OK:
            return "OK";
        case MessageAnswer::Cancel:
            return "Cancel";
        case MessageAnswer::Yes:
            return "Yes";
        case MessageAnswer::No:
            return "No";
        case MessageAnswer::Retry:
            return "Retry";
        case MessageAnswer::Abort:
            return "Abort";
        case MessageAnswer::Ignore:
            return "Ignore";
    }
    return "OK";
}

std::vector<MessageAnswer> buttonSet(MessageButtons b) {
    switch (b) {
        case MessageButtons::OK:
            return {MessageAnswer::OK};
        case MessageButtons::OKCancel:
            return {MessageAnswer::OK, MessageAnswer::Cancel};
        case MessageButtons::YesNo:
            return {MessageAnswer::Yes, MessageAnswer::No};
        case MessageButtons::YesNoCancel:
            return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
        case MessageButtons::RetryCancel:
            return {MessageAnswer::Retry, MessageAnswer::Cancel};
        case MessageButtons::AbortRetryIgnore:
            return {MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore};
    }
    return {MessageAnswer::OK};
}

std::string oneLine(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c == U'\n')
            out += "\\n";
        else if (c != U'\r')
            out += toUtf8(std::u32string_view(&c, 1));
    }
    return out;
}

struct ScriptError {
    std::string message;
};

// Prints everything the session asks of the outside world.
class ScriptHost : public Host {
public:
    std::deque<MessageAnswer> answers;
    std::u32string clipboard;

    MessageAnswer showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon,
                              const std::u32string& title, DefaultButton defaultButton) override {
        const auto set = buttonSet(buttons);
        MessageAnswer answer = set.front();
        // A question (more than one button) takes the script's next answer, and only one that
        // the box offers: a script never lets a default decide, since the default may overwrite
        // a file. A box with one button is acknowledged (and takes a queued answer, as ever).
        if (!answers.empty()) {
            const MessageAnswer wanted = answers.front();
            answers.pop_front();
            const bool offered = std::find(set.begin(), set.end(), wanted) != set.end();
            if (offered)
                answer = wanted;
            else if (set.size() > 1)
                throw ScriptError{"the answer " + std::string(answerName(wanted)) +
                                  " is not one of the buttons of the question \"" + oneLine(text) + "\" [" +
                                  buttonsName(buttons) + "]"};
        } else if (set.size() > 1) {
            throw ScriptError{"no answer line for the question \"" + oneLine(text) + "\" [" + buttonsName(buttons) +
                              "]"};
        }
        (void)defaultButton;
        std::cout << "message";
        if (title != AppTitle) std::cout << " (" << toUtf8(title) << ")";
        std::cout << ": " << oneLine(text) << " [" << buttonsName(buttons) << "] -> " << answerName(answer) << "\n";
        return answer;
    }
    void beep() override { std::cout << "beep\n"; }
    // The result dialog of the game: "answer erase" chooses 間違いを消去, anything else 閉じる.
    std::deque<bool> eraseAnswers;
    bool showGameResult(const GameResult& result) override {
        const bool erase = !result.correct && !eraseAnswers.empty() && eraseAnswers.front();
        if (!eraseAnswers.empty()) eraseAnswers.pop_front();
        std::cout << "dialog: 正解の表示: "
                  << (result.correct ? std::string("すべて正解です！")
                                     : std::to_string(result.wrongCount) + "こ 間違いがありました。")
                  << " -> " << (erase ? "間違いを消去" : "閉じる") << "\n";
        return erase;
    }
    std::u32string clipboardText() override { return clipboard; }
    void setClipboardText(const std::u32string& text) override {
        clipboard = text;
        std::cout << "clipboard: " << oneLine(text) << "\n";
    }

    // The fields of the next letter selection and publish wizards (none: cancelled).
    std::optional<std::map<std::string, std::string>> pendingSelect, pendingPublish;

    void runLetterSelectionWizard(LetterSelectionWizard& w) override {
        if (!pendingSelect) {
            std::cout << "dialog: " << toUtf8(w.title()) << " -> Cancel\n";
            w.cancel();
            return;
        }
        const auto fields = *pendingSelect;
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
            for (const char32_t c : FoldText(fromUtf8(fields.at("cantUse")))) {
                const int p = letterIndexOf(c);
                if (p >= 0 && p < KanaBlockSize) w.setBox(p, false);
            }
        }
        std::cout << "dialog: " << toUtf8(w.title()) << " -> 完了\n";
        w.next();
    }

    void runPublishWizard(PublishWizard& w) override {
        if (!pendingPublish) {
            std::cout << "dialog: " << toUtf8(w.title()) << " -> Cancel\n";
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
            const std::u32string order = FoldText(fromUtf8(field("order", "")));
            if (!order.empty())
                for (int i = 0; i < static_cast<int>(w.candidates().size()); ++i)
                    w.setTicked(i, order.find(w.candidates()[static_cast<std::size_t>(i)]) != std::u32string::npos);
            w.next();
            static const std::map<std::string, int> sorts = {
                {"random", SortFullRandom}, {"hint", SortHintFirst}, {"board", SortBoardOrder}, {"list", SortNone}};
            const auto sort = sorts.find(field("sort", "hint"));
            w.SortMethod = sort == sorts.end() ? SortHintFirst : sort->second;
            w.next();
            if (!order.empty()) {
                w.selectedRow = 1;
                w.inputSpecification(order);
            }
            if (!w.fairnessWarning().empty()) std::cout << "check: " << toUtf8(w.fairnessWarning()) << "\n";
        } else {
            w.next();
            const std::string columnFirst = field("columnFirst", "false");
            w.nikoliStyle = columnFirst == "true" || columnFirst == "1";
        }
        std::cout << "dialog: " << toUtf8(w.title()) << " -> 完了\n";
        w.next();
    }

    // The next file dialog's answer (none: the dialog is cancelled), for a Save or an Open dialog.
    std::optional<std::string> pendingPath;
    bool pendingPathForSave = false;
    // The next New dialog's fields.
    std::optional<NewPuzzleRequest> pendingNew;
    // The size dialog's answer (none: cancelled, the size stays).
    std::optional<ResizeResult> pendingResize;

    ResizeResult askResize(const ResizeDialogState& state) override {
        return pendingResize.value_or(ResizeResult{state.currentWidth, state.currentHeight});
    }

    std::optional<std::string> askFilePath(const FileDialogRequest& request) override {
        // A path given for an Open dialog never answers a Save dialog, nor the other way round.
        std::optional<std::string> answer;
        if (pendingPath && pendingPathForSave == request.save) answer = pendingPath;
        pendingPath.reset();
        std::cout << "dialog: " << toUtf8(request.title) << " -> " << (answer ? *answer : std::string("Cancel"))
                  << "\n";
        return answer;
    }

    // The New dialog with its own checks: a refused field shows its message and the
    // dialog is cancelled, since a script cannot correct it.
    std::optional<NewPuzzleChoice> askNewPuzzle(const NewPuzzleChoice&) override {
        if (!pendingNew) {
            std::cout << "dialog: 新規作成 -> Cancel\n";
            return std::nullopt;
        }
        const NewPuzzleRequest request = *pendingNew;
        pendingNew.reset();
        const NewPuzzleCheck check = checkNewPuzzle(request);
        if (!check.accepted) {
            showMessage(check.message, MessageButtons::OK, MessageIcon::Exclamation, AppTitle, DefaultButton::First);
            std::cout << "dialog: 新規作成 -> Cancel\n";
            return std::nullopt;
        }
        std::cout << "dialog: 新規作成 -> OK\n";
        NewPuzzleChoice choice;
        choice.name = check.untitledName;
        choice.kind = request.kind;
        choice.width = check.width;
        choice.height = check.height;
        choice.symmetry = request.symmetry;
        return choice;
    }
};

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int toInt(const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (...) {
        throw ScriptError{"not a number: " + text};
    }
    if (used != text.size()) throw ScriptError{"not a number: " + text};
    return value;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// "Ctrl+Shift+Right", "F2", "a", "Ctrl+Z", "Space".
KeyInput parseKey(const std::string& keyText) {
    static const std::map<std::string, Key> names = {{"left", Key::Left},     {"right", Key::Right},
                                                     {"up", Key::Up},         {"down", Key::Down},
                                                     {"home", Key::Home},     {"end", Key::End},
                                                     {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
                                                     {"pgup", Key::PageUp},   {"pgdown", Key::PageDown},
                                                     {"enter", Key::Enter},   {"return", Key::Enter},
                                                     {"tab", Key::Tab},       {"backspace", Key::Backspace},
                                                     {"delete", Key::Delete}, {"del", Key::Delete},
                                                     {"space", Key::Space},   {"escape", Key::Escape},
                                                     {"esc", Key::Escape},    {"insert", Key::Insert},
                                                     {"ins", Key::Insert},    {"menu", Key::Apps},
                                                     {"apps", Key::Apps},     {"shift", Key::Shift},
                                                     {"ctrl", Key::Control},  {"control", Key::Control},
                                                     {"alt", Key::Alt},       {"f1", Key::F1},
                                                     {"f2", Key::F2},         {"f3", Key::F3},
                                                     {"f4", Key::F4},         {"f5", Key::F5},
                                                     {"f6", Key::F6},         {"f7", Key::F7},
                                                     {"f8", Key::F8},         {"f9", Key::F9},
                                                     {"f10", Key::F10},       {"f11", Key::F11},
                                                     {"f12", Key::F12}};
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= keyText.size()) {
        std::size_t plus = keyText.find('+', start);
        // A "+" right at the end is the key itself.
        if (plus == keyText.size() - 1 && plus == start) plus = std::string::npos;
        parts.push_back(keyText.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    KeyInput key;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string m = lower(parts[i]);
        if (m == "shift")
            key.modifiers.shift = true;
        else if (m == "ctrl" || m == "control")
            key.modifiers.ctrl = true;
        else if (m == "alt")
            key.modifiers.alt = true;
        else
            throw ScriptError{"unknown modifier: " + parts[i]};
    }
    const std::string& last = parts.back();
    if (last.empty()) throw ScriptError{"missing key"};
    const auto it = names.find(lower(last));
    if (it != names.end()) {
        key.key = it->second;
        if (key.key == Key::Space) key.text.assign(1, U' ');  // assign(1, c): gcc 12 warns wrongly on = U" "
        return key;
    }
    const std::u32string text = fromUtf8(last);
    if (text.size() != 1) throw ScriptError{"unknown key: " + last};
    key.key = Key::Character;
    key.text = text;
    // Qt-style names are upper case; without Shift the key types its lower case letter.
    if (!key.modifiers.shift && key.text[0] >= U'A' && key.text[0] <= U'Z') key.text[0] += 32;
    return key;
}

class ScriptRunner {
public:
    explicit ScriptRunner(std::string scriptDir) : scriptDir_(std::move(scriptDir)) {
        session_.AppDir = DataFolder(appDir());
        session_.subscribe(&listener_);
        installSearchHooks();
    }
    ~ScriptRunner() { session_.unsubscribe(&listener_); }

    void run(const std::string& line) {
        const auto words = splitWords(line);
        if (words.empty() || words[0][0] == '#') return;
        const std::string& action = words[0];
        updateSearchState();
        if (action == "new")
            cmdNew(words);
        else if (action == "open")
            cmdOpen(line, words);
        else if (action == "save")
            cmdSave(line, words);
        else if (action == "key")
            cmdKey(words);
        else if (action == "type")
            cmdType(line);
        else if (action == "mode")
            cmdMode(words);
        else if (action == "click")
            cmdClick(words);
        else if (action == "drag")
            cmdDrag(words);
        else if (action == "menu")
            cmdMenu(words);
        else if (action == "answer")
            cmdAnswer(words);
        else if (action == "clipboard")
            cmdClipboard(line);
        else if (action == "resize")
            cmdResize(words);
        else if (action == "dump")
            cmdDump(words);
        else if (action == "dictionary")
            cmdDictionary(line, words);
        else if (action == "clue")
            cmdClue(line, words);
        else if (action == "commit" || action == "cancel")
            cmdCloseEditor(action);
        else if (action == "library")
            cmdLibrary(line, words);
        else if (action == "palette")
            cmdPalette(words);
        else if (action == "close")
            cmdClose(words);
        else
            throw ScriptError{"unknown action: " + action};
    }

private:
    static std::string restOf(const std::string& line, const std::string& action) {
        std::size_t at = line.find(action);
        at += action.size();
        if (at < line.size() && line[at] == ' ') ++at;
        std::string rest = line.substr(at);
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
        return rest;
    }

    void needArgs(const std::vector<std::string>& words, std::size_t low, std::size_t high) {
        if (words.size() - 1 < low || words.size() - 1 > high)
            throw ScriptError{"wrong number of arguments for " + words[0]};
    }

    void popup() {
        const PopupRequest r = session_.takePopupRequest();
        if (r.kind == PopupKind::RightMenu)
            std::cout << "popup: mnuRight\n";
        else if (r.kind == PopupKind::DragMenu)
            std::cout << "popup: mnuDrag\n";
    }

    void cmdNew(const std::vector<std::string>& words) {
        needArgs(words, 3, 4);
        const std::string kind = lower(words[1]);
        if (kind != "crossword" && kind != "numcro") throw ScriptError{"kind must be crossword or numcro"};
        const int w = toInt(words[2]), h = toInt(words[3]);
        if (!checkResize(w, h).message.empty()) throw ScriptError{"size out of range: " + words[2] + " x " + words[3]};
        int symmetry = 0;
        if (words.size() == 5) {
            symmetry = -1;
            for (int i = 0; i < 6; ++i)
                if (lower(words[4]) == lower(toUtf8(SymmetryNames[i])) || words[4] == std::to_string(i)) symmetry = i;
            if (symmetry < 0) throw ScriptError{"unknown symmetry: " + words[4]};
        }
        session_.newDocument(kind == "numcro" ? NumCro : Crossword, w, h, symmetry);
    }

    std::string resolve(const std::string& path, bool forReading) const {
        namespace fs = std::filesystem;
        if (path.empty() || fs::path(path).is_absolute()) return path;
        if (forReading && !fs::exists(path)) {
            const fs::path beside = fs::path(scriptDir_) / path;
            if (fs::exists(beside)) return beside.string();
        }
        return path;
    }

    void cmdOpen(const std::string& line, const std::vector<std::string>& words) {
        if (words.size() < 2) throw ScriptError{"open needs a path"};
        const std::string path = resolve(restOf(line, "open"), true);
        const std::u32string extension = lowerExtension(fromUtf8(path));
        if (extension == U".crx" || extension == U".ans") {
            // Distribution and progress files open as the program opens them: the progress
            // question first, then the game.
            files_.OpenFile(fromUtf8(path));
            const std::u32string played = withoutLastExtension(fromUtf8(path)) + U".crx";
            if (session_.document().GameMode && files_.state().CurrentPath == played)
                std::cout << "opened: " << toUtf8(fileNameOf(played)) << " (game)\n";
            return;
        }
        const ProjectLoadOutcome outcome = loadProjectFile(path, false, host_, session_.document());
        if (!outcome.loaded()) {
            std::cout << "error: cannot open " << std::filesystem::path(path).filename().string();
            if (!outcome.message.empty()) std::cout << ": " << oneLine(outcome.message);
            std::cout << "\n";
            return;
        }
        session_.documentReplaced();
        std::cout << "opened: " << std::filesystem::path(path).filename().string() << "\n";
    }

    void cmdSave(const std::string& line, const std::vector<std::string>& words) {
        if (words.size() < 2) throw ScriptError{"save needs a path"};
        const std::string path = resolve(restOf(line, "save"), false);
        // A fixed seed keeps the clue order of scripted saves reproducible.
        const Cp932Encoded encoded = encodeCp932(BuildProjectText(session_.document(), 1));
        if (!encoded.replaced.empty()) std::cout << "note: written as \"？\": " << toUtf8(encoded.replaced) << "\n";
        std::string error;
        if (!writeFileAtomically(path, encoded.bytes, &error)) {
            std::cout << "message: このファイルの保存に失敗しました。\\n" << path << " [OK] -> OK\n";
            return;
        }
        session_.Modified = false;
        std::cout << "saved: " << std::filesystem::path(path).filename().string() << "\n";
    }

    void cmdKey(const std::vector<std::string>& words) {
        needArgs(words, 1, 1);
        const KeyInput key = parseKey(words[1]);
        // Shift is pressed before and released after a run of Shift combinations.
        if (key.shift() && !shiftHeld_ && key.key != Key::Shift) {
            session_.keyPressed(KeyInput(Key::Shift, Modifiers{true, key.ctrl(), key.alt()}));
            shiftHeld_ = true;
        } else if (!key.shift() && shiftHeld_) {
            releaseShift();
        }
        if (const auto command = session_.shortcutCommand(key)) {
            if (!session_.runCommand(command->name, command->index))
                std::cout << "command: " << command->name << " is not available here\n";
        } else if (key.key == Key::Shift) {
            session_.keyPressed(key);
            shiftHeld_ = true;
        } else {
            session_.keyPressed(key);
            if (key.key == Key::Apps) session_.keyReleased(key);
        }
        popup();
    }

    void releaseShift() {
        session_.keyReleased(KeyInput(Key::Shift));
        shiftHeld_ = false;
    }

    void cmdType(const std::string& line) {
        if (shiftHeld_) releaseShift();
        session_.textTyped(fromUtf8(restOf(line, "type")));
    }

    void cmdMode(const std::vector<std::string>& words) {
        needArgs(words, 1, 1);
        const std::string m = lower(words[1]);
        if (m == "katakana")
            session_.SetInputMode(InputKatakana);
        else if (m == "hiragana")
            session_.SetInputMode(InputHiragana);
        else if (m == "alphanumeric")
            session_.SetInputMode(InputAlphanumeric);
        else
            throw ScriptError{"mode must be katakana, hiragana or alphanumeric"};
    }

    struct ClickArgs {
        MouseButton button = MouseButton::Left;
        Modifiers modifiers;
        bool doubleClick = false;
    };

    ClickArgs clickArgs(const std::vector<std::string>& words, std::size_t from) {
        ClickArgs a;
        for (std::size_t i = from; i < words.size(); ++i) {
            const std::string w = lower(words[i]);
            if (w == "left")
                a.button = MouseButton::Left;
            else if (w == "right")
                a.button = MouseButton::Right;
            else if (w == "middle")
                a.button = MouseButton::Middle;
            else if (w == "shift")
                a.modifiers.shift = true;
            else if (w == "ctrl")
                a.modifiers.ctrl = true;
            else if (w == "alt")
                a.modifiers.alt = true;
            else if (w == "double")
                a.doubleClick = true;
            else
                throw ScriptError{"unknown click word: " + words[i]};
        }
        return a;
    }

    void cmdClick(const std::vector<std::string>& words) {
        if (words.size() < 3) throw ScriptError{"click needs X and Y"};
        if (shiftHeld_) releaseShift();
        const int x = toInt(words[1]), y = toInt(words[2]);
        const ClickArgs a = clickArgs(words, 3);
        session_.mousePressed(x, y, a.button, a.modifiers, false);
        session_.mouseReleased(x, y, a.button, a.modifiers);
        if (a.doubleClick) {
            popup();
            session_.mousePressed(x, y, a.button, a.modifiers, true);
            session_.mouseReleased(x, y, a.button, a.modifiers);
        }
        popup();
    }

    // drag X1 Y1 X2 Y2 [right]: press on the first cell, move to the second's centre, release.
    void cmdDrag(const std::vector<std::string>& words) {
        if (words.size() < 5) throw ScriptError{"drag needs X1 Y1 X2 Y2"};
        if (shiftHeld_) releaseShift();
        const int x1 = toInt(words[1]), y1 = toInt(words[2]), x2 = toInt(words[3]), y2 = toInt(words[4]);
        const ClickArgs a = clickArgs(words, 5);
        session_.mousePressed(x1, y1, a.button, a.modifiers, false);
        session_.mouseMoved(x2, y2, 0.5, 0.5, true, a.modifiers);
        session_.mouseReleased(x2, y2, a.button, a.modifiers);
        popup();
    }

    // File commands take the dialog's fields on the line: name=… kind=… width=… height=…
    // symmetry=… for the New dialog, path=… for the Open and Save dialogs.
    bool fileMenu(const std::vector<std::string>& words) {
        static const std::vector<std::string_view> fileCommands = {cmd::FileNew,  cmd::FileSave,    cmd::FileSaveAs,
                                                                   cmd::FileOPen, cmd::CrossSelect, cmd::FileCrx};
        if (std::find(fileCommands.begin(), fileCommands.end(), words[1]) == fileCommands.end()) return false;
        std::map<std::string, std::string> fields;
        for (std::size_t i = 2; i < words.size(); ++i) {
            const auto eq = words[i].find('=');
            if (eq == std::string::npos) throw ScriptError{"expected key=value: " + words[i]};
            fields[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        }
        auto field = [&](const std::string& key, const std::string& fallback) {
            const auto it = fields.find(key);
            return it == fields.end() ? fallback : it->second;
        };
        if (shiftHeld_) releaseShift();
        if (words[1] == cmd::FileNew) {
            NewPuzzleRequest request;
            request.name = fromUtf8(field("name", "無題"));
            request.kind = toInt(field("kind", "0")) == 1 ? NumCro : Crossword;
            request.widthText = fromUtf8(field("width", "15"));
            request.heightText = fromUtf8(field("height", "15"));
            request.symmetry = toInt(field("symmetry", "0"));
            if (request.symmetry < 0 || request.symmetry > 5) throw ScriptError{"symmetry must be 0 to 5"};
            host_.pendingNew = request;
        } else if (words[1] == cmd::CrossSelect) {
            host_.pendingSelect = fields;
        } else if (words[1] == cmd::FileCrx) {
            host_.pendingPublish = fields;
            numcro_.seed.reset();
            if (fields.count("seed")) numcro_.seed = static_cast<uint32_t>(toInt(fields["seed"]));
            if (fields.count("path")) {
                host_.pendingPath = resolve(fields["path"], false);
                host_.pendingPathForSave = true;
            }
        } else if (fields.count("path")) {
            host_.pendingPath = resolve(fields["path"], words[1] == cmd::FileOPen);
            host_.pendingPathForSave = words[1] != cmd::FileOPen;
        }
        if (!session_.runCommand(words[1])) std::cout << "command: " << words[1] << " is not available here\n";
        host_.pendingPath.reset();
        host_.pendingNew.reset();
        host_.pendingSelect.reset();
        host_.pendingPublish.reset();
        return true;
    }

    // The clue editor as its window drives it: open, rows edited one by one, OK or Cancel.
    void openClueEditor() {
        if (clueEditor_) throw ScriptError{"the clue editor is open already"};
        library_.load();
        clueEditor_ = std::make_unique<ClueEditor>(session_);
        clueEditor_->setLibrary(&library_, fileNameOf(files_.state().CurrentPath),
                                session_.settings().settings.RememberClues);
        std::cout << "dialog: " << toUtf8(ClueEditorCaption) << " -> " << toUtf8(clueEditor_->infoPanel()) << "\n";
    }

    ClueEditor& openEditor(const std::string& action) {
        if (!clueEditor_) throw ScriptError{action + " needs the clue editor (menu mnuClueClue)"};
        return *clueEditor_;
    }

    // clue WORD TEXT: the first row of WORD gets TEXT through the in-place editor.
    void cmdClue(const std::string& line, const std::vector<std::string>& words) {
        if (words.size() < 2) throw ScriptError{"clue needs a word"};
        ClueEditor& editor = openEditor("clue");
        const std::u32string word = fromUtf8(words[1]);
        const std::string rest = restOf(line, "clue");
        std::string text = rest.substr(rest.find(words[1]) + words[1].size());
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        const auto& rows = editor.rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].isHeader() || rows[i].text != word) continue;
            editor.select(static_cast<int>(i));
            editor.setText(fromUtf8(text));
            editor.commitText();
            return;
        }
        std::cout << "error: no row for " << words[1] << "\n";
    }

    void cmdCloseEditor(const std::string& action) {
        ClueEditor& editor = openEditor(action);
        if (action == "commit") {
            editor.ok();
        } else if (!editor.cancel()) {
            return;  // the author chose to go on editing
        }
        editor.closed();
        clueEditor_.reset();
        std::cout << "closed: " << toUtf8(ClueEditorCaption) << "\n";
    }

    // library WORD: the clues remembered for a word, newest first.
    void cmdLibrary(const std::string& line, const std::vector<std::string>& words) {
        needArgs(words, 1, 1);
        (void)line;
        library_.load();
        std::string out = "[";
        bool first = true;
        for (const LibraryClue& c : library_.cluesFor(fromUtf8(words[1]))) {
            out += first ? "" : ", ";
            first = false;
            // The date is left out so that a script's output does not change from day to day.
            out += "{\"clue\": " + jsonQuote(c.clue) + ", \"project\": " + jsonQuote(c.project) + "}";
        }
        std::cout << out << "]\n";
    }

    std::string clueJson() const {
        std::string out;
        if (clueEditor_) {
            out += ", \"clueEditor\": [";
            bool first = true;
            for (const ClueRow& row : clueEditor_->rows()) {
                if (row.isHeader()) continue;
                out += first ? "" : ", ";
                first = false;
                out += "{\"word\": " + jsonQuote(row.text) + ", \"direction\": \"" +
                       (row.direction == 1 ? "down" : "across") + "\", \"text\": " + jsonQuote(row.clue) + "}";
            }
            out += "]";
        }
        // The lists in the order their windows show them as filled (before any sorting).
        out += ", \"wordList\": [";
        bool first = true;
        for (const ListItem& item : wordListItems(session_.document(), session_.wordStatistics())) {
            out += first ? "" : ", ";
            first = false;
            out += "{\"word\": " + jsonQuote(item.texts[0]) + ", \"count\": " + std::to_string(item.count) +
                   ", \"theme\": " + (item.theme ? "true" : "false") +
                   ", \"duplicate\": " + (item.red ? "true" : "false") + "}";
        }
        out += "], \"letterList\": [";
        first = true;
        for (const ListItem& item : charListItems(session_.document())) {
            out += first ? "" : ", ";
            first = false;
            out += "{\"letter\": " + jsonQuote(item.texts[0]) + ", \"count\": " + std::to_string(item.count) + "}";
        }
        return out + "]";
    }

    void cmdMenu(const std::vector<std::string>& words) {
        if (words.size() >= 2 && fileMenu(words)) return;
        needArgs(words, 1, 2);
        const int index = words.size() == 3 ? toInt(words[2]) : -1;
        if (shiftHeld_) releaseShift();
        if (!session_.runCommand(words[1], index)) std::cout << "command: " << words[1] << " is not available here\n";
        popup();
    }

    void cmdAnswer(const std::vector<std::string>& words) {
        needArgs(words, 1, 1);
        static const std::map<std::string, MessageAnswer> answers = {{"yes", MessageAnswer::Yes},
                                                                     {"no", MessageAnswer::No},
                                                                     {"cancel", MessageAnswer::Cancel},
                                                                     {"ok", MessageAnswer::OK}};
        if (lower(words[1]) == "erase" || lower(words[1]) == "close") {
            host_.eraseAnswers.push_back(lower(words[1]) == "erase");
            return;
        }
        const auto it = answers.find(lower(words[1]));
        if (it == answers.end()) throw ScriptError{"answer must be Yes, No, Cancel, OK, Erase or Close"};
        host_.answers.push_back(it->second);
    }

    void cmdClipboard(const std::string& line) {
        std::string text = restOf(line, "clipboard");
        // "\n" in the script stands for a line break.
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                out += "\r\n";
                ++i;
            } else {
                out += text[i];
            }
        }
        host_.clipboard = fromUtf8(out);
    }

    // resize W H: the size dialog filled in and confirmed (a refused size cancels it).
    void cmdResize(const std::vector<std::string>& words) {
        needArgs(words, 2, 2);
        const int w = toInt(words[1]), h = toInt(words[2]);
        host_.pendingResize = session_.resizeDialogOk(w, h);
        session_.runCommand(cmd::CrossResize);
        host_.pendingResize.reset();
    }

    // The grid searches, as the result windows run them: one record per window, and the
    // file commands.
    void installSearchHooks() {
        auto play = [this](std::u32string_view name) { return session_.PlaySoundEvent(name); };
        auto startSearch = [this, play](SearchCommand command) {
            SearchManager::Request request;
            request.command = command;
            request.cursorX = session_.CursorX();
            request.cursorY = session_.CursorY();
            request.direction = session_.Direction();
            request.selection = session_.selection();
            request.openDictionaries = [this] {
                const auto& settings = session_.settings();
                return OpenDictionaries(database_, settings.dictionary, DataFolder(appDir()),
                                        settings.searchOption.MaxLen);
            };
            request.showRegistration = [] { std::cout << "dialog: 辞書登録 -> Cancel\n"; };
            request.playSound = play;
            const auto started = searches_.StartSearch(session_.document(), host_, request);
            if (started.slot >= 0 && started.selectionSet)
                session_.SelectRun(started.selectionStartX, started.selectionStartY, started.selectionEndX,
                                   started.selectionEndY);
        };
        commands::CommandRegistry& registry = session_.commands();
        // The file commands take their dialogs' answers from the script line (fileMenu).
        registry.setHandler(cmd::FileNew, [this](int) { files_.NewDocument(); });
        registry.setHandler(cmd::FileSave, [this](int) { files_.Save(); });
        registry.setHandler(cmd::FileSaveAs, [this](int) { files_.SaveAs(); });
        registry.setHandler(cmd::FileOPen, [this](int) {
            files_.OpenFile(host_.pendingPath ? fromUtf8(*host_.pendingPath) : std::u32string());
        });
        registry.setHandler(cmd::SearchSearch, [startSearch](int) { startSearch(SearchCommand::Search); });
        registry.setHandler(cmd::SearchXSearch, [startSearch](int) { startSearch(SearchCommand::CrossSearch); });
        registry.setHandler(cmd::SearchKushi, [startSearch](int) { startSearch(SearchCommand::SkewerSearch); });
        registry.setHandler(cmd::SearchCloseAll, [this](int) { searches_.CloseAllSearches(); });
        registry.setHandler(cmd::ClueClue, [this](int) { openClueEditor(); });
        registry.setHandler(cmd::ClueDelete, [this](int) { DeleteOrRestoreClues(session_); });
        registry.setHandler(cmd::SearchCloseAlready, [this](int) { searches_.CloseFilledSearches(); });
    }

    // The search windows' state as the enabling rules see it.
    void updateSearchState() { session_.commands().setSearchWindows(searches_.anyOpen(), searches_.canCloseFilled()); }

    // dictionary PATH…: the registered dictionaries (all in use) for the searches.
    void cmdDictionary(const std::string& line, const std::vector<std::string>& words) {
        if (words.size() < 2) throw ScriptError{"dictionary needs a path"};
        auto& list = session_.settings().dictionary;
        list.Files.clear();
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string path = std::filesystem::absolute(resolve(words[i], true)).string();
            list.Files.push_back({fromUtf8(path), true});
        }
        (void)line;
        database_.Release();
        searches_.CloseAllSearches();
    }

    std::string searchesJson() const {
        std::string out = ", \"searches\": [";
        bool first = true;
        for (int slot : searches_.SearchOrder) {
            if (slot < 0) continue;
            const SearchRecord& r = searches_.SearchSlots[slot];
            if (!r.InUse) continue;
            out += first ? "" : ", ";
            first = false;
            out += "{\"caption\": " + jsonQuote(r.Caption) + ", \"runs\": [";
            for (int i = 0; i < r.RunCount; ++i) {
                const SearchRun& run = r.Runs[i];
                out += i ? ", " : "";
                out += "{\"pattern\": " + jsonQuote(run.Pattern) + ", \"status\": " + jsonQuote(run.Caption) +
                       ", \"count\": " + std::to_string(run.Count) + ", \"candidates\": [";
                for (std::size_t k = 0; k < run.Candidates.size(); ++k)
                    out += (k ? ", " : "") + jsonQuote(run.Candidates[k]);
                out += "]}";
            }
            out += "]}";
        }
        return out + "]";
    }

    // palette LETTER|space|black|skip|bs [shift]: a click on the click palette.
    void cmdPalette(const std::vector<std::string>& words) {
        needArgs(words, 1, 2);
        if (shiftHeld_) releaseShift();
        const std::string w = lower(words[1]);
        int position = w == "space"   ? PaletteSpace
                       : w == "black" ? PaletteBlack
                       : w == "skip"  ? PaletteSkip
                       : w == "bs"    ? PaletteBackSpace
                                      : -1;
        if (position < 0) {
            const std::u32string letter = FoldLetter(fromUtf8(words[1]));
            position = letter.empty() ? -1 : letterIndexOf(letter.front());
        }
        if (position < 0 || position >= PaletteButtons) throw ScriptError{"no palette button for " + words[1]};
        const bool shift = words.size() == 3 && lower(words[2]) == "shift";
        const Game* game = session_.document().GameMode ? &game_.game() : nullptr;
        if (!PaletteButton(position, session_.document(), game).enabled) {
            std::cout << "palette: " << words[1] << " is disabled\n";
            return;
        }
        game_.paletteClicked(position, shift);
    }

    // close: the program's close questions (save changes, or keep the game's progress).
    void cmdClose(const std::vector<std::string>& words) {
        needArgs(words, 0, 0);
        const bool allowed = files_.ConfirmClose();
        std::cout << "close: " << (allowed ? "allowed" : "cancelled") << "\n";
    }

    std::string gameJson() const {
        // Only a game adds to the dump, so the dumps of editing scripts stay as they are.
        if (!session_.document().GameMode) return {};
        std::string out = ", \"gameMode\": true";
        const Game& g = game_.game();
        std::u32string answer;
        const BoxLayout answerLayout = AnswerFieldLayout(g, 10);
        for (std::size_t i = 0; i < answerLayout.values.size(); ++i) {
            const auto box = BoxView(g, session_.settings(), answerLayout, static_cast<int>(i), 0);
            answer += box.kind == view::CellView::Letter ? box.letter : U'＿';
        }
        out += ", \"game\": {\"playHistory\": " + jsonQuote(g.PlayHistory()) +
               ", \"historyIndex\": " + std::to_string(g.HistoryIndex()) +
               ", \"historyLast\": " + std::to_string(g.HistoryLast()) +
               ", \"wrongLetters\": " + jsonQuote(g.WrongLetters()) + ", \"answerField\": " + jsonQuote(answer) +
               ", \"checkTable\": [";
        const BoxLayout check = CheckTableLayout(g, 10);
        for (int n = 1; n <= g.count(); ++n) {
            const auto box = BoxView(g, session_.settings(), check, n - 1, 0);
            const std::u32string letter =
                box.kind == view::CellView::Letter ? std::u32string(1, box.letter) : std::u32string(U"＿");
            out += (n > 1 ? ", " : "") + std::string("{\"n\": ") + std::to_string(n) +
                   ", \"letter\": " + jsonQuote(letter) + "}";
        }
        out += std::string("], \"restartEnabled\": ") + (game_.canRestart() ? "true" : "false") +
               ", \"goalEnabled\": " + (game_.canShowSolution() ? "true" : "false") + "}";
        return out;
    }

    void cmdDump(const std::vector<std::string>& words) {
        needArgs(words, 0, 0);
        std::string json = sessionJson(session_);
        // The file state of the document beside the editing state.
        std::string extra = ", \"path\": " + jsonQuote(files_.state().CurrentPath) +
                            ", \"hasFile\": " + (files_.state().HasFile ? "true" : "false") + ", \"recentFiles\": [";
        const auto& recent = files_.recentFiles().entries();
        for (std::size_t i = 0; i < recent.size(); ++i) extra += (i ? ", " : "") + jsonQuote(recent[i]);
        extra += "]";
        extra += searchesJson();
        extra += clueJson();
        extra += gameJson();
        if (numcro_.lastPublish() && numcro_.lastPublish()->status == PublishStatus::Published)
            extra += ", \"taiouOrder\": " + jsonQuote(numcro_.lastPublish()->choices.TaiouOrder);
        if (!json.empty() && json.back() == '}') json.insert(json.size() - 1, extra);
        std::cout << json << "\n";
    }

    ScriptHost host_;
    Session session_{host_};
    DocumentLifecycle files_{session_, settingsFolder(appDir())};
    GamePlay game_{session_, files_};
    WordDatabase database_;
    SearchManager searches_{database_};
    ClueLibrary library_{settingsFolder(appDir())};
    std::unique_ptr<ClueEditor> clueEditor_;
    NumCroCommands numcro_{session_, files_, &searches_};
    std::string scriptDir_;
    bool shiftHeld_ = false;
    // What the session tells the script: sounds are printed, the searches follow the edits.
    struct Listener : SessionListener {
        ScriptRunner& runner;
        explicit Listener(ScriptRunner& r) : runner(r) {}
        void soundEvent(std::u32string_view name) override { std::cout << "sound: " << toUtf8(name) << "\n"; }
        void reevaluateSearches(bool undoing) override {
            runner.searches_.ReevaluateAfterEdit(runner.session_.document(), undoing, [this](std::u32string_view n) {
                return runner.session_.PlaySoundEvent(n);
            });
        }
        void closeAllSearchWindows() override { runner.searches_.CloseAllSearches(); }
        void closeSearchWindowsOutside(int w, int h) override {
            for (int slot = 0; slot < MaxSearchWindows; ++slot) {
                const SearchRecord& r = runner.searches_.SearchSlots[slot];
                if (!r.InUse) continue;
                for (int i = 0; i < r.RunCount; ++i) {
                    if (r.Runs[i].EndX >= w || r.Runs[i].EndY >= h) {
                        runner.searches_.CloseSearch(slot);
                        break;
                    }
                }
            }
        }
    };
    Listener listener_{*this};
};

int runScript(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage("script takes one script file");
    const FileBytes script = readRegularFile(args[0], MaxTextFileBytes);
    if (!script.ok()) return fail("cannot read " + args[0] + ": " + toUtf8(readFailureMessage(script.failure)));
    std::istringstream in(script.bytes);
    ScriptRunner runner(std::filesystem::absolute(args[0]).parent_path().string());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        try {
            runner.run(line);
        } catch (const ScriptError& e) {
            std::cout.flush();
            std::cerr << "orvessa-cli: " << args[0] << ":" << number << ": " << e.message << "\n";
            return 2;
        }
    }
    return 0;
}

const Registration script(
    "script", "script FILE",
    "run editing actions, one per line (new, open, save, key, type, mode, click, drag, menu, "
    "answer, clipboard, resize, dump, palette, close; open FILE.crx plays it; menu mnuClueClue, "
    "clue WORD TEXT, commit, cancel, menu mnuClueDelete, library WORD; menu mnuFileNew name=… kind=… "
    "width=… height=… symmetry=…, menu mnuFileSave, menu mnuFileSaveAs path=…, menu mnuFileOPen path=…, "
    "menu mnuCrossSelect hint=… answer=… theme=…;… cantUse=…, menu mnuFileCrx sort=… order=… "
    "columnFirst=… seed=… path=…), printing messages, sounds and dumps",
    runScript);

}  // namespace
}  // namespace kelvane::cli
