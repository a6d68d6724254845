#include "files/SectionKeyText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "files/RegularFile.h"
#include "text/Cp932.h"
#include "text/NumberFormat.h"
#include "text/Utf8.h"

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

namespace {

// The program writes its files in the Japanese code page. A file saved again by an editor that
// writes UTF-8 is read as UTF-8: one that starts with a byte-order mark, or one that is valid
// UTF-8 and holds a three-byte sequence (every kana and kanji has one; Japanese code page text
// is practically never valid UTF-8 of that kind, while a pair of half-width kana can be).
std::u32string decodeText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        const std::string_view rest = bytes.substr(3);
        if (isValidUtf8(rest)) return fromUtf8(rest);
    }
    const bool wide = std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xE0 && b <= 0xEF;
    });
    if (wide && isValidUtf8(bytes)) return fromUtf8(bytes);
    return decodeCp932(bytes);
}

}  // namespace

std::optional<std::u32string> LoadTextFile(const std::string& path, std::u32string* error) {
    const FileBytes file = readRegularFile(path, MaxTextFileBytes);
    if (!file.ok()) {
        if (error) *error = readFailureMessage(file.failure);
        return std::nullopt;
    }
    std::u32string text = decodeText(file.bytes);
    // A file whose lines end with LF alone (one passed through a tool that converts line
    // ends) would otherwise read as a single line: every key missing, a project opening
    // as an empty default board that a save then writes over the real one. Such a file
    // holds no CR at all, so its line ends are taken as CR LF; a file with any CR is read
    // exactly as it stands.
    if (text.find(U'\r') == std::u32string::npos && text.find(U'\n') != std::u32string::npos) {
        std::u32string crlf;
        crlf.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), U'\n')));
        for (char32_t c : text) {
            if (c == U'\n') crlf.push_back(U'\r');
            crlf.push_back(c);
        }
        text = std::move(crlf);
    }
    return text;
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

SectionKeyText::SectionKeyText(std::u32string_view text)
    : text_(text.substr(0, std::min<std::size_t>(text.size(), UINT32_MAX - 2))) {
    // Every line that starts with "[" ends the section before it; a line "[name]…"
    // opens a section.
    std::size_t lineBegin = 0;
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t openIndex = None;  // index of the section whose end is not found yet
    while (true) {
        std::size_t lineEnd = text_.find(CrLf, lineBegin);
        const bool hasEnd = lineEnd != std::u32string_view::npos;
        if (!hasEnd) lineEnd = text_.size();
        if (lineBegin < text_.size() && text_[lineBegin] == U'[') {
            if (openIndex != None)
                sections_[openIndex].bodyEnd = static_cast<uint32_t>(lineBegin - 2);  // the CR before
            openIndex = None;
            // Only within the line: searching on to the text's end made a file of many
            // "[" lines quadratic.
            const std::size_t close = text_.substr(lineBegin + 1, lineEnd - lineBegin - 1).find(U']');
            if (close != std::u32string_view::npos) {
                const std::size_t closeAt = lineBegin + 1 + close;
                Section section;
                section.name = {static_cast<uint32_t>(lineBegin + 1), static_cast<uint32_t>(closeAt - lineBegin - 1)};
                section.hasBody = hasEnd;
                section.bodyBegin = static_cast<uint32_t>(lineEnd);
                section.bodyEnd = static_cast<uint32_t>(text_.size());
                sections_.push_back(section);
                if (hasEnd) openIndex = sections_.size() - 1;
            }
        }
        if (!hasEnd) break;
        lineBegin = lineEnd + 2;
    }
    // The first section of a name wins: a stable sort keeps file order among equals.
    std::stable_sort(sections_.begin(), sections_.end(),
                     [this](const Section& a, const Section& b) { return view(a.name) < view(b.name); });
    sections_.erase(std::unique(sections_.begin(), sections_.end(),
                                [this](const Section& a, const Section& b) { return view(a.name) == view(b.name); }),
                    sections_.end());
    entries_.resize(sections_.size());
}

const std::vector<SectionKeyText::Entry>* SectionKeyText::entries(std::u32string_view name) const {
    const auto it = std::lower_bound(sections_.begin(), sections_.end(), name,
                                     [this](const Section& s, std::u32string_view n) { return view(s.name) < n; });
    if (it == sections_.end() || view(it->name) != name || !it->hasBody) return nullptr;
    auto& slot = entries_[static_cast<std::size_t>(it - sections_.begin())];
    if (slot) return &*slot;

    std::vector<Entry> list;
    // The body starts with the header's CR LF: each entry is CR LF key "=" value.
    std::size_t p = it->bodyBegin;
    while (p < it->bodyEnd) {
        const std::size_t lineBegin = p + 2;
        std::size_t lineEnd = text_.find(CrLf, lineBegin);
        if (lineEnd == std::u32string_view::npos || lineEnd > it->bodyEnd) lineEnd = it->bodyEnd;
        if (lineBegin <= lineEnd) {
            const std::size_t eq = text_.substr(lineBegin, lineEnd - lineBegin).find(U'=');
            if (eq != std::u32string_view::npos) {
                // The value runs to the line end, even past the section's end when the
                // section is the last one and has no final line end.
                const std::size_t valueBegin = lineBegin + eq + 1;
                std::size_t valueEnd = text_.find(CrLf, valueBegin);
                if (valueEnd == std::u32string_view::npos) valueEnd = text_.size();
                list.push_back({{static_cast<uint32_t>(lineBegin), static_cast<uint32_t>(eq)},
                                {static_cast<uint32_t>(valueBegin), static_cast<uint32_t>(valueEnd - valueBegin)}});
            }
        }
        p = lineEnd;
    }
    std::stable_sort(list.begin(), list.end(),
                     [this](const Entry& a, const Entry& b) { return view(a.key) < view(b.key); });
    list.erase(std::unique(list.begin(), list.end(),
                           [this](const Entry& a, const Entry& b) { return view(a.key) == view(b.key); }),
               list.end());
    list.shrink_to_fit();
    slot = std::move(list);
    return &*slot;
}

std::optional<std::u32string_view> SectionKeyText::find(std::u32string_view section, std::u32string_view key) const {
    const auto* list = entries(section);
    if (!list) return std::nullopt;
    const auto it = std::lower_bound(list->begin(), list->end(), key,
                                     [this](const Entry& e, std::u32string_view k) { return view(e.key) < k; });
    if (it == list->end() || view(it->key) != key) return std::nullopt;
    return view(it->value);
}

std::u32string SectionKeyText::read(std::u32string_view section, std::u32string_view key,
                                    std::u32string_view defaultValue) const {
    const auto value = find(section, key);
    return std::u32string(value ? *value : defaultValue);
}

bool SectionKeyText::hasSection(std::u32string_view section) const { return entries(section) != nullptr; }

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
