#include "files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvane {

namespace {

FileBytes failed(ReadFailure failure, int error) {
    FileBytes result;
    result.failure = failure;
    result.error = error;
    return result;
}

ReadFailure failureOfOpen(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ReadFailure::NotFound;
        case EACCES:
        case EPERM:
            return ReadFailure::NoAccess;
        case EISDIR:
        case ENXIO:
        case ENODEV:
            return ReadFailure::NotRegular;
        default:
            return ReadFailure::ReadError;
    }
}

}  // namespace

PathKind pathKind(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return PathKind::Missing;
    return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

FileBytes readRegularFile(const std::string& path, std::size_t maxBytes) {
    // Look first: opening a FIFO or a device can block or act on the device.
    struct stat st {};
    if (path.empty()) return failed(ReadFailure::NotFound, ENOENT);
    if (::stat(path.c_str(), &st) != 0) return failed(failureOfOpen(errno), errno);
    if (!S_ISREG(st.st_mode)) return failed(ReadFailure::NotRegular, 0);

    // Non-blocking, in case the name was swapped for a FIFO since the look.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return failed(failureOfOpen(errno), errno);
    auto closeAnd = [fd](FileBytes result) {
        ::close(fd);
        return result;
    };
    if (::fstat(fd, &st) != 0) return closeAnd(failed(ReadFailure::ReadError, errno));
    if (!S_ISREG(st.st_mode)) return closeAnd(failed(ReadFailure::NotRegular, 0));
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return closeAnd(failed(ReadFailure::TooLarge, EFBIG));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    FileBytes result;
    result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return closeAnd(failed(ReadFailure::ReadError, errno));
        }
        if (n == 0) break;
        // The file may have grown since fstat: keep the bound regardless.
        if (static_cast<std::size_t>(n) > maxBytes - result.bytes.size())
            return closeAnd(failed(ReadFailure::TooLarge, EFBIG));
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return closeAnd(std::move(result));
}

std::u32string readFailureMessage(ReadFailure failure) {
    switch (failure) {
        case ReadFailure::None:
            return {};
        case ReadFailure::NotFound:
            return U"このファイルは見つかりませんでした。";
        case ReadFailure::NotRegular:
            return NotRegularFileMessage;
        case ReadFailure::NoAccess:
            return U"ファイルを開くことができません。";
        case ReadFailure::TooLarge:
            return U"ファイルが大きすぎるため、読み込むことができません。";
        case ReadFailure::ReadError:
            return U"ファイルを読み込むことができません。";
    }
    return {};
}

}  // namespace kelvane
