#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "Command.h"
#include "files/AtomicFile.h"

namespace kelvane::cli {

std::vector<CommandInfo>& commands() {
    static std::vector<CommandInfo> list;
    return list;
}

int fail(const std::string& message) {
    std::cerr << "orvessa-cli: " << message << "\n";
    return 1;
}

int usage(const std::string& message) {
    std::cerr << "orvessa-cli: " << message << "\nTry 'orvessa-cli --help'.\n";
    return 2;
}

std::string appDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
#ifdef KELVANE_DRAW_HELPER_TO_BIN
    // The drawing helper works for orvessa-cli: the settings of orvessa-cli's folder are its own.
    return (exe.parent_path() / KELVANE_DRAW_HELPER_TO_BIN).lexically_normal().string();
#else
    return exe.parent_path().string();
#endif
}

}  // namespace kelvane::cli

namespace {

int runCommandLine(const std::vector<std::string>& args) {
    using namespace kelvane::cli;
    auto& list = commands();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << "usage: orvessa-cli COMMAND [ARGS]\n\nKelvane's command-line tool.\n\nCommands:\n";
        for (const auto& c : list) std::cout << "  " << c.usage << "\n      " << c.summary << "\n";
        std::cout << "\n'orvessa-cli COMMAND --help' shows one command; --version the version.\n";
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        std::cout << "orvessa-cli (Kelvane) " << KELVANE_VERSION << "\n";
        return 0;
    }
    for (const auto& c : list) {
        if (c.name == args[0]) {
            // `orvessa-cli COMMAND --help` anywhere among its arguments (or -h as the only one) shows
            // that command's usage instead of reading "--help" as a file name or option.
            const bool help = std::find(args.begin() + 1, args.end(), "--help") != args.end() ||
                              (args.size() == 2 && args[1] == "-h");
            if (help) {
                std::cout << "usage: orvessa-cli " << c.usage << "\n\n" << c.summary << "\n";
                return 0;
            }
            try {
                return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
            } catch (const std::exception& e) {
                return fail(e.what());
            }
        }
    }
    return usage("unknown command '" + args[0] + "'");
}

}  // namespace

int main(int argc, char* argv[]) {
    kelvane::ignoreFileSizeLimitSignal();  // a save past ulimit -f fails with a message
    const int status = runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Output that could not be written (a full disk) is a failure, not a success with a cut-off result.
    std::cout.flush();
    const bool written = static_cast<bool>(std::cout) && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        kelvane::cli::fail("cannot write the output");
        return status == 0 ? 1 : status;
    }
    return status;
}
