#pragma once
// The words of a script line: splitting, numbers, keys and clicks, and the error that
// stops a script at its line.

#include <string>
#include <vector>

#include "edit/KeyInput.h"
#include "host/Host.h"

namespace kelvane::cli {

// Thrown by an action that cannot run as written; the script stops with its line number.
struct ScriptError {
    std::string message;
};

std::vector<std::string> splitWords(const std::string& line);
// The whole word as a number, or a ScriptError.
int toInt(const std::string& text);
std::string lower(std::string s);
// What follows the action word on the line, line ends removed.
std::string restOf(const std::string& line, const std::string& action);
// Throws unless the action has from low to high arguments.
void needArgs(const std::vector<std::string>& words, std::size_t low, std::size_t high);
// A text on one line: line breaks as "\n", carriage returns dropped.
std::string oneLine(const std::u32string& text);

// "Ctrl+Shift+Right", "F2", "a", "Ctrl+Z", "Space".
KeyInput parseKey(const std::string& keyText);

struct ClickArgs {
    MouseButton button = MouseButton::Left;
    Modifiers modifiers;
    bool doubleClick = false;
};
// The words after the cell of a click or drag: left, right, middle, shift, ctrl, alt, double.
ClickArgs clickArgs(const std::vector<std::string>& words, std::size_t from);

const char* buttonsName(MessageButtons b);
const char* answerName(MessageAnswer a);
// The answers a message box with these buttons offers, the first one being its default.
std::vector<MessageAnswer> buttonSet(MessageButtons b);

}  // namespace kelvane::cli
