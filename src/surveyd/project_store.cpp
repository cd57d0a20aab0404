/*
 * Database access for projects and for the named sequences behind new ids. Each method runs
 * statements from sql.h on the connection the store was made with. save opens its own write
 * transaction. remove and close do not, so the request handlers wrap them, together with the
 * ownership check, in a transaction of their own.
 */
#include "surveyd/project_store.h"

#include "base/utf8.h"
#include "surveyd/dates.h"
#include "surveyd/request_error.h"
#include "surveyd/sql.h"

namespace zerol::surveyd {

// Throws when the statement returns no row, so a caller never gets a value out of nothing.
std::int64_t nextSequence(DbConnection& c, const std::string& name, std::int64_t first) {
    DbRows r = c.query(sql::kNextSequence, {Value(name), Value(first)});
    if (r.empty()) throw DbError("the sequence " + name + " gave no value");
    return toInt(r.rows[0][0]);
}

DbRows ProjectStore::list(const std::string& company) {
    return m_c.query(sql::kProjectList, {Value(company)});
}

// Gives the owning company, or nothing when no project has that pid; when lock is set, the
// dialect's locking form of the query is used instead.
std::optional<std::string> ProjectStore::owner(std::int64_t pid, bool lock) {
    DbRows r = m_c.query(lock ? sql::lockProject(m_c.dialect()) : sql::kProjectOwner, {Value(pid)});
    if (r.empty()) return std::nullopt;
    return toText(r.rows[0][0]);
}

std::int64_t ProjectStore::save(const std::string& company,
                                const std::vector<RecordValue>& values) {
    std::optional<std::int64_t> pid;
    std::int64_t wave = 0;
    std::vector<std::string_view> columns;
    std::vector<Value> params;
    // Splits the record: pid and wave are kept apart as the key, owner and create_date are
    // dropped, and every other column is written as given.
    for (const auto& [col, value] : values) {
        std::string_view db = col->db;
        if (db == "pid") {
            std::optional<std::int64_t> v;
            if (!value.isNull()) v = value.integer();
            // The pid may appear more than once; a second non-null value must match the first, and
            // a null one is ignored.
            if (pid && v && *pid != *v) badRequest("The record names two different project ids");
            if (v) pid = v;
            continue;
        }
        if (db == "wave") {
            wave = value.isNull() ? 0 : value.integer();
            continue;
        }
        // The server sets these itself.
        if (db == "owner" || db == "create_date") continue;
        columns.push_back(db);
        params.push_back(value);
    }

    WriteTransaction tx(m_c);
    // A missing, zero or negative pid asks for a new project, numbered from the PID sequence.
    const bool isNew = !pid || *pid <= 0;
    if (isNew) {
        pid = nextSequence(m_c, "PID", 1);
        // A new project starts active and open unless the record says more.
        for (auto flag : {"project_active", "project_open"}) {
            bool given = false;
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i] == flag) {
                    given = true;
                    // A flag given as null is set to 1, as if it had been left out.
                    if (params[i].isNull()) params[i] = Value(std::int64_t{1});
                }
            if (!given) {
                columns.push_back(flag);
                params.emplace_back(std::int64_t{1});
            }
        }
    } else {
        // An existing pid must belong to the session's company, and the owner is read with the
        // lock.
        auto who = owner(*pid, true);
        if (!who || *who != company)
            forbidden("Project " + std::to_string(*pid) + " is not a project of " + company);
    }
    // create_date is written when the row is made and never updated.
    std::vector<std::string_view> all = {"pid", "wave", "owner", "create_date"};
    std::vector<Value> allParams = {Value(*pid), Value(wave), Value(company), Value(nowIso())};
    // Only the record's own columns go into the update list, so a later save leaves the owner as
    // first written.
    std::vector<std::string_view> update = columns;
    all.insert(all.end(), columns.begin(), columns.end());
    allParams.insert(allParams.end(), params.begin(), params.end());
    m_c.exec(sql::upsert("projects", all, {"pid", "wave"}, update), allParams);
    tx.commit();
    return *pid;
}

std::int64_t ProjectStore::remove(std::int64_t pid, std::optional<std::int64_t> wave) {
    // Returns the number of rows deleted: those of one wave, or those of every wave of the
    // project.
    if (wave) return m_c.exec(sql::kDeleteProjectWave, {Value(pid), Value(*wave)});
    return m_c.exec(sql::kDeleteProject, {Value(pid)});
}

void ProjectStore::close(std::int64_t pid) {
    m_c.exec(sql::kCloseProject, {Value(pid)});
}

bool ProjectStore::isOpen(std::int64_t pid) {
    DbRows r = m_c.query(sql::kProjectIsOpen, {Value(pid)});
    // A missing project counts as not open.
    return !r.empty() && toInt(r.rows[0][0]) != 0;
}

} // namespace zerol::surveyd
