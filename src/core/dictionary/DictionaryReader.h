#pragma once
// Reading dictionary files into the word database's text. Each file is read in stretches
// into a small buffer that stays in the cache, and each stretch is decoded (code page 932,
// or UTF-8) and converted (FoldWordChar) in one pass straight into the one buffer that
// keeps the text, split into lines as it goes (at CR LF, or at a bare LF or CR).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/RawArray.h"
#include "dictionary/WordIndex.h"
#include "files/RegularFile.h"

namespace kelvane {

inline constexpr int MaxWordLength = 20;  // the largest MaxLen
inline constexpr int LengthSlots = MaxWordLength + 2;

// The most dictionary text loaded at once, in bytes of the files. No real word list comes
// near it; it keeps a wrong file (a disk image, a sparse file) from taking all memory.
inline constexpr std::size_t DefaultDictionaryByteLimit = std::size_t{256} << 20;

// "…は大きすぎるため読み込めませんでした…": names the file and the limit.
std::u32string dictionaryTooLargeMessage(const std::string& path, std::size_t limit);

// Opens a regular file of at most maxBytes for reading in stretches (a FIFO or device is
// refused, not waited on). Not ok() when the file cannot be used; failure then tells
// whether its size was the reason (ReadFailure::TooLarge).
OpenedFile openDictionaryFile(const std::string& path, std::size_t maxBytes);
// The size of a regular file, or -1.
int64_t dictionaryFileSize(const std::string& path);

// One input of the builder: bytes already in memory, or an open file that is read in
// stretches while it is decoded (its bytes never need a buffer of their own).
struct DictionaryInput {
    std::string_view bytes;  // when there is no file
    const OpenedFile* file = nullptr;
    std::size_t size() const { return file ? file->size : bytes.size(); }
};

// Whether the bytes are read as UTF-8 (a byte-order mark, or valid UTF-8 that is not
// plain ASCII) rather than code page 932.
bool isUtf8Dictionary(std::string_view bytes);

// Inputs of at least this many bytes are read in two parts at once (see addInputs).
inline constexpr std::size_t DefaultParallelReadFrom = std::size_t{1} << 20;
// A file is read in stretches of about this many bytes, each decoded while it is still in
// the cache.
inline constexpr std::size_t DefaultReadStretch = std::size_t{512} << 10;

// Builds the lines of the database from the files one after another. Each file's text
// ends its last line (as when the texts are joined with CR LF), and finish() adds the one
// empty line that follows the last line end.
class DictionaryTextBuilder {
public:
    // maxChars and maxLines bound what the files will add (see charBound, lineBound).
    DictionaryTextBuilder(std::size_t maxChars, std::size_t maxLines, int maxLen);
    DictionaryTextBuilder(const DictionaryTextBuilder&) = delete;
    DictionaryTextBuilder& operator=(const DictionaryTextBuilder&) = delete;

    // Upper bounds for a file: it never gives more characters than bytes, nor more
    // lines than line ends (CR LF, a bare LF or a bare CR) plus one. (The pages of a bound that are never written are
    // never touched, so a loose bound costs address space only.)
    static std::size_t charBound(std::string_view bytes) { return bytes.size(); }
    static std::size_t lineBound(std::string_view bytes) { return bytes.size() + 1; }

    void addBytes(std::string_view bytes);
    // The inputs one after another, as addBytes would read their bytes. An input of at
    // least parallelFrom bytes is cut in two at a line end near its middle and the second
    // part is read on a helper thread into the same text buffer, from the most characters
    // the first part can give on (so the text keeps a hole between them); the lines and
    // the index are exactly those of reading it in one go. A file is read in stretches of
    // stretchBytes, cut after a line end; one that changes meanwhile gives some text
    // (its lines and index agreeing), never more than its size at the open.
    void addInputs(const std::vector<DictionaryInput>& inputs, std::size_t parallelFrom = DefaultParallelReadFrom,
                   std::size_t stretchBytes = DefaultReadStretch);
    void addFiles(const std::vector<std::string_view>& files, std::size_t parallelFrom = DefaultParallelReadFrom);
    void addText(std::u32string_view text);
    // With no file at all the database still holds one empty line.
    void finish(bool anyFile);

    // The text of every line, one after another, and N + 1 line offsets. After a reading
    // in two parts the text has one hole, from holeStart up to the next line's start: line
    // holeAfterLine ends at holeStart, not where the next line starts.
    RawArray<char32_t> text;
    RawArray<uint32_t> lineStart;
    std::size_t holeAfterLine = SIZE_MAX;
    uint32_t holeStart = 0;
    // The first line of each file, in the order the files were added.
    std::vector<uint32_t> fileFirstLine;
    // Each line's length group: its length, or 0 for a comment or a line longer than maxLen.
    RawArray<uint8_t> lengths;
    // How many lines each length group has; after a reading in two parts, also how many
    // lines the first part has and how many of them each group has.
    std::array<uint32_t, LengthSlots> lengthCounts{};
    std::size_t firstPartLines = 0;
    std::array<uint32_t, LengthSlots> firstPartCounts{};
    // The index of the searchable lines (2 to maxLen letters), collected while each line
    // is still in the cache.
    WordIndex index;

private:
    // A stretch of one input, [from, to) (a UTF-8 file without its byte-order mark), and
    // whether the input starts or ends with it (its last line is ended then).
    struct Piece {
        const DictionaryInput* input = nullptr;
        std::size_t from = 0;
        std::size_t to = 0;
        bool utf8 = false;
        bool startsFile = true;
        bool endsFile = true;
        std::size_t size() const { return to - from; }
    };
    // Room for the stretches of a file; one per thread.
    using Stretch = std::vector<char>;
    static Piece wholeInput(const DictionaryInput& input, Stretch& stretch, std::size_t stretchBytes);
    // Cuts the pieces in two at the first line start past byte at: after an LF byte (never
    // part of a two-byte character in either encoding) or at a file's start. Returns how
    // many pieces the first part has (all of them when there is nothing past at).
    static std::size_t cutInTwo(std::vector<Piece>& pieces, std::size_t at);
    // The second part of an input, written into another builder's text from offset on.
    DictionaryTextBuilder(char32_t* base, std::size_t offset, std::size_t maxLines, int maxLen);

    void addPiece(const Piece& piece, Stretch& stretch, std::size_t stretchBytes);
    void addDecoded(std::string_view bytes, bool utf8, bool endsFile);
    // Takes the lines of a builder that read the text following this one's.
    void append(DictionaryTextBuilder& later);
    void endLine(const char32_t* end);
    // The same for a line whose letters' codes were found while it was decoded (codes[k]
    // for the k-th letter, of the first CodedRow); unknown tells that some letter had no
    // code yet (or the line began before the codes were kept), so the codes are taken
    // from the text as endLine does.
    void endLine(const char32_t* end, const uint8_t (&codes)[WordIndex::CodedRow], bool unknown);
    template <typename Next>
    void addChars(Next next, bool endsFile);
    template <typename Letter>
    void addCoded(std::string_view bytes, bool endsFile, Letter letter);

    int maxLen_;
    char32_t* base_ = nullptr;  // the text, this builder's own or the one it continues
    char32_t* out_ = nullptr;
};

}  // namespace kelvane
