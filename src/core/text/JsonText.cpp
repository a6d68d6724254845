#include "text/JsonText.h"

#include <cstdio>

#include "text/Utf8.h"

namespace kelvane {

std::string jsonQuote(std::u32string_view text, bool forScript) {
    std::string out = "\"";
    auto escaped = [&out](char32_t c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
        out += buf;
    };
    for (char32_t c : text) {
        switch (c) {
            case U'"':
                out += "\\\"";
                break;
            case U'\\':
                out += "\\\\";
                break;
            case U'\n':
                out += "\\n";
                break;
            case U'\r':
                out += "\\r";
                break;
            case U'\t':
                out += "\\t";
                break;
            case U'<':
            case U'>':
            case U'&':
            case 0x2028:
            case 0x2029:
                if (forScript) {
                    escaped(c);
                } else {
                    out += toUtf8(std::u32string_view(&c, 1));
                }
                break;
            default:
                if (c < 0x20) {
                    escaped(c);
                } else {
                    out += toUtf8(std::u32string_view(&c, 1));
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace kelvane
