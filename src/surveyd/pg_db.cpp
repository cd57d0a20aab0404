// The PostgreSQL back end over libpq: text parameters and results, the
// server infers the parameter types from the statement.

#include "surveyd/db.h"

#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace zerol::surveyd {
namespace {

// Type oids of the built-in types the schema uses.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// Lets Result own a PGresult and clear it on every path, including when check throws.
struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// One libpq connection; statements with parameters go through run, which sends the values as text
// and turns any failed status into a DbError.
class PgConnection : public DbConnection {
public:
    explicit PgConnection(const std::string& conninfo) {
        m_conn = PQconnectdb(conninfo.c_str());
        // The half-made connection is freed before throwing, since the destructor does not run
        // when a constructor throws.
        if (PQstatus(m_conn) != CONNECTION_OK) {
            std::string msg = PQerrorMessage(m_conn);
            PQfinish(m_conn);
            m_conn = nullptr;
            throw DbError("Cannot connect to PostgreSQL: " + trimmed(msg));
        }
        PQsetClientEncoding(m_conn, "UTF8");
        // Notices (such as "table already exists, skipping") are not errors.
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
    }
    ~PgConnection() override { PQfinish(m_conn); }

    Dialect dialect() const override { return Dialect::PostgreSQL; }

    // Converts each field by its column type: integer types and oid become int64, float4, float8
    // and numeric become double, bool becomes 1 or 0, and anything else stays text. An SQL NULL
    // becomes a default Value.
    DbRows query(std::string_view sql, const std::vector<Value>& params) override {
        Result r = run(sql, params);
        DbRows out;
        const int cols = PQnfields(r.get());
        const int rows = PQntuples(r.get());
        std::vector<Oid> types(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) {
            out.columns.emplace_back(PQfname(r.get(), c));
            types[static_cast<std::size_t>(c)] = PQftype(r.get(), c);
        }
        out.rows.reserve(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            std::vector<Value> row;
            row.reserve(static_cast<std::size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                // NULL must be tested first, since PQgetvalue gives an empty string for a null
                // field.
                if (PQgetisnull(r.get(), i, c)) {
                    row.emplace_back();
                    continue;
                }
                const char* v = PQgetvalue(r.get(), i, c);
                const int len = PQgetlength(r.get(), i, c);
                switch (types[static_cast<std::size_t>(c)]) {
                case kInt2:
                case kInt4:
                case kInt8:
                case kOid:
                    row.emplace_back(static_cast<std::int64_t>(std::strtoll(v, nullptr, 10)));
                    break;
                case kFloat4:
                case kFloat8:
                case kNumeric:
                    row.emplace_back(std::strtod(v, nullptr));
                    break;
                case kBool:
                    // In text results, booleans arrive as "t" or "f".
                    row.emplace_back(static_cast<std::int64_t>(v[0] == 't' ? 1 : 0));
                    break;
                default:
                    row.emplace_back(std::string(v, static_cast<std::size_t>(len)));
                }
            }
            out.rows.push_back(std::move(row));
        }
        return out;
    }

    // Gives the affected row count from the command tag; commands without one, such as BEGIN,
    // yield 0.
    std::int64_t exec(std::string_view sql, const std::vector<Value>& params) override {
        Result r = run(sql, params);
        const char* n = PQcmdTuples(r.get());
        return n && *n ? std::strtoll(n, nullptr, 10) : 0;
    }

    // Sent through PQexec with no parameters, which lets the text hold several statements, as a
    // migration script does.
    void execScript(std::string_view sql) override {
        std::string text(sql);
        Result r(PQexec(m_conn, text.c_str()));
        check(r.get());
    }

    // COPY in its text form: far cheaper for the server than INSERT
    // statements, which it has to parse and plan.
    void insertRows(std::string_view table, const std::vector<std::string_view>& columns,
                    const std::vector<std::vector<Value>>& rows) override {
        // Table and column names go into the statement unquoted, exactly as given; the rows follow
        // as tab-separated lines, one per row.
        std::string sql = "COPY " + std::string(table) + " (";
        for (std::size_t i = 0; i < columns.size(); ++i)
            sql += (i ? ", " : "") + std::string(columns[i]);
        sql += ") FROM STDIN";
        Result start(PQexec(m_conn, sql.c_str()));
        // Any status other than COPY_IN means the command failed; check then throws, because
        // COPY_IN is neither COMMAND_OK nor TUPLES_OK.
        if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN) check(start.get());
        std::string buf;
        bool failed = false;
        // After one failed send, later chunks are not sent and the buffer is only cleared; the
        // failure is passed on through PQputCopyEnd.
        auto flush = [&] {
            if (!failed && PQputCopyData(m_conn, buf.data(), static_cast<int>(buf.size())) != 1)
                failed = true;
            buf.clear();
        };
        for (const auto& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i) buf += '\t';
                appendCopyValue(buf, row[i]);
            }
            buf += '\n';
            // Rows go out in chunks of just over 64 KiB, so the buffer does not grow with the
            // number of rows.
            if (buf.size() > (1u << 16)) flush();
        }
        flush();
        // A non-null message makes the server abort the COPY; that abort comes back as an error
        // result, which the loop below throws through check.
        PQputCopyEnd(m_conn, failed ? "the rows could not be sent" : nullptr);
        // The COPY's own result, then the end of the command.
        for (;;) {
            Result r(PQgetResult(m_conn));
            if (!r) break;
            check(r.get());
        }
    }

    void beginWrite() override { exec("BEGIN", {}); }
    void commit() override { exec("COMMIT", {}); }
    void rollback() override {
        // Rolls back only when a transaction is open or failed, so calling it after a commit, or
        // twice, sends nothing.
        if (PQtransactionStatus(m_conn) != PQTRANS_IDLE) exec("ROLLBACK", {});
    }
    // Must run inside a transaction: pg_advisory_xact_lock is held until that transaction ends, so
    // a second server waits here until the first has committed its migrations.
    void lockForMigration() override {
        // Any fixed number; only servers migrating this database take it.
        exec("SELECT pg_advisory_xact_lock(7395110)", {});
    }
    // Healthy means connected and outside any transaction, so a connection left in an open or
    // failed transaction does not count.
    bool healthy() const override {
        return m_conn && PQstatus(m_conn) == CONNECTION_OK &&
               PQtransactionStatus(m_conn) == PQTRANS_IDLE;
    }

