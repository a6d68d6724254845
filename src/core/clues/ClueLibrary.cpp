/*
 * Keeps remembered clues in a tab-separated text file with one word, clue, project and date per
 * line; backslashes, tabs, newlines and CRs are escaped. load reads the whole file into one
 * buffer, and parse indexes it without copying lines: each usable line is kept as byte offsets,
 * and byWord_ maps an escaped word to its newest line. Each line links to the previous line for
 * the same word, and cluesFor and holds walk that chain from newest to oldest. remember reloads
 * the file, appends the new pairs, drops the oldest lines past the limit, writes the file
 * atomically and parses the result.
 */
#include "clues/ClueLibrary.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "files/AtomicFile.h"
#include "text/Utf8.h"

namespace kelvane {

namespace {

// remember writes this as the first line of every file it saves; parse skips it as a comment.
constexpr std::string_view HeaderLine = "# Kelvane clue library: word\tclue\tproject\tdate";

// The fields of a line, split at tabs.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

// The second field of a line that holds a tab.
std::string_view clueField(std::string_view line) {
    // The caller must make sure the line holds a tab. "w\tc\tp" gives "c", and "w\tc" gives "c" up
    // to the end of the line.
    const auto start = line.find('\t') + 1;
    const auto end = line.find('\t', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

ClueLibrary::ClueLibrary(const std::string& folder) : path_(folder + "/" + ClueLibraryFileName) {}

// Escaping means a word or clue can never split a field or a line. The UTF-8 result is also the
// key form that byWord_ uses.
std::string ClueLibrary::escapeField(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c == U'\\')
            out += U"\\\\";
        else if (c == U'\t')
            out += U"\\t";
        else if (c == U'\n')
            out += U"\\n";
        else if (c == U'\r')
            out += U"\\r";
        else
            out.push_back(c);
    }
    return toUtf8(out);
}

std::u32string ClueLibrary::unescapeField(std::string_view field) {
    const std::u32string text = fromUtf8(field);
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash followed by t, n or r becomes that control character, and any other escaped
        // character stands for itself, so two backslashes give one. A lone backslash at the end is
        // kept.
        if (text[i] == U'\\' && i + 1 < text.size()) {
            const char32_t next = text[++i];
            out.push_back(next == U't' ? U'\t' : next == U'n' ? U'\n' : next == U'r' ? U'\r' : next);
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void ClueLibrary::parse(std::string bytes) {
    // The views stored in byWord_ point into data_, so data_ owns the bytes and must not change
    // until the next parse.
    data_ = std::move(bytes);
    lines_.clear();
    byWord_.clear();
    const std::string_view all(data_);
    // Capacity is reserved from the byte count, at one line per 48 bytes and one word per 96.
    // These are only starting sizes.
    lines_.reserve(all.size() / 48);
    byWord_.reserve(all.size() / 96);
    std::size_t pos = 0;
    // A UTF-8 byte order mark at the start is skipped.
    if (all.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < all.size()) {
        auto end = all.find('\n', pos);
        if (end == std::string_view::npos) end = all.size();
        std::size_t stop = end;
        if (stop > pos && all[stop - 1] == '\r') --stop;
        const std::string_view line = all.substr(pos, stop - pos);
        // Comments, blank lines and lines without a word or a clue are passed over (and
        // left out when the file is written again).
        const auto tab = line.find('\t');
        // A usable line has a non-empty word before its first tab and a non-empty second field;
        // lines starting with '#' are comments.
        if (!line.empty() && line[0] != '#' && tab != std::string_view::npos && tab > 0 && !clueField(line).empty()) {
            const auto n = static_cast<uint32_t>(lines_.size());
            // Only start and end offsets into data_ are stored, with any trailing CR excluded.
            Line entry{static_cast<uint32_t>(pos), static_cast<uint32_t>(stop), NoLine};
            // The key is the still-escaped word, so lookups must escape their word first. A
            // repeated word makes the new line the head of its chain, linked back to the previous
            // head, so the chain runs newest first.
            const auto [it, added] = byWord_.try_emplace(line.substr(0, tab), n);
            if (!added) {
                entry.previous = it->second;
                it->second = n;
            }
            lines_.push_back(entry);
        }
        pos = end + 1;
    }
}

bool ClueLibrary::load(std::string* error) {
    // This is reset on every load; only an oversized or unreadable file turns writing off.
    writable_ = true;
    struct stat info {};
    // A missing file, or any other stat failure, counts as an empty library.
    if (::stat(path_.c_str(), &info) != 0) {
        parse({});
        return true;  // nothing remembered yet
    }
    // An oversized file leaves the library empty and unwritable, so remember will not replace the
    // file with a much shorter one.
    if (static_cast<std::size_t>(info.st_size) > ClueLibraryMaxBytes) {
        if (error) *error = "the clue library is too large to read";
        parse({});
        writable_ = false;
        return false;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        if (error) *error = "the clue library cannot be read";
        parse({});
        writable_ = false;
        return false;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount trims the buffer when fewer bytes were read than stat reported.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    parse(std::move(bytes));
    return true;
}

std::vector<LibraryClue> ClueLibrary::cluesFor(const std::u32string& word) const {
    std::vector<LibraryClue> out;
    // The word is escaped the same way as the stored keys.
    const auto it = byWord_.find(escapeField(word));
    if (it == byWord_.end()) return out;
    // A clue text met again further down the chain is dropped, so each text appears once, with the
    // project and date of its newest line.
    std::unordered_set<std::u32string> seen;
    for (uint32_t n = it->second; n != NoLine; n = lines_[n].previous) {
        const auto fields = fieldsOf(lineText(lines_[n]));
        LibraryClue clue;
        // fields[1] always exists, because parse indexes only lines that contain a tab.
        clue.clue = unescapeField(fields[1]);
        if (fields.size() > 2) clue.project = unescapeField(fields[2]);
        if (fields.size() > 3) clue.date = unescapeField(fields[3]);
        if (seen.insert(clue.clue).second) out.push_back(std::move(clue));
    }
    return out;
}

// Both arguments are in escaped form and are compared byte for byte with the stored fields.
bool ClueLibrary::holds(const std::string& word, const std::string& clue) const {
    const auto it = byWord_.find(word);
    if (it == byWord_.end()) return false;
    for (uint32_t n = it->second; n != NoLine; n = lines_[n].previous)
        if (clueField(lineText(lines_[n])) == clue) return true;
    return false;
}

bool ClueLibrary::remember(const std::vector<ClueEntry>& clues, const std::u32string& project,
                           const std::u32string& date, std::string* error) {
    std::string readError;
    // The file is read again so that the write starts from its current contents; an oversized or
    // unreadable file stops here and is left untouched.
    if (!load(&readError) || !writable_) {
        if (error) *error = readError;
        return false;
    }
    std::string added;
    std::unordered_set<std::string> addedPairs;
    const std::string projectField = escapeField(project), dateField = escapeField(date);
    for (const ClueEntry& entry : clues) {
        // Empty words and empty clues are never stored.
        if (entry.Word.empty() || entry.ClueText.empty()) continue;
        const std::string word = escapeField(entry.Word), clue = escapeField(entry.ClueText);
        // Pairs already in the file, and pairs repeated within this call, are skipped, so
        // addedPairs ends up counting exactly the lines in added.
        if (holds(word, clue) || !addedPairs.insert(word + '\t' + clue).second) continue;
        added += word + '\t' + clue + '\t' + projectField + '\t' + dateField + '\n';
    }
    if (added.empty()) return true;

    // The whole file, the oldest lines dropped beyond the limit.
    const std::size_t newLines = addedPairs.size();
    const std::size_t keep = lines_.size() + newLines > ClueLibraryMaxLines
                                 ? ClueLibraryMaxLines - std::min(newLines, ClueLibraryMaxLines)
                                 : lines_.size();
    std::string bytes(HeaderLine);
    bytes += '\n';
    // The min keeps the starting index from wrapping below zero.
    for (std::size_t i = lines_.size() - std::min(keep, lines_.size()); i < lines_.size(); ++i) {
        bytes += lineText(lines_[i]);
        bytes += '\n';
    }
    bytes += added;
    std::string writeError;
    const bool written = writeFileAtomically(path_, bytes, &writeError);
    if (!written && error) *error = writeError;
    // Offered in this run even when the file could not be written.
    parse(std::move(bytes));
    return written;
}

std::u32string ClueLibrary::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Local time to the minute, in the form "YYYY-MM-DD HH:MM".
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return fromUtf8(text);
}

}  // namespace kelvane
