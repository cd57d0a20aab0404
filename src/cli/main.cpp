// zerol: the command line. Each subcommand lives in its own file and
// registers itself (see command.h).

#include "base/error.h"
#include "cli/command.h"

#include <exception>
#include <iostream>

using namespace zerol::cli;

namespace {

bool isHelp(const std::string& a) {
    return a == "--help" || a == "-h" || a == "help";
}

void listCommands(std::ostream& out) {
    out << "Usage: zerol COMMAND [ARGUMENTS...]\n"
           "       zerol COMMAND --help\n\nCommands:\n";
    std::size_t width = 0;
    for (const Command* c : commands())
        width = std::max(width, c->name.size());
    // Each name is padded to the longest name plus three spaces, so the summaries line up.
    for (const Command* c : commands())
        out << "  " << c->name << std::string(width - c->name.size() + 3, ' ') << c->summary
            << "\n";
}

} // namespace

int main(int argc, char** argv) {
    Args args(argv + 1, argv + argc);
    // With no arguments the command list goes to standard error with exit 2; an explicit help
    // request prints it on standard output with exit 0.
    if (args.empty() || isHelp(args[0])) {
        listCommands(args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    const Command* c = findCommand(args[0]);
    if (!c) {
        std::cerr << "zerol: unknown command \"" << args[0] << "\"\n";
        listCommands(std::cerr);
        return 2;
    }
    Args rest(args.begin() + 1, args.end());
    // Help is recognised only as the first argument after the command name; anywhere later it is
    // passed on to the command.
    if (!rest.empty() && isHelp(rest[0])) {
        std::cout << c->help;
        return 0;
    }
    try {
        return c->run(rest);
    } catch (const zerol::Error& e) {
        std::cerr << "zerol " << c->name << ": " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zerol " << c->name << ": " << e.what() << "\n";
        return 1;
    }
}
