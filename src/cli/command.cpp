/*
 * Keeps the command registry, a map keyed by name that Registration constructors fill during
 * static initialisation. It answers lookups and the full listing from that map. usageError prints
 * the shared usage message and returns the usage exit code.
 */
#include "cli/command.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>

namespace zerol::cli {
namespace {

// Built on first use, so registrations from any file's static objects work
// whatever order the files are initialised in.
std::map<std::string, std::unique_ptr<Command>>& registry() {
    static std::map<std::string, std::unique_ptr<Command>> r;
    return r;
}

} // namespace

Registration::Registration(std::string name, std::string summary, std::string help,
                           std::function<int(const Args&)> run) {
    auto& r = registry();
    std::string key = name;
    // A second registration under the same name replaces the first.
    r[key] = std::make_unique<Command>(
        Command{std::move(name), std::move(summary), std::move(help), std::move(run)});
}

std::vector<const Command*> commands() {
    std::vector<const Command*> out;
    // The map is ordered, so commands come out sorted by name.
    for (const auto& [name, c] : registry())
        out.push_back(c.get());
    return out;
}

const Command* findCommand(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

int usageError(const std::string& command, const std::string& message) {
    std::cerr << "zerol " << command << ": " << message << "\n"
              << "Try 'zerol " << command << " --help'.\n";
    return 2;
}

} // namespace zerol::cli
