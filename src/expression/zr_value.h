#pragma once
// TzrValue: the value of a token or of a whole condition.

#include "expression/token_types.h"
#include "expression/zr_list.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zerol {

struct TzrValue {
    // The text of a string value or of an error value.
    std::string Text;
    // tkNull: no value yet, or null.
    TokenTypes Kind = TokenTypes::tkNull;

    static TzrValue null() { return {}; }
    static TzrValue integer(std::int32_t v);
    static TzrValue floating(double v);
    static TzrValue boolean(bool v);
    static TzrValue string(std::string text);
    static TzrValue error(std::string text);
    static TzrValue range(std::int32_t low, std::int32_t high);
    static TzrValue list(std::shared_ptr<const TzrList> list);

    // The cell, read by kind: IntValue, FloatValue, BOOL, RANGE, ValList.
    std::int32_t intValue() const { return m_low; }
    double floatValue() const { return m_float; }
    bool boolValue() const { return m_low != 0; }
    std::int32_t rangeLow() const { return m_low; }
    std::int32_t rangeHigh() const { return m_high; }
    // The integers of a list value; an empty list for any other kind.
    const TzrList& list() const;
    const std::shared_ptr<const TzrList>& sharedList() const { return m_list; }

    // Whether OR, AND and "->" take this value as true: the lowest byte of
    // the cell is not zero. A BOOL counts by its truth, an integer by its
    // lowest byte, a range by the lowest byte of its low bound, a float by the
    // lowest byte of its bits; every other kind is false.
    bool isTrue() const;

    // Text form: integer decimal, float the platform's float text, list its
    // ToString, string and error their text, range "low..high", BOOL "True"
    // or "False", anything else empty.
    std::string getStringValue() const;

private:
    std::int32_t m_low = 0;
    std::int32_t m_high = 0;
    double m_float = 0;
    // Lists are never changed once a value holds them, so copies may share.
    std::shared_ptr<const TzrList> m_list;
};

} // namespace zerol
