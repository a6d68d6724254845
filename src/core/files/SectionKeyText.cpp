#include "files/SectionKeyText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/Cp932.h"
#include "text/NumberFormat.h"

namespace kelvane {

namespace {

constexpr std::u32string_view CrLf = U"\r\n";

// True when a line starts at position p of text (the text's start or just after CR LF).
bool atLineStart(std::u32string_view text, std::size_t p) {
    return p == 0 || (p >= 2 && text[p - 2] == U'\r' && text[p - 1] == U'\n');
}

// First position >= from where a line starts with prefix.
std::size_t findAtLineStart(std::u32string_view text, std::u32string_view prefix, std::size_t from) {
    while (true) {
        const std::size_t p = text.find(prefix, from);
        if (p == std::u32string_view::npos) return p;
        if (atLineStart(text, p)) return p;
        from = p + 1;
    }
}

// Position of the CR of the first CR LF "[" at or after from, or text.size().
std::size_t sectionEndFrom(std::u32string_view text, std::size_t from) {
    const std::size_t p = text.find(U"\r\n[", from);
    return p == std::u32string_view::npos ? text.size() : p;
}

std::u32string sanitizeLine(std::u32string_view value) {
    std::u32string out(value);
    for (auto& c : out)
        if (c == U'\r' || c == U'\n') c = U' ';
    return out;
}

}  // namespace

std::optional<std::u32string> LoadTextFile(const std::string& path, std::u32string* error) {
    auto fail = [&](std::u32string message) -> std::optional<std::u32string> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(U"ファイルを開くことができません。");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(U"ファイルを開くことができません。");
    }
    if (static_cast<unsigned long long>(st.st_size) > MaxTextFileBytes) {
        ::close(fd);
        return fail(U"ファイルが大きすぎるため、読み込むことができません。");
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail(U"ファイルを読み込むことができません。");
        }
        if (n == 0) break;
        // The file may have grown since fstat: keep the bound regardless.
        if (bytes.size() + static_cast<std::size_t>(n) > MaxTextFileBytes) {
            ::close(fd);
            return fail(U"ファイルが大きすぎるため、読み込むことができません。");
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return decodeCp932(bytes);
}

// Works on the text as if CR LF stood before it, so that a header or entry on the
// first line is found like any other.
std::u32string ReadKey(std::u32string_view text, std::u32string_view section, std::u32string_view key,
                       std::u32string_view defaultValue) {
    // 1. The first "[section]" at a line start.
    std::u32string header;
    header.reserve(section.size() + 2);
    header.push_back(U'[');
    header.append(section);
    header.push_back(U']');
    const std::size_t headerPos = findAtLineStart(text, header, 0);
    if (headerPos == std::u32string_view::npos) return std::u32string(defaultValue);

    // 2. The header line must end; the section runs to the next line that starts with "[".
    const std::size_t headerEnd = text.find(CrLf, headerPos + header.size());
    if (headerEnd == std::u32string_view::npos) return std::u32string(defaultValue);
    const std::size_t sectionEnd = sectionEndFrom(text, headerEnd);

    // 3. The first "key=" at a line start inside the section.
    std::u32string entry;
    entry.reserve(key.size() + 3);
    entry.append(CrLf);
    entry.append(key);
    entry.push_back(U'=');
    const std::u32string_view body = text.substr(0, sectionEnd);
    const std::size_t entryPos = body.find(entry, headerEnd);
    if (entryPos == std::u32string_view::npos) return std::u32string(defaultValue);

    // 4. The value runs to the line end.
    const std::size_t valueBegin = entryPos + entry.size();
    std::size_t valueEnd = text.find(CrLf, valueBegin);
    if (valueEnd == std::u32string_view::npos) valueEnd = text.size();
    return std::u32string(text.substr(valueBegin, valueEnd - valueBegin));
}

int VersionNumber(std::u32string_view version) {
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = version.find(U'.', start);
        const std::u32string_view part =
            version.substr(start, dot == std::u32string_view::npos ? std::u32string_view::npos : dot - start);
        parts[i] = readInt16(part);
        if (dot == std::u32string_view::npos) break;
        start = dot + 1;
    }
    return parts[0] * 100 + parts[1] * 10 + parts[2];
}

