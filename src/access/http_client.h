#pragma once
// POST requests over libcurl with one cookie store shared by all requests of
// one client, so that the session cookie of a log-in goes back with every
// later request. One easy handle per request; one thread at a time.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace zerol {

struct HttpReply {
    // The transport result: a complete reply arrived, whatever its status.
    bool ok = false;
    // The reply body; empty when the transport failed (a cut reply is
    // dropped rather than read as if complete).
    std::string body;
    // Why the transport failed, for diagnostics; never holds request data.
    std::string error;
    long status = 0;
};

class HttpClient {
public:
    HttpClient(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds requestTimeout);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpReply post(const std::string& url, std::string_view contentType, std::string_view body);

    // Forgets every cookie (a new log-in starts from an empty store).
    void clearCookies();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zerol
