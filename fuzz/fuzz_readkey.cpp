// The section/key reader and the project file reader on arbitrary bytes.
// Checks that the indexed reader answers exactly as ReadKey does, that a loaded
// document keeps its size limits and tallies, and that a loaded file saves and
// reloads to the same board.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SameBoard.h"
#include "files/ProjectFile.h"
#include "files/SectionKeyText.h"
#include "text/Cp932.h"

using namespace kelvane;

namespace {

// Answers every question the loader asks: Yes to Yes/No and Yes/No/Cancel prompts, OK to the rest.
// Loading never waits for a person and always takes the accepting answer.
class AgreeingHost : public Host {
public:
    MessageAnswer showMessage(const std::u32string&, MessageButtons buttons, MessageIcon, const std::u32string&,
                              DefaultButton) override {
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageAnswer::Yes
                                                                                          : MessageAnswer::OK;
    }
};

// Besides the empty name, the lists hold pairs where one name begins with the other ("Cross" and
// "CrossX", "Line1" and "Line10"). A reader that matched by prefix would then answer differently
// from ReadKey.
constexpr std::array<std::u32string_view, 5> Sections = {U"", U"S", U"Cross", U"CrossX", U"Clue"};
constexpr std::array<std::u32string_view, 6> Keys = {U"", U"A", U"Width", U"Line1", U"Line10", U"Count"};

void checkLookups(const std::u32string& text) {
    const SectionKeyText index(text);
    for (auto section : Sections)
        for (auto key : Keys)
            if (ReadKey(text, section, key, U"\x1") != index.read(section, key, U"\x1")) std::abort();
}

void checkDocument(const PuzzleDocument& doc) {
    if (!projectSizeUsable(doc.Width, doc.Height)) std::abort();
    if (doc.ClueCount() > MaxClues) std::abort();
    long total = 0;
    // The letter tallies and the extra-letter tallies between them must count every cell exactly
    // once, so a 15×15 board must total 225.
    for (int i = 0; i < LetterCount; ++i) total += doc.useCount(i);
    for (std::size_t k = 0; k < doc.extraLetters().size(); ++k) total += doc.extraUseCounts()[k];
    if (total != doc.Width * doc.Height) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u32string text = decodeCp932(std::string_view(reinterpret_cast<const char*>(data), size));
    checkLookups(text);

    AgreeingHost host;
    // The same text is loaded once with backup false and once with it true, and each document that
    // loads must pass the same checks.
    for (const bool backup : {false, true}) {
        PuzzleDocument doc;
        const auto outcome = loadProjectText(text, U"fuzz.crp", backup, host, doc);
        if (!outcome.loaded()) continue;
        checkDocument(doc);
        PuzzleDocument again;
        if (!loadProjectText(BuildProjectText(doc, 1), U"again.crp", false, host, again).loaded()) std::abort();
        if (!fuzz::sameBoard(again, doc) || again.ClueCount() != doc.ClueCount()) std::abort();
    }
    return 0;
}
