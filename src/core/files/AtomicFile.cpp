#include "files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include "files/RegularFile.h"
#include "text/Cp932.h"

namespace kelvane {

namespace {

constexpr int MaxLinkHops = 40;  // as the kernel allows
constexpr const char* TempInfix = ".tmp-";
constexpr std::size_t TempRandomLength = 6;  // mkostemp's XXXXXX
constexpr std::time_t StaleTempSeconds = 60;

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    errno = err;  // the caller's reason, whatever the clean-up did to it
    return false;
}

// The file a save to path really writes: symbolic links followed to the end.
struct Target {
    std::string path;
    bool exists = false;
    struct stat st {};
};

bool resolveTarget(const std::string& path, Target& target, std::string* error) {
    std::string current = path;
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno != ENOENT) return fail(error, "cannot look at " + current, errno);
            target.path = current;  // a new file, or the missing end of a link
            target.exists = false;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target.path = current;
            target.exists = true;
            target.st = st;
            return true;
        }
        if (hop >= MaxLinkHops) return fail(error, "cannot follow the links of " + path, ELOOP);
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0) return fail(error, "cannot read the link " + current, errno);
        if (static_cast<std::size_t>(n) >= buffer.size()) return fail(error, "the link changed: " + current, EAGAIN);
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        if (link.empty()) return fail(error, "empty link " + current, ENOENT);
        current = link.front() == '/' ? link : folderOf(current) + "/" + link;
    }
}

bool writeAll(int fd, const std::string& bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// What the name of a temporary for target starts with: target's own name and TempInfix. A name
// so long that the temporary's would pass the folder's limit (255 bytes: 83 Japanese
// characters) is cut short at a character boundary, so that such a file can still be saved.
std::string tempPrefixOf(const std::string& target) {
    std::string name = nameOf(target);
    const long limit = ::pathconf(folderOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t most = limit > 0 ? static_cast<std::size_t>(limit) : 255;
    const std::size_t added = std::strlen(TempInfix) + TempRandomLength;
    if (name.size() + added > most) {
        std::size_t keep = most > added ? most - added : 0;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;  // inside a UTF-8 character
        name.resize(keep);
    }
    return name + TempInfix;
}

bool isStaleTempName(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + TempRandomLength || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// Temporaries that an earlier save of this file left when it was killed: our exact
// name pattern, a regular file of our own user, untouched for a minute (so a save
// running now in another instance keeps its own).
void removeStaleTemporaries(const std::string& target) {
    const std::string prefix = tempPrefixOf(target);
    DIR* dir = ::opendir(folderOf(target).c_str());
    if (!dir) return;
    const std::time_t now = std::time(nullptr);
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isStaleTempName(name, prefix)) continue;
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime > now - StaleTempSeconds) continue;
        ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

enum class Outcome { Done, Failed, KeepIdentityInPlace };

// Writes bytes to a temporary beside path and renames it over path. mode, uid and gid
// are those the file must end with; when the process may not give the temporary the
// owner or group, nothing is written and the caller is told so (keepIdentity only).
Outcome replaceByRename(const std::string& path, const std::string& bytes, mode_t mode, uid_t uid, gid_t gid,
                        bool keepIdentity, std::string* error) {
    std::string pattern =
        path.substr(0, path.size() - nameOf(path).size()) + tempPrefixOf(path) + std::string(TempRandomLength, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(error, "cannot create a temporary file beside " + path, errno);
        return Outcome::Failed;
    }
    const std::string temp(name.data());
    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        fail(error, what, saved);
        return Outcome::Failed;
    };

    struct stat own {};
    if (::fstat(fd, &own) != 0) return abandon("cannot look at " + temp);
    if (own.st_uid != uid || own.st_gid != gid) {
        if (::fchown(fd, uid, gid) != 0) {
            if (keepIdentity) {
                ::close(fd);
                ::unlink(temp.c_str());
                return Outcome::KeepIdentityInPlace;
            }
            // A copy of our own: it is fine that it belongs to us.
        }
    }
    // After fchown, which clears the set-id bits.
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the permissions of " + temp);
    if (!writeAll(fd, bytes, 0)) return abandon("cannot write " + temp);
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        fail(error, "cannot close " + temp, saved);
        return Outcome::Failed;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        fail(error, "cannot replace " + path, saved);
        return Outcome::Failed;
    }
    // Make the rename itself durable; a failure here no longer endangers the old file.
    syncFolder(folderOf(path));
    return Outcome::Done;
}

