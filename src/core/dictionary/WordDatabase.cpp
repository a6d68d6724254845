#include "dictionary/WordDatabase.h"

#include <algorithm>
#include <filesystem>

#include "files/RegularFile.h"
#include "files/Settings.h"
#include "text/Cp932.h"
#include "text/Fold.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

void report(const LoadProgress& progress, const char32_t* phase) {
    if (progress) progress(phase);
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    FileBytes file = readRegularFile(path);
    if (!file.ok()) return false;
    bytes = std::move(file.bytes);
    return true;
}

void appendCp932(std::u32string& out, std::string_view bytes) { out += decodeCp932(bytes); }

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void appendDictionaryBytes(std::u32string& out, std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF" && isValidUtf8(bytes.substr(3))) {
        out += fromUtf8(bytes.substr(3));
    } else if (!isAscii(bytes) && isValidUtf8(bytes)) {
        out += fromUtf8(bytes);
    } else {
        appendCp932(out, bytes);
    }
}

bool isSmallKatakana(char32_t c) {
    return (c >= U'ァ' && c <= U'ォ' && (c & 1)) || c == U'ッ' || c == U'ャ' || c == U'ュ' || c == U'ョ' ||
           c == U'ヮ' || c == U'ヵ' || c == U'ヶ';
}

// Characters the conversion changes: hiragana, narrow ASCII, half-width katakana, small
// katakana and lower-case letters (full-width Latin, Greek, Cyrillic).
bool needsConversion(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0x3041 && c <= 0x309E) || (c >= 0xFF61 && c <= 0xFF9F) ||
           (c >= U'ａ' && c <= U'ｚ') || isSmallKatakana(c) || (c >= 0x03B1 && c <= 0x03C9) ||
           (c >= 0x0430 && c <= 0x045F);
}

// A letter as a grid cell holds it: small kana large, letters capital. ヲ stays ヲ (words with
// it are kept out of the grid searches), and so do spaces and punctuation, which a cell would
// turn into a black square.
char32_t foldDictionaryChar(char32_t c) {
    if (c == U'ヲ') return c;
    const char32_t folded = foldChar(c);
    return folded == BlackCell || folded == EmptyCell ? c : folded;
}

// A line that is never searched: a comment.
bool isCommentLine(std::u32string_view line) {
    return (!line.empty() && line[0] == U'＃') || (line.size() >= 2 && line[0] == U'／' && line[1] == U'／');
}

}  // namespace

std::u32string decodeDictionaryBytes(std::string_view bytes) {
    std::u32string out;
    appendDictionaryBytes(out, bytes);
    return out;
}

std::u32string convertDictionaryText(std::u32string_view text) {
    std::u32string wide = toWide(hiraganaToKatakana(text));
    for (char32_t& c : wide) c = foldDictionaryChar(c);
    return wide;
}

std::string fileStamp(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return {};
    const auto size = fs::file_size(path, ec);
    if (ec) return {};
    return std::to_string(time.time_since_epoch().count()) + ":" + std::to_string(size);
}

WordDatabase::WordDatabase() { Release(); }

std::pair<uint32_t, uint32_t> WordDatabase::LengthRange(int length) const {
    if (length < 0 || length > MaxWordLength) return {0, 0};
    return {static_cast<uint32_t>(lengthStart_[length]), static_cast<uint32_t>(lengthStart_[length + 1])};
}

int64_t WordDatabase::registeredWordCount() const {
    const int64_t n = static_cast<int64_t>(lineCount()) - lengthStart_[2];
    return n < 0 ? 0 : n;
}

std::size_t WordDatabase::memoryBytes() const {
    return text_.capacity() * sizeof(char32_t) + lineStart_.capacity() * sizeof(uint32_t) +
           sortedIndex_.capacity() * sizeof(uint32_t) + index_.memoryBytes();
}

void WordDatabase::Build(const std::vector<std::string>& paths, int maxLen, const LoadProgress& progress) {
    LoadedDictionaries = paths;
    DictionaryStamps.clear();
    report(progress, LoadPhaseReading);
    std::vector<std::string> files(paths.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        readWholeFile(paths[i], files[i]);
        DictionaryStamps.push_back(fileStamp(paths[i]));
        total += files[i].size() + 2;
    }
    std::u32string joined;
    joined.reserve(total);
    for (auto& bytes : files) {
        if (files.size() == 1) {  // no copy: the final line end is implied by finishBuild
            joined = decodeDictionaryBytes(bytes);
            break;
        }
        if (&bytes != &files.front()) joined += U"\r\n";
        appendDictionaryBytes(joined, bytes);
        std::string().swap(bytes);
    }
    finishBuild(std::move(joined), !paths.empty(), maxLen, progress);
}

void WordDatabase::buildFromTexts(const std::vector<std::u32string>& texts, int maxLen, const LoadProgress& progress) {
    report(progress, LoadPhaseReading);
    std::u32string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) joined += U"\r\n";
        joined += texts[i];
    }
    finishBuild(std::move(joined), !texts.empty(), maxLen, progress);
}

