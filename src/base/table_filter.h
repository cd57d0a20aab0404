#pragma once
// The filter text of a table: terms "field=number", "field='text'" (inner
// quotes doubled), "field=True"/"field=False", joined by "and"; field names
// in any letter case, in brackets when they hold blanks. Texts compare with
// letter case, numbers by value.

#include "base/key_index.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

class TableFilter {
public:
    // Throws Error saying what is wrong with the text.
    static TableFilter parse(std::string_view text, const RowCodec& codec);

    // No terms: every record passes.
    bool empty() const { return m_fields.empty() && !m_never; }
    // Terms that no record can meet (a field asked to equal two values, a
    // fraction asked of a whole-number field).
    bool never() const { return m_never; }
    // The distinct fields of the terms, ascending, and the value each must equal.
    const std::vector<int>& fields() const { return m_fields; }
    const std::vector<KeyPart>& query() const { return m_query; }

    bool matches(const TableStore& store, std::uint32_t id) const;

private:
    std::vector<int> m_fields;
    std::vector<KeyPart> m_query;
    std::vector<std::unique_ptr<std::string>> m_texts; // what text keys point into
    bool m_never = false;
};

} // namespace zerol
