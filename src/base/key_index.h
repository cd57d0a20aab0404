#pragma once
// Comparable keys of field values, and the hash index that answers equality
// filters and locates without a pass over the table.

#include "base/table_store.h"

#include <cstdint>
#include <string>
#include <string_view>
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

class KeyIndex {
public:
    KeyIndex(std::vector<int> fields, bool caseInsensitive)
        : m_fields(std::move(fields)), m_ci(caseInsensitive) {}

    const std::vector<int>& fields() const { return m_fields; }
    bool caseInsensitive() const { return m_ci; }

    void build(const TableStore& store);
    // Keeps the index in step with a new or changed record.
    void add(const TableStore& store, std::uint32_t id);
    void remove(std::uint32_t id);
    // Live records whose key equals the query (one part per field), in no
    // particular order.
    void find(const TableStore& store, const KeyPart* query, std::vector<std::uint32_t>& out) const;

private:
    std::uint64_t hashRow(const TableStore& store, std::uint32_t id) const;
    void link(std::uint32_t id, std::uint64_t h);
    void rehash(std::size_t buckets);

    std::vector<int> m_fields;
    bool m_ci;
    std::vector<std::uint32_t> m_heads; // bucket -> first id + 1
    std::vector<std::uint32_t> m_next;  // id -> next id + 1 in its bucket
    std::vector<std::uint64_t> m_hash;  // id -> hash of its key
    std::vector<std::uint8_t> m_linked; // id -> in the index
    std::size_t m_count = 0;
};

} // namespace zerol
