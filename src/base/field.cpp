/*
 * Reads and writes one column of a MemTable row, choosing its source by the table's state: the
 * edit buffer while editing or inserting, otherwise the stored image of the current row, after
 * position() has brought the cursor up to date. Readers convert the stored Value into the
 * requested C++ type, with BCD kept as an integer times 10000 and FMTBcd as a record that is first
 * turned into decimal text. Writers go through setValue, which checks that the table is being
 * edited, coerces the value to the field and then fires onFieldChange.
 */
#include "base/decimal.h"
#include "base/error.h"
#include "base/format.h"
#include "base/mem_table.h"
#include "base/mem_table_impl.h"
#include "base/utf8.h"

#include <cmath>
#include <limits>

namespace zerol {
namespace {

std::int64_t roundToInteger(double d, const std::string& field) {
    // Under the default rounding mode a tie goes to the even integer, so 2.5 gives 2. The range
    // test uses the bound 2^63 with a strict upper limit, so the cast below stays defined; NaN
    // fails both comparisons and throws.
    double r = std::nearbyint(d);
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        throw ConvertError("Field \"" + field + "\" error: " + floatToStr(d) +
                           " is not a valid integer");
    return static_cast<std::int64_t>(r);
}

} // namespace

const FieldDef& Field::def() const {
    return m_table->fieldDefs()[static_cast<std::size_t>(m_index)];
}

bool Field::isNull() const {
    const MemTable::Impl& d = m_table->impl();
    // While editing or inserting, the value lives in the edit buffer, even if the table is empty.
    if (d.state == MemTable::State::Edit || d.state == MemTable::State::Insert)
        return d.buffer[static_cast<std::size_t>(m_index)].isNull();
    if (!d.active || m_table->isEmpty()) return true;
    // position() is not const, but it only moves the cursor to the current row; the field itself
    // stays unchanged.
    const_cast<MemTable::Impl&>(d).position();
    return RowCodec::isNull(d.store.image(d.cur), m_index);
}

Value Field::value() const {
    MemTable::Impl& d = m_table->impl();
    // In Edit or Insert, current() answers from the buffer, so the cursor is positioned only in
    // Browse.
    if (d.state == MemTable::State::Browse && d.active && !m_table->isEmpty()) d.position();
    return d.current(m_index);
}

Value Field::oldValue() const {
    MemTable::Impl& d = m_table->impl();
    if (!d.active || m_table->isEmpty()) return {};
    d.position();
    const StoredRow& r = d.store.row(d.cur);
    // A record added since the last apply has no old value, so the result is null. A Modified
    // record keeps its previous image apart, and an unchanged one is its own old value.
    if (r.state == RowState::Inserted) return {};
    if (r.state == RowState::Modified)
        return d.store.codec().value(d.store.oldImage(d.cur), m_index);
    return d.store.codec().value(d.store.image(d.cur), m_index);
}

std::string Field::asString() const {
    return fieldText(def(), value());
}

std::int64_t Field::asLargeInt() const {
    Value v = value();
    if (v.isNull()) return 0;
    if (def().type == FieldType::BCD)
        return roundToInteger(static_cast<double>(v.integer()) / 10000.0, name());
    if (v.isInteger()) return v.integer();
    if (v.isFloat()) return roundToInteger(v.floating(), name());
    if (v.isBool()) return v.boolean() ? 1 : 0;
    std::string text = def().type == FieldType::FMTBcd ? fmtBcdToText(v.text()) : v.text();
    std::int64_t out;
    if (tryStrToInt64(text, out)) return out;
    double d;
    // Only FMTBcd text may hold a fraction that is rounded here, e.g. "12.5" gives 12. A
    // fractional string in any other field throws.
    if (def().type == FieldType::FMTBcd && tryStrToFloat(text, d)) return roundToInteger(d, name());
    throw ConvertError("\"" + text + "\" is an invalid integer");
}

std::int32_t Field::asInteger() const {
    std::int64_t v = asLargeInt();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        throw ConvertError("Field \"" + name() + "\" error: " + intToStr(v) +
                           " is not a valid 32-bit integer");
    return static_cast<std::int32_t>(v);
}

double Field::asFloat() const {
    Value v = value();
    if (v.isNull()) return 0;
    if (def().type == FieldType::BCD) return static_cast<double>(v.integer()) / 10000.0;
    if (v.isInteger()) return static_cast<double>(v.integer());
    if (v.isFloat()) return v.floating();
    if (v.isBool()) return v.boolean() ? 1 : 0;
    std::string text = def().type == FieldType::FMTBcd ? fmtBcdToText(v.text()) : v.text();
    double out;
    if (tryStrToFloat(text, out)) return out;
    throw ConvertError("\"" + text + "\" is an invalid float");
}

bool Field::asBoolean() const {
    Value v = value();
    if (v.isNull()) return false;
    if (v.isBool()) return v.boolean();
    if (v.isInteger()) return v.integer() != 0;
    if (v.isFloat()) return v.floating() != 0;
    // Text must be "true" or "false" in any case; "1" or "yes" throws.
    if (equalsIgnoreCase(v.text(), "true")) return true;
    if (equalsIgnoreCase(v.text(), "false")) return false;
    throw ConvertError("\"" + v.text() + "\" is not a valid boolean");
}

void Field::setValue(const Value& v) {
    MemTable::Impl& d = m_table->impl();
    // Fails before anything is written when the table is not in an editing state. The read-only
    // check follows, and the buffer is left untouched if either one throws.
    d.checkEditing();
    const FieldDef& fd = def();
    if (fd.readOnly) throw Error("Field " + fd.name + " cannot be modified, it is read-only.");
    d.buffer[static_cast<std::size_t>(m_index)] = coerceToField(fd, v);
    // Notification is suppressed while controlsDisabled is nonzero.
    if (d.controlsDisabled == 0 && m_table->onFieldChange)
        m_table->onFieldChange(*m_table, m_index);
}

void Field::setNull() {
    setValue(Value());
}

void Field::setAsString(std::string_view s) {
    setValue(parseFieldText(def(), s));
}

void Field::setAsInteger(std::int64_t v) {
    switch (type()) {
    case FieldType::BCD:
        // The bound keeps v * 10000 from overflowing, e.g. 3 becomes 30000.
        if (v > std::numeric_limits<std::int64_t>::max() / 10000 ||
            v < std::numeric_limits<std::int64_t>::min() / 10000)
            throw ConvertError("Field \"" + name() + "\" error: " + intToStr(v) +
                               " is not a valid BCD value");
        setValue(Value(v * 10000));
        return;
    case FieldType::FMTBcd:
        // Going through decimal text keeps every digit of a 64-bit integer in the record.
        setAsString(intToStr(v));
        return;
    default:
        setValue(Value(v));
    }
}

void Field::setAsFloat(double v) {
    if (type() == FieldType::FMTBcd)
        setAsString(floatToStr(v));
    else
        setValue(Value(v));
}

void Field::setAsBoolean(bool v) {
    setValue(Value(v));
}

} // namespace zerol
