/*
 * Turns a sound event's configured file into a path and asks the host to play it. An event is
 * found by its position in SoundEventTable, and that same position indexes the settings' Events.
 */
#include "view/Sounds.h"

#include "host/Host.h"
#include "text/Utf8.h"

namespace kelvane::view {

std::string SoundPath(std::u32string_view file, const std::string& appDir) {
    if (file.empty() || file == U"（なし）") return {};
    const bool hasFolder =
        file.find(U'/') != std::u32string_view::npos || file.find(U'\\') != std::u32string_view::npos;
    if (hasFolder) return toUtf8(file);
    std::u32string name(file);
    if (name.find(U'.') == std::u32string::npos) name += U".wav";
    std::string path = appDir;
    // A separator is added only when the folder does not already end in one.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path + SoundFolderName + "/" + toUtf8(name);
}

bool PlaySoundEvent(const SoundSettings& sound, std::u32string_view name, const std::string& appDir, Host& host) {
    if (!sound.Play) return false;
    for (std::size_t i = 0; i < SoundEventTable.size(); ++i) {
        if (name != SoundEventTable[i].name || !sound.Events[i].Play) continue;
        const std::string path = SoundPath(sound.Events[i].File, appDir);
        if (path.empty()) return false;
        // Both Quit and QuitGame match this prefix, so both wait for the end of the sound.
        if (name.starts_with(U"Quit"))
            host.playSoundAndWait(path);
        else
            host.playSound(path);
        return true;
    }
    return false;
}

void StopSound(Host& host) { host.stopSound(); }

}  // namespace kelvane::view
