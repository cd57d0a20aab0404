#pragma once
// A record is kept as one byte image in exactly the form a packet carries it:
// the null map, then the value of every non-null field in field order. Load
// and save are then copies, and a field's value is found by walking the image.

#include "base/mem_table.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

// How a field's value sits in a record image.
enum class Encoding : std::uint8_t {
    Text,     // int32 byte count, then the bytes
    Variable, // uint32 byte count, then the bytes
    Fixed,    // a fixed number of bytes
};

struct FieldLayout {
    Encoding encoding = Encoding::Fixed;
    std::uint32_t width = 0; // bytes of a Fixed value
};

FieldLayout layoutOf(FieldType type, std::uint16_t size);

// Where one field's value lies inside an image; null when the field is null.
struct ValueSpan {
    const char* data = nullptr;
    std::uint32_t size = 0;
    bool null = true;
    std::string_view view() const { return {data, size}; }
};

inline std::int32_t readInt32(const char* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline std::uint32_t readUint32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The field definitions of a table with what is needed to walk its images.
class RowCodec {
public:
    RowCodec() = default;
    explicit RowCodec(const std::vector<FieldDef>& defs);

    int fieldCount() const { return static_cast<int>(m_layouts.size()); }
    std::uint32_t nullMapSize() const { return m_nullMapSize; }
    const FieldLayout& layout(int i) const { return m_layouts[static_cast<std::size_t>(i)]; }

    static bool isNull(std::string_view image, int field) {
        return (static_cast<unsigned char>(image[static_cast<std::size_t>(field) >> 3]) >>
                (field & 7)) &
               1;
    }

    // The value of one field of a well-formed image.
    ValueSpan span(std::string_view image, int field) const;
    // The spans of the first count fields (every field when count < 0), in
    // one walk.
    void spans(std::string_view image, ValueSpan* out, int count = -1) const;

    // Bytes taken by the value of field i that starts at p (p inside a
    // well-formed image).
    std::uint32_t valueSize(int field, const char* p) const {
        const FieldLayout& l = m_layouts[static_cast<std::size_t>(field)];
        return l.encoding == Encoding::Fixed ? l.width : 4 + readUint32(p);
    }

    // The typed value of a span of a field of this table.
    Value decode(int field, const ValueSpan& s) const;
    Value value(std::string_view image, int field) const {
        return decode(field, span(image, field));
    }

    // Appends the image of these values (one per field, already converted to
    // the field's type) to out.
    void encode(const std::vector<Value>& values, std::string& out) const;

    const std::vector<FieldDef>& defs() const { return m_defs; }

private:
    std::vector<FieldDef> m_defs;
    std::vector<FieldLayout> m_layouts;
    std::uint32_t m_nullMapSize = 0;
};

// Converts a value to what a field of this definition stores (integers for
// the integer types and BCD, doubles for the float and date types, a Boolean,
// or bytes), applying the field's size: texts are cut to it, fixed bytes
// padded or cut to it. Throws ConvertError when the value does not fit.
Value coerceToField(const FieldDef& def, const Value& v);

// The field's value from its text form (the setAsString rules).
Value parseFieldText(const FieldDef& def, std::string_view text);

// The platform's AsString of a stored value.
std::string fieldText(const FieldDef& def, const Value& v);

} // namespace zerol
