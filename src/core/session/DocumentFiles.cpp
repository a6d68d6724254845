/*
 * Helpers for the document's file handling: the recent-file list, splitting "/"-separated paths,
 * the window caption, the backup file name, the start-up file choice and shortening paths for
 * menus. Only chooseStartupFile consults the outside world: it makes a path absolute against the
 * current folder and asks the supplied exists callback. The recent list compares paths ignoring
 * case, and extensions are compared in lower case.
 */
#include "session/DocumentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/Host.h"
#include "text/Utf8.h"
#include "text/Width.h"

namespace kelvane {

bool samePathIgnoringCase(const std::u32string& a, const std::u32string& b) { return toLower(a) == toLower(b); }

RecentFileList::RecentFileList(std::vector<std::u32string> initial) {
    for (auto& s : initial) {
        // Empty entries are skipped, and anything past the eighth kept entry is dropped.
        if (!s.empty() && slots_.size() < 8) slots_.push_back(std::move(s));
    }
}

std::u32string RecentFileList::slot(int n) const {
    if (n < 1 || n > static_cast<int>(slots_.size())) return {};
    return slots_[n - 1];
}

void RecentFileList::add(const std::u32string& path) {
    auto found = std::find_if(slots_.begin(), slots_.end(),
                              [&](const std::u32string& s) { return samePathIgnoringCase(s, path); });
    // The path is already in slot 1, so nothing changes.
    if (found == slots_.begin() && found != slots_.end()) return;
    // A match in slots 2 to 7 is moved to the front. A match in slot 8, or a new path when the
    // list is full, makes room by dropping slot 8 instead. Either way the list never grows past
    // eight, and the entry takes the spelling of the path just given.
    if (found != slots_.end() && found - slots_.begin() < 7) {
        slots_.erase(found);
    } else if (slots_.size() >= 8) {
        slots_.pop_back();  // slot 8 drops out (and with it a copy of path held there)
    }
    slots_.insert(slots_.begin(), path);
}

void RecentFileList::remove(const std::u32string& path) {
    auto found = std::find_if(slots_.begin(), slots_.end(),
                              [&](const std::u32string& s) { return samePathIgnoringCase(s, path); });
    // Only the first case-insensitive match is removed.
    if (found != slots_.end()) slots_.erase(found);
}

std::u32string fileNameOf(const std::u32string& path) {
    const auto slash = path.rfind(U'/');
    // Without a slash, the whole string is the file name.
    return slash == std::u32string::npos ? path : path.substr(slash + 1);
}

std::u32string folderOf(const std::u32string& path) {
    const auto slash = path.rfind(U'/');
    if (slash == std::u32string::npos) return {};
    if (slash == 0) return U"/";
    return path.substr(0, slash);
}

std::u32string withoutLastExtension(const std::u32string& name) {
    const auto dot = name.rfind(U'.');
    const auto slash = name.rfind(U'/');
    // A dot inside a folder name is not an extension, so "a.b/c" is kept whole. A name that starts
    // with its only dot, such as ".crp", comes back empty.
    if (dot == std::u32string::npos || (slash != std::u32string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

std::u32string lowerExtension(const std::u32string& path) {
    const std::u32string name = fileNameOf(path);
    const auto dot = name.rfind(U'.');
    if (dot == std::u32string::npos) return {};
    // The result includes the dot: "X.CRP" gives ".crp".
    return toLower(name.substr(dot));
}

std::u32string windowCaption(const DocumentFileState& state, int puzzleKind) {
    std::u32string caption = fileNameOf(state.CurrentPath);
    if (state.Modified) caption += U"*";
    // Any kind other than NumCro is shown as a crossword.
    caption += puzzleKind == NumCro ? U" [ナンクロ]" : U" [クロスワード]";
    caption += U" - ";
    caption += AppTitle;
    return caption;
}

std::u32string backupPath(const std::u32string& settingsFolder, const std::u32string& currentPath) {
    std::u32string folder = settingsFolder;
    if (!folder.empty() && folder.back() != U'/') folder += U'/';
    // A name near the file system's limit of 255 bytes is cut short: the backup must fit too.
    constexpr std::size_t NameLimit = 255;
    const std::u32string suffix = U".crp.bak";
    std::u32string name = withoutLastExtension(fileNameOf(currentPath));
    while (!name.empty() && toUtf8(name).size() + toUtf8(suffix).size() > NameLimit) name.pop_back();
    return folder + name + suffix;
}

StartupChoice chooseStartupFile(const std::u32string& commandLine, bool reopenLast, const std::u32string& recentSlot1,
                                const std::function<bool(const std::u32string&)>& exists) {
    StartupChoice choice;
    std::u32string path = commandLine;
    // The recent file is used only when the command line is empty, the option is on and the file
    // exists. Quotes are stripped afterwards, so the stripping applies to either source.
    if (path.empty() && reopenLast && !recentSlot1.empty() && exists(recentSlot1)) path = recentSlot1;
    if (!path.empty() && path.front() == U'"') path.erase(0, 1);
    if (!path.empty() && path.back() == U'"') path.pop_back();
    // A name typed in a terminal is relative to the folder the program started in; the document,
    // its recent-file entry and the next start need the full path.
    if (!path.empty()) {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(toUtf8(path), ec);
        // If making the path absolute fails, it stays as typed.
        if (!ec) path = fromUtf8(full.lexically_normal().string());
    }
    // Set before the extension check so an unsupported file is still reported by name. It is set
    // again below, so a missing file named as ".ans" is reported under its ".crx" name.
    choice.named = path;
    if (path.empty()) return choice;
    const std::u32string ext = lowerExtension(path);
    if (ext == U".ans") {
        // A game progress file opens through the distribution file with the same base name.
        path = withoutLastExtension(path) + U".crx";
    } else if (ext != U".crp" && ext != U".crx" && ext != U".ipuz") {
        choice.unsupported = true;
        return choice;
    }
    choice.named = path;
    if (exists(path)) {
        choice.path = path;
    } else {
        choice.missing = true;
    }
    return choice;
}

std::u32string compactPath(const std::u32string& path, int maxWidth,
                           const std::function<int(const std::u32string&)>& measure) {
    // A path that already fits is returned unchanged.
    if (measure(path) <= maxWidth) return path;
    // Keep the first folder and the file name; drop folders from the middle one at a time.
    std::vector<std::u32string> parts;
    std::size_t start = 0;
    while (true) {
        const auto slash = path.find(U'/', start);
        // Splits at every "/" and keeps empty parts, so "/home/a/b.crp" gives "", "home", "a" and
        // "b.crp".
        parts.push_back(path.substr(start, slash == std::u32string::npos ? std::u32string::npos : slash - start));
        if (slash == std::u32string::npos) break;
        start = slash + 1;
    }
    // With fewer than three parts there is no middle folder to drop.
    if (parts.size() < 3) return path;
    // An absolute path keeps "/" plus its first folder. For "/home/a/b/c.crp" the head is
    // "/home/", and the candidates are "/home/.../a/b/c.crp", then "/home/.../b/c.crp", then
    // "/home/.../c.crp".
    const std::u32string head = parts[0] + U"/" + (parts[0].empty() ? parts[1] + U"/" : std::u32string());
    const std::size_t firstKept = parts[0].empty() ? 2 : 1;
    for (std::size_t drop = firstKept; drop < parts.size(); ++drop) {
        std::u32string candidate = head + U"...";
        for (std::size_t i = drop; i < parts.size(); ++i) candidate += U"/" + parts[i];
        // The last candidate keeps only the file name, and it is returned even if it is still too
        // wide.
        if (measure(candidate) <= maxWidth || drop + 1 == parts.size()) return candidate;
    }
    return path;
}

}  // namespace kelvane
