/*
 * Converts a dataset packet to JSON and back. packetToJson reads the header and each entry through
 * PacketReader, splits each row image into one span per field with the reader's codec, and turns
 * each span into a JSON value by field type. packetFromJson validates the JSON field by field and
 * writes the header bytes itself. It then writes each record as a marker, a state, an optional
 * update order, a null map and the values, laid out by a RowCodec built from the same definitions.
 * Each validation failure throws an Error that names its JSON path, such as records[2].values[0].
 */
#include "cli/packet_json.h"

#include "base/error.h"
#include "base/packet_reader.h"
#include "base/utf8.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace zerol::cli {
namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json; // keeps the documented key order

// Two lower-case digits per byte, high nibble first; the byte 0xA5 gives "a5".
std::string toHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

json hexValue(std::string_view bytes) {
    return json{{"hex", toHex(bytes)}};
}

// Text that is not valid UTF-8 cannot be a JSON string, so it is kept byte for byte as hex.
json textValue(std::string_view s) {
    return isValidUtf8(s) ? json(std::string(s)) : hexValue(s);
}

// Memo and wide memo are handled as text as well, besides the types isTextType covers.
bool isTextual(FieldType t) {
    return isTextType(t) || t == FieldType::Memo || t == FieldType::WideMemo;
}

// memcpy copies sizeof(T) bytes, so p need not be aligned for T; the byte order is the machine's.
template <typename T> T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The type codes follow the list in the packet command's help. 2 is a 16-bit integer, 3 and 14 are
// 32-bit, 4 is unsigned 16-bit, 8 and 25 are 64-bit, and 5 is Boolean. 6, 7, 9, 10 and 11 are read
// as doubles.
json valueJson(const FieldDef& def, const ValueSpan& s) {
    if (s.null) return nullptr;
    if (isTextual(def.type)) return textValue(s.view());
    switch (static_cast<int>(def.type)) {
    case 2:
        return load<std::int16_t>(s.data);
    case 3:
    case 14:
        return load<std::int32_t>(s.data);
    case 4:
        return load<std::uint16_t>(s.data);
    case 8:
    case 25:
        return load<std::int64_t>(s.data);
    case 5:
        // Any other image than all bits clear or set stays exact as hex.
        if (load<std::uint16_t>(s.data) == 0) return false;
        if (load<std::uint16_t>(s.data) == 0xFFFF) return true;
        return hexValue(s.view());
    case 6:
    case 7:
    case 9:
    case 10:
    case 11: {
        // NaN and infinities have no JSON number form, so those images are written as hex.
        double d = load<double>(s.data);
        return std::isfinite(d) ? json(d) : hexValue(s.view());
    }
    default:
        // Any other type code is written as raw hex.
        return hexValue(s.view());
    }
}

// --- reading the JSON back

[[noreturn]] void bad(const std::string& where, const std::string& what) {
    throw Error(where + ": " + what);
}

// Accepts only an object whose single member is a "hex" string, with two digits of either case per
// byte.
std::string fromHex(const json& v, const std::string& where) {
    if (!v.is_object() || v.size() != 1 || !v.contains("hex") || !v["hex"].is_string())
        bad(where, "expected {\"hex\": \"...\"}");
    const std::string& h = v["hex"].get_ref<const std::string&>();
    if (h.size() % 2) bad(where, "the hex text has an odd number of digits");
    std::string out;
    out.reserve(h.size() / 2);
    // bad never returns, so the lambda needs no value after that call.
    auto digit = [&](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        bad(where, std::string("\"") + c + "\" is not a hex digit");
    };
    for (std::size_t i = 0; i < h.size(); i += 2)
        out += static_cast<char>(digit(h[i]) * 16 + digit(h[i + 1]));
    return out;
}

// An unsigned JSON number above hi is rejected before the conversion to int64, where a value over
// the int64 range would not fit. For example, 70000 with lo 0 and hi 65535 gives "70000 is not
// between 0 and 65535".
std::int64_t integerIn(const json& v, std::int64_t lo, std::int64_t hi, const std::string& where) {
    if (!v.is_number_integer()) bad(where, "expected an integer");
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
        bad(where,
            v.dump() + " is not between " + std::to_string(lo) + " and " + std::to_string(hi));
    std::int64_t n = v.get<std::int64_t>();
    if (n < lo || n > hi)
        bad(where, std::to_string(n) + " is not between " + std::to_string(lo) + " and " +
                       std::to_string(hi));
    return n;
}

