#include "text/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace kelvane {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// What a single byte is on its own.
constexpr uint32_t SingleLead = Cp932LeadByte;        // first byte of a two-byte letter
constexpr uint32_t SingleInvalid = Cp932InvalidByte;  // never valid

// Encoder entry of a character CP932 cannot hold. 0xFF is no lead byte, so no
// two-byte code can collide with it.
constexpr uint16_t NoCode = 0xFFFF;

// The conversion tables, built once from the system's "CP932" converter so that
// our fast codec agrees with it byte for byte.
struct Tables {
    std::array<uint32_t, 256> single{};
    // Indexed by lead << 8 | trail; 0 where the pair is no letter (no pair decodes to U+0000).
    std::vector<uint16_t> pair = std::vector<uint16_t>(65536, 0);
    // Indexed by code point (BMP only): a byte value below 0x100, or lead << 8 | trail.
    std::vector<uint16_t> code = std::vector<uint16_t>(65536, NoCode);
};

struct IconvHandle {
    iconv_t handle;
    IconvHandle(const char* to, const char* from) : handle(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (ok()) iconv_close(handle);
    }
    bool ok() const { return handle != reinterpret_cast<iconv_t>(-1); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
};

// Converts in fully; returns the number of output bytes, or -1 with errno set on failure.
long convertOnce(iconv_t cd, const char* in, std::size_t inLen, char* out, std::size_t outCap) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    std::size_t inLeft = inLen;
    std::size_t outLeft = outCap;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return -1;
    if (inLeft != 0) {
        errno = EINVAL;
        return -1;
    }
    // Flush any shift state (CP932 has none, but be correct).
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return -1;
    return static_cast<long>(outPtr - out);
}

uint32_t readUtf32le(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::unique_ptr<Tables> buildTables() {
    auto t = std::make_unique<Tables>();
    for (int b = 0; b < 0x80; ++b) {
        t->single[b] = static_cast<uint32_t>(b);
        t->code[b] = static_cast<uint16_t>(b);
    }
    for (int b = 0x80; b < 0x100; ++b) t->single[b] = SingleInvalid;

    IconvHandle decoder("UTF-32LE", "CP932");
    IconvHandle encoder("CP932", "UTF-32LE");
    if (!decoder.ok() || !encoder.ok()) return t;  // ASCII only: better than nothing

    unsigned char out[16];
    char in[4];
    // Single bytes first: a byte that is valid but incomplete on its own is a lead byte.
    for (int b = 0x80; b < 0x100; ++b) {
        in[0] = static_cast<char>(b);
        const long n = convertOnce(decoder.handle, in, 1, reinterpret_cast<char*>(out), sizeof out);
        if (n == 4) {
            t->single[b] = readUtf32le(out);
        } else if (n < 0 && errno == EINVAL) {
            t->single[b] = SingleLead;
        }
    }
    for (int lead = 0x80; lead < 0x100; ++lead) {
        if (t->single[lead] != SingleLead) continue;
        for (int trail = 0; trail < 0x100; ++trail) {
            in[0] = static_cast<char>(lead);
            in[1] = static_cast<char>(trail);
            const long n = convertOnce(decoder.handle, in, 2, reinterpret_cast<char*>(out), sizeof out);
            if (n != 4) continue;
            const uint32_t c = readUtf32le(out);
            if (c == 0 || c > 0xFFFF) continue;  // cannot happen with CP932
            t->pair[lead << 8 | trail] = static_cast<uint16_t>(c);
        }
    }
    // The encoder asks the converter about every character, so that its one-way choices
    // (e.g. U+2225 and U+2016 both to 0x8161, ¥ to 0x5C) are kept.
    for (uint32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const unsigned char u[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8), 0, 0};
        const long n =
            convertOnce(encoder.handle, reinterpret_cast<const char*>(u), 4, reinterpret_cast<char*>(out), sizeof out);
        if (n == 1) {
            t->code[c] = out[0];
        } else if (n == 2 && out[0] >= 0x80) {
            t->code[c] = static_cast<uint16_t>(out[0] << 8 | out[1]);
        }
    }
    return t;
}

const Tables& tables() {
    static const std::unique_ptr<Tables> instance = buildTables();
    return *instance;
}

}  // namespace

Cp932DecodeTables cp932DecodeTables() {
    const Tables& t = tables();
    return {t.single.data(), t.pair.data()};
}

std::u32string decodeCp932(std::string_view bytes) {
    const Tables& t = tables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Sized exactly: every byte is one character except a lead byte with a fitting trail.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < n; ++chars) {
        const unsigned char b = p[i];
        i += (b >= 0x80 && t.single[b] == SingleLead && i + 1 < n && t.pair[b << 8 | p[i + 1]] != 0) ? 2 : 1;
    }
    std::u32string result(chars, U'\0');
    char32_t* out = result.data();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        const uint32_t s = t.single[b];
        if (s < SingleLead) {
            *out++ = static_cast<char32_t>(s);
            ++i;
        } else if (s == SingleLead && i + 1 < n && t.pair[b << 8 | p[i + 1]] != 0) {
            *out++ = t.pair[b << 8 | p[i + 1]];
            i += 2;
        } else {
            // An invalid byte, a lead byte without a fitting trail, or a lead byte at the end:
            // this byte alone is replaced and decoding goes on with the next one.
            *out++ = Replacement;
            ++i;
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

Cp932Encoded encodeCp932(std::u32string_view text) {
    const Tables& t = tables();
    Cp932Encoded result;
    // At most two bytes a character; written through a pointer, trimmed at the end.
    result.bytes.resize(text.size() * 2);
    char* out = result.bytes.data();
    std::unordered_set<char32_t> seen;
    for (const char32_t c : text) {
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        const uint16_t code = c < 0x10000 ? t.code[c] : NoCode;
        if (code < 0x100) {
            *out++ = static_cast<char>(code);
        } else if (code != NoCode) {
            *out++ = static_cast<char>(code >> 8);
            *out++ = static_cast<char>(code & 0xFF);
        } else {
            *out++ = '\x81';
            *out++ = '\x48';  // "？"
            if (seen.insert(c).second) result.replaced.push_back(c);
        }
    }
    result.bytes.resize(static_cast<std::size_t>(out - result.bytes.data()));
    return result;
}

bool cp932CanHold(char32_t c) {
    if (c < 0x80) return true;
    return c < 0x10000 && tables().code[c] != NoCode;
}

}  // namespace kelvane
