/*
 * Gives a request's Exchange its database connection and session on demand and caches both, so
 * later calls in the same request reuse them. db() borrows a pooled connection on first use and
 * holds the lease as long as the Exchange lives. session() reads the token from the Cookie header,
 * looks it up once and throws 401 when that fails. The rest writes replies and the session cookie,
 * and reads project ids and integer parameters strictly, throwing 400.
 */
#include "surveyd/exchange.h"

#include "base/utf8.h"
#include "surveyd/project_store.h"
#include "surveyd/request_error.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace zerol::surveyd {

DbConnection& Exchange::db() {
    if (!m_lease) m_lease.emplace(ctx.pool->acquire());
    return **m_lease;
}

std::string Exchange::sessionToken() const {
    // Cookie: a=1; zerol_session=HEX; b=2
    const std::string header = req.get_header_value("Cookie");
    const std::string key = std::string(kSessionCookie) + "=";
    std::size_t pos = 0;
    // Walks the semicolon-separated items, skipping blanks and semicolons before each. It returns
    // the first item that starts with the cookie name and "=", with trailing blanks cut: "a=1;
    // zerol_session=AB " gives "AB".
    while (pos < header.size()) {
        while (pos < header.size() && (header[pos] == ' ' || header[pos] == ';'))
            ++pos;
        std::size_t end = header.find(';', pos);
        if (end == std::string::npos) end = header.size();
        std::string_view item(header.data() + pos, end - pos);
        if (item.substr(0, key.size()) == key) {
            std::string_view v = item.substr(key.size());
            while (!v.empty() && v.back() == ' ')
                v.remove_suffix(1);
            return std::string(v);
        }
        pos = end;
    }
    return {};
}

const SessionInfo& Exchange::session() {
    if (m_session) return *m_session;
    const std::string token = sessionToken();
    // A token is 64 hexadecimal digits; anything else is not looked up.
    bool wellFormed = token.size() == 64;
    for (char c : token)
        wellFormed = wellFormed && std::isxdigit(static_cast<unsigned char>(c));
    if (wellFormed) m_session = AccountStore(db()).session(lowerAscii(token));
    if (!m_session) throw RequestError(401, "Not logged in, or the session has expired");
    return *m_session;
}

void Exchange::requireOwnProject(std::int64_t pid, bool lock) {
    const std::string& company = session().company;
    auto owner = ProjectStore(db()).owner(pid, lock);
    // A project that does not exist and a project owned by another company get the same 403.
    if (!owner || *owner != company)
        forbidden("Project " + std::to_string(pid) + " is not a project of " + company);
}

void Exchange::replyText(const std::string& text) {
    res.status = 200;
    res.set_content(text, "text/plain; charset=utf-8");
}

void Exchange::replyPacket(std::string bytes) {
    res.status = 200;
    res.set_content(std::move(bytes), "application/octet-stream");
}

void Exchange::setSessionCookie(const std::string& token) {
    std::string c = std::string(kSessionCookie) + "=" + token +
                    "; Path=/zr/zr02c/e/; HttpOnly; SameSite=Strict; Max-Age=" +
                    std::to_string(ctx.options.sessionSeconds);
    if (ctx.options.secureCookie) c += "; Secure";
    res.set_header("Set-Cookie", c);
}

void Exchange::clearSessionCookie() {
    std::string c =
        std::string(kSessionCookie) + "=; Path=/zr/zr02c/e/; HttpOnly; SameSite=Strict; Max-Age=0";
    if (ctx.options.secureCookie) c += "; Secure";
    res.set_header("Set-Cookie", c);
}

std::int64_t parseProjectId(std::string_view text) {
    std::string_view t = text;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Only plain decimal digits from 1 to 2147483647 pass: from_chars takes no leading '+', a '-'
    // yields v <= 0, and any trailing character leaves p short of the end. "007" gives 7.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || v <= 0 ||
        v > std::numeric_limits<std::int32_t>::max()) {
        std::string shown(text.substr(0, 40));
        badRequest("\"" + shown + "\" is not a project id");
    }
    return v;
}

std::int32_t parseIntParam(std::string_view text, const char* what) {
    std::int32_t v = 0;
    std::string_view t = text;
    // One leading '+' is dropped because from_chars refuses it. A value outside the 32-bit range
    // gives an error code and so a 400.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
        badRequest(std::string(what) + " \"" + std::string(text.substr(0, 40)) +
                   "\" is not an integer");
    return v;
}

} // namespace zerol::surveyd
