#pragma once
// Comparable keys of field values, and the hash index that answers equality
// filters and locates without a pass over the table.

#include "base/table_store.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zerol {

// One field value reduced to what equality and ordering look at. Numbers
// that are whole compare as integers whatever their field type.
struct KeyPart {
    enum Kind : std::uint8_t { Null, Int, Float, Bool, Bytes };
    Kind kind = Null;
    std::int64_t i = 0;
    double d = 0;
    std::string_view s;
};

KeyPart keyOf(const FieldDef& def, const ValueSpan& span);
// The key a query value has against a field of this definition; the text it
// refers to is kept in storage. Throws ConvertError when the value cannot be
// read as the field's type.
KeyPart keyOfValue(const FieldDef& def, const Value& v, std::string& storage);

bool equalKeys(const KeyPart& a, const KeyPart& b, bool caseInsensitive);
// Nulls first, numbers by value, texts by their bytes.
int compareKeys(const KeyPart& a, const KeyPart& b);

// The key parts of one record for the given fields (in that order).
void rowKey(const TableStore& store, std::uint32_t id, const std::vector<int>& fields,
            KeyPart* out);

// The key of one record, held on the stack for the usual few fields.
class RowKeys {
public:
    RowKeys(const TableStore& store, std::uint32_t id, const std::vector<int>& fields);
    RowKeys(const RowKeys&) = delete;
    RowKeys& operator=(const RowKeys&) = delete;

    const KeyPart& operator[](std::size_t j) const { return m_parts[j]; }
    // Whether every part equals the query's part of the same place.
    bool equals(const KeyPart* query, bool caseInsensitive) const;

private:
    KeyPart m_small[16];
    std::vector<KeyPart> m_many;
    KeyPart* m_parts = m_small;
    std::size_t m_count = 0;
};

// Records grouped by the hash of their key: the records of one bucket lie
// next to each other, so a lookup reads one short run instead of chasing a
// chain across the table. Records added or changed after the build go to a
// side table until it grows to the size of the built part. Every candidate
// is checked against the record's current key and state, so a record whose
// key changed or that was deleted is never returned for its old key.
class KeyIndex {
public:
    KeyIndex(std::vector<int> fields, bool caseInsensitive)
        : m_fields(std::move(fields)), m_ci(caseInsensitive) {}

    const std::vector<int>& fields() const { return m_fields; }
    bool caseInsensitive() const { return m_ci; }

    void build(const TableStore& store);
    // Keeps the index in step with a new record or one whose key changed.
    void add(const TableStore& store, std::uint32_t id);
    // Live records whose key equals the query (one part per field), in
    // ascending id order.
    void find(const TableStore& store, const KeyPart* query, std::vector<std::uint32_t>& out) const;

private:
    std::uint64_t hashRow(const TableStore& store, std::uint32_t id) const;
    bool matches(const TableStore& store, std::uint32_t id, const KeyPart* query) const;

    std::vector<int> m_fields;
    bool m_ci;
    std::vector<std::uint32_t> m_offsets; // bucket -> first position in m_ids
    std::vector<std::uint32_t> m_ids;     // ids grouped by bucket, ascending in each
    std::vector<std::uint32_t> m_tags;    // the high half of each id's hash
    std::uint64_t m_mask = 0;
    std::unordered_multimap<std::uint64_t, std::uint32_t> m_added; // hash -> id
};

} // namespace zerol
