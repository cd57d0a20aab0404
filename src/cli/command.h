#pragma once
// The subcommands of `zerol`. Each command file registers itself with a
// static Registration, so adding a command touches no shared list:
//
//   static const zerol::cli::Registration reg{
//       "name", "one-line summary", "help text", [](const Args& args) { ... return 0; }};
//
// A command returns its exit code: 0 success, 2 bad usage or bad input,
// 1 any other failure. A zerol::Error escaping a command is reported on
// stderr with exit code 2.

#include <functional>
#include <string>
#include <vector>

namespace zerol::cli {

using Args = std::vector<std::string>; // the arguments after the command name

struct Command {
    std::string name;
    std::string summary;
    std::string help;
    std::function<int(const Args&)> run;
};

// Every registered command, by name.
std::vector<const Command*> commands();
const Command* findCommand(const std::string& name);

struct Registration {
    Registration(std::string name, std::string summary, std::string help,
                 std::function<int(const Args&)> run);
};

// Bad usage: prints "zerol NAME: message" and the hint to --help on stderr;
// returns 2.
int usageError(const std::string& command, const std::string& message);

} // namespace zerol::cli
