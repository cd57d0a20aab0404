#pragma once
// Which records a table shows and in which order: the storage order or the
// order of the index fields, narrowed by the filter. Everything here is
// built when first asked for and kept in step with appends, so that a table
// filled row by row and filtered once per key costs about one pass.

#include "base/key_index.h"
#include "base/table_filter.h"

#include <memory>
#include <optional>
#include <vector>

namespace zerol {

class TableView {
public:
    void reset(); // the records were replaced

    void setIndexFields(std::vector<int> fields);
    const std::vector<int>& indexFields() const { return m_indexFields; }
    // nullopt: not filtered.
    void setFilter(std::optional<TableFilter> filter);
    bool filtered() const { return m_filter.has_value(); }
    bool matches(const TableStore& store, std::uint32_t id) const {
        return !m_filter || m_filter->matches(store, id);
    }

    // The visible records in order.
    const std::vector<std::uint32_t>& rows(const TableStore& store);
    // Every live record in index (or storage) order, filter not applied.
    const std::vector<std::uint32_t>& ordered(const TableStore& store);
    // Position of a record among the visible ones, or where it would be.
    std::size_t position(const TableStore& store, std::uint32_t id, bool& found);

    // The first visible record whose fields equal the query; kNoRow if none.
    std::uint32_t locate(const TableStore& store, const std::vector<int>& fields,
                         const std::vector<KeyPart>& query, bool caseInsensitive);

    // --- changes of the records
    void appended(const TableStore& store, std::uint32_t id); // at the end of storage
    void inserted(const TableStore& store, std::uint32_t id); // in the middle
    void updated(const TableStore& store, std::uint32_t id, std::string_view oldImage);
    void deleted(const TableStore& store, std::uint32_t id);

private:
    std::uint32_t orderKey(const TableStore& store, std::uint32_t id);
    void buildOrdered(const TableStore& store);
    void buildRank(const TableStore& store);
    void buildFiltered(const TableStore& store);
    KeyIndex& index(const TableStore& store, const std::vector<int>& fields, bool ci);
    bool keyBefore(const TableStore& store, std::uint32_t a, std::uint32_t b);
    void dropOrder();
    static void eraseSorted(std::vector<std::uint32_t>& v, std::size_t pos);

    std::vector<int> m_indexFields;
    std::optional<TableFilter> m_filter;

    std::vector<std::uint32_t> m_ordered; // live records in order
    bool m_orderedValid = false;
    std::vector<std::uint32_t> m_rank; // id -> position in m_ordered
    bool m_rankValid = false;
    std::vector<std::uint32_t> m_filtered;
    bool m_filteredValid = false;
    std::vector<std::unique_ptr<KeyIndex>> m_indexes;
    std::vector<std::uint32_t> m_scratch;
};

} // namespace zerol
