#pragma once
// The working list of the dictionary registration dialog: add, drop, remove, move,
// check, edit, and the decision on confirmation whether the database is rebuilt.

#include <string>
#include <vector>

#include "dictionary/WordDatabase.h"
#include "files/Settings.h"
#include "host/Host.h"

namespace kelvane {

inline constexpr int MaxDictionaries = 256;
inline constexpr const char32_t* InstallDirLabel = U"<INSTALL_DIR>";
inline constexpr const char32_t* DefaultDictionaryName = U"lexilo.dic";

struct DictionaryListItem {
    std::u32string name;  // as stored: a bare name means the program's folder
    bool checked = false;
};

class DictionaryListModel {
public:
    enum class AddResult { Added, AlreadyListed, Full };

    // The registered entries whose files exist, in order; the first one selected.
    void open(const DictionarySettings& settings, const std::string& appDir);

    const std::vector<DictionaryListItem>& items() const { return items_; }
    int selected() const { return selected_; }
    void select(int index);
    void setChecked(int index, bool checked);

    // The name shown in the list (without the folder).
    std::u32string displayName(int index) const;
    // The folder part of the selected entry, or "<INSTALL_DIR>" for a file of the program's folder.
    std::u32string location() const;
    bool hasItems() const { return !items_.empty(); }
    // Files of the program's folder (the default dictionary among them) cannot be removed.
    bool canRemove() const;
    bool canMove() const { return selected_ >= 0; }

    // Adds a file by its full path (checked, selected); a path already listed is only
    // selected. Dir becomes the file's folder.
    AddResult add(const std::string& fullPath);
    // Add with the limit message.
    bool addFile(const std::string& fullPath, Host& host);
    // A dropped file: a name not ending in .dic or .txt is registered only after the
    // user confirms; a missing file is ignored.
    bool dropFile(const std::string& fullPath, Host& host);
    // Asks first; true when removed.
    bool removeSelected(Host& host);
    void moveUp();
    void moveDown();

    // Dir as changed by adding files.
    const std::u32string& dir() const { return dir_; }

    // OK: the list written back to the settings; returns whether the database must be rebuilt.
    bool confirm(DictionarySettings& settings, const WordDatabase& database, const std::string& appDir) const;

private:
    std::vector<DictionaryListItem> items_;
    int selected_ = -1;
    std::u32string dir_;
    std::string appDir_;
};

// The folder part of a stored name ("" for a bare name; "/" for a file in the root).
std::u32string folderPart(const std::u32string& name);

// The edit command for one entry: a missing file is reported, the default dictionary asks
// first; then the chosen editor (an executable file) gets the path as its one argument, or
// the desktop opens the file. A chosen editor that no longer exists is forgotten.
void EditDictionary(const std::u32string& storedName, const std::string& appDir, DictionarySettings& settings,
                    Host& host);
// Choosing the editor: refused (false, with a message) when it is the program itself.
bool ChooseEditor(const std::string& editorPath, const std::string& ownExecutable, DictionarySettings& settings,
                  Host& host);

}  // namespace kelvane
