/*
 * Wraps one borrowed database connection to keep companies, their users and log-in sessions, each
 * operation being one statement from sql or a short write transaction. Company ids arrive already
 * normalized by normalizeCompanyId, and e-mails are matched through their lower-cased copy.
 * Session tokens reach the database only as their tokenHash, so the token openSession returns is
 * the raw text that session and closeSession must be given.
 */
#include "surveyd/account_store.h"

#include "base/utf8.h"
#include "surveyd/credentials.h"
#include "surveyd/dates.h"
#include "surveyd/sql.h"

#include <ctime>

namespace zerol::surveyd {

std::string normalizeCompanyId(std::string_view id) {
    return upperAscii(trimControl(id));
}

std::int64_t unixNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t AccountStore::userCount(const std::string& company) {
    DbRows r = m_c.query(sql::kUserCount, {Value(company)});
    // A query that yields no row counts as zero users.
    return r.empty() ? 0 : toInt(r.rows[0][0]);
}

bool AccountStore::signUp(const std::string& company, const std::string& email,
                          const std::string& passwordHash) {
    WriteTransaction tx(m_c);
    const std::string now = nowIso();
    // An insert that touches no row means the company id is taken; returning before commit leaves
    // the transaction uncommitted, so no user is written either.
    if (m_c.exec(sql::kInsertCompany, {Value(company), Value(now)}) == 0) return false;
    // The e-mail is kept both as given and lower-cased; passwordHash looks it up by the
    // lower-cased one.
    m_c.exec(sql::kInsertUser, {Value(company), Value(email), Value(lowerAscii(email)),
                                Value(passwordHash), Value(now)});
    tx.commit();
    return true;
}

std::optional<std::string> AccountStore::passwordHash(const std::string& company,
                                                      const std::string& email) {
    DbRows r = m_c.query(sql::kFindUser, {Value(company), Value(lowerAscii(email))});
    if (r.empty()) return std::nullopt;
    return toText(r.rows[0][0]);
}

std::string AccountStore::openSession(const std::string& company, const std::string& email,
                                      std::int64_t lifetimeSeconds) {
    const std::string token = newSessionToken();
    const std::int64_t now = unixNow();
    WriteTransaction tx(m_c);
    m_c.exec(sql::kDeleteExpiredSessions, {Value(now)});
    m_c.exec(sql::kInsertSession, {Value(tokenHash(token)), Value(company), Value(email),
                                   Value(now), Value(now + lifetimeSeconds)});
    tx.commit();
    return token;
}

std::optional<SessionInfo> AccountStore::session(const std::string& token) {
    DbRows r = m_c.query(sql::kFindSession, {Value(tokenHash(token)), Value(unixNow())});
    if (r.empty()) return std::nullopt;
    return SessionInfo{toText(r.rows[0][0]), toText(r.rows[0][1])};
}

void AccountStore::closeSession(const std::string& token) {
    WriteTransaction tx(m_c);
    m_c.exec(sql::kDeleteSession, {Value(tokenHash(token))});
    tx.commit();
}

} // namespace zerol::surveyd
