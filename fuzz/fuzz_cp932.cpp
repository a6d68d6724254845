// Decodes arbitrary bytes as CP932 and checks that the codec never fails and that
// whatever it decoded survives the way back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/Cp932.h"
#include "text/Utf8.h"

using namespace kelvane;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string text = decodeCp932(bytes);
    check(text.size() <= bytes.size());

    const Cp932Encoded encoded = encodeCp932(text);
    // Only U+FFFD can be out of reach: everything else came from CP932.
    check(encoded.replaced.empty() || encoded.replaced == U"\uFFFD");
    check(encoded.bytes.size() <= bytes.size() + text.size());

    // The text comes back, with "？" where a character could not be written.
    std::u32string expected = text;
    for (char32_t& c : expected) {
        if (c == 0xFFFD) c = U'？';
    }
    check(decodeCp932(encoded.bytes) == expected);
    // Encoding is stable once the text has been through the codec.
    check(encodeCp932(expected).bytes == encoded.bytes);

    const std::string utf8 = toUtf8(text);
    check(isValidUtf8(utf8));
    check(fromUtf8(utf8) == text);
    // Arbitrary bytes read as UTF-8 never fail either.
    const std::u32string fromBytes = fromUtf8(bytes);
    if (isValidUtf8(bytes))
        check(toUtf8(fromBytes) == bytes);
    else
        check(fromBytes.find(U'\uFFFD') != std::u32string::npos);
    return 0;
}
