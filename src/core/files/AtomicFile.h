#pragma once
// Replacing a file whole: a crash or a full disk never leaves a half-written file.

#include <string>

namespace kelvane {

// Writes bytes to a temporary file in the target's folder, flushes it to disk and
// renames it over path. On any failure the old file is left as it was, the temporary
// is removed, false is returned and *error (when given) names the cause.
// A new file gets the usual permissions (0666 less the umask); a replaced file keeps its own.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Encodes text to CP932 and writes it atomically. Characters CP932 cannot hold are
// written as "？" and listed in *replaced (each once), so the caller can tell the user.
bool writeTextFileAtomically(const std::string& path, const std::u32string& text, std::u32string* replaced = nullptr,
                             std::string* error = nullptr);

}  // namespace kelvane
