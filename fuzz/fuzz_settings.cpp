// The settings reader on arbitrary bytes: it must take anything, and what it
// writes must read back to the same file.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/Settings.h"
#include "text/Cp932.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u32string text = decodeCp932(std::string_view(reinterpret_cast<const char*>(data), size));
    const Settings first = LoadSettingsText(text, ScreenSize{1920, 1080});
    const std::u32string written = BuildSettingsText(first);
    const Settings second = LoadSettingsText(written, ScreenSize{1920, 1080});
    if (BuildSettingsText(second) != written) std::abort();
    return 0;
}
