// The SQLite back end: one file in WAL mode, a connection per worker,
// prepared statements kept per connection.

#include "surveyd/db.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <sqlite3.h>

namespace zerol::surveyd {
namespace {

// How long a connection waits on a lock held by another process before a statement fails as busy.
constexpr int kBusyTimeoutMs = 10000;

// One connection per worker; all connections of a database share its write mutex, and each keeps
// its own statement cache and parameter maps.
class SqliteConnection : public DbConnection {
public:
    SqliteConnection(const std::string& path, std::mutex& writeLock) : m_writeLock(writeLock) {
        // NOMUTEX leaves SQLite without per-connection locking, so a connection must be used by
        // one thread at a time.
        int rc = sqlite3_open_v2(path.c_str(), &m_db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // A failed open can still allocate a handle: its message is preferred over the code's,
            // and it must be closed before throwing.
            std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw DbError("Cannot open the SQLite database " + path + ": " + msg);
        }
        // Extended codes let fail tell primary-key and unique violations from other constraint
        // failures.
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        // WAL lets readers go on while one writer writes; FULL makes every
        // commit durable, so that a sequence value once handed out is never
        // handed out again after a crash.
        execScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;");
    }

    ~SqliteConnection() override {
        for (auto& [sql, stmt] : m_cache)
            sqlite3_finalize(stmt);
        // A connection destroyed mid-write releases the shared mutex, otherwise every other writer
        // would wait forever.
        if (m_inWrite) m_writeLock.unlock();
        sqlite3_close(m_db);
    }

    Dialect dialect() const override { return Dialect::SQLite; }

    DbRows query(std::string_view sql, const std::vector<Value>& params) override {
        sqlite3_stmt* stmt = prepare(sql);
        bind(stmt, params);
        DbRows out;
        // Column names are read before stepping, so a query with no rows still reports its
        // columns.
        const int n = sqlite3_column_count(stmt);
        out.columns.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            out.columns.emplace_back(sqlite3_column_name(stmt, i));
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail(stmt, rc);
            std::vector<Value> row;
            row.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                row.push_back(columnValue(stmt, i));
            out.rows.push_back(std::move(row));
        }
        // Reset so the cached statement can run again; on errors fail resets it instead.
        sqlite3_reset(stmt);
        return out;
    }

    std::int64_t exec(std::string_view sql, const std::vector<Value>& params) override {
        sqlite3_stmt* stmt = prepare(sql);
        bind(stmt, params);
        int rc;
        // Any rows a statement yields are stepped past and dropped.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) fail(stmt, rc);
        sqlite3_reset(stmt);
        // sqlite3_changes64 reports the last INSERT, UPDATE or DELETE on the connection, so the
        // count means something only after such a statement.
        return sqlite3_changes64(m_db);
    }

    void execScript(std::string_view sql) override {
        char* err = nullptr;
        std::string text(sql);
        // sqlite3_exec runs several semicolon-separated statements, without parameters and outside
        // the statement cache.
        if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "unknown error";
            sqlite3_free(err);
            throw DbError("SQLite: " + msg);
        }
    }

    void insertRows(std::string_view table, const std::vector<std::string_view>& columns,
                    const std::vector<std::vector<Value>>& rows) override {
        std::string sql = "INSERT INTO " + std::string(table) + " (";
        std::string values;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            sql += (i ? ", " : "") + std::string(columns[i]);
            values += (i ? ", $" : "$") + std::to_string(i + 1);
        }
        // The text is the same for every row, e.g. INSERT INTO t (row_no, a) VALUES ($1, $2), so
        // it is prepared once and then served from the cache.
        sql += ") VALUES (" + values + ")";
        // One prepared statement, stepped once per row: inside the
        // transaction this is as fast as SQLite inserts get.
        for (const auto& row : rows)
            exec(sql, row);
    }

    // Writers of this process queue on one mutex instead of polling the
    // file lock; the busy time-out still covers other processes.
    void beginWrite() override {
        // The mutex is taken before BEGIN IMMEDIATE; if BEGIN fails, it is released before the
        // exception goes on.
        m_writeLock.lock();
        m_inWrite = true;
        try {
            exec("BEGIN IMMEDIATE", {});
        } catch (...) {
            endWrite();
            throw;
        }
    }
    void commit() override {
        // A transaction not opened by beginWrite holds no mutex, so a plain COMMIT is all there is
        // to do.
        if (!m_inWrite) {
            exec("COMMIT", {});
            return;
        }
        try {
            exec("COMMIT", {});
        } catch (...) {
            // A failed commit leaves the transaction open; give it up.
            if (!sqlite3_get_autocommit(m_db)) execScript("ROLLBACK");
            endWrite();
            throw;
        }
        endWrite();
    }
    void rollback() override {
        // Autocommit off means a transaction is open; without one nothing is rolled back, and the
        // mutex is released only when this connection holds it.
        if (!sqlite3_get_autocommit(m_db)) execScript("ROLLBACK");
        if (m_inWrite) endWrite();
    }
    void lockForMigration() override {} // BEGIN IMMEDIATE already excludes others
    // Reports false while this connection holds the write mutex.
    bool healthy() const override { return m_db != nullptr && !m_inWrite; }

