#pragma once
// The server's settings: command-line options with their defaults.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zerol::surveyd {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;     // 0: any free port (tests)
    std::string db;      // "sqlite:PATH" or a postgresql:// connection string
    std::string dataDir; // images live in dataDir/images
    std::string publicUrl;
    int workers = 16;
    std::int64_t sessionSeconds = 12 * 3600;
    std::size_t maxRequestBytes = 32u << 20;
    std::size_t maxImageBytes = 8u << 20;
    bool secureCookie = false;
    bool logRequests = false;
    // The designer's test link carries the keycode prefix + the last three
    // characters of the project id + suffix.
    std::string testKeyPrefix = "ZRTST";
    std::string testKeySuffix = "T";
};

// The user's data folder for the server: $XDG_DATA_HOME/zerol, else
// ~/.local/share/zerol.
std::string defaultDataDir();

// Result of reading the command line: run with options, or exit with code
// after printing text (help, or an error message).
struct CommandLine {
    ServerOptions options;
    bool exit = false;
    int exitCode = 0;
    std::string text;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string helpText();

} // namespace zerol::surveyd
