/*
 * Builds TzrValue objects through factory functions that each set Kind and the one field that kind
 * is read from, and then reads a value back by its Kind to test its truth or to give its text.
 * Integer, BOOL and range values share the m_low cell, floats use m_float, strings and errors use
 * Text, and lists are held through a shared pointer to a const TzrList. list() always returns a
 * reference, whatever the kind, so callers need no null check.
 */
#include "expression/zr_value.h"

#include "base/format.h"

#include <bit>

namespace zerol {

TzrValue TzrValue::integer(std::int32_t v) {
    TzrValue r;
    r.Kind = TokenTypes::IntValue;
    r.m_low = v;
    return r;
}

TzrValue TzrValue::floating(double v) {
    TzrValue r;
    r.Kind = TokenTypes::FloatValue;
    r.m_float = v;
    return r;
}

TzrValue TzrValue::boolean(bool v) {
    TzrValue r;
    r.Kind = TokenTypes::BOOL;
    r.m_low = v ? 1 : 0;
    return r;
}

TzrValue TzrValue::string(std::string text) {
    TzrValue r;
    r.Kind = TokenTypes::StrVal;
    r.Text = std::move(text);
    return r;
}

TzrValue TzrValue::error(std::string text) {
    TzrValue r;
    r.Kind = TokenTypes::ERROR;
    r.Text = std::move(text);
    return r;
}

TzrValue TzrValue::range(std::int32_t low, std::int32_t high) {
    TzrValue r;
    r.Kind = TokenTypes::RANGE;
    r.m_low = low;
    r.m_high = high;
    return r;
}

TzrValue TzrValue::list(std::shared_ptr<const TzrList> list) {
    TzrValue r;
    r.Kind = TokenTypes::ValList;
    // A null pointer is replaced with a new empty list, so a list value built here never holds a
    // null list pointer.
    r.m_list = list ? std::move(list) : std::make_shared<const TzrList>();
    return r;
}

const TzrList& TzrValue::list() const {
    // A function-local static is built once; returning it for other kinds, or for a missing
    // pointer, keeps the reference valid after the value is gone.
    static const TzrList none;
    return Kind == TokenTypes::ValList && m_list ? *m_list : none;
}

bool TzrValue::isTrue() const {
    switch (Kind) {
    case TokenTypes::BOOL:
        return m_low != 0;
    case TokenTypes::IntValue:
    case TokenTypes::RANGE:
        // The cast to unsigned applies the mask to the two's-complement bits, so a negative value
        // is judged by its low byte as well: -1 gives 0xFF, which is true.
        return (static_cast<std::uint32_t>(m_low) & 0xFFu) != 0;
    case TokenTypes::FloatValue:
        return (std::bit_cast<std::uint64_t>(m_float) & 0xFFu) != 0;
    default:
        return false;
    }
}

std::string TzrValue::getStringValue() const {
    switch (Kind) {
    case TokenTypes::IntValue:
        return std::to_string(m_low);
    case TokenTypes::FloatValue:
        return floatToStr(m_float);
    case TokenTypes::ValList:
        return list().ToString();
    case TokenTypes::StrVal:
    case TokenTypes::ERROR:
        return Text;
    case TokenTypes::RANGE:
        // A range from 1 to 5 gives "1..5".
        return std::to_string(m_low) + ".." + std::to_string(m_high);
    case TokenTypes::BOOL:
        return m_low ? "True" : "False";
    default:
        // tkNull and any kind not listed above give an empty string.
        return {};
    }
}

} // namespace zerol
