/*
 * Builds and releases the word database from dictionary files, bytes already in memory, or decoded
 * texts. Each build clears the old words first, lets a DictionaryTextBuilder convert and split the
 * text in one pass, then finishBuild takes the builder's buffers, groups line numbers by length
 * and hands the lengths to the index, reporting phase texts along the way. Release leaves a single
 * empty line, so lookups always have data to read. The free functions resolve stored names against
 * the application folder, pick the listed files to open, and compare file stamps to decide whether
 * a list change needs a rebuild.
 */
#include "dictionary/WordDatabase.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <thread>

#include "files/Settings.h"
#include "text/Cp932.h"
#include "text/Fold.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

namespace {

// The callback is optional; an empty std::function is skipped rather than called.
void report(const LoadProgress& progress, const char32_t* phase) {
    if (progress) progress(phase);
}

}  // namespace

std::u32string decodeDictionaryBytes(std::string_view bytes) {
    // The mark is stripped only when the whole run, mark included, passes isUtf8Dictionary;
    // otherwise the bytes fall through to the checks below.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF" && isUtf8Dictionary(bytes))
        return fromUtf8(bytes.substr(3));
    if (isUtf8Dictionary(bytes)) return fromUtf8(bytes);
    return decodeCp932(bytes);
}

std::u32string convertDictionaryText(std::u32string_view text) {
    std::u32string out = toWide(text);  // joins half-width kana with their marks first
    for (char32_t& c : out) c = foldWordChar(c);
    return out;
}

// The stamp is "ticks:bytes"; any filesystem error gives an empty string instead of throwing.
std::string fileStamp(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return {};
    const auto size = fs::file_size(path, ec);
    if (ec) return {};
    return std::to_string(time.time_since_epoch().count()) + ":" + std::to_string(size);
}

WordDatabase::WordDatabase() {
    // SIZE_MAX puts the two-part threshold out of reach of any build.
    if (std::thread::hardware_concurrency() < 2) parallelReadFrom = SIZE_MAX;  // a helper thread would only wait
    // Gives a new database the one-empty-line layout that line(), LengthRange and WordAt depend
    // on.
    Release();
}

std::pair<uint32_t, uint32_t> WordDatabase::LengthRange(int length) const {
    // lengthStart_ has a slot past MaxWordLength, so the last length can still read its end at
    // length + 1.
    if (length < 0 || length > MaxWordLength) return {0, 0};
    return {static_cast<uint32_t>(lengthStart_[length]), static_cast<uint32_t>(lengthStart_[length + 1])};
}

int64_t WordDatabase::registeredWordCount() const {
    // Lines of length 0 and 1 sort first, so LengthStart(2) is how many there are; after Release
    // this is 1 − 1 = 0.
    const int64_t n = static_cast<int64_t>(lineCount()) - lengthStart_[2];
    return n < 0 ? 0 : n;
}

std::size_t WordDatabase::memoryBytes() const {
    // The gap between holeStart_ and the next line's start is reserved but never written, so it is
    // not counted.
    const std::size_t hole = holeAfterLine_ == SIZE_MAX ? 0 : lineStart_[holeAfterLine_ + 1] - holeStart_;
    return (text_.capacity() - hole) * sizeof(char32_t) + lineStart_.capacity() * sizeof(uint32_t) +
           sortedIndex_.capacity() * sizeof(uint32_t) + index_.memoryBytes();
}

void WordDatabase::clearWords() {
    text_.reset();
    lineStart_.reset();
    holeAfterLine_ = SIZE_MAX;
    holeStart_ = 0;
    fileFirstLines_.clear();
    sortedIndex_.reset();
    index_.clear();
}

