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
#include <memory>
#include <string>
#include <string_view>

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

// The same bytes in one buffer of the file's size, read straight into it and never
// zero-filled first: for large files that are read once and dropped after conversion.
struct FileBuffer {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    ReadFailure failure = ReadFailure::None;
    int error = 0;
    bool ok() const { return failure == ReadFailure::None; }
    std::string_view view() const { return {data.get(), size}; }
};
FileBuffer readRegularFileBuffer(const std::string& path, std::size_t maxBytes = SIZE_MAX);

// What a file at path is, without opening it.
enum class PathKind { Missing, Regular, Other };
PathKind pathKind(const std::string& path);

// Japanese message for a failure, for the line under the path in a message box.
std::u32string readFailureMessage(ReadFailure failure);

// "このファイルは通常のファイルではありません。": a path that names a folder, device or FIFO.
inline constexpr const char32_t* NotRegularFileMessage = U"このファイルは通常のファイルではありません。";

}  // namespace kelvane
