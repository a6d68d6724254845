#include "files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// Opens path for reading once it is known to be a regular file of at most maxBytes; the
// descriptor is left blocking for the reads. -1 with failure and error set otherwise.
int openRegular(const std::string& path, std::size_t maxBytes, std::size_t& size, ReadFailure& failure, int& error) {
    // Look first: opening a FIFO or a device can block or act on the device.
    struct stat st {};
    auto fail = [&](ReadFailure f, int e) {
        failure = f;
        error = e;
        return -1;
    };
    if (path.empty()) return fail(ReadFailure::NotFound, ENOENT);
    if (::stat(path.c_str(), &st) != 0) return fail(failureOfOpen(errno), errno);
    if (!S_ISREG(st.st_mode)) return fail(ReadFailure::NotRegular, 0);

    // Non-blocking, in case the name was swapped for a FIFO since the look.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(failureOfOpen(errno), errno);
    auto closeAndFail = [&](ReadFailure f, int e) {
        ::close(fd);
        return fail(f, e);
    };
    if (::fstat(fd, &st) != 0) return closeAndFail(ReadFailure::ReadError, errno);
    if (!S_ISREG(st.st_mode)) return closeAndFail(ReadFailure::NotRegular, 0);
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return closeAndFail(ReadFailure::TooLarge, EFBIG);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

}  // namespace

FileBytes readRegularFile(const std::string& path, std::size_t maxBytes) {
    FileBytes result;
    std::size_t size = 0;
    const int fd = openRegular(path, maxBytes, size, result.failure, result.error);
    if (fd < 0) return result;
    auto closeAnd = [fd](FileBytes r) {
        ::close(fd);
        return r;
    };

    result.bytes.reserve(size);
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

namespace {

// Reads up to count bytes at offset into out: fewer only at the end of the file. -1 with
// errno set on a read error.
ssize_t readAt(int fd, char* out, std::size_t count, std::size_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
        size = other.size;
        failure = other.failure;
        error = other.error;
    }
    return *this;
}

OpenedFile::~OpenedFile() {
    if (fd >= 0) ::close(fd);
}

long OpenedFile::readAt(char* out, std::size_t count, std::size_t offset) const {
    if (fd < 0 || offset >= size) return 0;
    return kelvane::readAt(fd, out, std::min(count, size - offset), offset);
}

OpenedFile openRegularFile(const std::string& path, std::size_t maxBytes) {
    OpenedFile file;
    file.fd = openRegular(path, maxBytes, file.size, file.failure, file.error);
    return file;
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
