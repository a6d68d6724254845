#include "dictionary/DictionaryReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "files/RegularFile.h"
#include "host/RunBesides.h"
#include "text/Cp932.h"
#include "text/Fold.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t HalfVoiced = 0xFF9E;
constexpr char32_t HalfSemiVoiced = 0xFF9F;

// The conversion as tables: every character of the basic plane folded, and code page 932
// decoded and folded at once, so the hot loop is one lookup a character.
struct FoldTables {
    std::vector<char16_t> bmp = std::vector<char16_t>(0x10000);
    std::array<uint32_t, 256> single{};  // folded, or Cp932LeadByte / Cp932InvalidByte
    std::vector<char16_t> pair = std::vector<char16_t>(0x10000);
    // A half-width kana byte with a following ﾞ (0) or ﾟ (1): the folded combined letter, or 0.
    std::array<std::array<char16_t, 256>, 2> marked{};

    FoldTables() {
        for (char32_t c = 0; c < 0x10000; ++c) bmp[c] = static_cast<char16_t>(foldWordChar(c));
        const Cp932DecodeTables cp = cp932DecodeTables();
        for (int b = 0; b < 256; ++b) {
            const uint32_t s = cp.single[b];
            single[b] = s < Cp932LeadByte ? bmp[s] : s;
            for (int m = 0; m < 2; ++m) {
                const char32_t combined =
                    s < Cp932LeadByte ? combineHalfWidthMark(s, m == 0 ? HalfVoiced : HalfSemiVoiced) : 0;
                marked[m][b] = combined ? bmp[combined] : 0;
            }
        }
        for (std::size_t k = 0; k < 0x10000; ++k) pair[k] = cp.pair[k] ? bmp[cp.pair[k]] : 0;
    }
};

const FoldTables& foldTables() {
    static const FoldTables tables;
    return tables;
}

char32_t fold(const FoldTables& t, char32_t c) { return c < 0x10000 ? t.bmp[c] : c; }

// One character of valid UTF-8 at p (the caller checked the whole text).
char32_t decodeUtf8(const unsigned char*& p) {
    const unsigned char b = *p++;
    if (b < 0x80) return b;
    if (b < 0xE0) return (char32_t(b & 0x1F) << 6) | (*p++ & 0x3F);
    if (b < 0xF0) {
        char32_t c = char32_t(b & 0x0F) << 12;
        c |= char32_t(*p++ & 0x3F) << 6;
        return c | (*p++ & 0x3F);
    }
    char32_t c = char32_t(b & 0x07) << 18;
    c |= char32_t(*p++ & 0x3F) << 12;
    c |= char32_t(*p++ & 0x3F) << 6;
    return c | (*p++ & 0x3F);
}

bool isCommentLine(const char32_t* line, std::size_t length) {
    return (length >= 1 && line[0] == U'＃') || (length >= 2 && line[0] == U'／' && line[1] == U'／');
}

std::u32string limitText(std::size_t limit) {
    std::string text;
    if (limit >= (std::size_t{1} << 20) && limit % (std::size_t{1} << 20) == 0)
        text = std::to_string(limit >> 20) + " MB";
    else
        text = std::to_string(limit) + " バイト";
    return fromUtf8(text);
}

}  // namespace

std::u32string dictionaryTooLargeMessage(const std::string& path, std::size_t limit) {
    return fromUtf8(path) + U"\n\n辞書ファイルが大きすぎるため、読み込めませんでした。（辞書の合計の上限は " +
           limitText(limit) + U" です）";
}

int64_t dictionaryFileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool readDictionaryFile(const std::string& path, std::size_t maxBytes, DictionaryFileBytes& out, bool& tooLarge) {
    FileBuffer file = readRegularFileBuffer(path, maxBytes);
    tooLarge = file.failure == ReadFailure::TooLarge;
    out = DictionaryFileBytes{};
    if (!file.ok()) return false;
    out.data = std::move(file.data);
    out.size = file.size;
    return true;
}

bool isUtf8Dictionary(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return isValidUtf8(bytes.substr(3));
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && isValidUtf8(bytes);
}

