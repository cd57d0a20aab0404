#pragma once
// Where the survey server is and how long a request may take.

#include <chrono>
#include <optional>
#include <string>

namespace zerol {

struct ServerSettings {
    static constexpr const char* defaultAddress = "http://127.0.0.1:8787";

    // Scheme, host and port, optionally a path prefix; no trailing "/".
    std::string address = defaultAddress;
    // Limits that keep a dead or silent server from blocking the caller.
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds requestTimeout{120'000};

    // The address from a --server option when given, else from the
    // ZEROL_SERVER environment variable when set, else the default.
    static ServerSettings fromOption(const std::optional<std::string>& serverOption);
};

// The address in the form the module builds on: "http://" added when no
// scheme is given, trailing "/" removed.
std::string normalizeServerAddress(std::string address);

} // namespace zerol
