#pragma once
// The server's statements, in one place. Both back ends run the same text
// (parameters $1, $2, ...); the few that differ come in pairs. Table and
// column names in built statements come from the catalogue only.

#include "surveyd/db.h"

#include <string>
#include <string_view>
#include <vector>

namespace zerol::surveyd::sql {

// --- accounts and sessions
inline constexpr std::string_view kUserCount = "SELECT COUNT(*) FROM users WHERE company_id = $1";
inline constexpr std::string_view kInsertCompany =
    "INSERT INTO companies (company_id, created) VALUES ($1, $2) "
    "ON CONFLICT (company_id) DO NOTHING";
inline constexpr std::string_view kInsertUser =
    "INSERT INTO users (company_id, email, email_key, pw_hash, created) "
    "VALUES ($1, $2, $3, $4, $5)";
inline constexpr std::string_view kFindUser =
    "SELECT pw_hash, email FROM users WHERE company_id = $1 AND email_key = $2";
inline constexpr std::string_view kInsertSession =
    "INSERT INTO sessions (token_hash, company_id, email, created, expires) "
    "VALUES ($1, $2, $3, $4, $5)";
inline constexpr std::string_view kFindSession =
    "SELECT company_id, email FROM sessions WHERE token_hash = $1 AND expires > $2";
inline constexpr std::string_view kDeleteSession = "DELETE FROM sessions WHERE token_hash = $1";
inline constexpr std::string_view kDeleteExpiredSessions =
    "DELETE FROM sessions WHERE expires <= $1";

// --- sequences: the first draw of a name gives $2, every later one the
// value after the last. One statement, so that concurrent draws never meet.
inline constexpr std::string_view kNextSequence =
    "INSERT INTO sequences (name, value) VALUES ($1, $2) "
    "ON CONFLICT (name) DO UPDATE SET value = sequences.value + 1 RETURNING value";

// --- projects
inline constexpr std::string_view kProjectList =
    "SELECT pid, wave, project_desc, client, startdate, enddate, memos, project_active, owner, "
    "create_date, lang, project_open FROM projects WHERE owner = $1 ORDER BY pid, wave";
inline constexpr std::string_view kProjectOwner =
    "SELECT owner FROM projects WHERE pid = $1 ORDER BY wave LIMIT 1";
// Inside a write transaction: the owner, with the project's rows locked
// against concurrent writers (SQLite's write lock already excludes them).
inline std::string_view lockProject(Dialect d) {
    return d == Dialect::PostgreSQL
               ? "SELECT owner FROM projects WHERE pid = $1 ORDER BY wave FOR UPDATE"
               : "SELECT owner FROM projects WHERE pid = $1 ORDER BY wave";
}
inline constexpr std::string_view kDeleteProject = "DELETE FROM projects WHERE pid = $1";
inline constexpr std::string_view kDeleteProjectWave =
    "DELETE FROM projects WHERE pid = $1 AND wave = $2";
inline constexpr std::string_view kCloseProject =
    "UPDATE projects SET project_open = 0 WHERE pid = $1";
inline constexpr std::string_view kProjectIsOpen =
    "SELECT MAX(project_open) FROM projects WHERE pid = $1";

// --- questionnaire
inline constexpr std::string_view kCodeFrameText =
    "SELECT code, rtext FROM codeframes WHERE project_id = $1 AND qnumber = $2 ORDER BY row_no";
inline constexpr std::string_view kTranslatedFrame =
    "SELECT codeframe, battery FROM texts WHERE project_id = $1 AND qnumber = $2 AND lang = $3";

// --- fixed queries of "GetQuery"
inline constexpr std::string_view kMessages =
    "SELECT status, status_desc, text FROM messages ORDER BY status";
inline constexpr std::string_view kOpenQuestionList =
    "SELECT o.qno, (SELECT MIN(q.qname) FROM qdef q WHERE q.project_id = $1 AND q.number = o.qno), "
    "COUNT(*) FROM open_codes o WHERE o.project_id = $1 GROUP BY o.qno ORDER BY o.qno";

// --- images
inline constexpr std::string_view kSaveImage =
    "INSERT INTO images (project_id, name, bytes, uploaded) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (project_id, name) DO UPDATE SET bytes = excluded.bytes, "
    "uploaded = excluded.uploaded";

// --- built statements
// "INSERT INTO table (columns) VALUES ($1, ...), (...)" for rows rows of
// the given column count.
std::string insertRows(std::string_view table, std::string_view columnList, std::size_t columns,
                       std::size_t rows);
// "INSERT ... ON CONFLICT (key) DO UPDATE SET c = excluded.c, ..." over the
// columns; when update is empty, "DO NOTHING".
std::string upsert(std::string_view table, const std::vector<std::string_view>& columns,
                   const std::vector<std::string_view>& key,
                   const std::vector<std::string_view>& update);

} // namespace zerol::surveyd::sql
