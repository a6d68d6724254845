#pragma once
// The word database: every line of the checked dictionaries, converted (hiragana to
// katakana, narrow to wide), grouped by length, with an index for fast searches.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/DictionaryReader.h"
#include "dictionary/RawArray.h"
#include "dictionary/WordIndex.h"

namespace kelvane {

struct DictionarySettings;

// Phase texts of the loader window, reported in this order.
inline constexpr const char32_t* LoadPhaseReading = U"辞書を読み込んでいます...";
inline constexpr const char32_t* LoadPhaseBuild3 = U"データベースを構築しています... (3)";
inline constexpr const char32_t* LoadPhaseBuild2 = U"データベースを構築しています... (2)";
inline constexpr const char32_t* LoadPhaseBuild1 = U"データベースを構築しています... (1)";
inline constexpr const char32_t* LoadPhaseReady = U"辞書データ 設定完了";
inline constexpr const char32_t* ReleasePhaseStart = U"辞書を開放しています...";
inline constexpr const char32_t* ReleasePhaseDone = U"辞書データ 開放完了";

// Shown when building the database failed (memory ran out); nothing is loaded afterwards.
inline constexpr const char32_t* DictionaryLoadFailedMessage =
    U"辞書を読み込めませんでした。メモリが足りないか、辞書ファイルを読めません。";

// Told each phase text; the loader window shows it and lets the window repaint.
using LoadProgress = std::function<void(const std::u32string& phase)>;

class WordDatabase {
public:
    WordDatabase();

    // Full paths the database was built from, in list order; empty when nothing is loaded.
    std::vector<std::string> LoadedDictionaries;
    // The last-modified stamp of each loaded file at load time, same order.
    std::vector<std::string> DictionaryStamps;

    // Reads and converts the files and builds the database. maxLen is clamped to 2…20.
    // A missing or unreadable file counts as empty; a file that would take the text past
    // byteLimit counts as empty too and leaves a message in loadWarnings. Memory running
    // out throws std::bad_alloc and leaves the database released.
    void Build(const std::vector<std::string>& paths, int maxLen, const LoadProgress& progress = {});
    // The same from files' bytes already in memory; LoadedDictionaries is left as it is.
    void buildFromBytes(const std::vector<std::string_view>& files, int maxLen, const LoadProgress& progress = {});
    // The same from texts already decoded (one per file); LoadedDictionaries is left as it is.
    void buildFromTexts(const std::vector<std::u32string>& texts, int maxLen, const LoadProgress& progress = {});
    void Release(const LoadProgress& progress = {});

    // The most bytes of dictionary files one build reads.
    std::size_t byteLimit = DefaultDictionaryByteLimit;
    // Builds from at least this many bytes read them in two parts at once.
    std::size_t parallelReadFrom = DefaultParallelReadFrom;
    // Files are read in stretches of about this many bytes.
    std::size_t readStretch = DefaultReadStretch;
    // Messages of the last build for the user (files refused as too large), in list order.
    std::vector<std::u32string> loadWarnings;

    bool IsLoaded() const { return !LoadedDictionaries.empty(); }
    int maxLen() const { return maxLen_; }

    // N, the number of lines (Words).
    std::size_t lineCount() const { return lineStart_.size() - 1; }
    // Words[k]: line k after conversion.
    std::u32string_view line(std::size_t k) const {
        const uint32_t begin = lineStart_[k];
        const uint32_t end = k == holeAfterLine_ ? holeStart_ : lineStart_[k + 1];
        return std::u32string_view(text_.data() + begin, end - begin);
    }
    uint32_t SortedIndex(std::size_t position) const { return sortedIndex_[position]; }
    std::u32string_view WordAt(std::size_t position) const { return line(sortedIndex_[position]); }
    int32_t LengthStart(int length) const { return lengthStart_[static_cast<std::size_t>(length)]; }
    // Sorted positions [first, end) of the words of one length (0…21; other lengths are empty).
    std::pair<uint32_t, uint32_t> LengthRange(int length) const;
    // N − LengthStart[2], not below 0: the words that take part in searches.
    int64_t registeredWordCount() const;

    const WordIndex& index() const { return index_; }
    // The first line of each file of the last build, in the order given (a file that could
    // not be read counts as one empty line).
    const std::vector<uint32_t>& fileFirstLines() const { return fileFirstLines_; }
    // Bytes held by the database and its index.
    std::size_t memoryBytes() const;

private:
    // Clears the database before a build, so the old one's memory is free for the new one.
    void clearWords();
    // Takes the lines of the builder and groups them by length.
    void finishBuild(DictionaryTextBuilder& lines, const LoadProgress& progress);

    int maxLen_ = 8;
    RawArray<char32_t> text_;       // every line, one after another
    RawArray<uint32_t> lineStart_;  // N + 1 offsets into text_
    // Text read in two parts at once has a hole between them (never touched, so it takes
    // no memory): line holeAfterLine_ ends at holeStart_, not where the next line starts.
    std::size_t holeAfterLine_ = SIZE_MAX;
    uint32_t holeStart_ = 0;
    std::vector<uint32_t> fileFirstLines_;
    RawArray<uint32_t> sortedIndex_;  // N
    std::array<int32_t, LengthSlots> lengthStart_{};
    WordIndex index_;
};

// Dictionary files.

// Decodes a dictionary file: UTF-8 (with or without a byte-order mark) when the bytes are
// valid UTF-8 and not plain ASCII, code page 932 otherwise.
std::u32string decodeDictionaryBytes(std::string_view bytes);
// The conversion applied to dictionary text: hiragana to katakana, narrow to wide, then the
// letters folded as a grid cell folds them (small kana to large, Latin to capitals; ヲ,
// spaces and punctuation stay), so that lists made elsewhere match the grid.
std::u32string convertDictionaryText(std::u32string_view text);
// Last-modified time and size as text; empty when the file cannot be read.
std::string fileStamp(const std::string& path);

// A name without a folder is a file in appDir; anything else is returned unchanged.
std::string ResolveDictionaryPath(const std::u32string& storedName, const std::string& appDir);
// The resolved paths of the checked, existing entries, in list order.
std::vector<std::string> BuildOpenList(const DictionarySettings& list, const std::string& appDir);
// Brings the database in line with the list: builds it from the open list, or releases it
// when that is empty. True when a database is now loaded. The caller refreshes its search
// windows afterwards (true) or closes them (false, when something was released).
bool OpenDictionaries(WordDatabase& database, const DictionarySettings& list, const std::string& appDir, int maxLen,
                      const LoadProgress& progress = {});
// Whether confirming the dictionary list with this open list must rebuild the database:
// false only when the same files are loaded (order ignored) and none changed on disk.
bool NeedsReload(const WordDatabase& database, const std::vector<std::string>& newOpenList);

}  // namespace kelvane
