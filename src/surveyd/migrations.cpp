/*
 * Picks one migration file per version number and applies the versions the database lacks. A file
 * of the connection's own dialect beats a common file of the same number. The pending versions run
 * in ascending order inside one write transaction, and each is recorded in schema_migrations as it
 * runs, so either every pending version is recorded or none is.
 */
#include "surveyd/migrations.h"

#include <map>

namespace zerol::surveyd {
namespace {

// Reads the leading decimal digits of a name such as "0001_schema.sql" as 1, and throws when there
// are no digits or they are not followed by an underscore.
int versionOf(std::string_view name) {
    int v = 0;
    std::size_t i = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        v = v * 10 + (name[i] - '0');
    if (i == 0 || i >= name.size() || name[i] != '_')
        throw Error("Migration file name without a leading number: " + std::string(name));
    return v;
}

} // namespace

int applyMigrations(DbConnection& c, const std::vector<MigrationFile>& files) {
    const std::string_view own = c.dialect() == Dialect::SQLite ? "sqlite" : "postgresql";
    std::map<int, const MigrationFile*> chosen;
    for (const auto& f : files) {
        if (f.dialect != "common" && f.dialect != own) continue;
        int v = versionOf(f.name);
        auto it = chosen.find(v);
        // The first common file of a version is kept unless an own-dialect file of that number
        // turns up, which then wins whatever its place in files.
        if (it == chosen.end() || f.dialect == own) chosen[v] = &f;
    }

    WriteTransaction tx(c);
    // Taken after the transaction begins, so a lock that the back end ties to the transaction
    // lasts until the commit.
    c.lockForMigration();
    c.exec("CREATE TABLE IF NOT EXISTS schema_migrations ("
           "version INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    DbRows r = c.query("SELECT MAX(version) FROM schema_migrations");
    const std::int64_t current = r.empty() ? 0 : toInt(r.rows[0][0]);
    const int newest = chosen.empty() ? 0 : chosen.rbegin()->first;
    if (current > newest)
        throw Error("The database has schema version " + std::to_string(current) +
                    ", newer than this server knows (" + std::to_string(newest) + ")");
    int applied = 0;
    for (const auto& [version, file] : chosen) {
        // Versions at or below the recorded maximum are skipped, so a gap below it is never
        // filled.
        if (version <= current) continue;
        c.execScript(file->text);
        c.exec("INSERT INTO schema_migrations (version, name) VALUES ($1, $2)",
               {Value(static_cast<std::int64_t>(version)), Value(std::string(file->name))});
        ++applied;
    }
    tx.commit();
    return applied;
}

} // namespace zerol::surveyd
