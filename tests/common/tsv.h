/*
 * Reads a tab-separated test vector into one map per data row, keyed by the column names from the
 * first line. Short rows get empty strings for their missing columns, and blank lines are skipped.
 */
#pragma once
// Rows of a tab-separated vector file: the first line names the columns.

#include "common/testdata.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zerol::test {

using TsvRow = std::map<std::string, std::string>;

inline std::vector<TsvRow> readTsv(const std::string& path) {
    std::istringstream in(readFile(path));
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream s(line);
        // std::getline drops an empty last cell: "a\tb\t" yields two cells. The missing column
        // then reads as "" through the size check below.
        while (std::getline(s, cell, '\t'))
            cells.push_back(cell);
        return cells;
    };
    std::string line;
    std::getline(in, line);
    const auto names = split(line);
    std::vector<TsvRow> rows;
    while (std::getline(in, line)) {
        // Trailing carriage returns are cut from data lines, so files with CRLF line ends give the
        // same cells as LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto cells = split(line);
        TsvRow row;
        for (std::size_t i = 0; i < names.size(); ++i)
            row[names[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zerol::test
