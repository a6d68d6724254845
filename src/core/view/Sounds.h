#pragma once
// The sound events: which wave file an event plays, and whether it plays at all.

#include <array>
#include <string>
#include <string_view>

#include "files/Settings.h"

namespace kelvane {

class Host;

namespace view {

struct SoundEventInfo {
    const char32_t* name;
    const char32_t* description;  // shown by the options dialog
};

inline constexpr std::array<SoundEventInfo, 13> SoundEventTable = {{
    {U"Run", U"起動"},
    {U"Quit", U"終了（エディット）"},
    {U"QuitGame", U"終了（ゲーム）"},
    {U"Move", U"カーソルの移動"},
    {U"Click", U"文字の入力"},
    {U"Input", U"ワードの入力"},
    {U"Search", U"検索の完了"},
    {U"SearchZero", U" ├ 候補なし"},
    {U"SearchLow30", U" ├ 30個以下"},
    {U"SearchLow100", U" ├ 100個以下"},
    {U"SearchOver", U" └ オーバー"},
    {U"Complete", U"正解"},
    {U"Falure", U"不正解"},
}};

// The folder of the bundled sounds inside the program folder.
inline constexpr const char* SoundFolderName = "sounds";

// A bare name ("click" or "click.wav") is looked up in the program's sounds folder, with
// ".wav" added when it has no extension; a name with a folder is a path of its own. Empty
// and "（なし）" give an empty path. UTF-8.
std::string SoundPath(std::u32string_view file, const std::string& appDir);

// Plays the event's file when sounds are on and the event is switched on; true when a
// file is configured and playing was started. "Quit…" events play to the end before
// returning (the program is ending); others play in the background.
bool PlaySoundEvent(const SoundSettings& sound, std::u32string_view name, const std::string& appDir, Host& host);

void StopSound(Host& host);

// The master switch: holding Ctrl while the program starts switches sounds off.
inline void ApplyStartupSilence(SoundSettings& sound, bool ctrlHeld) {
    if (ctrlHeld) sound.Play = false;
}

}  // namespace view
}  // namespace kelvane