private:
    Result run(std::string_view sql, const std::vector<Value>& params) {
        // texts owns the strings that values points into; it is sized once and never resized, so
        // the c_str pointers stay valid until PQexecParams returns.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Value& v = params[i];
            // A null pointer in values is how libpq receives an SQL NULL.
            if (v.isNull()) continue;
            if (v.isInteger())
                texts[i] = std::to_string(v.integer());
            else if (v.isFloat()) {
                char buf[40];
                // %.17g prints enough digits for a double to read back unchanged; for example, 0.1
                // is sent as 0.10000000000000001.
                std::snprintf(buf, sizeof buf, "%.17g", v.floating());
                texts[i] = buf;
            } else if (v.isBool())
                texts[i] = v.boolean() ? "1" : "0";
            else
                texts[i] = v.text();
            values[i] = texts[i].c_str();
        }
        std::string text(sql);
        // The null type array lets the server infer each parameter's type, and result format 0
        // asks for the text results that query parses.
        Result r(PQexecParams(m_conn, text.c_str(), static_cast<int>(params.size()), nullptr,
                              values.data(), nullptr, nullptr, 0));
        check(r.get());
        return r;
    }

    // Throws DbError for any status other than COMMAND_OK or TUPLES_OK. A null result takes the
    // connection's message instead. SQLSTATE 23505 is a unique violation, so it is flagged to let
    // callers tell a duplicate key from other errors.
    void check(PGresult* r) {
        ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
        std::string msg = r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn);
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        bool unique = state && std::string_view(state) == "23505";
        throw DbError("PostgreSQL: " + trimmed(msg), unique);
    }

    // Writes one field in COPY text format: \N for NULL, and backslash, tab, newline and carriage
    // return escaped inside text, so they cannot end a field or row early.
    static void appendCopyValue(std::string& out, const Value& v) {
        if (v.isNull()) {
            out += "\\N";
            return;
        }
        if (v.isInteger()) {
            out += std::to_string(v.integer());
            return;
        }
        if (v.isBool()) {
            out += v.boolean() ? '1' : '0';
            return;
        }
        if (v.isFloat()) {
            char b[40];
            std::snprintf(b, sizeof b, "%.17g", v.floating());
            out += b;
            return;
        }
        for (char c : v.text()) {
            switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
            }
        }
    }

    // libpq messages end in a newline; dropping it keeps the DbError text on one line.
    static std::string trimmed(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
            s.pop_back();
        return s;
    }

    PGconn* m_conn = nullptr;
};

// Holds only the connection string; each connect opens a new PgConnection.
class PgDatabase : public Database {
public:
    explicit PgDatabase(std::string conninfo) : m_conninfo(std::move(conninfo)) {}
    Dialect dialect() const override { return Dialect::PostgreSQL; }
    std::unique_ptr<DbConnection> connect() override {
        return std::make_unique<PgConnection>(m_conninfo);
    }
    std::string describe() const override {
        char* err = nullptr;
        PQconninfoOption* opts = PQconninfoParse(m_conninfo.c_str(), &err);
        if (!opts) {
            // On failure the parser may hand back an error message, which has to be freed.
            PQfreemem(err);
            return "postgresql (connection string not readable)";
        }
        std::string user, host, port, db;
        for (PQconninfoOption* o = opts; o->keyword; ++o) {
            if (!o->val) continue;
            std::string_view k = o->keyword;
            if (k == "user")
                user = o->val;
            else if (k == "host")
                host = o->val;
            else if (k == "port")
                port = o->val;
            else if (k == "dbname")
                db = o->val;
        }
        PQconninfoFree(opts);
        return "postgresql://" + (user.empty() ? "" : user + "@") + host +
               (port.empty() ? "" : ":" + port) + "/" + db;
    }

private:
    std::string m_conninfo;
};

} // namespace

std::unique_ptr<Database> openPostgres(const std::string& conninfo) {
    return std::make_unique<PgDatabase>(conninfo);
}

} // namespace zerol::surveyd
