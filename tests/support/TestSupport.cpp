/*
 * Implements the FakeHost methods declared out of line, and the file helpers the tests share.
 * showMessage answers from the queued answers first and otherwise from defaultAnswer, and records
 * every message together with the answer it gave. The file helpers build fixture paths from the
 * KELVANE_FIXTURES macro, make an empty per-process scratch folder under the system temporary
 * directory, and read or write whole files in binary mode.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakeHost.h"

namespace kelvane::test {

// Lists the set's answers in button order and picks the one at the DefaultButton's numeric value.
MessageAnswer FakeHost::defaultAnswer(MessageButtons buttons, DefaultButton which) {
    std::vector<MessageAnswer> set;
    switch (buttons) {
        case MessageButtons::OK:
            set = {MessageAnswer::OK};
            break;
        case MessageButtons::OKCancel:
            set = {MessageAnswer::OK, MessageAnswer::Cancel};
            break;
        case MessageButtons::YesNo:
            set = {MessageAnswer::Yes, MessageAnswer::No};
            break;
        case MessageButtons::YesNoCancel:
            set = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
            break;
        case MessageButtons::RetryCancel:
            set = {MessageAnswer::Retry, MessageAnswer::Cancel};
            break;
        case MessageButtons::AbortRetryIgnore:
            set = {MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore};
            break;
    }
    const auto index = static_cast<std::size_t>(which);
    // An index past the set falls back to its first answer. For example, OK with a third default
    // button gives OK.
    return index < set.size() ? set[index] : set.front();
}

MessageAnswer FakeHost::showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                                    const std::u32string& title, DefaultButton defaultButton) {
    // The default is computed first, so a queued answer, when there is one, replaces it.
    MessageAnswer answer = defaultAnswer(buttons, defaultButton);
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // Recorded after the choice, so each entry holds the answer actually returned.
    messages.push_back({text, buttons, icon, title, defaultButton, answer});
    return answer;
}

std::string fixturePath(const std::string& name) { return std::string(KELVANE_FIXTURES) + "/" + name; }

std::string makeScratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    // The process id keeps folders of test processes running at the same time apart, for example
    // kelvane-test-1234-save.
    fs::path dir = fs::temp_directory_path() / ("kelvane-test-" + std::to_string(::getpid()) + "-" + name);
    // Removing first leaves the folder empty even if an earlier call with the same name filled it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    // trunc replaces any existing content rather than appending.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace kelvane::test