DictionaryTextBuilder::DictionaryTextBuilder(std::size_t maxChars, std::size_t maxLines, int maxLen) : maxLen_(maxLen) {
    text.allocate(maxChars);
    lineStart.allocate(maxLines + 2);  // the first offset and the empty last line
    lengths.allocate(maxLines + 1);
    lineStart.push_back(0);
    index.startCollecting(maxLen);
    base_ = out_ = text.data();
}

DictionaryTextBuilder::DictionaryTextBuilder(char32_t* base, std::size_t offset, std::size_t maxLines, int maxLen)
    : maxLen_(maxLen), base_(base), out_(base + offset) {
    lineStart.allocate(maxLines + 1);
    lengths.allocate(maxLines);
    lineStart.push_back(static_cast<uint32_t>(offset));
    index.startCollecting(maxLen);
}

void DictionaryTextBuilder::endLine(const char32_t* end) {
    const std::size_t begin = lineStart.back();
    const std::size_t stop = static_cast<std::size_t>(end - base_);
    std::size_t length = stop - begin;
    if (length > static_cast<std::size_t>(maxLen_) || isCommentLine(base_ + begin, length)) length = 0;
    if (length >= 2) index.collect(base_ + begin, static_cast<int>(length));
    lengths.push_back(static_cast<uint8_t>(length));
    lineStart.push_back(static_cast<uint32_t>(stop));
}

// The general loop over decoded characters: next(c) gives the next one, false at the end.
template <typename Next>
void DictionaryTextBuilder::addChars(Next next, bool endsFile) {
    const FoldTables& t = foldTables();
    char32_t* out = out_;
    char32_t c = 0, d = 0;
    bool have = next(c);
    while (have) {
        const bool haveNext = next(d);
        if (haveNext && c == U'\r' && d == U'\n') {
            endLine(out);
            have = next(c);
            continue;
        }
        if (c == U'\n' || c == U'\r') {  // a bare LF or CR ends a line too (lists saved on Linux or old Macs)
            endLine(out);
            c = d;
            have = haveNext;
            continue;
        }
        if (haveNext && (d == HalfVoiced || d == HalfSemiVoiced)) {
            if (const char32_t combined = combineHalfWidthMark(c, d)) {
                *out++ = fold(t, combined);
                have = next(c);
                continue;
            }
        }
        *out++ = fold(t, c);
        c = d;
        have = haveNext;
    }
    if (endsFile) endLine(out);
    out_ = out;
}

void DictionaryTextBuilder::addCp932(std::string_view bytes, bool endsFile) {
    const FoldTables& t = foldTables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    char32_t* out = out_;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            if (b == '\r' && i + 1 < n && p[i + 1] == '\n') {
                endLine(out);
                i += 2;
                continue;
            }
            if (b == '\n' || b == '\r') {
                endLine(out);
                ++i;
                continue;
            }
            *out++ = t.bmp[b];
            ++i;
            continue;
        }
        const uint32_t s = t.single[b];
        if (s == Cp932LeadByte) {
            if (i + 1 < n) {
                if (const char16_t c = t.pair[b << 8 | p[i + 1]]) {
                    *out++ = c;
                    i += 2;
                    continue;
                }
            }
            *out++ = Replacement;  // a lead byte without a fitting trail: this byte alone
            ++i;
            continue;
        }
        if (s == Cp932InvalidByte) {
            *out++ = Replacement;
            ++i;
            continue;
        }
        if (i + 1 < n && p[i + 1] >= 0xDE && p[i + 1] <= 0xDF) {  // half-width ﾞ or ﾟ next
            if (const char16_t c = t.marked[p[i + 1] - 0xDE][b]) {
                *out++ = c;
                i += 2;
                continue;
            }
        }
        *out++ = s;
        ++i;
    }
    if (endsFile) endLine(out);
    out_ = out;
}

