#pragma once
// The storage interface of the survey server: a connection that runs one
// statement with bound parameters and gives back rows of typed values.
// SQLite and PostgreSQL implement it; the statements themselves are shared
// (parameters are written $1, $2, ... in both dialects).

#include "base/error.h"
#include "base/mem_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zerol::surveyd {

enum class Dialect { SQLite, PostgreSQL };

// A result set: column names as the back end reports them and the rows,
// each value null, an integer, a float or a text.
struct DbRows {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;

    bool empty() const { return rows.empty(); }
    std::size_t size() const { return rows.size(); }
};

// A failure of the database itself (connection lost, constraint broken,
// busy for too long). Handlers turn it into a 500 or 503 reply.
class DbError : public Error {
public:
    DbError(const std::string& message, bool uniqueViolation = false)
        : Error(message), m_unique(uniqueViolation) {}
    bool uniqueViolation() const { return m_unique; }

private:
    bool m_unique;
};

class DbConnection {
public:
    virtual ~DbConnection() = default;

    virtual Dialect dialect() const = 0;
    // Runs one statement; params bind to $1, $2, ... in order. Throws DbError.
    virtual DbRows query(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // Runs one statement and gives the number of rows it changed.
    virtual std::int64_t exec(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // Runs several statements without parameters (migrations).
    virtual void execScript(std::string_view sql) = 0;
    // Inserts many rows (one value per column each) the fastest way the
    // back end has; call inside a transaction. table and columns come from
    // the server's own lists, never from a request.
    virtual void insertRows(std::string_view table, const std::vector<std::string_view>& columns,
                            const std::vector<std::vector<Value>>& rows) = 0;

    // A transaction that will write: on SQLite it takes the write lock at
    // once, so that two writers never deadlock upgrading a read lock.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Serialises schema migrations of several servers starting at once;
    // call inside the migration transaction.
    virtual void lockForMigration() = 0;
    // False once the connection is unusable (the pool then drops it).
    virtual bool healthy() const = 0;
};

// Commits on commit(), rolls back when left without it.
class WriteTransaction {
public:
    explicit WriteTransaction(DbConnection& c) : m_c(c) { m_c.beginWrite(); }
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void commit() {
        m_c.commit();
        m_done = true;
    }

private:
    DbConnection& m_c;
    bool m_done = false;
};

// Opens connections to one database. spec is "sqlite:PATH" or a
// "postgresql://" (or "postgres://") connection string.
class Database {
public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    virtual std::unique_ptr<DbConnection> connect() = 0;
    // The database this opens, in a form fit for a log: no password.
    virtual std::string describe() const = 0;

    static std::unique_ptr<Database> open(const std::string& spec);
};

std::unique_ptr<Database> openSqlite(const std::string& path);
std::unique_ptr<Database> openPostgres(const std::string& conninfo);

// Integer of a value that the back end gave (integers, and texts holding
// one); 0 for null.
std::int64_t toInt(const Value& v);
// Text of a value; "" for null.
std::string toText(const Value& v);

} // namespace zerol::surveyd