void WordDatabase::Build(const std::vector<std::string>& paths, int maxLen, const LoadProgress& progress) {
    LoadedDictionaries = paths;
    DictionaryStamps.clear();
    loadWarnings.clear();
    clearWords();
    report(progress, LoadPhaseReading);
    try {
        // The sizes first, so the text buffer can be reserved once for all files.
        std::vector<bool> use(paths.size(), false);
        std::size_t total = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            DictionaryStamps.push_back(fileStamp(paths[i]));
            const int64_t size = dictionaryFileSize(paths[i]);
            // A negative size marks an unreadable file; it stays unused and reads as empty.
            if (size < 0) continue;
            // Subtracting from byteLimit avoids overflow in total + size. With limit 100, total 70
            // and size 40, 40 > 30 refuses the file, but a later 20-byte file still fits.
            if (static_cast<uint64_t>(size) > byteLimit - total) {
                loadWarnings.push_back(dictionaryTooLargeMessage(paths[i], byteLimit));
                continue;
            }
            use[i] = true;
            total += static_cast<std::size_t>(size);
        }
        // Each file is opened now and read while it is decoded; a file that grew since is
        // refused when it no longer fits what is left, and one that changes while it is read
        // gives some text, never more than its size at the open.
        std::size_t budget = total;
        std::vector<OpenedFile> files(paths.size());
        std::vector<DictionaryInput> inputs(paths.size());
        std::size_t lines = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (use[i]) {
                files[i] = openDictionaryFile(paths[i], budget);
                if (files[i].failure == ReadFailure::TooLarge)
                    loadWarnings.push_back(dictionaryTooLargeMessage(paths[i], byteLimit));
            }
            if (files[i].ok() && files[i].fd >= 0) {
                budget -= files[i].size;
                inputs[i].file = &files[i];
            }
            // Unused files still add one line, and every file's bound gets one more for a last
            // line without a line break.
            lines += inputs[i].size() + 1;
        }
        report(progress, LoadPhaseBuild3);
        DictionaryTextBuilder builder(total, lines, std::clamp(maxLen, 2, MaxWordLength));
        builder.addInputs(inputs, parallelReadFrom, readStretch);
        builder.finish(!paths.empty());
        maxLen_ = std::clamp(maxLen, 2, MaxWordLength);
        finishBuild(builder, progress);
    } catch (...) {
        Release();
        throw;
    }
}

// LoadedDictionaries and DictionaryStamps are not touched, so IsLoaded keeps its earlier answer.
void WordDatabase::buildFromBytes(const std::vector<std::string_view>& files, int maxLen,
                                  const LoadProgress& progress) {
    clearWords();
    loadWarnings.clear();
    report(progress, LoadPhaseReading);
    std::size_t chars = 0, lines = 0;
    for (const auto& bytes : files) {
        chars += DictionaryTextBuilder::charBound(bytes);
        lines += DictionaryTextBuilder::lineBound(bytes);
    }
    report(progress, LoadPhaseBuild3);
    maxLen_ = std::clamp(maxLen, 2, MaxWordLength);
    DictionaryTextBuilder builder(chars, lines, maxLen_);
    builder.addFiles(files, parallelReadFrom);
    builder.finish(!files.empty());
    finishBuild(builder, progress);
}

void WordDatabase::buildFromTexts(const std::vector<std::u32string>& texts, int maxLen, const LoadProgress& progress) {
    clearWords();
    loadWarnings.clear();
    report(progress, LoadPhaseReading);
    std::size_t chars = 0, lines = 0;
    for (const auto& text : texts) {
        chars += text.size();
        // CR LF, LF or CR
        lines += static_cast<std::size_t>(
                     std::count_if(text.begin(), text.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; })) +
                 1;
    }
    report(progress, LoadPhaseBuild3);
    maxLen_ = std::clamp(maxLen, 2, MaxWordLength);
    DictionaryTextBuilder builder(chars, lines, maxLen_);
    for (const auto& text : texts) builder.addText(text);
    builder.finish(!texts.empty());
    finishBuild(builder, progress);
}

