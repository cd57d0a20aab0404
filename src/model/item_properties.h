#pragma once
// Builders for the published-property tables of the item classes: a flag
// bit, an option read raw as text, an option read as an integer.

#include "model/question.h"

namespace zerol::itemprop {

inline PropertyInfo flagProp(std::string name, std::int32_t bit) {
    return prop::boolean<TQuestion>(
        std::move(name), [bit](const TQuestion& q) { return q.getFlag(bit); },
        [bit](TQuestion& q, bool on) { q.setFlag(bit, on); });
}

inline PropertyInfo textOptionProp(std::string name, int k) {
    return prop::text<TQuestion>(
        std::move(name), [k](const TQuestion& q) { return q.getStringOptionValue(k); },
        [k](TQuestion& q, const std::string& v) { q.setStringOptionValue(k, v); });
}

inline PropertyInfo intOptionProp(std::string name, int k) {
    return prop::integer<TQuestion>(
        std::move(name), [k](const TQuestion& q) { return q.getIntOptionValue(k); },
        [k](TQuestion& q, std::int32_t v) { q.setIntOptionValue(k, v); });
}

} // namespace zerol::itemprop
