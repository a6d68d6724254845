#pragma once
// The host of the command-line tool: questions take their default answer (or a
// scripted one), messages go to standard error.

#include <deque>
#include <iostream>

#include "host/Host.h"
#include "text/Utf8.h"

namespace kelvane::cli {

class CliHost : public Host {
public:
    std::deque<MessageAnswer> answers;
    bool quiet = false;
    // With nothing queued: OK/Cancel questions take OK, Yes/No questions this answer
    // (so the tool never starts a browser on its own), the rest their default button.
    MessageAnswer yesNoAnswer = MessageAnswer::No;

    MessageAnswer showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon, const std::u32string&,
                              DefaultButton defaultButton) override {
        MessageAnswer answer = defaultAnswer(buttons, defaultButton);
        if (buttons == MessageButtons::OKCancel) answer = MessageAnswer::OK;
        if (buttons == MessageButtons::YesNo) answer = yesNoAnswer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (!quiet) {
            std::u32string oneLine = text;
            for (auto& c : oneLine)
                if (c == U'\n') c = U' ';
            std::cerr << "note: " << toUtf8(oneLine) << "\n";
        }
        return answer;
    }

    static MessageAnswer defaultAnswer(MessageButtons buttons, DefaultButton which) {
        const int i = static_cast<int>(which);
        switch (buttons) {
            case MessageButtons::OK:
                return MessageAnswer::OK;
            case MessageButtons::OKCancel:
                return i == 0 ? MessageAnswer::OK : MessageAnswer::Cancel;
            case MessageButtons::YesNo:
                return i == 0 ? MessageAnswer::Yes : MessageAnswer::No;
            case MessageButtons::YesNoCancel:
                return i == 0 ? MessageAnswer::Yes : (i == 1 ? MessageAnswer::No : MessageAnswer::Cancel);
            case MessageButtons::RetryCancel:
                return i == 0 ? MessageAnswer::Retry : MessageAnswer::Cancel;
            case MessageButtons::AbortRetryIgnore:
                return i == 0 ? MessageAnswer::Abort : (i == 1 ? MessageAnswer::Retry : MessageAnswer::Ignore);
        }
        return MessageAnswer::OK;
    }
};

}  // namespace kelvane::cli
