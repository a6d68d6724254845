#include "dictionary/DictionaryReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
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

// One character of UTF-8 at p. The text was found valid when its encoding was decided;
// a file changed since may end in the middle of a sequence, which then gives one
// replacement character and never reads past end.
char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char b = *p++;
    if (b < 0x80) return b;
    const std::ptrdiff_t more = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    if (end - p < more) {
        p = end;
        return Replacement;
    }
    if (more == 1) return (char32_t(b & 0x1F) << 6) | (*p++ & 0x3F);
    if (more == 2) {
        char32_t c = char32_t(b & 0x0F) << 12;
        c |= char32_t(*p++ & 0x3F) << 6;
        return c | (*p++ & 0x3F);
    }
    char32_t c = char32_t(b & 0x07) << 18;
    c |= char32_t(*p++ & 0x3F) << 12;
    c |= char32_t(*p++ & 0x3F) << 6;
    return c | (*p++ & 0x3F);
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Where the bytes before the last LF of [data, data + size) end: just past that LF, or 0.
std::size_t pastLastLineFeed(const char* data, std::size_t size) {
    for (std::size_t k = size; k > 0; --k)
        if (data[k - 1] == '\n') return k;
    return 0;
}

// Reads file bytes [from, to) in stretches of about stretchBytes, each cut just past its
// last LF (a line longer than a stretch makes the room grow), and hands each to take(bytes,
// last). Stops early where the file ends sooner, or when take returns false. A read error
// ends the bytes there, as the end of the file would.
template <typename Take>
void readStretches(const OpenedFile& file, std::size_t from, std::size_t to, std::vector<char>& room,
                   std::size_t stretchBytes, Take take) {
    stretchBytes = std::max<std::size_t>(stretchBytes, 1);
    std::size_t at = from, kept = 0;  // kept: bytes at the start of room not yet handed on
    while (true) {
        const std::size_t want = std::min(stretchBytes, to - at);
        if (room.size() < kept + want) room.resize(std::max(kept + want, room.size() * 2));
        const long got = want > 0 ? file.readAt(room.data() + kept, want, at) : 0;
        const std::size_t n = got > 0 ? static_cast<std::size_t>(got) : 0;
        at += n;
        const std::size_t have = kept + n;
        if (n < want || at >= to) {  // the end of the stretch asked for, or of the file
            take(std::string_view(room.data(), have), true);
            return;
        }
        const std::size_t cut = pastLastLineFeed(room.data() + kept, n);
        if (cut == 0) {  // no line end yet: keep all and read on
            kept = have;
            continue;
        }
        if (!take(std::string_view(room.data(), kept + cut), false)) return;
        kept = n - cut;
        std::memmove(room.data(), room.data() + have - kept, kept);
    }
}

