/*
 * Opens a database by the prefix of its spec, ends write transactions that were never committed,
 * and turns values from the back end into integers or texts.
 */
#include "surveyd/db.h"

#include <cstdlib>

namespace zerol::surveyd {

WriteTransaction::~WriteTransaction() {
    // commit() sets m_done only after m_c.commit() returns, so a commit that throws still ends in
    // a rollback here. Errors are swallowed because this destructor may run while an exception is
    // unwinding.
    if (m_done) return;
    try {
        m_c.rollback();
    } catch (...) {
        // The connection is broken; the pool drops it as unhealthy.
    }
}

std::unique_ptr<Database> Database::open(const std::string& spec) {
    if (spec.rfind("sqlite:", 0) == 0) {
        // "sqlite:" is seven characters, so the rest is the path, and "sqlite:" alone leaves it
        // empty.
        std::string path = spec.substr(7);
        if (path.empty()) throw Error("The SQLite database needs a path: sqlite:PATH");
        return openSqlite(path);
    }
    if (spec.rfind("postgresql://", 0) == 0 || spec.rfind("postgres://", 0) == 0)
        return openPostgres(spec);
    throw Error("Unknown database \"" + spec +
                "\": give sqlite:PATH or a postgresql:// connection string");
}

std::int64_t toInt(const Value& v) {
    if (v.isInteger()) return v.integer();
    if (v.isFloat()) return static_cast<std::int64_t>(v.floating());
    if (v.isBool()) return v.boolean() ? 1 : 0;
    // strtoll stops at the first non-digit: "12abc" gives 12 and "abc" gives 0.
    if (v.isText()) return std::strtoll(v.text().c_str(), nullptr, 10);
    return 0;
}

std::string toText(const Value& v) {
    if (v.isText()) return v.text();
    if (v.isInteger()) return std::to_string(v.integer());
    if (v.isBool()) return v.boolean() ? "1" : "0";
    if (v.isFloat()) return std::to_string(v.floating());
    return {};
}

} // namespace zerol::surveyd
