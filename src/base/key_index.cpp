/*
 * Builds and searches an equality index over one or more fields of a TableStore. keyOf turns a
 * stored span into a KeyPart and keyOfValue does the same for a query value. Either way, integral
 * numbers become Int parts, so stored and queried numbers compare by value across integer and
 * float fields. build hashes every live row into power-of-two buckets, storing ids together with
 * the high 32 bits of each hash as a tag. After that, add puts new rows into a side multimap until
 * it grows too large and triggers a rebuild. find searches both parts and checks each candidate
 * against the full key, so a hash collision or a deleted row never appears in the result.
 */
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
    // Integral values below 9.2e18 in magnitude become Int, so 3.0 and 3 hash and compare the
    // same. 0.0 and -0.0 both become Int 0. NaN stays Float, and because NaN == NaN is false it
    // never matches anything.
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

// Spreads the bits of x over the whole word, so nearby integers fall into different buckets and
// get different tags.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t hashPart(const KeyPart& k, bool ci) {
    switch (k.kind) {
    case KeyPart::Null:
        // Every null hashes the same, so a null query finds rows whose field is null.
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
            // Only ASCII letters are folded, so that keys differing only in ASCII case land in the
            // same bucket when the index is case-insensitive.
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
    // The cases decode the stored bytes by width: a 2-byte signed, 4-byte, 2-byte unsigned or
    // 8-byte integer, a 2-byte Boolean that is true when either byte is nonzero, or an 8-byte
    // double. Every other type is compared by its raw bytes.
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
    // Text and variable-length fields receive the query converted to text, e.g. integer 42 as "42"
    // and true as "True". The text is kept in storage, from which the Bytes part is set.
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
    // Any other combination is stored the way the field would store it, then keyed like the stored
    // form.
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
    // Nulls sort first, numbers compare by value across Int and Float, and mixed kinds sort by the
    // order of their kind. Otherwise, Booleans sort false before true and byte strings compare
    // lexicographically.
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
    // With one field, only that field's span is decoded.
    if (fields.size() == 1) {
        out[0] =
            keyOf(codec.defs()[static_cast<std::size_t>(fields[0])], codec.span(image, fields[0]));
        return;
    }
    // The spans are decoded up to the highest field used, e.g. fields {2, 7} decode 8 spans. When
    // more than 64 are needed, a heap vector is used instead of the stack array.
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

RowKeys::RowKeys(const TableStore& store, std::uint32_t id, const std::vector<int>& fields)
    : m_count(fields.size()) {
    // Keys with more parts than the inline array go into the heap vector.
    if (m_count > std::size(m_small)) {
        m_many.resize(m_count);
        m_parts = m_many.data();
    }
    rowKey(store, id, fields, m_parts);
}

bool RowKeys::equals(const KeyPart* query, bool caseInsensitive) const {
    for (std::size_t j = 0; j < m_count; ++j)
        if (!equalKeys(m_parts[j], query[j], caseInsensitive)) return false;
    return true;
}

std::uint64_t KeyIndex::hashRow(const TableStore& store, std::uint32_t id) const {
    const RowKeys p(store, id, m_fields);
    std::uint64_t h = 0;
    // This uses the same fold as find, so a row and a query with equal parts give equal hashes.
    for (std::size_t j = 0; j < m_fields.size(); ++j)
        h = mix(h ^ hashPart(p[j], m_ci));
    return h;
}

bool KeyIndex::matches(const TableStore& store, std::uint32_t id, const KeyPart* query) const {
    return store.isLive(id) && RowKeys(store, id, m_fields).equals(query, m_ci);
}

void KeyIndex::build(const TableStore& store) {
    const std::size_t n = store.rowCount();
    std::vector<std::uint64_t> hashes(n);
    std::size_t live = 0;
    for (std::size_t id = 0; id < n; ++id)
        if (store.isLive(static_cast<std::uint32_t>(id))) {
            hashes[id] = hashRow(store, static_cast<std::uint32_t>(id));
            ++live;
        }
    // The bucket count is the smallest power of two of at least 16 that is no less than the live
    // count, e.g. 100 live rows give 128 buckets with mask 127.
    std::size_t buckets = 16;
    while (buckets < live)
        buckets <<= 1;
    m_mask = buckets - 1;
    // A counting sort of the ids by bucket keeps them ascending in each.
    m_offsets.assign(buckets + 1, 0);
    for (std::size_t id = 0; id < n; ++id)
        if (store.isLive(static_cast<std::uint32_t>(id))) ++m_offsets[(hashes[id] & m_mask) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        m_offsets[b + 1] += m_offsets[b];
    m_ids.resize(live);
    m_tags.resize(live);
    // fill starts at each bucket's first slot and advances as ids are placed.
    std::vector<std::uint32_t> fill(m_offsets.begin(), m_offsets.end() - 1);
    for (std::size_t id = 0; id < n; ++id)
        if (store.isLive(static_cast<std::uint32_t>(id))) {
            std::uint32_t at = fill[hashes[id] & m_mask]++;
            m_ids[at] = static_cast<std::uint32_t>(id);
            // The tag lets find reject most rows of a shared bucket without decoding them.
            m_tags[at] = static_cast<std::uint32_t>(hashes[id] >> 32);
        }
    // The side table is emptied because every row live at this point is now in the built part.
    m_added.clear();
}

void KeyIndex::add(const TableStore& store, std::uint32_t id) {
    // Past the size of the built part, building again costs less than
    // looking through the side table.
    if (m_added.size() + 1 > m_ids.size() + 64) {
        build(store);
        return;
    }
    m_added.emplace(hashRow(store, id), id);
}

void KeyIndex::find(const TableStore& store, const KeyPart* query,
                    std::vector<std::uint32_t>& out) const {
    out.clear();
    std::uint64_t h = 0;
    for (std::size_t j = 0; j < m_fields.size(); ++j)
        h = mix(h ^ hashPart(query[j], m_ci));
    // Before the first build there are no buckets, so only the side table is searched.
    if (!m_offsets.empty()) {
        const auto tag = static_cast<std::uint32_t>(h >> 32);
        const std::size_t b = h & m_mask;
        // The records of a key lie anywhere in the table: ask for all of
        // them before looking at any, so that the memory reads overlap.
        for (std::uint32_t i = m_offsets[b]; i < m_offsets[b + 1]; ++i)
            if (m_tags[i] == tag) {
                out.push_back(m_ids[i]);
                __builtin_prefetch(&store.row(m_ids[i]));
            }
        for (std::uint32_t id : out)
            __builtin_prefetch(store.image(id).data());
        std::size_t kept = 0;
        // matches also rejects rows deleted since they were indexed and rows that only share the
        // tag.
        for (std::uint32_t id : out)
            if (matches(store, id, query)) out[kept++] = id;
        out.resize(kept);
    }
    if (m_added.empty()) return;
    // Side entries are keyed by the full hash, so only exact hash matches are checked.
    auto [from, to] = m_added.equal_range(h);
    bool more = false;
    for (auto it = from; it != to; ++it)
        if (matches(store, it->second, query)) {
            out.push_back(it->second);
            more = true;
        }
    if (more) {
        // A record changed back to an old key can be in both parts.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
}

} // namespace zerol
