#pragma once
// Versioned schema migrations, compiled into the server from
// src/surveyd/sql: "NNNN_name.sql" files for both back ends, and files of
// the same number under sqlite/ or postgresql/ that replace them for one.

#include "surveyd/db.h"

#include <string_view>
#include <vector>

namespace zerol::surveyd {

struct MigrationFile {
    std::string_view dialect; // "common", "sqlite" or "postgresql"
    std::string_view name;    // "0001_schema.sql"
    std::string_view text;
};

const std::vector<MigrationFile>& embeddedMigrations();

// Brings the schema up to the newest version in one transaction and gives
// the number of migrations applied. Throws Error when the database has a
// version newer than this server knows.
int applyMigrations(DbConnection& c, const std::vector<MigrationFile>& files);

} // namespace zerol::surveyd