void DictionaryTextBuilder::addPiece(const Piece& piece) {
    if (piece.startsFile) fileFirstLine.push_back(static_cast<uint32_t>(lineStart.size() - 1));
    if (!piece.utf8) {
        addCp932(piece.bytes, piece.endsFile);
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(piece.bytes.data());
    const auto* end = p + piece.bytes.size();
    addChars(
        [&](char32_t& c) {
            if (p >= end) return false;
            c = decodeUtf8(p);
            return true;
        },
        piece.endsFile);
}

DictionaryTextBuilder::Piece DictionaryTextBuilder::wholeFile(std::string_view bytes) {
    Piece piece;
    piece.utf8 = isUtf8Dictionary(bytes);
    if (piece.utf8 && bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    piece.bytes = bytes;
    return piece;
}

std::size_t DictionaryTextBuilder::cutInTwo(std::vector<Piece>& pieces, std::size_t at) {
    std::size_t before = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view bytes = pieces[i].bytes;
        if (before + bytes.size() <= at) {
            before += bytes.size();
            continue;
        }
        const std::size_t from = at - before;
        const void* lf = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
        const std::size_t cut =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1 : bytes.size();
        if (cut < bytes.size()) {
            Piece rest = pieces[i];
            rest.bytes = bytes.substr(cut);
            rest.startsFile = false;
            pieces[i].bytes = bytes.substr(0, cut);
            pieces[i].endsFile = false;
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        }
        return i + 1;
    }
    return pieces.size();
}

void DictionaryTextBuilder::addBytes(std::string_view bytes) { addPiece(wholeFile(bytes)); }

void DictionaryTextBuilder::addFiles(const std::vector<std::string_view>& files, std::size_t parallelFrom,
                                     const std::function<void()>& doneReading) {
    std::vector<Piece> pieces;
    std::size_t total = 0;
    for (std::string_view bytes : files) {
        pieces.push_back(wholeFile(bytes));
        total += pieces.back().bytes.size();
    }
    const std::size_t split =
        total >= parallelFrom && total >= 2 && holeAfterLine == SIZE_MAX ? cutInTwo(pieces, total / 2) : pieces.size();
    if (split >= pieces.size()) {
        for (const Piece& piece : pieces) addPiece(piece);
        if (doneReading) doneReading();
        return;
    }

    // The first part's characters never outnumber its bytes, so the second part's text
    // can start at that bound.
    std::size_t firstBytes = 0, laterLines = 0;
    for (std::size_t i = 0; i < split; ++i) firstBytes += pieces[i].bytes.size();
    for (std::size_t i = split; i < pieces.size(); ++i) laterLines += lineBound(pieces[i].bytes);
    const std::size_t offset = static_cast<std::size_t>(out_ - base_) + firstBytes;
    DictionaryTextBuilder later(base_, offset, laterLines, maxLen_);
    runBesides(
        [&] {
            for (std::size_t i = split; i < pieces.size(); ++i) later.addPiece(pieces[i]);
        },
        [&] {
            for (std::size_t i = 0; i < split; ++i) addPiece(pieces[i]);
        });
    if (doneReading) doneReading();
    append(later);
}

void DictionaryTextBuilder::append(DictionaryTextBuilder& later) {
    // The later text stays where it was read; the room left between the texts is kept
    // as a hole after this builder's last line.
    for (uint32_t first : later.fileFirstLine)
        fileFirstLine.push_back(first + static_cast<uint32_t>(lineStart.size() - 1));
    holeAfterLine = lineStart.size() - 2;
    holeStart = static_cast<uint32_t>(out_ - base_);
    out_ = later.out_;
    lineStart.back() = later.lineStart[0];  // where the later text starts
    std::memcpy(lineStart.data() + lineStart.size(), later.lineStart.data() + 1,
                (later.lineStart.size() - 1) * sizeof(uint32_t));
    lineStart.setSize(lineStart.size() + later.lineStart.size() - 1);
    std::memcpy(lengths.data() + lengths.size(), later.lengths.data(), later.lengths.size());
    lengths.setSize(lengths.size() + later.lengths.size());
    index.append(std::move(later.index));
}

void DictionaryTextBuilder::addText(std::u32string_view text) {
    fileFirstLine.push_back(static_cast<uint32_t>(lineStart.size() - 1));
    std::size_t i = 0;
    addChars(
        [&](char32_t& c) {
            if (i >= text.size()) return false;
            c = text[i++];
            return true;
        },
        true);
}

void DictionaryTextBuilder::finish(bool anyFile) {
    // After the last file's line end comes one empty line; with no file the text is
    // that one empty line.
    if (anyFile || lengths.empty()) endLine(out_);
    text.setSize(static_cast<std::size_t>(out_ - text.data()));
    text.trim();
    lineStart.trim();
    lengths.trim();
}

}  // namespace kelvane
