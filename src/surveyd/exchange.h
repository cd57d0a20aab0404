#pragma once
// What a handler works with: the request, the reply, a database connection
// borrowed for the request, and the session of the caller.

#include "surveyd/account_store.h"
#include "surveyd/connection_pool.h"
#include "surveyd/options.h"

#include <httplib.h>
#include <optional>
#include <string>
#include <vector>

namespace zerol::surveyd {

inline constexpr const char* kSessionCookie = "zerol_session";

// Shared by all requests of one server.
struct ServerContext {
    ServerOptions options;
    std::unique_ptr<Database> database;
    std::unique_ptr<ConnectionPool> pool;
    std::string imagesDir;
};

class Exchange {
public:
    Exchange(ServerContext& ctx, const httplib::Request& req, httplib::Response& res)
        : ctx(ctx), req(req), res(res) {}

    ServerContext& ctx;
    const httplib::Request& req;
    httplib::Response& res;

    // The connection of this request (borrowed on first use).
    DbConnection& db();

    // The caller's session; throws RequestError 401 when there is none.
    const SessionInfo& session();
    // The session token the request carries, or "".
    std::string sessionToken() const;

    // Refuses (403) unless the session's company owns the project. With
    // lock, inside a write transaction, the project stays locked.
    void requireOwnProject(std::int64_t pid, bool lock = false);

    void replyText(const std::string& text);
    void replyBool(bool value) { replyText(value ? "True" : "False"); }
    void replyPacket(std::string bytes);
    void setSessionCookie(const std::string& token);
    void clearSessionCookie();

private:
    std::optional<ConnectionPool::Lease> m_lease;
    std::optional<SessionInfo> m_session;
};

// A project id sent as text: decimal digits only (an optional sign);
// throws RequestError (400) otherwise.
std::int64_t parseProjectId(std::string_view text);
// A 32-bit integer parameter; throws RequestError (400) naming what.
std::int32_t parseIntParam(std::string_view text, const char* what);

} // namespace zerol::surveyd
