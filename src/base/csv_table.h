#pragma once
// Tables as CSV text: the sample lists uploaded from and saved to files.
// The first line holds the field names; values are separated by the
// delimiter and quoted with the quote character when they hold the
// delimiter, a quote, a line break, or begin or end with a blank (inner
// quotes doubled); lines end with CR LF. Blanks around a value are kept.

#include "base/mem_table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

struct CsvOptions {
    char delimiter = ',';
    char quote = '"';
    std::string lineEnd = "\r\n";
    // Longer values are cut to this many characters when read.
    std::size_t maxValueLength = 255;
    // How date-time fields are written.
    std::string dateTimeFormat = "yymmdd hh:mm:ss";
};

// Splits CSV text into lines of values. A quoted value may hold the
// delimiter, doubled quotes and line breaks; lines end with CR LF, LF or
// CR; empty lines are skipped and a UTF-8 byte-order mark at the start is
// dropped. Throws ReadError for a quoted value that is never closed.
std::vector<std::vector<std::string>> readCsv(std::string_view text,
                                              const CsvOptions& options = {});

// One value as it is written: quoted when it needs to be.
std::string csvValue(std::string_view value, const CsvOptions& options = {});

// Replaces the table's fields and records with the CSV text's: one text
// field of maxValueLength characters per name of the first line, one
// record per further line, values cut to that length. The table is left
// open with no change log. Throws ReadError (and leaves the table as it
// was) when there is no first line, a name is empty or repeated, or a line
// holds more values than there are names.
void loadFromCsv(MemTable& table, std::string_view text, const CsvOptions& options = {});

// The table's visible records in their current order as CSV: a line of the
// field names, then one line per record. Nulls are empty; date-time fields
// use the options' format, other fields their text form.
std::string saveToCsv(const MemTable& table, const CsvOptions& options = {});

} // namespace zerol
