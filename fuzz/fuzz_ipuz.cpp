// The ipuz reader on arbitrary bytes: it must take anything, and a file it accepts must give a
// board the program can hold, one that applies to a document.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/ProjectFile.h"
#include "interchange/Ipuz.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IpuzImport read = parseIpuzText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok) return 0;
    PuzzleDocument doc;
    if (!applyProjectData(read.project, doc)) std::abort();
    return 0;
}
