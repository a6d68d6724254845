/*
 * Keeps the dictionary list edited in a dialog. open loads the stored entries whose files exist,
 * up to MaxDictionaries, and the other methods select, tick, add, remove and reorder rows while
 * keeping selected_ on a valid row, or -1 when the list is empty. confirm writes the rows and the
 * last used folder back into the settings and reports whether the word database must reload. All
 * questions and messages go through Host, which also starts the external editor or opens the file
 * for EditDictionary.
 */
#include "dictionary/DictionaryList.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "text/Utf8.h"

namespace kelvane {

namespace {

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw, so a missing or unreadable path simply gives false.
    return std::filesystem::is_regular_file(path, ec);
}

bool isExecutableFile(const std::string& path) { return fileExists(path) && ::access(path.c_str(), X_OK) == 0; }

bool hasDictionaryExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Lowered first, so "WORDS.DIC" counts as a dictionary extension.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".dic" || ext == ".txt";
}

}  // namespace

// Folder part before the last slash: "a/b.dic" gives "a", "/b.dic" gives "/", and "b.dic" gives
// empty, which location() shows as the install folder and canRemove() refuses.
std::u32string folderPart(const std::u32string& name) {
    const std::size_t slash = name.rfind(U'/');
    if (slash == std::u32string::npos) return {};
    if (slash == 0) return U"/";
    return name.substr(0, slash);
}

void DictionaryListModel::open(const DictionarySettings& settings, const std::string& appDir) {
    appDir_ = appDir;
    dir_ = settings.Dir;
    items_.clear();
    for (const auto& entry : settings.Files) {
        // Missing files are dropped silently before the cap is checked, so only existing files
        // count toward MaxDictionaries.
        if (entry.File.empty() || !fileExists(ResolveDictionaryPath(entry.File, appDir))) continue;
        if (static_cast<int>(items_.size()) >= MaxDictionaries) break;
        items_.push_back({entry.File, entry.Open});
    }
    selected_ = items_.empty() ? -1 : 0;
}

void DictionaryListModel::select(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size())) selected_ = index;
}

void DictionaryListModel::setChecked(int index, bool checked) {
    if (index >= 0 && index < static_cast<int>(items_.size())) items_[index].checked = checked;
}

std::u32string DictionaryListModel::displayName(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    const std::u32string& name = items_[index].name;
    const std::size_t slash = name.rfind(U'/');
    return slash == std::u32string::npos ? name : name.substr(slash + 1);
}

std::u32string DictionaryListModel::location() const {
    if (selected_ < 0) return {};
    const std::u32string folder = folderPart(items_[selected_].name);
    return folder.empty() ? std::u32string(InstallDirLabel) : folder;
}

// Entries stored without a folder cannot be removed from the list.
bool DictionaryListModel::canRemove() const { return selected_ >= 0 && !folderPart(items_[selected_].name).empty(); }

DictionaryListModel::AddResult DictionaryListModel::add(const std::string& fullPath) {
    if (static_cast<int>(items_.size()) >= MaxDictionaries) return AddResult::Full;
    const std::u32string name = fromUtf8(fullPath);
    // The folder is remembered even when the file turns out to be listed already.
    dir_ = folderPart(name);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Compared as full paths; on this system names differing in case are different files.
        if (ResolveDictionaryPath(items_[i].name, appDir_) == fullPath) {
            selected_ = static_cast<int>(i);
            return AddResult::AlreadyListed;
        }
    }
    // New entries start ticked.
    items_.push_back({name, true});
    selected_ = static_cast<int>(items_.size()) - 1;
    return AddResult::Added;
}

bool DictionaryListModel::addFile(const std::string& fullPath, Host& host) {
    if (static_cast<int>(items_.size()) >= MaxDictionaries) {
        host.showMessage(U"これ以上辞書を追加できません。", MessageButtons::OK, MessageIcon::Exclamation);
        return false;
    }
    // An already listed file gives false without a message; add has moved the selection onto it.
    return add(fullPath) == AddResult::Added;
}

