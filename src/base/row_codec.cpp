/*
 * Converts field values between typed Values, their text forms and the packed bytes of a record
 * image. RowCodec computes each field's layout once from its definition. span and spans walk an
 * image from the end of its null map, skipping null fields and stepping over each present value by
 * its layout size, and decode turns the bytes they find into a Value. encode does the reverse,
 * writing a zeroed null map and then each non-null value in field order. Values must first pass
 * through coerceToField or parseFieldText, which convert and range-check them against the
 * definition and throw ConvertError when they do not fit.
 */
#include "base/row_codec.h"

#include "base/date_time.h"
#include "base/decimal.h"
#include "base/error.h"
#include "base/format.h"
#include "base/utf8.h"

#include <cmath>
#include <limits>

namespace zerol {

// coerceToField cuts values of these four types to the field's size with fitText, the two wide
// ones by characters and the others by bytes.
bool isTextType(FieldType t) {
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString ||
           t == FieldType::FixedWideChar;
}

// Bytes is in this list, but coerceToField tests for it first and pads it to a fixed size;
// parseFieldText sends it, like the rest, through coerceToField.
bool isVarLengthType(FieldType t) {
    switch (t) {
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Memo:
    case FieldType::Graphic:
    case FieldType::WideMemo:
        return true;
    default:
        return false;
    }
}

// checkedInteger checks each value of these types against the limits that integerRange sets for
// that type.
bool isIntegerType(FieldType t) {
    return t == FieldType::Smallint || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::AutoInc || t == FieldType::LargeInt;
}

// coerceToField and parseFieldText handle values of these types as doubles; only Date, Time and
// DateTime also accept date-time text.
bool isFloatType(FieldType t) {
    return t == FieldType::Float || t == FieldType::Currency || t == FieldType::Date ||
           t == FieldType::Time || t == FieldType::DateTime;
}

// Maps the numeric code of a field type to how its value sits in an image. Only Fixed layouts
// carry a width; span, spans and valueSize read both Text and Variable values as a 4-byte count
// followed by that many bytes. In the default case a declared size of 10 gives a 10-byte value,
// and code 35 gives 11.
FieldLayout layoutOf(FieldType type, std::uint16_t size) {
    switch (static_cast<int>(type)) {
    case 1:
    case 23:
    case 24:
    case 38:
        return {Encoding::Text, 0};
    // The listed variable-length types, and the platform's other blob kinds
    // (formatted memo, the two OLE kinds, typed binary, the two server blobs).
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 39:
    case 18:
    case 19:
    case 20:
    case 21:
    case 30:
    case 31:
        return {Encoding::Variable, 0};
    case 2:
    case 4:
    case 5:
        return {Encoding::Fixed, 2};
    case 3:
    case 14:
        return {Encoding::Fixed, 4};
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 25:
        return {Encoding::Fixed, 8};
    case 37:
        return {Encoding::Fixed, 34};
    case 35: // a GUID is kept as its text with a terminating zero
        return {Encoding::Fixed, static_cast<std::uint32_t>(size) + 1};
    default: // any other code: a fixed image of the declared size
        return {Encoding::Fixed, size};
    }
}

// The null map holds one bit per field, rounded up to whole bytes: 9 fields take 2 bytes, 8 take 1
// and none take 0.
RowCodec::RowCodec(const std::vector<FieldDef>& defs)
    : m_defs(defs), m_nullMapSize(static_cast<std::uint32_t>((defs.size() + 7) / 8)) {
    m_layouts.reserve(defs.size());
    for (const FieldDef& d : defs)
        m_layouts.push_back(layoutOf(d.type, d.size));
}

// Reaching a field means adding up the sizes of every non-null field before it, so the cost grows
// with the field's position. Example: with a 1-byte null map, field 0 fixed at 4 bytes, field 1
// null and field 2 variable, p moves from 1 to 5, field 1 adds nothing, and field 2's count is
// read at 5 with its bytes starting at 9.
ValueSpan RowCodec::span(std::string_view image, int field) const {
    const char* p = image.data() + m_nullMapSize;
    for (int i = 0; i < field; ++i)
        if (!isNull(image, i)) p += valueSize(i, p);
    if (isNull(image, field)) return {};
    const FieldLayout& l = m_layouts[static_cast<std::size_t>(field)];
    // A variable value's span starts just past its 4-byte count.
    if (l.encoding == Encoding::Fixed) return {p, l.width, false};
    return {p + 4, readUint32(p), false};
}

// out must have room for n entries; p keeps running across the fields, so all the spans together
// cost one pass rather than one walk per field.
void RowCodec::spans(std::string_view image, ValueSpan* out, int count) const {
    const char* p = image.data() + m_nullMapSize;
    const int n = count < 0 ? fieldCount() : count;
    for (int i = 0; i < n; ++i) {
        if (isNull(image, i)) {
            out[i] = {};
            continue;
        }
        const FieldLayout& l = m_layouts[static_cast<std::size_t>(i)];
        if (l.encoding == Encoding::Fixed) {
            out[i] = {p, l.width, false};
            p += l.width;
        } else {
            std::uint32_t n = readUint32(p);
            out[i] = {p + 4, n, false};
            p += 4 + n;
        }
    }
}

namespace {

// memcpy reads in the machine's byte order and does not need p to be aligned, which image offsets
// need not be.
template <typename T> T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Appends exactly sizeof v bytes, matching the 2, 4 and 8-byte loads in decode.
template <typename T> void store(std::string& out, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

// Every conversion failure leaves as a ConvertError whose message names the field.
[[noreturn]] void fail(const FieldDef& def, const std::string& what) {
    throw ConvertError("Field \"" + def.name + "\" error: " + what);
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The range of each integer type.
void integerRange(FieldType t, std::int64_t& lo, std::int64_t& hi) {
    switch (t) {
    case FieldType::Smallint:
        lo = -32768;
        hi = 32767;
        break;
    case FieldType::Word:
        lo = 0;
        hi = 65535;
        break;
    case FieldType::Integer:
    case FieldType::AutoInc:
        lo = std::numeric_limits<std::int32_t>::min();
        hi = std::numeric_limits<std::int32_t>::max();
        break;
    // Any other type, LargeInt among them, gets the full 64-bit range, so checkedInteger never
    // rejects it.
    default:
        lo = std::numeric_limits<std::int64_t>::min();
        hi = std::numeric_limits<std::int64_t>::max();
    }
}

// Example: a Smallint given 40000 fails with "40000 is not between -32768 and 32767."
std::int64_t checkedInteger(const FieldDef& def, std::int64_t v) {
    std::int64_t lo, hi;
    integerRange(def.type, lo, hi);
    if (v < lo || v > hi)
        fail(def, intToStr(v) + " is not between " + intToStr(lo) + " and " + intToStr(hi) + ".");
    return v;
}

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The bounds are -2^63 inclusive and
// 2^63 exclusive, and the test is written negated so that NaN fails as well; the result is then
// narrowed to the field's own range.
std::int64_t integerFromFloat(const FieldDef& def, double d) {
    double r = std::nearbyint(d); // the platform rounds halves to even
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        fail(def, floatToStr(d) + " is not a valid integer");
    return checkedInteger(def, static_cast<std::int64_t>(r));
}

// A size of 0 leaves the text uncut. For the wide types a size of 3 keeps the first three
// characters, as counted by charCount, whatever their byte length; the other types keep at most 3
// bytes.
std::string fitText(const FieldDef& def, std::string s) {
    if (def.size == 0) return s;
    if (def.type == FieldType::WideString || def.type == FieldType::FixedWideChar)
        return charCount(s) > def.size ? cutChars(s, def.size) : s;
    return s.size() > def.size ? cutBytes(s, def.size) : s;
}

// Pads with zero bytes or cuts: "ab" at width 4 becomes "ab" followed by two zero bytes, and
// "abcdef" becomes "abcd".
std::string fitFixed(std::string s, std::size_t width) {
    s.resize(width, '\0');
    return s;
}

// The kinds are checked in the order text, integer, float, Boolean; anything else, a null
// included, gives an empty text.
std::string plainText(const Value& v) {
    if (v.isText()) return v.text();
    if (v.isInteger()) return intToStr(v.integer());
    if (v.isFloat()) return floatToStr(v.floating());
    if (v.isBool()) return v.boolean() ? "True" : "False";
    return "";
}

// Only the words true and false match, in any letter case; out is left untouched on failure.
bool parseBoolean(std::string_view s, bool& out) {
    if (equalsIgnoreCase(s, "true"))
        out = true;
    else if (equalsIgnoreCase(s, "false"))
        out = false;
    else
        return false;
    return true;
}

} // namespace

// Integer images are widened to 64 bits, and a 2-byte Boolean image is true when it is nonzero.
// Every code not listed, including text, variable and the other fixed images, comes back as its
// raw bytes.
Value RowCodec::decode(int field, const ValueSpan& s) const {
    if (s.null) return {};
    const FieldDef& def = m_defs[static_cast<std::size_t>(field)];
    switch (static_cast<int>(def.type)) {
    case 2:
        return Value(static_cast<std::int64_t>(load<std::int16_t>(s.data)));
    case 3:
    case 14:
        return Value(static_cast<std::int64_t>(load<std::int32_t>(s.data)));
    case 4:
        return Value(static_cast<std::int64_t>(load<std::uint16_t>(s.data)));
    case 5:
        return Value(load<std::uint16_t>(s.data) != 0);
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
        return Value(load<double>(s.data));
    case 8:
    case 25:
        return Value(load<std::int64_t>(s.data));
    default:
        return Value(std::string(s.data, s.size));
    }
}

void RowCodec::encode(const std::vector<Value>& values, std::string& out) const {
    // values needs at least fieldCount entries, each already of its field's stored kind. mapAt
    // records where this image's null map starts, because out may already hold earlier images.
    std::size_t mapAt = out.size();
    out.append(m_nullMapSize, '\0');
    for (int i = 0; i < fieldCount(); ++i) {
        const Value& v = values[static_cast<std::size_t>(i)];
        if (v.isNull()) {
            // Field i sets bit i % 8 of byte i / 8, so field 10 sets bit 2 of the second map byte.
            out[mapAt + static_cast<std::size_t>(i / 8)] |= static_cast<char>(1 << (i % 8));
            continue;
        }
        const FieldLayout& l = m_layouts[static_cast<std::size_t>(i)];
        if (l.encoding != Encoding::Fixed) {
            // Text and Variable layouts are both written as a 4-byte count followed by the bytes,
            // which is the form span reads back.
            const std::string& t = v.text();
            store(out, static_cast<std::uint32_t>(t.size()));
            out += t;
            continue;
        }
        switch (static_cast<int>(m_defs[static_cast<std::size_t>(i)].type)) {
        case 2:
            store(out, static_cast<std::int16_t>(v.integer()));
            break;
        case 3:
        case 14:
            store(out, static_cast<std::int32_t>(v.integer()));
            break;
        case 4:
            store(out, static_cast<std::uint16_t>(v.integer()));
            break;
        case 5:
            // True is stored with all 16 bits set and false as zero; decode takes any nonzero
            // image as true.
            store(out, static_cast<std::uint16_t>(v.boolean() ? 0xFFFF : 0));
            break;
        case 6:
        case 7:
        case 9:
        case 10:
        case 11:
            store(out, v.floating());
            break;
        case 8:
        case 25:
            store(out, v.integer());
            break;
        default:
            // Other fixed layouts take the value's text, padded with zero bytes or cut to the
            // layout width.
            out += fitFixed(v.text(), l.width);
        }
    }
}

// The order of the checks matters. Text, blob and Bytes types take any value's text form before
// any parsing, and a text value for any other type is parsed as that field's text. A Boolean given
// to an integer type becomes 1 or 0, but a float or date type rejects it.
Value coerceToField(const FieldDef& def, const Value& v) {
    if (v.isNull()) return v;
    const FieldType t = def.type;
    if (isTextType(t)) return Value(fitText(def, plainText(v)));
    if (t == FieldType::Bytes) return Value(fitFixed(plainText(v), def.size));
    if (isVarLengthType(t)) {
        std::string s = plainText(v);
        if (s.empty()) return {}; // an empty memo or blob is stored as null
        return Value(std::move(s));
    }
    // A formatted BCD value is its 34-byte record, like the raw image.
    if (t == FieldType::FMTBcd && v.isText() && v.text().size() == kFmtBcdSize) return v;
    if (v.isText()) return parseFieldText(def, v.text());
    if (isIntegerType(t)) {
        if (v.isInteger()) return Value(checkedInteger(def, v.integer()));
        if (v.isFloat()) return Value(integerFromFloat(def, v.floating()));
        // A value that is neither an integer nor a float is read here as a Boolean.
        return Value(static_cast<std::int64_t>(v.boolean() ? 1 : 0));
    }
    if (isFloatType(t)) {
        if (v.isFloat()) return v;
        if (v.isInteger()) return Value(static_cast<double>(v.integer()));
        fail(def, "a Boolean is not a valid number");
    }
    switch (t) {
    case FieldType::Boolean:
        if (v.isBool()) return v;
        if (v.isInteger()) return Value(v.integer() != 0);
        // A value that is neither Boolean nor integer is read as a float, so 0.0 gives false and
        // 0.5 gives true.
        return Value(v.floating() != 0);
    case FieldType::BCD: // an integer is the stored image, a float the value
        if (v.isInteger()) return v;
        if (v.isFloat()) {
            // The float is scaled by 10000 and rounded, so 12.34567 becomes 123457; a true Boolean
            // becomes 10000.
            double scaled = std::nearbyint(v.floating() * 10000.0);
            if (!(std::fabs(scaled) < 9.2233720368547758e18))
                fail(def, floatToStr(v.floating()) + " is not a valid BCD value");
            return Value(static_cast<std::int64_t>(scaled));
        }
        return Value(static_cast<std::int64_t>(v.boolean() ? 10000 : 0));
    case FieldType::FMTBcd:
        // A non-text value passes through its plain text form and then the same parser as text
        // input.
        return parseFieldText(def, plainText(v));
    default: {
        // The remaining types keep the value's text form, fitted to the layout width when the
        // layout is fixed.
        FieldLayout l = layoutOf(t, def.size);
        return Value(l.encoding == Encoding::Fixed ? fitFixed(plainText(v), l.width)
                                                   : plainText(v));
    }
    }
}

Value parseFieldText(const FieldDef& def, std::string_view text) {
    const FieldType t = def.type;
    // Text, blob and Bytes types pass the text to coerceToField, which fits it without parsing it,
    // so the two functions call each other at most once. For every other type an empty text means
    // null.
    if (isTextType(t) || isVarLengthType(t)) return coerceToField(def, Value(text));
    if (text.empty()) return {};
    if (isIntegerType(t)) {
        std::int64_t v;
        if (!tryStrToInt64(text, v)) fail(def, quoted(text) + " is not a valid integer");
        return Value(checkedInteger(def, v));
    }
    if (isFloatType(t)) {
        double d;
        // Any numeric text is tried first. For Date, Time and DateTime a date-time text is tried
        // next, and the error speaks of a number for Float and Currency and of a date for the
        // rest.
        if (tryStrToFloat(text, d)) return Value(d);
        if (t != FieldType::Float && t != FieldType::Currency && parseDateTime(text, d))
            return Value(d);
        fail(def, quoted(text) + " is not a valid " +
                      (t == FieldType::Float || t == FieldType::Currency ? "number" : "date"));
    }
    switch (t) {
    case FieldType::Boolean: {
        bool b;
        if (!parseBoolean(text, b)) fail(def, quoted(text) + " is not a valid boolean");
        return Value(b);
    }
    case FieldType::BCD: {
        std::int64_t scaled;
        // Gives the integer form that coerceToField also accepts directly for a BCD field.
        if (!textToBcd(text, scaled)) fail(def, quoted(text) + " is not a valid BCD value");
        return Value(scaled);
    }
    case FieldType::FMTBcd: {
        std::string image;
        if (!textToFmtBcd(text, image)) fail(def, quoted(text) + " is not a valid BCD value");
        return Value(std::move(image));
    }
    default: {
        FieldLayout l = layoutOf(t, def.size);
        std::string bytes(text);
        // Other types keep the raw bytes, fitted to the layout width when the layout is fixed.
        return Value(l.encoding == Encoding::Fixed ? fitFixed(std::move(bytes), l.width) : bytes);
    }
    }
}

std::string fieldText(const FieldDef& def, const Value& v) {
    // A null value gives an empty text.
    if (v.isNull()) return "";
    switch (def.type) {
    // The platform's short forms; a date-time at midnight shows the date alone.
    case FieldType::Date:
        return formatDateTime("d-m-yy", v.floating());
    case FieldType::Time:
        return formatDateTime("hh:nn:ss", v.floating());
    case FieldType::DateTime: {
        double d = v.floating();
        // A whole day number shows only the date. A fraction with day 0, such as 0.5, shows only
        // the time, and any other value shows both.
        if (d == std::trunc(d)) return formatDateTime("d-m-yy", d);
        return formatDateTime(std::trunc(d) == 0 ? "hh:nn:ss" : "d-m-yy hh:nn:ss", d);
    }
    case FieldType::BCD:
        return bcdToText(v.integer());
    case FieldType::FMTBcd:
        return fmtBcdToText(v.text());
    default:
        return plainText(v);
    }
}

} // namespace zerol