// Where the first line starting at or after from begins in file bytes [from, to): just
// past the first LF there, or to.
std::size_t pastLineFeedFrom(const OpenedFile& file, std::size_t from, std::size_t to) {
    std::vector<char> room;
    std::size_t seen = from, cut = to;
    readStretches(file, from, to, room, 4096, [&](std::string_view bytes, bool last) {
        const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
        if (lf) cut = seen + static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        seen += bytes.size();
        return !lf && !last;
    });
    return cut;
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

OpenedFile openDictionaryFile(const std::string& path, std::size_t maxBytes) { return openRegularFile(path, maxBytes); }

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

void DictionaryTextBuilder::endLine(const char32_t* end, const uint8_t (&codes)[WordIndex::CodedRow], bool unknown) {
    const std::size_t begin = lineStart.back();
    const std::size_t stop = static_cast<std::size_t>(end - base_);
    std::size_t length = stop - begin;
    if (length > static_cast<std::size_t>(maxLen_) || isCommentLine(base_ + begin, length)) length = 0;
    if (length >= 2) {
        if (unknown)
            index.collect(base_ + begin, static_cast<int>(length));
        else
            index.collectCodes(codes, static_cast<int>(length));
    }
    lengths.push_back(static_cast<uint8_t>(length));
    ++lengthCounts[length];
    lineStart.push_back(static_cast<uint32_t>(stop));
}

void DictionaryTextBuilder::endLine(const char32_t* end) {
    const std::size_t begin = lineStart.back();
    const std::size_t stop = static_cast<std::size_t>(end - base_);
    std::size_t length = stop - begin;
    if (length > static_cast<std::size_t>(maxLen_) || isCommentLine(base_ + begin, length)) length = 0;
    if (length >= 2) index.collect(base_ + begin, static_cast<int>(length));
    lengths.push_back(static_cast<uint8_t>(length));
    ++lengthCounts[length];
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

// The byte loop of both encodings: a line ends at CR LF, a bare LF or a bare CR (ASCII
// bytes in both), and anything else is one letter, decoded and folded by letter(p, end),
// which moves p past it. Each letter's code is looked up as it is written, so the line's
// row is ready when the line ends; a letter outside the basic plane or without a code yet
// has its line coded from the text.
template <typename Letter>
void DictionaryTextBuilder::addCoded(std::string_view bytes, bool endsFile, Letter letter) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    char32_t* out = out_;
    const uint8_t* letterCodes = index.basicPlaneCodes();
    uint8_t codes[WordIndex::CodedRow] = {};
    std::size_t k = static_cast<std::size_t>(out - (base_ + lineStart.back()));
    bool unknown = k != 0;  // a line begun in an earlier call: its codes were not kept
    auto lineEnd = [&] {
        endLine(out, codes, unknown);
        k = 0;
        unknown = false;
    };
    while (p < end) {
        const unsigned char b = *p;
        if (b == '\r' || b == '\n') {
            p += b == '\r' && end - p >= 2 && p[1] == '\n' ? 2 : 1;
            lineEnd();
            continue;
        }
        const char32_t c = letter(p, end);
        *out++ = c;
        const uint8_t code = c < 0x10000 ? letterCodes[c] : WordIndex::OtherCode;
        unknown |= code == WordIndex::OtherCode;
        codes[k++ % WordIndex::CodedRow] = code;
    }
    if (endsFile) lineEnd();
    out_ = out;
}

void DictionaryTextBuilder::addDecoded(std::string_view bytes, bool utf8, bool endsFile) {
    const FoldTables& t = foldTables();
    if (!utf8) {
        addCoded(bytes, endsFile, [&t](const unsigned char*& p, const unsigned char* end) -> char32_t {
            const unsigned char b = *p++;
            if (b < 0x80) return t.bmp[b];
            const uint32_t s = t.single[b];
            if (s == Cp932LeadByte) {
                if (p < end) {
                    if (const char16_t c = t.pair[b << 8 | *p]) {
                        ++p;
                        return c;
                    }
                }
                return Replacement;  // a lead byte without a fitting trail: this byte alone
            }
            if (s == Cp932InvalidByte) return Replacement;
            if (p < end && *p >= 0xDE && *p <= 0xDF) {  // half-width ﾞ or ﾟ next
                if (const char16_t c = t.marked[*p - 0xDE][b]) {
                    ++p;
                    return c;
                }
            }
            return s;
        });
        return;
    }
    // A letter followed by a half-width ﾞ or ﾟ (EF BE 9E, EF BE 9F) is joined with it where
    // they make one letter.
    addCoded(bytes, endsFile, [&t](const unsigned char*& p, const unsigned char* end) -> char32_t {
        const char32_t c = decodeUtf8(p, end);
        if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBE && (p[2] == 0x9E || p[2] == 0x9F)) {
            if (const char32_t combined = combineHalfWidthMark(c, p[2] == 0x9E ? HalfVoiced : HalfSemiVoiced)) {
                p += 3;
                return fold(t, combined);
            }
        }
        return fold(t, c);
    });
}

void DictionaryTextBuilder::addPiece(const Piece& piece, Stretch& stretch, std::size_t stretchBytes) {
    if (piece.startsFile) fileFirstLine.push_back(static_cast<uint32_t>(lineStart.size() - 1));
    if (!piece.input->file) {
        addDecoded(piece.input->bytes.substr(piece.from, piece.size()), piece.utf8, piece.endsFile);
        return;
    }
    // Every stretch but the last ends just past an LF, so no character or line end is
    // split between two stretches. A file that ended sooner than it should (cut short
    // meanwhile) has its last line ended with it.
    readStretches(*piece.input->file, piece.from, piece.to, stretch, stretchBytes,
                  [&](std::string_view bytes, bool last) {
                      addDecoded(bytes, piece.utf8, last && piece.endsFile);
                      return true;
                  });
    // A part that ends before its file does ends at a line end; in a file changed since it
    // was cut it may not, and the line is ended here so the next part starts a new one.
    if (!piece.endsFile && out_ != base_ + lineStart.back()) endLine(out_);
}

