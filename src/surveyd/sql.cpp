/*
 * Builds the two statement shapes whose text depends on the catalogue, multi-row inserts and
 * single-row upserts, with parameters $1, $2, ... as both back ends bind them.
 */
#include "surveyd/sql.h"

namespace zerol::surveyd::sql {

std::string insertRows(std::string_view table, std::string_view columnList, std::size_t columns,
                       std::size_t rows) {
    std::string s = "INSERT INTO ";
    s.append(table).append(" (").append(columnList).append(") VALUES ");
    std::size_t n = 1;
    // Parameters are numbered across rows in row order: 2 columns and 2 rows give VALUES ($1, $2),
    // ($3, $4).
    for (std::size_t r = 0; r < rows; ++r) {
        s += r ? ", (" : "(";
        for (std::size_t c = 0; c < columns; ++c) {
            if (c) s += ", ";
            s += "$" + std::to_string(n++);
        }
        s += ")";
    }
    return s;
}

std::string upsert(std::string_view table, const std::vector<std::string_view>& columns,
                   const std::vector<std::string_view>& key,
                   const std::vector<std::string_view>& update) {
    std::string cols, keys, sets;
    for (auto c : columns)
        cols.append(cols.empty() ? "" : ", ").append(c);
    for (auto k : key)
        keys.append(keys.empty() ? "" : ", ").append(k);
    for (auto u : update)
        sets.append(sets.empty() ? "" : ", ").append(u).append(" = excluded.").append(u);
    // Columns a, b with key a and update b give INSERT INTO t (a, b) VALUES ($1, $2) ON CONFLICT
    // (a) DO UPDATE SET b = excluded.b.
    std::string s = insertRows(table, cols, columns.size(), 1);
    s.append(" ON CONFLICT (").append(keys).append(")");
    if (sets.empty())
        s += " DO NOTHING";
    else
        s.append(" DO UPDATE SET ").append(sets);
    return s;
}

} // namespace zerol::surveyd::sql
