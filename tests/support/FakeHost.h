#pragma once
// A Host that records what the core asked of it and answers questions from a queue.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Host.h"

namespace kelvane::test {

struct ShownMessage {
    std::u32string text;
    MessageButtons buttons;
    MessageIcon icon;
    std::u32string title;
    DefaultButton defaultButton;
    MessageAnswer answer;
};

class FakeHost : public Host {
public:
    // Answers given to the next questions, in order. With none queued, a question takes
    // its default button.
    std::deque<MessageAnswer> answers;
    std::vector<ShownMessage> messages;
    std::vector<std::string> sounds;
    std::vector<std::string> openedUrls;
    std::vector<std::string> openedFiles;
    std::vector<std::pair<std::string, std::vector<std::string>>> startedPrograms;
    std::vector<std::pair<int, int>> changedCells;
    std::vector<int> paletteChanges;
    int repaints = 0;
    int beeps = 0;
    std::u32string clipboard;
    // Answers of the file and New dialogs, in order; with none queued they are cancelled.
    std::deque<std::optional<std::string>> filePaths;
    std::vector<FileDialogRequest> fileDialogs;
    std::deque<std::optional<NewPuzzleChoice>> newPuzzles;
    int captionChanges = 0;
    // The result dialog of the game: what it was shown and whether "間違いを消去" is chosen
    // (in order; none queued: 閉じる).
    std::vector<GameResult> gameResults;
    std::deque<bool> eraseWrongLetters;
    int gameBoxRedraws = 0;
    // What the wizards' dialogs do with them; unset: closed at once (cancelled).
    std::function<void(PublishWizard&)> publishWizard;
    std::function<void(LetterSelectionWizard&)> letterSelectionWizard;
    int publishWizards = 0;
    int letterSelectionWizards = 0;
    bool shift = false;
    bool shiftHeld() override { return shift; }

    MessageAnswer showMessage(const std::u32string& text, MessageButtons buttons, MessageIcon icon,
                              const std::u32string& title, DefaultButton defaultButton) override;
    void beep() override { ++beeps; }
    void playSound(const std::string& path) override { sounds.push_back(path); }
    std::u32string clipboardText() override { return clipboard; }
    void setClipboardText(const std::u32string& text) override { clipboard = text; }
    bool openUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    bool openFile(const std::string& path) override {
        openedFiles.push_back(path);
        return true;
    }
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override {
        startedPrograms.emplace_back(program, args);
        return true;
    }
    std::optional<std::string> askFilePath(const FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        if (filePaths.empty()) return std::nullopt;
        auto answer = filePaths.front();
        filePaths.pop_front();
        return answer;
    }
    std::optional<NewPuzzleChoice> askNewPuzzle(const NewPuzzleChoice&) override {
        if (newPuzzles.empty()) return std::nullopt;
        auto answer = newPuzzles.front();
        newPuzzles.pop_front();
        return answer;
    }
    void captionChanged() override { ++captionChanges; }
    bool showGameResult(const GameResult& result) override {
        gameResults.push_back(result);
        if (eraseWrongLetters.empty()) return false;
        const bool erase = eraseWrongLetters.front();
        eraseWrongLetters.pop_front();
        return erase;
    }
    void gameBoxesChanged() override { ++gameBoxRedraws; }
    void runPublishWizard(PublishWizard& wizard) override {
        ++publishWizards;
        if (publishWizard) publishWizard(wizard);
    }
    void runLetterSelectionWizard(LetterSelectionWizard& wizard) override {
        ++letterSelectionWizards;
        if (letterSelectionWizard) letterSelectionWizard(wizard);
    }
    void cellChanged(int x, int y) override { changedCells.emplace_back(x, y); }
    void repaintAll() override { ++repaints; }
    void paletteButtonChanged(int i) override { paletteChanges.push_back(i); }

    // The default answer of a button set: its first, second or third button.
    static MessageAnswer defaultAnswer(MessageButtons buttons, DefaultButton which);
};

// The fixture folder (tests/fixtures) and a fresh, empty scratch folder per call.
std::string fixturePath(const std::string& name);
std::string makeScratchDir(const std::string& name);
std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);

}  // namespace kelvane::test