// For a file whose identity a rename would lose (hard links, an owner we cannot set):
// a copy of the old contents goes beside it as NAME~, then the file is rewritten where it
// is. Should that fail half-way, the old contents are written back.
bool writeInPlace(const Target& target, const std::string& bytes, std::string* error) {
    const FileBytes old = readRegularFile(target.path);
    if (!old.ok()) return fail(error, "cannot read the old contents of " + target.path, old.error ? old.error : EIO);
    const std::string backup = target.path + InPlaceBackupSuffix;
    // The copy replaces whatever has its name (a link there is replaced, not followed).
    std::string backupError;
    if (replaceByRename(backup, old.bytes, target.st.st_mode & 0777, target.st.st_uid, target.st.st_gid, false,
                        &backupError) != Outcome::Done) {
        if (error) *error = "cannot keep a copy of the old file: " + backupError;
        return false;
    }

    const int fd = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return fail(error, "cannot open " + target.path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_dev != target.st.st_dev || st.st_ino != target.st.st_ino ||
        !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(error, "the file changed while saving: " + target.path, EAGAIN);
    }
    if (writeAll(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0) {
        if (::close(fd) != 0) return fail(error, "cannot close " + target.path, errno);
        return true;
    }
    const int saved = errno;
    const bool restored =
        writeAll(fd, old.bytes, 0) && ::ftruncate(fd, static_cast<off_t>(old.bytes.size())) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return fail(error,
                "cannot write " + target.path +
                    (restored ? " (old contents restored)" : " (the old contents are in " + backup + ")"),
                saved);
}

void onFileSizeLimit(int) {}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    if (path.empty() || path.back() == '/') return fail(error, "no file name", EINVAL);
    Target target;
    if (!resolveTarget(path, target, error)) return false;

    if (target.exists) {
        if (!S_ISREG(target.st.st_mode)) return fail(error, target.path + " is not a regular file", EINVAL);
        // No write bit at all means "leave me alone", even to root, who may write anything.
        if ((target.st.st_mode & 0222) == 0) return fail(error, target.path + " is write-protected", EACCES);
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
            return fail(error, "may not write " + target.path, errno);
    }
    removeStaleTemporaries(target.path);

    if (target.exists && target.st.st_nlink > 1) return writeInPlace(target, bytes, error);

    mode_t mode;
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (target.exists) {
        mode = target.st.st_mode & 07777;
        uid = target.st.st_uid;
        gid = target.st.st_gid;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (!target.exists) {
        // A new file takes the folder's group where the folder says so: keep whatever
        // group the temporary is given.
        struct stat folder {};
        if (::stat(folderOf(target.path).c_str(), &folder) == 0 && (folder.st_mode & S_ISGID)) gid = folder.st_gid;
    }
    switch (replaceByRename(target.path, bytes, mode, uid, gid, target.exists, error)) {
        case Outcome::Done:
            return true;
        case Outcome::Failed:
            return false;
        case Outcome::KeepIdentityInPlace:
            return writeInPlace(target, bytes, error);
    }
    return false;
}

bool writeTextFileAtomically(const std::string& path, const std::u32string& text, std::u32string* replaced,
                             std::string* error) {
    Cp932Encoded encoded = encodeCp932(text);
    if (replaced) *replaced = std::move(encoded.replaced);
    return writeFileAtomically(path, encoded.bytes, error);
}

void ignoreFileSizeLimitSignal() {
    // A handler rather than SIG_IGN: programs we start get the default back on exec.
    struct sigaction action {};
    action.sa_handler = onFileSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace kelvane
