#pragma once
// Subcommands of orvessa-cli. Each lives in its own file and registers itself with
// a static Registration, so that adding one touches no other file.

#include <functional>
#include <string>
#include <vector>

namespace kelvane::cli {

// Exit codes: 0 success, 1 failure (a one-line message on stderr), 2 bad usage.
using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct CommandInfo {
    std::string name;
    std::string usage;    // shown by --help, e.g. "info FILE"
    std::string summary;  // one line
    CommandFn run;
};

std::vector<CommandInfo>& commands();

struct Registration {
    Registration(std::string name, std::string usage, std::string summary, CommandFn run) {
        commands().push_back({std::move(name), std::move(usage), std::move(summary), std::move(run)});
    }
};

// Helpers shared by the commands.
int fail(const std::string& message);   // prints "orvessa-cli: message" on stderr, returns 1
int usage(const std::string& message);  // prints the message and the usage hint, returns 2
std::string appDir();                   // folder of the running executable

}  // namespace kelvane::cli
