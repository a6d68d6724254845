/*
 * Finds the drawing helper beside this executable and hands the process over to it with execv; a
 * build without KELVANE_DRAW_HELPER reports failure instead.
 */
#include "DrawHelper.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "Command.h"

namespace kelvane::cli {

std::string drawHelperPath() {
#ifdef KELVANE_DRAW_HELPER
    // Found from the executable's own location only: never through the current folder or PATH.
    std::error_code ec;
    // A link that cannot be read, or that is not absolute, gives an empty path, which
    // runInDrawHelper reports as a failure.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.is_absolute()) return {};
    return (exe.parent_path() / KELVANE_DRAW_HELPER).lexically_normal().string();
#else
    return {};
#endif
}

int runInDrawHelper(const std::string& command, const std::vector<std::string>& args) {
#ifdef KELVANE_DRAW_HELPER
    const std::string path = drawHelperPath();
    if (path.empty())
        return fail("cannot find the program that draws pages and pictures: /proc/self/exe is unreadable");
    std::vector<std::string> words{path, command};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Buffered output is flushed because execv replaces the process image and would discard
    // whatever is still buffered.
    std::cout.flush();
    std::cerr.flush();
    ::execv(path.c_str(), argv.data());
    // execv returns only on failure, and errno is saved before fail() writes to stderr and can
    // change it.
    const int error = errno;
    if (error == ENOENT)
        return fail("pages and pictures are drawn by " + path + ", which is missing; reinstall Kelvane");
    return fail("cannot start " + path + ": " + std::strerror(error));
#else
    (void)command;
    (void)args;
    return fail("this build has no pictures or pages: it was built without Qt");
#endif
}

}  // namespace kelvane::cli
