#include "base/key_index.h"

#include "base/error.h"
#include "base/format.h"
#include "base/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zerol {
namespace {

KeyPart numberKey(double d) {
    KeyPart k;
    if (d == std::trunc(d) && std::fabs(d) < 9.2e18) {
        k.kind = KeyPart::Int;
        k.i = static_cast<std::int64_t>(d);
    } else {
        k.kind = KeyPart::Float;
        k.d = d;
    }
    return k;
}

KeyPart intKey(std::int64_t v) {
    KeyPart k;
    k.kind = KeyPart::Int;
    k.i = v;
    return k;
}

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t hashPart(const KeyPart& k, bool ci) {
    switch (k.kind) {
    case KeyPart::Null:
        return 0x51ED270B;
    case KeyPart::Int:
        return mix(static_cast<std::uint64_t>(k.i));
    case KeyPart::Bool:
        return mix(k.i ? 3 : 5) ^ 0x77;
    case KeyPart::Float: {
        std::uint64_t bits;
        std::memcpy(&bits, &k.d, 8);
        return mix(bits ^ 0xF10A7);
    }
    case KeyPart::Bytes: {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (char c : k.s) {
            unsigned char u = static_cast<unsigned char>(c);
            if (ci && u >= 'A' && u <= 'Z') u = static_cast<unsigned char>(u + 32);
            h = (h ^ u) * 0x100000001B3ull;
        }
        return h;
    }
    }
    return 0;
}

} // namespace

KeyPart keyOf(const FieldDef& def, const ValueSpan& span) {
    if (span.null) return {};
    switch (static_cast<int>(def.type)) {
    case 2: {
        std::int16_t v;
        std::memcpy(&v, span.data, 2);
        return intKey(v);
    }
    case 3:
    case 14:
        return intKey(readInt32(span.data));
    case 4: {
        std::uint16_t v;
        std::memcpy(&v, span.data, 2);
        return intKey(v);
    }
    case 8:
    case 25: {
        std::int64_t v;
        std::memcpy(&v, span.data, 8);
        return intKey(v);
    }
    case 5: {
        KeyPart k;
        k.kind = KeyPart::Bool;
        k.i = (span.data[0] | span.data[1]) != 0;
        return k;
    }
    case 6:
    case 7:
    case 9:
    case 10:
    case 11: {
        double d;
        std::memcpy(&d, span.data, 8);
        return numberKey(d);
    }
    default: {
        KeyPart k;
        k.kind = KeyPart::Bytes;
        k.s = span.view();
        return k;
    }
    }
}

KeyPart keyOfValue(const FieldDef& def, const Value& v, std::string& storage) {
    if (v.isNull()) return {};
    if (isTextType(def.type) || isVarLengthType(def.type)) {
        // Compared as given: a query longer than the field never matches.
        if (v.isText())
            storage = v.text();
        else if (v.isInteger())
            storage = intToStr(v.integer());
        else if (v.isFloat())
            storage = floatToStr(v.floating());
        else
            storage = v.boolean() ? "True" : "False";
        KeyPart k;
        k.kind = KeyPart::Bytes;
        k.s = storage;
        return k;
    }
    // Numbers compare by value, without the field's range or rounding.
    if ((isIntegerType(def.type) || isFloatType(def.type)) && (v.isInteger() || v.isFloat()))
        return v.isInteger() ? intKey(v.integer()) : numberKey(v.floating());
    Value stored = coerceToField(def, v);
    if (stored.isNull()) return {};
    if (stored.isInteger()) return intKey(stored.integer());
    if (stored.isFloat()) return numberKey(stored.floating());
    KeyPart k;
    if (stored.isBool()) {
        k.kind = KeyPart::Bool;
        k.i = stored.boolean();
        return k;
    }
    storage = stored.text();
    k.kind = KeyPart::Bytes;
    k.s = storage;
    return k;
}

bool equalKeys(const KeyPart& a, const KeyPart& b, bool ci) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case KeyPart::Null:
        return true;
    case KeyPart::Int:
    case KeyPart::Bool:
        return a.i == b.i;
    case KeyPart::Float:
        return a.d == b.d;
    case KeyPart::Bytes:
        return ci ? equalsIgnoreCase(a.s, b.s) : a.s == b.s;
    }
    return false;
}

int compareKeys(const KeyPart& a, const KeyPart& b) {
    if (a.kind == KeyPart::Null || b.kind == KeyPart::Null)
        return (a.kind != KeyPart::Null) - (b.kind != KeyPart::Null);
    bool an = a.kind == KeyPart::Int || a.kind == KeyPart::Float;
    bool bn = b.kind == KeyPart::Int || b.kind == KeyPart::Float;
    if (an && bn) {
        if (a.kind == KeyPart::Int && b.kind == KeyPart::Int) return (a.i > b.i) - (a.i < b.i);
        long double x = a.kind == KeyPart::Int ? static_cast<long double>(a.i) : a.d;
        long double y = b.kind == KeyPart::Int ? static_cast<long double>(b.i) : b.d;
        return (x > y) - (x < y);
    }
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == KeyPart::Bool) return static_cast<int>(a.i - b.i);
    int c = a.s.compare(b.s);
    return (c > 0) - (c < 0);
}