bool DictionaryListModel::dropFile(const std::string& fullPath, Host& host) {
    if (fullPath.empty()) return false;
    // Any other extension needs the user's consent; the file's existence is checked only after
    // that question.
    if (!hasDictionaryExtension(fullPath)) {
        const MessageAnswer answer =
            host.showMessage(U"このファイルをテキスト辞書として登録します。\r\n\r\n" + fromUtf8(fullPath),
                             MessageButtons::OKCancel, MessageIcon::Information, U"辞書の追加");
        if (answer != MessageAnswer::OK) return false;
    }
    if (!fileExists(fullPath)) return false;
    return addFile(fullPath, host);
}

bool DictionaryListModel::removeSelected(Host& host) {
    if (!canRemove()) return false;
    const MessageAnswer answer =
        host.showMessage(U"辞書ファイル '" + displayName(selected_) + U"' を一覧から削除します。よろしいですか？",
                         MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageAnswer::Yes) return false;
    items_.erase(items_.begin() + selected_);
    // Erasing the last row moves the selection up: with three rows and row 2 selected, it becomes
    // row 1; an emptied list gives -1.
    if (selected_ >= static_cast<int>(items_.size())) selected_ = static_cast<int>(items_.size()) - 1;
    return true;
}

void DictionaryListModel::moveUp() {
    if (selected_ <= 0) return;
    std::swap(items_[selected_], items_[selected_ - 1]);
    --selected_;
}

void DictionaryListModel::moveDown() {
    if (selected_ < 0 || selected_ + 1 >= static_cast<int>(items_.size())) return;
    std::swap(items_[selected_], items_[selected_ + 1]);
    ++selected_;
}

bool DictionaryListModel::confirm(DictionarySettings& settings, const WordDatabase& database,
                                  const std::string& appDir) const {
    settings.Files.clear();
    // Rows are written in their current order with their tick state, replacing the old list.
    for (const auto& item : items_) settings.Files.push_back({item.name, item.checked});
    settings.Dir = dir_;
    return NeedsReload(database, BuildOpenList(settings, appDir));
}

bool ChooseEditor(const std::string& editorPath, const std::string& ownExecutable, DictionarySettings& settings,
                  Host& host) {
    std::error_code ec;
    // equivalent() catches the same program reached by another path; with the error_code it gives
    // false if either path is missing, so the choice is then accepted.
    if (!ownExecutable.empty() && std::filesystem::equivalent(editorPath, ownExecutable, ec)) {
        host.showMessage(std::u32string(AppTitle) + U" は、テキストエディタじゃないです。", MessageButtons::OK,
                         MessageIcon::Exclamation);
        return false;
    }
    settings.Editor = fromUtf8(editorPath);
    return true;
}

void EditDictionary(const std::u32string& storedName, const std::string& appDir, DictionarySettings& settings,
                    Host& host) {
    const std::string path = ResolveDictionaryPath(storedName, appDir);
    if (!fileExists(path)) {
        host.showMessage(U"この辞書ファイルは見つかりませんでした。\r\n\r\n" + fromUtf8(path), MessageButtons::OK,
                         MessageIcon::Critical);
        return;
    }
    std::error_code ec;
    const std::string defaultPath = ResolveDictionaryPath(DefaultDictionaryName, appDir);
    // The default dictionary needs an extra confirmation, with No as the default button.
    if (std::filesystem::equivalent(path, defaultPath, ec)) {
        const MessageAnswer answer =
            host.showMessage(U"デフォルトの辞書ファイルを編集します。よろしいですか？", MessageButtons::YesNo,
                             MessageIcon::Exclamation, AppTitle, DefaultButton::Second);
        if (answer != MessageAnswer::Yes) return;
    }
    const std::string editor = toUtf8(settings.Editor);
    // An editor that no longer exists is forgotten; one that exists but is not executable stays
    // stored, yet the file opens through the system instead.
    if (!editor.empty() && !fileExists(editor)) settings.Editor.clear();
    if (!settings.Editor.empty() && isExecutableFile(editor)) {
        host.startProgram(editor, {path});
        return;
    }
    host.openFile(path);
}

}  // namespace kelvane