SectionKeyText::SectionKeyText(std::u32string_view text) : text_(text) {
    // Every line that starts with "[" ends the section before it; a line "[name]…"
    // opens a section, the first one of each name counting.
    std::size_t lineBegin = 0;
    Section* open = nullptr;
    while (lineBegin <= text_.size()) {
        std::size_t lineEnd = text_.find(CrLf, lineBegin);
        const bool hasEnd = lineEnd != std::u32string_view::npos;
        if (!hasEnd) lineEnd = text_.size();
        if (lineBegin < text_.size() && text_[lineBegin] == U'[') {
            if (open) {
                open->bodyEnd = lineBegin - 2;  // the CR before this line
                open = nullptr;
            }
            const std::size_t close = text_.find(U']', lineBegin + 1);
            if (close != std::u32string_view::npos && close < lineEnd) {
                const std::u32string_view name = text_.substr(lineBegin + 1, close - lineBegin - 1);
                auto [it, inserted] = sections_.try_emplace(name);
                if (inserted) {
                    it->second.hasBody = hasEnd;
                    if (hasEnd) {
                        it->second.bodyBegin = lineEnd;  // keeps the CR LF, like the lookup does
                        it->second.bodyEnd = text_.size();
                        open = &it->second;
                    }
                }
            }
        }
        if (!hasEnd) break;
        lineBegin = lineEnd + 2;
    }
}

const SectionKeyText::Section* SectionKeyText::section(std::u32string_view name) const {
    const auto it = sections_.find(name);
    if (it == sections_.end() || !it->second.hasBody) return nullptr;
    const Section& s = it->second;
    if (!s.indexed) {
        s.indexed = true;
        // The body starts with the header's CR LF: each entry is CR LF key "=" value.
        std::size_t p = s.bodyBegin;
        while (p < s.bodyEnd) {
            const std::size_t lineBegin = p + 2;
            std::size_t lineEnd = text_.find(CrLf, lineBegin);
            if (lineEnd == std::u32string_view::npos || lineEnd > s.bodyEnd) lineEnd = s.bodyEnd;
            if (lineBegin <= lineEnd) {
                const std::u32string_view line = text_.substr(lineBegin, lineEnd - lineBegin);
                const std::size_t eq = line.find(U'=');
                if (eq != std::u32string_view::npos) {
                    // The value runs to the line end, even past the section's end when the
                    // section is the last one and has no final line end.
                    std::size_t valueEnd = text_.find(CrLf, lineBegin + eq + 1);
                    if (valueEnd == std::u32string_view::npos) valueEnd = text_.size();
                    s.entries.try_emplace(line.substr(0, eq),
                                          text_.substr(lineBegin + eq + 1, valueEnd - (lineBegin + eq + 1)));
                }
            }
            p = lineEnd;
            if (p == s.bodyEnd) break;
        }
    }
    return &s;
}

std::optional<std::u32string_view> SectionKeyText::find(std::u32string_view sectionName,
                                                        std::u32string_view key) const {
    const Section* s = section(sectionName);
    if (!s) return std::nullopt;
    const auto it = s->entries.find(key);
    if (it == s->entries.end()) return std::nullopt;
    return it->second;
}

std::u32string SectionKeyText::read(std::u32string_view sectionName, std::u32string_view key,
                                    std::u32string_view defaultValue) const {
    const auto value = find(sectionName, key);
    return std::u32string(value ? *value : defaultValue);
}

bool SectionKeyText::hasSection(std::u32string_view name) const { return section(name) != nullptr; }

void SectionKeyWriter::section(std::u32string_view name) {
    if (!firstSection_) text_.append(CrLf);
    firstSection_ = false;
    text_.push_back(U'[');
    text_.append(sanitizeLine(name));
    text_.push_back(U']');
    text_.append(CrLf);
}

void SectionKeyWriter::entry(std::u32string_view key, std::u32string_view value) {
    text_.append(sanitizeLine(key));
    text_.push_back(U'=');
    text_.append(sanitizeLine(value));
    text_.append(CrLf);
}

void SectionKeyWriter::entry(std::u32string_view key, long long value) { entry(key, toU32(value)); }

void SectionKeyWriter::entryBool(std::u32string_view key, bool value) { entry(key, boolText(value)); }

void SectionKeyWriter::line(std::u32string_view text) {
    text_.append(sanitizeLine(text));
    text_.append(CrLf);
}

}  // namespace kelvane