void WordDatabase::finishBuild(DictionaryTextBuilder& lines, const LoadProgress& progress) {
    // The text was converted and split in one pass while it was read.
    report(progress, LoadPhaseBuild2);
    // From here on the builder's buffers belong to the database; the builder must not be used for
    // them again.
    text_ = std::move(lines.text);
    lineStart_ = std::move(lines.lineStart);
    holeAfterLine_ = lines.holeAfterLine;
    holeStart_ = lines.holeStart;
    fileFirstLines_ = std::move(lines.fileFirstLine);
    // Held locally because the index reads the lengths during finish, after which they are freed.
    const RawArray<uint8_t> lengths = std::move(lines.lengths);
    index_ = std::move(lines.index);

    // Group by length with a stable counting sort: within a length the lines keep their
    // file order. The lines were counted by length as they were read; placing them runs
    // beside the index lists (the lists do not need the order), the lines of a reading's
    // two parts as two pieces of work, the second part's after the first part's.
    report(progress, LoadPhaseBuild1);
    const std::size_t n = lineCount();
    uint32_t start = 0;
    // Prefix sums of the counts: if lengths 0, 1 and 2 count 1, 0 and 3, the starts are 0, 1, 1
    // and then 4.
    for (int len = 0; len <= MaxWordLength; ++len) {
        lengthStart_[len] = static_cast<int32_t>(start);
        start += lines.lengthCounts[static_cast<std::size_t>(len)];
    }
    // The extra slot holds N, so LengthRange(MaxWordLength) ends at the last line.
    lengthStart_[MaxWordLength + 1] = static_cast<int32_t>(n);
    sortedIndex_.allocate(n);
    sortedIndex_.setSize(n);
    using Counts = std::array<uint32_t, LengthSlots>;
    Counts firstNext{}, secondNext{};
    for (int len = 0; len <= MaxWordLength; ++len) {
        firstNext[len] = static_cast<uint32_t>(lengthStart_[len]);
        // Within each length the second part starts after the first part's lines (length 3
        // starting at 10 with 4 first-part lines: the second part starts at 14), so both
        // placements write separate slots and the result matches one stable pass.
        secondNext[len] = firstNext[len] + lines.firstPartCounts[static_cast<std::size_t>(len)];
    }
    auto place = [&](std::size_t from, std::size_t to, Counts& next) {
        for (std::size_t k = from; k < to; ++k) sortedIndex_[next[lengths[k]]++] = static_cast<uint32_t>(k);
    };
    const std::size_t split = lines.firstPartLines;
    std::vector<std::function<void()>> placing = {[&] { place(0, split, firstNext); },
                                                  [&] { place(split, n, secondNext); }};
    // sortedIndex_ is complete only once finish returns, since the placing runs as work pieces
    // inside it.
    index_.finish(*this, std::span<const uint8_t>(lengths.data(), n), placing);
    report(progress, LoadPhaseReady);
}

void WordDatabase::Release(const LoadProgress& progress) {
    LoadedDictionaries.clear();
    loadWarnings.clear();
    report(progress, ReleasePhaseStart);
    DictionaryStamps.clear();
    clearWords();
    // One empty line of length 0: lengthStart_[0] = 0 with every other slot 1 makes LengthRange(0)
    // = [0, 1) and every other length empty.
    lineStart_.allocate(2);  // one empty line
    lineStart_.push_back(0);
    lineStart_.push_back(0);
    sortedIndex_.allocate(1);
    sortedIndex_.push_back(0);
    lengthStart_.fill(1);
    lengthStart_[0] = 0;
    report(progress, ReleasePhaseDone);
}

std::string ResolveDictionaryPath(const std::u32string& storedName, const std::string& appDir) {
    const std::string name = toUtf8(storedName);
    // Only '/' marks a folder; such a name is returned as it stands, whether absolute or relative.
    if (name.find('/') != std::string::npos) return name;
    if (appDir.empty()) return name;
    return appDir.back() == '/' ? appDir + name : appDir + "/" + name;
}

std::vector<std::string> BuildOpenList(const DictionarySettings& list, const std::string& appDir) {
    std::vector<std::string> open;
    for (const auto& entry : list.Files) {
        // Blank or unchecked entries are skipped; paths that are missing or not regular files are
        // dropped, with errors going to ec instead of throwing.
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
    // With nothing to open and nothing loaded there is nothing to release, so no progress is
    // reported.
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
    // Unless both lists are non-empty and the same size, the answer stays true.
    if (!loaded.empty() && !newOpenList.empty() && loaded.size() == newOpenList.size()) {
        // Paths are compared exactly: on this system two names that differ in case are two files.
        const bool sameSet = std::all_of(loaded.begin(), loaded.end(), [&](const std::string& path) {
            return std::find(newOpenList.begin(), newOpenList.end(), path) != newOpenList.end();
        });
        if (sameSet) result = false;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            // Stamps are matched by load position; a missing stamp compares as empty, so a file
            // that now has a stamp forces a rebuild.
            const std::string stamp = i < database.DictionaryStamps.size() ? database.DictionaryStamps[i] : "";
            if (fileStamp(loaded[i]) != stamp) result = true;
        }
    }
    return result;
}

}  // namespace kelvane
