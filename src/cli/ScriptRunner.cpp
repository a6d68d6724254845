// The script runner: the dispatch of actions and the input ones (keys, typing, mouse, menus,
// answers, clipboard, size dialog).

#include "ScriptRunner.h"

#include <iostream>
#include <map>

#include "ScriptParse.h"
#include "commands/CommandNames.h"
#include "files/DataFolder.h"
#include "text/Utf8.h"

namespace kelvane::cli {

// Members are built in declaration order before this body runs, so the session, host and file
// lifecycle already exist here.
ScriptRunner::ScriptRunner(std::string scriptDir) : scriptDir_(std::move(scriptDir)) {
    session_.AppDir = DataFolder(appDir());
    // The settings the program and the other commands use (KELVANE_HOME when set); a
    // script's dictionary line replaces their dictionaries.
    session_.settings() = LoadSettings(appDir(), ScreenSize{});
    // Reads the recent-file list from the settings just assigned, so it must come after that line.
    files_.loadRecentFromSettings();
    // A fixed seed keeps the clue order of the files a script writes reproducible.
    files_.setShuffleSeed(1);
    // Routes the session's sounds and search events to the listener, which prints the sounds and
    // keeps the search windows in step with the edits.
    session_.subscribe(&listener_);
    installSearchHooks();
}

// Unsubscribing happens in the body because listener_, declared last, is destroyed before
// session_.
ScriptRunner::~ScriptRunner() { session_.unsubscribe(&listener_); }

void ScriptRunner::run(const std::string& line) {
    const auto words = splitWords(line);
    // Blank lines and lines whose first word starts with "#" are skipped; words are never empty,
    // so words[0][0] exists.
    if (words.empty() || words[0][0] == '#') return;
    const std::string& action = words[0];
    // Refreshed before every action so the command enabling rules see which search windows are
    // open at that moment.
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
    else if (action == "insert")
        cmdInsert(line, words);
    else if (action == "takeback")
        cmdTakeBack(words);
    else if (action == "palette")
        cmdPalette(words);
    else if (action == "close")
        cmdClose(words);
    else
        throw ScriptError{"unknown action: " + action};
}

// Prints the pop-up menu the last input asked for when it is the right-click or the drag menu;
// other kinds print nothing.
void ScriptRunner::popup() {
    const PopupRequest r = session_.takePopupRequest();
    if (r.kind == PopupKind::RightMenu)
        std::cout << "popup: mnuRight\n";
    else if (r.kind == PopupKind::DragMenu)
        std::cout << "popup: mnuDrag\n";
}

void ScriptRunner::cmdKey(const std::vector<std::string>& words) {
    needArgs(words, 1, 1);
    const KeyInput key = parseKey(words[1]);
    // Shift is pressed before and released after a run of Shift combinations.
    if (key.shift() && !shiftHeld_ && key.key != Key::Shift) {
        session_.keyPressed(KeyInput(Key::Shift, Modifiers{true, key.ctrl(), key.alt()}));
        shiftHeld_ = true;
    } else if (!key.shift() && shiftHeld_) {
        releaseShift();
    }
    // A key bound to a shortcut runs its command and never reaches keyPressed; a bare Shift is
    // pressed and marked held, so a later key without Shift releases it.
    if (const auto command = session_.shortcutCommand(key)) {
        if (!session_.runCommand(command->name, command->index))
            std::cout << "command: " << command->name << " is not available here\n";
    } else if (key.key == Key::Shift) {
        session_.keyPressed(key);
        shiftHeld_ = true;
    } else {
        session_.keyPressed(key);
        // Apps is the only key that also gets its release here.
        if (key.key == Key::Apps) session_.keyReleased(key);
    }
    popup();
}

void ScriptRunner::releaseShift() {
    session_.keyReleased(KeyInput(Key::Shift));
    shiftHeld_ = false;
}

void ScriptRunner::cmdType(const std::string& line) {
    // Typing and the mouse and menu actions release a held Shift first, so they never run with
    // Shift down.
    if (shiftHeld_) releaseShift();
    session_.textTyped(fromUtf8(restOf(line, "type")));
}

void ScriptRunner::cmdMode(const std::vector<std::string>& words) {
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

void ScriptRunner::cmdClick(const std::vector<std::string>& words) {
    if (words.size() < 3) throw ScriptError{"click needs X and Y"};
    if (shiftHeld_) releaseShift();
    const int x = toInt(words[1]), y = toInt(words[2]);
    const ClickArgs a = clickArgs(words, 3);
    session_.mousePressed(x, y, a.button, a.modifiers, false);
    session_.mouseReleased(x, y, a.button, a.modifiers);
    // A double click prints the first click's pop-up, then sends a second press flagged as a
    // double click at the same cell.
    if (a.doubleClick) {
        popup();
        session_.mousePressed(x, y, a.button, a.modifiers, true);
        session_.mouseReleased(x, y, a.button, a.modifiers);
    }
    popup();
}

// drag X1 Y1 X2 Y2 [right]: press on the first cell, move to the second's centre, release.
void ScriptRunner::cmdDrag(const std::vector<std::string>& words) {
    if (words.size() < 5) throw ScriptError{"drag needs X1 Y1 X2 Y2"};
    if (shiftHeld_) releaseShift();
    // Words after the four coordinates are the same words click takes, such as right or ctrl.
    const int x1 = toInt(words[1]), y1 = toInt(words[2]), x2 = toInt(words[3]), y2 = toInt(words[4]);
    const ClickArgs a = clickArgs(words, 5);
    session_.mousePressed(x1, y1, a.button, a.modifiers, false);
    session_.mouseMoved(x2, y2, 0.5, 0.5, true, a.modifiers);
    session_.mouseReleased(x2, y2, a.button, a.modifiers);
    popup();
}

void ScriptRunner::cmdMenu(const std::vector<std::string>& words) {
    // The file commands get the first chance because they take their dialog answers from the same
    // line; only when fileMenu declines is the word a plain command, with an index of -1 when none
    // is given.
    if (words.size() >= 2 && fileMenu(words)) return;
    needArgs(words, 1, 2);
    const int index = words.size() == 3 ? toInt(words[2]) : -1;
    if (shiftHeld_) releaseShift();
    if (!session_.runCommand(words[1], index)) std::cout << "command: " << words[1] << " is not available here\n";
    popup();
}

void ScriptRunner::cmdAnswer(const std::vector<std::string>& words) {
    needArgs(words, 1, 1);
    // Answers are matched without case. Erase and Close go to the game result queue and the rest
    // to the message box queue; each is queued before the action that shows its dialog.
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

void ScriptRunner::cmdClipboard(const std::string& line) {
    std::string text = restOf(line, "clipboard");
    // "\n" in the script stands for a line break.
    std::string out;
    // Only a backslash followed by n is special and becomes CR LF, so "a\nb" sets the clipboard to
    // a, CR, LF, b; any other backslash is kept.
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
void ScriptRunner::cmdResize(const std::vector<std::string>& words) {
    needArgs(words, 2, 2);
    const int w = toInt(words[1]), h = toInt(words[2]);
    // The session checks the size first, and the host's size dialog returns this answer. Clearing
    // it afterwards leaves any later size dialog cancelled.
    host_.pendingResize = session_.resizeDialogOk(w, h);
    session_.runCommand(cmd::CrossResize);
    host_.pendingResize.reset();
}

}  // namespace kelvane::cli
