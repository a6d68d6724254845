#pragma once
// The line-oriented text of section headers and key=value entries shared by the
// project, distribution, game-progress and settings files.
//
//   [Section]<CR LF>
//   Key=value<CR LF>
//
// Lines end with CR LF only; names compare exactly; the first section of a name and
// the first entry of a key in it win; nothing is trimmed ("Width = 20" is no entry
// for "Width").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

// Files larger than this are refused before anything is allocated for them.
inline constexpr std::size_t MaxTextFileBytes = 64u * 1024u * 1024u;

// The whole file, decoded from CP932; a file with LF line ends and no CR anywhere is
// read as if its lines ended with CR LF. std::nullopt when it cannot be opened or read,
// or is larger than MaxTextFileBytes; *error (when given) then says why, in Japanese.
std::optional<std::u32string> LoadTextFile(const std::string& path, std::u32string* error = nullptr);

// The value of the first entry for key inside the first section named section, or
// defaultValue when either is missing. Scans the text on every call.
std::u32string ReadKey(std::u32string_view text, std::u32string_view section, std::u32string_view key,
                       std::u32string_view defaultValue);

// "a.b.c" as a*100 + b*10 + c; missing parts count as 0 ("0.3.0" is 30).
int VersionNumber(std::u32string_view version);

// The same lookups as ReadKey over a text parsed once, for readers that look up many
// keys (a project file with 200 rows, 3000 clues). Section and key names given to
// read() must contain neither "]" nor "=" nor a line break, which holds for every name
// the program uses. The text must outlive the object.
class SectionKeyText {
public:
    explicit SectionKeyText(std::u32string_view text);

    std::u32string read(std::u32string_view section, std::u32string_view key, std::u32string_view defaultValue) const;
    // Same, without copying: a view into the text, or nullopt when absent.
    std::optional<std::u32string_view> find(std::u32string_view section, std::u32string_view key) const;
    bool hasSection(std::u32string_view section) const;

private:
    // Offsets into the text, kept small: a hostile file of a million one-letter
    // lines costs a few bytes per line, not a map node.
    struct Span {
        uint32_t begin = 0, length = 0;
    };
    struct Section {
        Span name;
        uint32_t bodyBegin = 0;  // the CR LF that ends the header line
        uint32_t bodyEnd = 0;    // the CR of the CR LF "[" that ends the section, or the text's end
        bool hasBody = false;    // false when the header has no line end
    };
    struct Entry {
        Span key, value;
    };
    std::u32string_view view(Span s) const { return text_.substr(s.begin, s.length); }
    const std::vector<Entry>* entries(std::u32string_view section) const;

    std::u32string_view text_;
    std::vector<Section> sections_;  // sorted by name, the first section of each name only
    // Entries of each section, sorted by key, first entry of each key only; built on first use.
    mutable std::vector<std::optional<std::vector<Entry>>> entries_;
};

// Builds a file of CR LF lines: "[Name]" headers, each after the first preceded by one
// empty line, and Key=value entries. Line breaks inside a value are written as spaces,
// so a value can never break the file's structure.
class SectionKeyWriter {
public:
    void section(std::u32string_view name);
    void entry(std::u32string_view key, std::u32string_view value);
    void entry(std::u32string_view key, long long value);
    void entryBool(std::u32string_view key, bool value);
    // A raw line, written as given (a line break inside it is replaced by a space).
    void line(std::u32string_view text);

    const std::u32string& text() const { return text_; }
    std::u32string take() { return std::move(text_); }

private:
    std::u32string text_;
    bool firstSection_ = true;
};

}  // namespace kelvane