DictionaryTextBuilder::Piece DictionaryTextBuilder::wholeInput(const DictionaryInput& input, Stretch& stretch,
                                                               std::size_t stretchBytes) {
    Piece piece;
    piece.input = &input;
    piece.to = input.size();
    if (!input.file) {
        piece.utf8 = isUtf8Dictionary(input.bytes);
        if (piece.utf8 && input.bytes.substr(0, 3) == ByteOrderMark) piece.from = 3;
        return piece;
    }
    // As isUtf8Dictionary, over the file's stretches (a UTF-8 sequence never holds an LF,
    // so each stretch is checked on its own); a code page 932 file stops at its first
    // byte that is not UTF-8, which is on its first line as a rule. A large file is
    // checked in two parts at once, cut after an LF.
    struct Check {
        bool mark = false, ascii = true, valid = true;
    };
    auto check = [&](std::size_t from, std::size_t to, Stretch& room, Check& c) {
        bool first = from == 0;
        readStretches(*input.file, from, to, room, stretchBytes, [&](std::string_view bytes, bool) {
            if (first && bytes.substr(0, 3) == ByteOrderMark) {
                c.mark = true;
                bytes.remove_prefix(3);
            }
            first = false;
            c.valid = isValidUtf8(bytes);
            if (c.valid && c.ascii)
                c.ascii = std::all_of(bytes.begin(), bytes.end(),
                                      [](char b) { return static_cast<unsigned char>(b) < 0x80; });
            return c.valid;
        });
    };
    constexpr std::size_t TwoPartsFrom = std::size_t{1} << 20;
    const std::size_t size = input.size();
    const std::size_t cut = size >= TwoPartsFrom && std::thread::hardware_concurrency() >= 2
                                ? pastLineFeedFrom(*input.file, size / 2, size)
                                : size;
    Check whole, later;
    if (cut < size) {
        Stretch laterRoom;
        runBesides([&] { check(cut, size, laterRoom, later); }, [&] { check(0, cut, stretch, whole); });
    } else {
        check(0, size, stretch, whole);
    }
    const bool valid = whole.valid && later.valid, ascii = whole.ascii && later.ascii, mark = whole.mark;
    piece.utf8 = valid && (mark || !ascii);
    if (piece.utf8 && mark) piece.from = 3;
    return piece;
}

std::size_t DictionaryTextBuilder::cutInTwo(std::vector<Piece>& pieces, std::size_t at) {
    std::size_t before = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (before + piece.size() <= at) {
            before += piece.size();
            continue;
        }
        const std::size_t from = piece.from + (at - before);
        std::size_t cut = piece.to;
        if (!piece.input->file) {
            const std::string_view bytes = piece.input->bytes;
            if (const void* lf = std::memchr(bytes.data() + from, '\n', piece.to - from))
                cut = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        } else {
            cut = pastLineFeedFrom(*piece.input->file, from, piece.to);
        }
        if (cut < piece.to) {
            Piece rest = piece;
            rest.from = cut;
            rest.startsFile = false;
            pieces[i].to = cut;
            pieces[i].endsFile = false;
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        }
        return i + 1;
    }
    return pieces.size();
}

void DictionaryTextBuilder::addBytes(std::string_view bytes) { addFiles({bytes}, SIZE_MAX); }

void DictionaryTextBuilder::addFiles(const std::vector<std::string_view>& files, std::size_t parallelFrom) {
    std::vector<DictionaryInput> inputs;
    for (std::string_view bytes : files) inputs.push_back({bytes, nullptr});
    addInputs(inputs, parallelFrom);
}

void DictionaryTextBuilder::addInputs(const std::vector<DictionaryInput>& inputs, std::size_t parallelFrom,
                                      std::size_t stretchBytes) {
    Stretch stretch;
    std::vector<Piece> pieces;
    std::size_t total = 0;
    for (const DictionaryInput& input : inputs) {
        pieces.push_back(wholeInput(input, stretch, stretchBytes));
        total += pieces.back().size();
    }
    const std::size_t split =
        total >= parallelFrom && total >= 2 && holeAfterLine == SIZE_MAX ? cutInTwo(pieces, total / 2) : pieces.size();
    if (split >= pieces.size()) {
        for (const Piece& piece : pieces) addPiece(piece, stretch, stretchBytes);
        return;
    }

    // The first part's characters never outnumber its bytes, so the second part's text
    // can start at that bound.
    std::size_t firstBytes = 0, laterLines = 0;
    for (std::size_t i = 0; i < split; ++i) firstBytes += pieces[i].size();
    for (std::size_t i = split; i < pieces.size(); ++i) laterLines += pieces[i].size() + 1;
    const std::size_t offset = static_cast<std::size_t>(out_ - base_) + firstBytes;
    DictionaryTextBuilder later(base_, offset, laterLines, maxLen_);
    runBesides(
        [&] {
            Stretch laterStretch;
            for (std::size_t i = split; i < pieces.size(); ++i) later.addPiece(pieces[i], laterStretch, stretchBytes);
        },
        [&] {
            for (std::size_t i = 0; i < split; ++i) addPiece(pieces[i], stretch, stretchBytes);
        });
    append(later);
}

void DictionaryTextBuilder::append(DictionaryTextBuilder& later) {
    // The later text stays where it was read; the room left between the texts is kept
    // as a hole after this builder's last line.
    for (uint32_t first : later.fileFirstLine)
        fileFirstLine.push_back(first + static_cast<uint32_t>(lineStart.size() - 1));
    firstPartLines = lineStart.size() - 1;
    firstPartCounts = lengthCounts;
    for (std::size_t len = 0; len < lengthCounts.size(); ++len) lengthCounts[len] += later.lengthCounts[len];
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
