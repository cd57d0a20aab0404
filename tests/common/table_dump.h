#pragma once
// Small helpers to build tables and describe their packets in tests.

#include "base/mem_table.h"
#include "base/packet_reader.h"

#include <string>
#include <string_view>
#include <vector>

namespace zerol::test {

inline std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline std::string unhex(std::string_view h) {
    std::string out;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16));
    return out;
}

// The record entries of a packet in a compact form, one per entry:
// "state/order:value,value" (no order for state 0, "-" for null), values as
// their text form. Example: "0:1,a 2/0:2,b 0:3,c".
inline std::string describeEntries(std::string_view packet) {
    PacketReader r(packet);
    std::string out;
    PacketEntry e;
    while (r.next(e)) {
        if (!out.empty()) out += ' ';
        out += std::to_string(e.state);
        if (e.state) out += "/" + std::to_string(e.order);
        out += ':';
        for (int i = 0; i < r.codec().fieldCount(); ++i) {
            if (i) out += ',';
            Value v = r.codec().value(e.image, i);
            if (v.isNull())
                out += '-';
            else if (v.isInteger())
                out += std::to_string(v.integer());
            else if (v.isText())
                out += v.text();
            else if (v.isBool())
                out += v.boolean() ? "T" : "F";
            else
                out += std::to_string(v.floating());
        }
    }
    return out;
}

// A table "id" (integer) and "s" (text of 10), holding (1,"a"), (2,"b")...
// with its change log merged, as if it had been filled from the server.
inline void fillLetters(MemTable& t, int count, bool merge = true) {
    t.clearFields();
    t.addField("id", FieldType::Integer);
    t.addField("s", FieldType::String, 10);
    t.open();
    for (int i = 1; i <= count; ++i)
        t.appendRecord({Value(i), Value(std::string(1, static_cast<char>('a' + i - 1)))});
    if (merge) t.mergeChangeLog();
}

} // namespace zerol::test
