#pragma once
// The columns a road moves: the name the designer sees (a field of a
// packet, a line of a record), the column in the database, and the kind
// that decides the field type and how a value is checked.

#include "base/mem_table.h"
#include "surveyd/db.h"

#include <string>
#include <string_view>
#include <vector>

namespace zerol::surveyd {

enum class ColKind {
    Integer, // 32-bit integer
    Text,    // text with a declared length in packets
    Memo,    // text of any length
    Flag,    // Boolean, stored as 0/1
    Date,    // date-time, stored as ISO text
};

struct Column {
    std::string_view wire;
    std::string_view db;
    ColKind kind;
    std::uint16_t size = 0; // declared length of a Text field
};

using Columns = std::vector<Column>;

// The column of that wire name (ASCII case ignored), or null.
const Column* findColumn(const Columns& cols, std::string_view wireName);

FieldType fieldTypeOf(const Column& c);

// A record line's text as the value to store: "" is null; integers in
// decimal, flags as True/False (any case) or 1/0/-1, dates in the forms of
// parseDateText; texts must be UTF-8 without NUL bytes. Throws RequestError
// (400) naming the column.
Value valueFromText(const Column& c, std::string_view text);

// A packet field value as the value to store, checked as above.
Value valueFromPacket(const Column& c, const Value& v);

// A stored value as the packet value of the column's field type.
Value valueToPacket(const Column& c, const Value& stored);

// A packet of the columns' fields holding the rows (one value per column,
// in column order) as plain records.
std::string rowsToPacket(const Columns& cols, const DbRows& rows);

// "c1, c2, ..." of the columns' database names.
std::string dbColumnList(const Columns& cols);

} // namespace zerol::surveyd
