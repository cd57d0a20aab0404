/*
 * Converts values between the shapes a column takes: record-line text and packet field values
 * coming in, which valueFromText and valueFromPacket check and turn into the stored form, and
 * stored values going out, which valueToPacket turns into the field type fieldTypeOf gives. Stored
 * integers and flags are int64, flags 0 or 1, and dates ISO text. rowsToPacket uses the outgoing
 * direction to build a whole reply table. Every rejection here goes through badRequest and names
 * the column's wire name.
 */
#include "surveyd/columns.h"

#include "base/packet.h"
#include "base/utf8.h"
#include "surveyd/dates.h"
#include "surveyd/request_error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zerol::surveyd {
namespace {

[[noreturn]] void badValue(const Column& c, std::string_view text, const char* what) {
    // At most 40 bytes of the bad text are quoted; a 50-byte text shows its first 40 followed by
    // "...".
    std::string shown(text.substr(0, 40));
    if (text.size() > 40) shown += "...";
    badRequest("Column " + std::string(c.wire) + ": \"" + shown + "\" is not " + what);
}

Value checkedInteger(const Column& c, std::int64_t v, std::string_view shown) {
    // The value was parsed as int64; anything outside the int32 range, such as 3000000000, is
    // refused.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        badValue(c, shown, "a 32-bit integer");
    return Value(v);
}

Value checkedText(const Column& c, std::string_view text) {
    // NUL bytes are refused along with invalid UTF-8; the length check after it applies only to
    // Text with a declared size, counted in bytes, so Memo and size-0 Text have no limit.
    if (text.find('\0') != std::string_view::npos || !isValidUtf8(text))
        badRequest("Column " + std::string(c.wire) + ": the text is not valid UTF-8");
    // A longer text would come back cut to the field's declared length.
    if (c.kind == ColKind::Text && c.size > 0 && text.size() > c.size)
        badRequest("Column " + std::string(c.wire) + ": the text is longer than " +
                   std::to_string(c.size) + " bytes");
    return Value(std::string(text));
}

} // namespace

const Column* findColumn(const Columns& cols, std::string_view wireName) {
    for (const Column& c : cols)
        if (equalsIgnoreCase(c.wire, wireName)) return &c;
    return nullptr;
}

FieldType fieldTypeOf(const Column& c) {
    switch (c.kind) {
    case ColKind::Integer:
        return FieldType::Integer;
    case ColKind::Text:
        return FieldType::String;
    case ColKind::Memo:
        return FieldType::Memo;
    case ColKind::Flag:
        return FieldType::Boolean;
    case ColKind::Date:
        return FieldType::DateTime;
    }
    return FieldType::String;
}

Value valueFromText(const Column& c, std::string_view text) {
    // An empty text is null for every kind, before any parsing.
    if (text.empty()) return Value();
    switch (c.kind) {
    case ColKind::Integer: {
        std::string_view t = text;
        // from_chars does not take a leading plus, so it is dropped first; the whole rest must be
        // consumed, so "12a" or "1.0" fails, and an int64 overflow fails here too.
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        std::int64_t v = 0;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || p != t.data() + t.size()) badValue(c, text, "an integer");
        return checkedInteger(c, v, text);
    }
    case ColKind::Flag: {
        if (equalsIgnoreCase(text, "true") || text == "1" || text == "-1")
            return Value(std::int64_t{1});
        if (equalsIgnoreCase(text, "false") || text == "0") return Value(std::int64_t{0});
        badValue(c, text, "True or False");
    }
    case ColKind::Date: {
        auto iso = parseDateText(text);
        if (!iso) badValue(c, text, "a date");
        return Value(*iso);
    }
    case ColKind::Text:
    case ColKind::Memo:
        return checkedText(c, text);
    }
    return Value();
}

Value valueFromPacket(const Column& c, const Value& v) {
    if (v.isNull()) return Value();
    switch (c.kind) {
    case ColKind::Integer:
        if (v.isInteger()) return checkedInteger(c, v.integer(), std::to_string(v.integer()));
        if (v.isBool()) return Value(std::int64_t{v.boolean() ? 1 : 0});
        if (v.isFloat()) {
            double d = v.floating();
            // Only whole numbers within magnitude 2147483647 pass, so 3.0 becomes 3 while 3.5 is
            // refused.
            if (std::trunc(d) != d || std::fabs(d) > 2147483647.0)
                badValue(c, std::to_string(d), "an integer");
            return Value(static_cast<std::int64_t>(d));
        }
        return valueFromText(c, v.text());
    case ColKind::Flag:
        if (v.isBool()) return Value(std::int64_t{v.boolean() ? 1 : 0});
        // Any nonzero integer is true, so 5 is stored as 1.
        if (v.isInteger()) return Value(std::int64_t{v.integer() != 0 ? 1 : 0});
        if (v.isText()) return valueFromText(c, v.text());
        badValue(c, "", "True or False");
    case ColKind::Date:
        // A float is taken as a day number and dayNumberToIso makes it ISO text.
        if (v.isFloat()) return Value(dayNumberToIso(v.floating()));
        if (v.isText()) return valueFromText(c, v.text());
        badValue(c, "", "a date");
    case ColKind::Text:
    case ColKind::Memo:
        if (v.isText()) return checkedText(c, v.text());
        // Integers and Booleans are written as their text, True or False for Booleans; other value
        // kinds are refused.
        if (v.isInteger()) return Value(std::to_string(v.integer()));
        if (v.isBool()) return Value(std::string(v.boolean() ? "True" : "False"));
        badValue(c, "", "a text");
    }
    return Value();
}

Value valueToPacket(const Column& c, const Value& stored) {
    if (stored.isNull()) return Value();
    switch (c.kind) {
    case ColKind::Integer:
        return Value(toInt(stored));
    case ColKind::Flag:
        return Value(toInt(stored) != 0);
    case ColKind::Date:
        // isoToDayNumber reparses the stored text; text it cannot parse goes out as day 0.
        return Value(isoToDayNumber(toText(stored)));
    case ColKind::Text:
    case ColKind::Memo:
        return Value(toText(stored));
    }
    return Value();
}

std::string rowsToPacket(const Columns& cols, const DbRows& rows) {
    MemTable t;
    for (const Column& c : cols)
        t.addField(std::string(c.wire), fieldTypeOf(c), c.size);
    t.open();
    // One buffer is reused for every row; values are taken by position, so each row must hold them
    // in column order, as a query selecting dbColumnList(cols) gives.
    std::vector<Value> values(cols.size());
    for (const auto& row : rows.rows) {
        for (std::size_t i = 0; i < cols.size(); ++i)
            values[i] = valueToPacket(cols[i], row.at(i));
        t.appendRecord(values);
    }
    // A reply is a freshly filled table, not a list of pending inserts.
    t.mergeChangeLog();
    t.first();
    return saveToPacket(t);
}

std::string dbColumnList(const Columns& cols) {
    std::string out;
    for (const Column& c : cols) {
        if (!out.empty()) out += ", ";
        out += c.db;
    }
    return out;
}

} // namespace zerol::surveyd
