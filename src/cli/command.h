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
#include <string_view>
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

// The whole file into out; false when it cannot be read (errno says why).
bool readWholeFile(const std::string& path, std::string& out);
// The file replaced by bytes; false when it cannot be written (errno says why).
bool writeWholeFile(const std::string& path, std::string_view bytes);

} // namespace zerol::cli