// Appends the value's bytes in machine order; it is the inverse of load.
template <typename T> void put(std::string& out, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

void putValue(std::string& out, const FieldDef& def, const FieldLayout& l, const json& v,
              const std::string& where) {
    // A {"hex"} value is copied raw for any field type. A fixed-width field must supply exactly
    // the layout width, and a variable-width field gets a 32-bit length prefix.
    if (v.is_object()) {
        std::string raw = fromHex(v, where);
        if (l.encoding == Encoding::Fixed) {
            if (raw.size() != l.width)
                bad(where, "a value of this field takes " + std::to_string(l.width) +
                               " bytes, not " + std::to_string(raw.size()));
        } else {
            put(out, static_cast<std::uint32_t>(raw.size()));
        }
        out += raw;
        return;
    }
    // Apart from hex, a variable-width field takes only a string, stored as a 32-bit length and
    // then the bytes, with no UTF-8 check.
    if (l.encoding != Encoding::Fixed) {
        if (!v.is_string()) bad(where, "expected a string or {\"hex\"}");
        const std::string& s = v.get_ref<const std::string&>();
        put(out, static_cast<std::uint32_t>(s.size()));
        out += s;
        return;
    }
    constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    switch (static_cast<int>(def.type)) {
    case 2:
        // Each range matches the stored width, so a value that does not fit is an error rather
        // than being truncated.
        put(out, static_cast<std::int16_t>(integerIn(v, -32768, 32767, where)));
        return;
    case 3:
    case 14:
        put(out,
            static_cast<std::int32_t>(integerIn(v, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max(), where)));
        return;
    case 4:
        put(out, static_cast<std::uint16_t>(integerIn(v, 0, 65535, where)));
        return;
    case 8:
    case 25:
        put(out, integerIn(v, i64min, i64max, where));
        return;
    case 5:
        if (!v.is_boolean()) bad(where, "expected true or false");
        // true is stored as all bits set, which is the image valueJson reads back as true.
        put(out, static_cast<std::uint16_t>(v.get<bool>() ? 0xFFFF : 0));
        return;
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
        if (!v.is_number()) bad(where, "expected a number");
        // Dates, times and currency are stored as the double the JSON number gives.
        put(out, v.get<double>());
        return;
    default:
        bad(where,
            "expected {\"hex\"} for a field of type " + std::to_string(static_cast<int>(def.type)));
    }
}

// Looks up a required key; an input that is not an object, or a missing key, is an error at where.
const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object()) bad(where, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) bad(where, std::string("\"") + key + "\" is missing");
    return *it;
}

} // namespace

std::string packetToJson(std::string_view packet) {
    PacketReader r(packet);
    const auto& fields = r.header().fields;
    // The outer text is built by hand to put one field and one record per line. Each element is
    // dumped as ordered_json, so its keys keep the documented order.
    std::string out = "{\"fields\":[";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        ordered j;
        // textValue gives a hex object for a name that is not UTF-8, and packetFromJson accepts
        // that form back.
        j["name"] = ordered(textValue(f.name));
        j["type"] = static_cast<int>(f.type);
        j["size"] = f.size;
        j["readOnly"] = f.readOnly;
        out += (i ? ",\n  " : "\n  ") + j.dump();
    }
    out += "],\n\"autoInc\":" + std::to_string(r.header().autoIncrement) + ",\n\"records\":[";
    PacketEntry e;
    // One span buffer is reused for every entry; the codec fills one span per field.
    std::vector<ValueSpan> spans(fields.size());
    bool firstRecord = true;
    while (r.next(e)) {
        r.codec().spans(e.image, spans.data());
        json values = json::array();
        for (std::size_t i = 0; i < fields.size(); ++i)
            values.push_back(valueJson(fields[i], spans[i]));
        ordered rec;
        rec["state"] = e.state;
        // Plain records (state 0) show null; every change-log entry shows its order number.
        rec["updateOrder"] = e.state ? ordered(e.order) : ordered(nullptr);
        rec["values"] = ordered(values);
        out += (firstRecord ? "\n  " : ",\n  ") + rec.dump();
        firstRecord = false;
    }
    out += "]}\n";
    return out;
}

