/*
 * Picks the server address from the --server option, then the ZEROL_SERVER variable, else keeps
 * the default, and normalizes whichever text it picks.
 */
#include "access/server_settings.h"

#include "base/utf8.h"

#include <cstdlib>

namespace zerol {

ServerSettings ServerSettings::fromOption(const std::optional<std::string>& serverOption) {
    ServerSettings settings;
    // A value that trimControl reduces to nothing counts as absent and falls through to the next
    // source.
    if (serverOption && !trimControl(*serverOption).empty()) {
        settings.address = normalizeServerAddress(*serverOption);
    } else if (const char* env = std::getenv("ZEROL_SERVER"); env && !trimControl(env).empty()) {
        settings.address = normalizeServerAddress(env);
    }
    return settings;
}

std::string normalizeServerAddress(std::string address) {
    address = trimControl(address);
    if (address.find("://") == std::string::npos) address = "http://" + address;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

} // namespace zerol
