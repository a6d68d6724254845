// The clue library reader on arbitrary bytes: it must take anything, and every word it
// indexes must give back clues that survive escaping and unescaping.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "clues/ClueLibrary.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClueLibrary library("/nonexistent");
    library.parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const char32_t* word : {U"ネコ", U"a", U""})
        for (const LibraryClue& c : library.cluesFor(word))
            if (ClueLibrary::unescapeField(ClueLibrary::escapeField(c.clue)) != c.clue) std::abort();
    return 0;
}
