#pragma once
// The file state of the one document: its path, whether it is bound to a file,
// whether it has unsaved changes, the recent-file list and the backup's name.

#include <functional>
#include <string>
#include <vector>

#include "model/PuzzleDocument.h"

namespace kelvane {

inline constexpr const char32_t* DefaultUntitledName = U"無題.crp";

// Case-insensitive comparison of paths, as the recent-file list compares them.
bool samePathIgnoringCase(const std::u32string& a, const std::u32string& b);

// The recent files, slot 1 first; at most eight.
class RecentFileList {
public:
    explicit RecentFileList(std::vector<std::u32string> initial = {});
    void add(const std::u32string& path);
    void remove(const std::u32string& path);
    const std::vector<std::u32string>& entries() const { return slots_; }
    std::u32string slot(int n) const;  // 1-based; empty when unused

private:
    std::vector<std::u32string> slots_;
};

// Parts of a native path.
std::u32string fileNameOf(const std::u32string& path);  // after the last "/"
std::u32string folderOf(
    const std::u32string& path);  // before the last "/" ("/" for a file in the root; empty without one)
std::u32string withoutLastExtension(const std::u32string& name);  // "x.crp.bak" → "x.crp"
std::u32string lowerExtension(const std::u32string& path);        // ".crp", lower-cased; empty without one

struct DocumentFileState {
    std::u32string CurrentPath = DefaultUntitledName;
    bool HasFile = false;
    bool Modified = false;
    std::u32string UntitledName = DefaultUntitledName;
};

// "無題.crp* [ナンクロ] - Kelvane"
std::u32string windowCaption(const DocumentFileState& state, int puzzleKind);

// The backup of the current document in the settings folder:
// folder + file name without its last extension + ".crp.bak".
std::u32string backupPath(const std::u32string& settingsFolder, const std::u32string& currentPath);

// Start-up opening: which file the command line (or, when it is empty and the option is
// on, the most recent file) names. Quotes are removed, a relative name is made absolute against
// the current folder; ".ans" becomes its ".crx".
struct StartupChoice {
    std::u32string path;       // the file to open; empty when none
    bool missing = false;      // a supported file was named but does not exist
    bool unsupported = false;  // a file of another kind was named
    std::u32string named;      // the path as named (after the quotes were removed)
};
StartupChoice chooseStartupFile(const std::u32string& commandLine, bool reopenLast, const std::u32string& recentSlot1,
                                const std::function<bool(const std::u32string&)>& exists);

// Shortens a path to fit a width by replacing middle folders with "...", as the
// recent-file menu shows it. measure gives a text's width.
std::u32string compactPath(const std::u32string& path, int maxWidth,
                           const std::function<int(const std::u32string&)>& measure);

}  // namespace kelvane
