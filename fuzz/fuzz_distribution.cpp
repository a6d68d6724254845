// The distribution file reader on arbitrary bytes: it must take anything, and a file it
// accepted must read back to the same text from the text it writes.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/DistributionFile.h"
#include "text/Cp932.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u32string text = decodeCp932(std::string_view(reinterpret_cast<const char*>(data), size));
    const DistributionReadResult first = readDistributionText(text, U"f.crx");
    if (!first.ok()) {
        if (first.message.empty()) std::abort();
        return 0;
    }
    // The text written for what was read reads back to itself (a raw value may lose a
    // line break on the first write, never later).
    const std::u32string written = BuildDistributionText(first.data);
    const DistributionReadResult second = readDistributionText(written, U"f.crx");
    if (!second.ok() || BuildDistributionText(second.data) != written || second.data.HintCells != first.data.HintCells)
        std::abort();
    return 0;
}
