// The project file reader on arbitrary bytes: it must take anything, and a document it
// accepted must come back the same from the file it writes.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SameBoard.h"
#include "files/ProjectFile.h"
#include "text/Cp932.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u32string text = decodeCp932(std::string_view(reinterpret_cast<const char*>(data), size));
    const ProjectData parsed = parseProjectText(text);
    PuzzleDocument doc;
    if (!applyProjectData(parsed, doc)) {
        if (projectSizeUsable(parsed.width, parsed.height)) std::abort();
        return 0;
    }
    const std::u32string written = BuildProjectText(doc, 7);
    PuzzleDocument again;
    if (!applyProjectData(parseProjectText(written), again)) std::abort();
    if (!fuzz::sameBoard(again, doc) || again.Clues.size() != doc.Clues.size() || again.Symmetry != doc.Symmetry ||
        again.PuzzleKind != doc.PuzzleKind)
        std::abort();
    return 0;
}