void WordDatabase::finishBuild(std::u32string&& joined, bool anyFile, int maxLen, const LoadProgress& progress) {
    maxLen_ = std::clamp(maxLen, 2, MaxWordLength);

    // The conversion works line by line, in place: lines never span a CR LF, a converted
    // line is never longer than the original, and most lines of a katakana dictionary need
    // no conversion at all.
    report(progress, LoadPhaseBuild3);
    text_ = std::move(joined);

    // Split at CR LF, moving the lines together so the text holds no separators.
    report(progress, LoadPhaseBuild2);
    lineStart_.clear();
    lineStart_.push_back(0);
    {
        const std::size_t n = text_.size();
        std::size_t write = 0;
        char32_t* data = text_.data();
        auto emitLine = [&](std::size_t begin, std::size_t end) {
            bool convert = false;
            for (std::size_t i = begin; i < end && !convert; ++i) convert = needsConversion(data[i]);
            if (convert) {
                const std::u32string line = convertDictionaryText(std::u32string_view(data + begin, end - begin));
                std::copy(line.begin(), line.end(), data + write);
                write += line.size();
            } else {
                if (write != begin) std::copy(data + begin, data + end, data + write);
                write += end - begin;
            }
            lineStart_.push_back(static_cast<uint32_t>(write));
        };
        std::size_t lineBegin = 0;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (data[i] == U'\r' && data[i + 1] == U'\n') {
                emitLine(lineBegin, i);
                lineBegin = i + 2;
                ++i;
            }
        }
        // Every file's text is followed by CR LF; the last one is implied here: it ends the
        // last line and leaves one empty line after it.
        emitLine(lineBegin, n);
        if (anyFile) lineStart_.push_back(static_cast<uint32_t>(write));
        text_.resize(write);
        lineStart_.shrink_to_fit();
    }

    // Group by length: lines too long for MaxLen, empty lines and comments have length 0.
    report(progress, LoadPhaseBuild1);
    const std::size_t n = lineCount();
    std::vector<uint8_t> lengths(n);
    std::array<uint32_t, LengthSlots> counts{};
    for (std::size_t k = 0; k < n; ++k) {
        const std::u32string_view word = line(k);
        std::size_t len = word.size();
        if (len > static_cast<std::size_t>(maxLen_) || isCommentLine(word)) len = 0;
        lengths[k] = static_cast<uint8_t>(len);
        ++counts[len];
    }
    // A stable counting sort: within a length the lines keep their file order.
    uint32_t start = 0;
    for (int len = 0; len <= MaxWordLength; ++len) {
        lengthStart_[len] = static_cast<int32_t>(start);
        start += counts[len];
    }
    lengthStart_[MaxWordLength + 1] = static_cast<int32_t>(n);
    sortedIndex_.assign(n, 0);
    std::array<uint32_t, LengthSlots> next{};
    for (int len = 0; len <= MaxWordLength; ++len) next[len] = static_cast<uint32_t>(lengthStart_[len]);
    for (std::size_t k = 0; k < n; ++k) sortedIndex_[next[lengths[k]]++] = static_cast<uint32_t>(k);

    index_.build(*this, lengths);
    report(progress, LoadPhaseReady);
}

void WordDatabase::Release(const LoadProgress& progress) {
    LoadedDictionaries.clear();
    report(progress, ReleasePhaseStart);
    DictionaryStamps.clear();
    std::u32string().swap(text_);
    lineStart_.assign(2, 0);  // one empty line
    lineStart_.shrink_to_fit();
    sortedIndex_.assign(1, 0);
    sortedIndex_.shrink_to_fit();
    lengthStart_.fill(1);
    lengthStart_[0] = 0;
    index_.clear();
    report(progress, ReleasePhaseDone);
}

std::string ResolveDictionaryPath(const std::u32string& storedName, const std::string& appDir) {
    const std::string name = toUtf8(storedName);
    if (name.find('/') != std::string::npos) return name;
    if (appDir.empty()) return name;
    return appDir.back() == '/' ? appDir + name : appDir + "/" + name;
}

std::vector<std::string> BuildOpenList(const DictionarySettings& list, const std::string& appDir) {
    std::vector<std::string> open;
    for (const auto& entry : list.Files) {
        if (entry.File.empty() || !entry.Open) continue;
        const std::string path = ResolveDictionaryPath(entry.File, appDir);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) open.push_back(path);
    }
    return open;
}

bool OpenDictionaries(WordDatabase& database, const DictionarySettings& list, const std::string& appDir, int maxLen,
                      const LoadProgress& progress) {
    const std::vector<std::string> open = BuildOpenList(list, appDir);
    if (open.empty() && !database.IsLoaded()) return false;
    if (open.empty()) {
        database.Release(progress);
        return false;
    }
    database.Build(open, maxLen, progress);
    return true;
}

bool NeedsReload(const WordDatabase& database, const std::vector<std::string>& newOpenList) {
    const auto& loaded = database.LoadedDictionaries;
    bool result = true;
    if (!loaded.empty() && !newOpenList.empty() && loaded.size() == newOpenList.size()) {
        // Paths are compared exactly: on this system two names that differ in case are two files.
        const bool sameSet = std::all_of(loaded.begin(), loaded.end(), [&](const std::string& path) {
            return std::find(newOpenList.begin(), newOpenList.end(), path) != newOpenList.end();
        });
        if (sameSet) result = false;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            const std::string stamp = i < database.DictionaryStamps.size() ? database.DictionaryStamps[i] : "";
            if (fileStamp(loaded[i]) != stamp) result = true;
        }
    }
    return result;
}

}  // namespace kelvane