void rowKey(const TableStore& store, std::uint32_t id, const std::vector<int>& fields,
            KeyPart* out) {
    const RowCodec& codec = store.codec();
    std::string_view image = store.image(id);
    if (fields.size() == 1) {
        out[0] =
            keyOf(codec.defs()[static_cast<std::size_t>(fields[0])], codec.span(image, fields[0]));
        return;
    }
    int upTo = *std::max_element(fields.begin(), fields.end()) + 1;
    ValueSpan spans[64];
    std::vector<ValueSpan> many;
    ValueSpan* s = spans;
    if (upTo > 64) {
        many.resize(static_cast<std::size_t>(upTo));
        s = many.data();
    }
    codec.spans(image, s, upTo);
    for (std::size_t j = 0; j < fields.size(); ++j)
        out[j] = keyOf(codec.defs()[static_cast<std::size_t>(fields[j])], s[fields[j]]);
}

std::uint64_t KeyIndex::hashRow(const TableStore& store, std::uint32_t id) const {
    KeyPart parts[16];
    std::vector<KeyPart> many;
    KeyPart* p = parts;
    if (m_fields.size() > 16) {
        many.resize(m_fields.size());
        p = many.data();
    }
    rowKey(store, id, m_fields, p);
    std::uint64_t h = 0;
    for (std::size_t j = 0; j < m_fields.size(); ++j)
        h = mix(h ^ hashPart(p[j], m_ci));
    return h;
}

void KeyIndex::link(std::uint32_t id, std::uint64_t h) {
    std::size_t b = h & (m_heads.size() - 1);
    m_hash[id] = h;
    m_next[id] = m_heads[b];
    m_heads[b] = id + 1;
    m_linked[id] = 1;
    ++m_count;
}

void KeyIndex::rehash(std::size_t buckets) {
    m_heads.assign(buckets, 0);
    m_count = 0;
    // Linking from the last id down leaves each bucket in ascending id order.
    for (std::size_t id = m_linked.size(); id-- > 0;)
        if (m_linked[id]) link(static_cast<std::uint32_t>(id), m_hash[id]);
}

void KeyIndex::build(const TableStore& store) {
    std::size_t n = store.rowCount();
    std::size_t buckets = 16;
    while (buckets < n)
        buckets <<= 1;
    m_heads.assign(buckets, 0);
    m_next.assign(n, 0);
    m_hash.assign(n, 0);
    m_linked.assign(n, 0);
    m_count = 0;
    for (std::size_t id = n; id-- > 0;)
        if (store.isLive(static_cast<std::uint32_t>(id)))
            link(static_cast<std::uint32_t>(id), hashRow(store, static_cast<std::uint32_t>(id)));
}

void KeyIndex::add(const TableStore& store, std::uint32_t id) {
    if (id < m_linked.size() && m_linked[id]) remove(id);
    if (id >= m_next.size()) {
        std::size_t n = std::max<std::size_t>(id + 1, m_next.size() * 2);
        m_next.resize(n, 0);
        m_hash.resize(n, 0);
        m_linked.resize(n, 0);
    }
    if (m_count + 1 > m_heads.size()) {
        m_hash[id] = hashRow(store, id);
        m_linked[id] = 1;
        rehash(m_heads.size() * 2);
        return;
    }
    link(id, hashRow(store, id));
}

void KeyIndex::remove(std::uint32_t id) {
    if (id >= m_linked.size() || !m_linked[id]) return;
    std::uint32_t* p = &m_heads[m_hash[id] & (m_heads.size() - 1)];
    while (*p && *p != id + 1)
        p = &m_next[*p - 1];
    if (*p) *p = m_next[id];
    m_linked[id] = 0;
    --m_count;
}

void KeyIndex::find(const TableStore& store, const KeyPart* query,
                    std::vector<std::uint32_t>& out) const {
    out.clear();
    if (m_heads.empty()) return;
    std::uint64_t h = 0;
    for (std::size_t j = 0; j < m_fields.size(); ++j)
        h = mix(h ^ hashPart(query[j], m_ci));
    KeyPart parts[16];
    std::vector<KeyPart> many;
    KeyPart* p = parts;
    if (m_fields.size() > 16) {
        many.resize(m_fields.size());
        p = many.data();
    }
    for (std::uint32_t e = m_heads[h & (m_heads.size() - 1)]; e; e = m_next[e - 1]) {
        std::uint32_t id = e - 1;
        if (m_hash[id] != h || !store.isLive(id)) continue;
        rowKey(store, id, m_fields, p);
        bool same = true;
        for (std::size_t j = 0; j < m_fields.size() && same; ++j)
            same = equalKeys(p[j], query[j], m_ci);
        if (same) out.push_back(id);
    }
}

} // namespace zerol
