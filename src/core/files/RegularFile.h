#pragma once
// Reading a whole file whose name came from outside: a project, the settings, a
// dictionary, a pattern or script file, and every file format added later. Use this
// instead of opening the file yourself:
//  - only a regular file is read: a FIFO, device, socket or folder is refused before it
//    is opened, and the open itself never blocks, so a FIFO that appears in between
//    cannot hang the program either;
//  - the size limit is checked before anything is allocated and again while reading,
//    so a file that grows meanwhile is still bounded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

enum class ReadFailure {
    None,
    NotFound,    // nothing at that path
    NotRegular,  // a folder, device, FIFO or socket
    NoAccess,    // exists, but may not be opened
    TooLarge,    // larger than the caller's limit
    ReadError,   // an error while reading
};

struct FileBytes {
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
    int error = 0;  // errno of the failure, when there was one
    bool ok() const { return failure == ReadFailure::None; }
};

// The whole regular file at path (symbolic links followed), at most maxBytes long.
FileBytes readRegularFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// A regular file (as readRegularFile takes it) opened for reading in stretches (readAt),
// for a large file that is read once piece by piece so that its bytes never need a
// buffer of their own. size is the
// size at the open: reads stop there even if the file grows. Closed with the object.
class OpenedFile {
public:
    OpenedFile() = default;
    OpenedFile(OpenedFile&& other) noexcept { *this = std::move(other); }
    OpenedFile& operator=(OpenedFile&& other) noexcept;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();

    bool ok() const { return failure == ReadFailure::None; }
    // Up to count bytes from offset into out: fewer only where the file ends (or ended
    // meanwhile), never past size. -1 on a read error.
    long readAt(char* out, std::size_t count, std::size_t offset) const;

    int fd = -1;
    std::size_t size = 0;
    ReadFailure failure = ReadFailure::None;
    int error = 0;
};
OpenedFile openRegularFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// What a file at path is, without opening it.
enum class PathKind { Missing, Regular, Other };
PathKind pathKind(const std::string& path);

// Japanese message for a failure, for the line under the path in a message box.
std::u32string readFailureMessage(ReadFailure failure);

// "このファイルは通常のファイルではありません。": a path that names a folder, device or FIFO.
inline constexpr const char32_t* NotRegularFileMessage = U"このファイルは通常のファイルではありません。";

}  // namespace kelvane
