#pragma once
// Companies, their users and the log-in sessions.

#include "surveyd/db.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zerol::surveyd {

struct SessionInfo {
    std::string company;
    std::string email;
};

// The company id as the server keys it: trimmed, ASCII letters upper-cased.
std::string normalizeCompanyId(std::string_view id);

class AccountStore {
public:
    explicit AccountStore(DbConnection& c) : m_c(c) {}

    std::int64_t userCount(const std::string& company);
    // Creates the company with its first user in one transaction; false
    // (and nothing stored) when the company id is taken.
    bool signUp(const std::string& company, const std::string& email,
                const std::string& passwordHash);
    // The stored hash of the company's user with that e-mail (letter case
    // ignored), or nothing.
    std::optional<std::string> passwordHash(const std::string& company, const std::string& email);

    // A new session; gives the token for the cookie. Drops expired ones.
    std::string openSession(const std::string& company, const std::string& email,
                            std::int64_t lifetimeSeconds);
    std::optional<SessionInfo> session(const std::string& token);
    void closeSession(const std::string& token);

private:
    DbConnection& m_c;
};

std::int64_t unixNow();

} // namespace zerol::surveyd