private:
    void endWrite() {
        // The flag is cleared before unlocking, so the destructor never unlocks a second time.
        m_inWrite = false;
        m_writeLock.unlock();
    }

    sqlite3_stmt* prepare(std::string_view sql) {
        std::string key(sql);
        auto it = m_cache.find(key);
        // Looked up by exact statement text; only the first statement of the text is prepared.
        if (it != m_cache.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v3(m_db, key.c_str(), static_cast<int>(key.size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (rc != SQLITE_OK) throw DbError(std::string("SQLite: ") + sqlite3_errmsg(m_db));
        // Statements built for many rows at once are used once; keep only
        // the short, repeated ones.
        if (key.size() < 65536) {
            m_cache.emplace(std::move(key), stmt);
        } else {
            // Longer texts are kept only until the next long one, and the old statement's
            // parameter map is dropped before it is finalized.
            if (m_oneShot) m_indexes.erase(m_oneShot.get());
            m_oneShot.reset(stmt);
        }
        return stmt;
    }

    // SQLite numbers the parameters "$1", "$2", ... in the order they first
    // appear; this gives, for parameter $k, the index SQLite uses.
    static std::vector<int> parameterIndexes(sqlite3_stmt* stmt) {
        const int count = sqlite3_bind_parameter_count(stmt);
        std::vector<int> byNumber(static_cast<std::size_t>(count), 0);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            // Example: for ... SELECT $2, row_no ... WHERE project_id = $1, SQLite index 1 is $2
            // and index 2 is $1, giving byNumber = {2, 1}.
            long k = name && name[0] == '$' ? std::strtol(name + 1, nullptr, 10) : 0;
            // Parameters must be numbered without gaps: $1 and $3 give a count of 2, and 3 > 2 is
            // refused.
            if (k < 1 || k > count) throw DbError("statement parameters must be $1 ... $n");
            byNumber[static_cast<std::size_t>(k - 1)] = i;
        }
        return byNumber;
    }

    void bind(sqlite3_stmt* stmt, const std::vector<Value>& params) {
        // Bindings left from the last run are cleared first, so no value carries over to the next
        // run.
        sqlite3_clear_bindings(stmt);
        auto& indexes = m_indexes[stmt];
        // The map is built on first use of a statement and kept in m_indexes.
        if (indexes.empty()) indexes = parameterIndexes(stmt);
        if (indexes.size() != params.size())
            throw DbError("statement wants " + std::to_string(indexes.size()) +
                          " parameters, got " + std::to_string(params.size()));
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int idx = indexes[i];
            if (idx == 0) throw DbError("statement has no parameter $" + std::to_string(i + 1));
            const Value& v = params[i];
            int rc;
            if (v.isNull())
                rc = sqlite3_bind_null(stmt, idx);
            else if (v.isInteger())
                rc = sqlite3_bind_int64(stmt, idx, v.integer());
            else if (v.isFloat())
                rc = sqlite3_bind_double(stmt, idx, v.floating());
            else if (v.isBool())
                rc = sqlite3_bind_int64(stmt, idx, v.boolean() ? 1 : 0);
            else
                rc = sqlite3_bind_text64(stmt, idx, v.text().data(), v.text().size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            if (rc != SQLITE_OK) throw DbError(std::string("SQLite: ") + sqlite3_errmsg(m_db));
        }
    }

    static Value columnValue(sqlite3_stmt* stmt, int i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return Value();
        default: {
            // Text and blob columns both come back as a string of their bytes; a zero-length value
            // can give a null pointer, read as empty.
            const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            const int n = sqlite3_column_bytes(stmt, i);
            return Value(std::string(p ? p : "", static_cast<std::size_t>(n)));
        }
        }
    }

    [[noreturn]] void fail(sqlite3_stmt* stmt, int rc) {
        // The message is read before the reset, which can replace it.
        std::string msg = sqlite3_errmsg(m_db);
        sqlite3_reset(stmt);
        // The flag lets the server answer 409 instead of 500.
        bool unique = rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE;
        throw DbError("SQLite: " + msg, unique);
    }

    struct StmtDeleter {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };

    sqlite3* m_db = nullptr;
    std::mutex& m_writeLock;
    bool m_inWrite = false;
    // Statements stay prepared for the connection's life and are finalized in the destructor.
    std::map<std::string, sqlite3_stmt*, std::less<>> m_cache;
    std::unique_ptr<sqlite3_stmt, StmtDeleter> m_oneShot;
    // Keyed by statement pointer; entries of cached statements are never removed.
    std::map<sqlite3_stmt*, std::vector<int>> m_indexes;
};

class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(std::string path) : m_path(std::move(path)) {
        std::filesystem::path p(m_path);
        // Parent folders are created here; a failure is not reported until the first connect fails
        // to open the file.
        if (p.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(p.parent_path(), ec);
        }
    }
    Dialect dialect() const override { return Dialect::SQLite; }
    std::unique_ptr<DbConnection> connect() override {
        // Each connection gets the same mutex, so writers of this process queue on it one at a
        // time.
        return std::make_unique<SqliteConnection>(m_path, m_writeLock);
    }
    std::string describe() const override { return "sqlite:" + m_path; }

private:
    std::string m_path;
    // Shared by every connection of this database.
    std::mutex m_writeLock;
};

} // namespace

std::unique_ptr<Database> openSqlite(const std::string& path) {
    return std::make_unique<SqliteDatabase>(path);
}

} // namespace zerol::surveyd
