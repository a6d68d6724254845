#include "text/Utf8.h"

#include <cstdint>

namespace kelvane {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one character at p[0..n). Returns the number of bytes used; on a malformed
// sequence returns the length of its maximal valid prefix (at least 1) and sets ok false.
std::size_t decodeOne(const unsigned char* p, std::size_t n, char32_t& c, bool& ok) {
    const unsigned char b = p[0];
    ok = false;
    if (b < 0x80) {
        c = b;
        ok = true;
        return 1;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        c = b & 0x0F;
        if (b == 0xE0)
            lo = 0xA0;  // no overlongs
        else if (b == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        c = b & 0x07;
        if (b == 0xF0)
            lo = 0x90;  // no overlongs
        else if (b == 0xF4)
            hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        if (k >= n) return k;
        const unsigned char t = p[k];
        const unsigned char min = k == 1 ? lo : 0x80;
        const unsigned char max = k == 1 ? hi : 0xBF;
        if (t < min || t > max) return k;
        c = (c << 6) | (t & 0x3F);
    }
    ok = true;
    return len;
}

}  // namespace

std::u32string fromUtf8(std::string_view utf8) {
    std::u32string result;
    result.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            result.push_back(p[i++]);
            continue;
        }
        char32_t c = 0;
        bool ok = false;
        const std::size_t used = decodeOne(p + i, n - i, c, ok);
        result.push_back(ok ? c : Replacement);
        i += used;
    }
    return result;
}

std::string toUtf8(std::u32string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = Replacement;
        if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (c >> 12)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (c >> 18)));
            result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

bool isValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Most letters of Japanese text: three bytes led by E1…EC or EE…EF, whose second
        // byte may be any continuation byte (E0 and ED limit it, and take the long way).
        if (b >= 0xE1 && b <= 0xEF && b != 0xED && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
            (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        char32_t c = 0;
        bool ok = false;
        i += decodeOne(p + i, n - i, c, ok);
        if (!ok) return false;
    }
    return true;
}

}  // namespace kelvane