std::string packetFromJson(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw Error(std::string("the JSON is not valid: ") + e.what());
    }
    if (!doc.is_object()) bad("the JSON", "expected an object");
    const json& fields = member(doc, "fields", "the JSON");
    if (!fields.is_array()) bad("fields", "expected an array");
    // The field count is written as 16 bits, so more than 65535 fields cannot be stored.
    if (fields.size() > 0xFFFF) bad("fields", "a packet holds at most 65535 fields");
    std::vector<FieldDef> defs;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string where = "fields[" + std::to_string(i) + "]";
        const json& f = fields[i];
        FieldDef d;
        const json& name = member(f, "name", where);
        if (name.is_string())
            d.name = name.get<std::string>();
        else
            d.name = fromHex(name, where + ".name");
        d.type =
            static_cast<FieldType>(integerIn(member(f, "type", where), 0, 65535, where + ".type"));
        d.size = static_cast<std::uint16_t>(
            integerIn(member(f, "size", where), 0, 65535, where + ".size"));
        const json& ro = member(f, "readOnly", where);
        if (!ro.is_boolean()) bad(where + ".readOnly", "expected true or false");
        d.readOnly = ro.get<bool>();
        defs.push_back(std::move(d));
    }
    // autoInc may be left out of the input; it then defaults to 1.
    std::int32_t autoInc = 1;
    if (doc.contains("autoInc"))
        autoInc = static_cast<std::int32_t>(
            integerIn(doc["autoInc"], std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max(), "autoInc"));
    const json& records = member(doc, "records", "the JSON");
    if (!records.is_array()) bad("records", "expected an array");

    // The header is the identifier and one version byte, then a 16-bit field count. Each field
    // follows as its name twice, each copy with a 32-bit length, then a 16-bit size, a 16-bit type
    // and a read-only byte. The 32-bit auto-increment value ends the header.
    std::string out(kPacketIdentifier);
    out += static_cast<char>(kPacketVersion);
    put(out, static_cast<std::uint16_t>(defs.size()));
    for (const FieldDef& d : defs) {
        for (int twice = 0; twice < 2; ++twice) {
            put(out, static_cast<std::int32_t>(d.name.size()));
            out += d.name;
        }
        put(out, d.size);
        put(out, static_cast<std::uint16_t>(d.type));
        out += static_cast<char>(d.readOnly ? 1 : 0);
    }
    put(out, autoInc);

    // The codec, built from the same definitions, gives the null-map size and each field's width
    // and encoding.
    RowCodec codec(defs);
    for (std::size_t r = 0; r < records.size(); ++r) {
        std::string where = "records[" + std::to_string(r) + "]";
        const json& rec = records[r];
        // A state has four bits, so it must lie between 0 and 15.
        int state =
            static_cast<int>(integerIn(member(rec, "state", where), 0, 15, where + ".state"));
        out += static_cast<char>(kRecordMarker);
        out += static_cast<char>(state);
        const json* order = rec.contains("updateOrder") ? &rec["updateOrder"] : nullptr;
        // An entry with any state bit needs an integer update order. A plain record must have
        // none, and a missing key counts the same as null.
        if (state != 0) {
            if (!order || order->is_null())
                bad(where + ".updateOrder",
                    "a record with state " + std::to_string(state) + " needs one");
            put(out, static_cast<std::int32_t>(integerIn(
                         *order, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), where + ".updateOrder")));
        } else if (order && !order->is_null()) {
            bad(where + ".updateOrder", "a record with state 0 has none (null)");
        }
        const json& values = member(rec, "values", where);
        if (!values.is_array() || values.size() != defs.size())
            bad(where + ".values",
                "expected an array of " + std::to_string(defs.size()) + " values");
        // The null map is reserved as zero bytes and filled in as nulls are met: field i sets bit
        // i%8 of byte i/8, so field 10 sets bit 2 of the second byte. A null field writes no value
        // bytes.
        std::size_t mapAt = out.size();
        out.append(codec.nullMapSize(), '\0');
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (values[i].is_null()) {
                out[mapAt + i / 8] = static_cast<char>(out[mapAt + i / 8] | (1 << (i % 8)));
                continue;
            }
            // where names both the position and the field, so any error message points at the
            // exact value.
            putValue(out, defs[i], codec.layout(static_cast<int>(i)), values[i],
                     where + ".values[" + std::to_string(i) + "] (field \"" + defs[i].name + "\")");
        }
    }
    return out;
}

} // namespace zerol::cli
