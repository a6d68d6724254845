#pragma once
// Saving a file. This is the one way the program puts a file on disk: projects,
// settings, backups, distribution and progress files, exports, anything added later.
// Build the whole file in memory, then:
//
//     std::string error;
//     if (!writeFileAtomically(path, bytes, &error))
//         show "このファイルの保存に失敗しました。", an empty line and the path
//
// (or writeTextFileAtomically for CP932 text). What the call takes care of:
//  - a symbolic link is followed and the file it names is saved; the link stays a link;
//  - a target that is not a regular file (device, FIFO, socket, folder) is refused untouched;
//  - a file we may not write, or one with no write bit at all, is refused untouched;
//  - the bytes go to a temporary "NAME.tmp-XXXXXX" in the real file's folder, flushed and
//    renamed over it: a crash, a full disk or a file-size limit leaves the old or the new
//    file whole, never a mixture;
//  - the replaced file keeps its mode, and its owner and group where the process may set them;
//  - a file with more than one hard link, or whose owner or group we could not keep, is
//    written in place instead (the links stay joined), after its old contents have been
//    saved beside it as "NAME~";
//  - temporaries of earlier saves of the same file that a kill left behind (our name
//    pattern, our user, older than a minute) are removed.
// On failure nothing of the old file is lost, *error says why, in English, for logs, and errno
// holds the system's reason (ENOSPC for a full disk, EACCES, ENOENT for a missing folder, ...).

#include <string>

namespace kelvane {

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Encodes text to CP932 and writes it as above. Characters CP932 cannot hold are
// written as "？" and listed in *replaced (each once), so the caller can tell the user.
bool writeTextFileAtomically(const std::string& path, const std::u32string& text, std::u32string* replaced = nullptr,
                             std::string* error = nullptr);

// The suffix of the copy kept beside a file that is written in place.
inline constexpr const char* InPlaceBackupSuffix = "~";

// Call once at program start: a write past the file-size limit (ulimit -f) then fails
// with an error the save reports, instead of a signal that ends the program.
void ignoreFileSizeLimitSignal();

}  // namespace kelvane
