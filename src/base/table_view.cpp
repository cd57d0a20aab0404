/*
 * Derives the visible record lists from a TableStore lazily. m_ordered holds live ids in storage
 * or index-key order, m_rank maps each id to its position in m_ordered, and m_filtered holds the
 * filter's matches in the same order, each with a valid flag. rows and position build whatever is
 * missing on demand, and dropOrder clears all three flags because rank and filtered both depend on
 * the order. orderKey is the sort key every search uses: the id itself while there are no index
 * fields and storage ascends by id, otherwise the rank. The change hooks keep the cached key
 * indexes current and either patch the lists or invalidate them.
 */
#include "base/table_view.h"

#include <algorithm>

namespace zerol {

void TableView::reset() {
    dropOrder();
    // Cached key indexes were built from the replaced records, so they go too.
    m_indexes.clear();
}

void TableView::dropOrder() {
    m_orderedValid = false;
    m_rankValid = false;
    m_filteredValid = false;
}

void TableView::setIndexFields(std::vector<int> fields) {
    m_indexFields = std::move(fields);
    dropOrder();
}

void TableView::setFilter(std::optional<TableFilter> filter) {
    m_filter = std::move(filter);
    // Only the filtered list depends on the filter; the order stays valid.
    m_filteredValid = false;
}

std::uint32_t TableView::orderKey(const TableStore& store, std::uint32_t id) {
    // In this fast path no rank is needed, so record 7 simply has key 7.
    if (m_indexFields.empty() && store.sequenceIsIdOrder()) return id;
    if (!m_rankValid) buildRank(store);
    return m_rank[id];
}

void TableView::buildOrdered(const TableStore& store) {
    m_ordered.clear();
    m_ordered.reserve(store.liveCount());
    for (std::uint32_t id : store.sequence())
        if (store.isLive(id)) m_ordered.push_back(id);
    if (!m_indexFields.empty()) {
        // Keys are taken once; equal keys keep the storage order.
        const std::size_t k = m_indexFields.size();
        // Keys go into one flat array at slot id*k, sized by rowCount so that every id fits; slots
        // of deleted records stay unused.
        std::vector<KeyPart> keys(store.rowCount() * k);
        for (std::uint32_t id : m_ordered)
            rowKey(store, id, m_indexFields, &keys[id * k]);
        // The sort is stable, so records with equal keys keep the storage order they were
        // collected in.
        std::stable_sort(m_ordered.begin(), m_ordered.end(), [&](std::uint32_t a, std::uint32_t b) {
            for (std::size_t j = 0; j < k; ++j)
                if (int c = compareKeys(keys[a * k + j], keys[b * k + j])) return c < 0;
            return false;
        });
    }
    m_orderedValid = true;
    m_rankValid = false;
    m_filteredValid = false;
}

// Deleted records are absent from m_ordered and keep rank kNoRow.
void TableView::buildRank(const TableStore& store) {
    if (!m_orderedValid) buildOrdered(store);
    m_rank.assign(store.rowCount(), kNoRow);
    for (std::size_t i = 0; i < m_ordered.size(); ++i)
        m_rank[m_ordered[i]] = static_cast<std::uint32_t>(i);
    m_rankValid = true;
}

// A never filter leaves the list empty; rows() still returns it, because such a filter is not
// empty().
void TableView::buildFiltered(const TableStore& store) {
    m_filtered.clear();
    if (!m_filter->never()) {
        // Candidates come from a cached key index on the filter's fields.
        index(store, m_filter->fields(), false).find(store, m_filter->query().data(), m_filtered);
        if (!m_orderedValid) buildOrdered(store);
        // Found in id order, which is the order shown unless an index or
        // an insert in the middle says otherwise.
        if (!(m_indexFields.empty() && store.sequenceIsIdOrder()))
            std::sort(m_filtered.begin(), m_filtered.end(), [&](std::uint32_t a, std::uint32_t b) {
                return orderKey(store, a) < orderKey(store, b);
            });
    }
    m_filteredValid = true;
}

const std::vector<std::uint32_t>& TableView::ordered(const TableStore& store) {
    if (!m_orderedValid) buildOrdered(store);
    return m_ordered;
}

const std::vector<std::uint32_t>& TableView::rows(const TableStore& store) {
    if (!m_orderedValid) buildOrdered(store);
    // Without a filter, or with one that has no terms, every ordered record is visible.
    if (!m_filter || m_filter->empty()) return m_ordered;
    if (!m_filteredValid) buildFiltered(store);
    return m_filtered;
}

std::size_t TableView::position(const TableStore& store, std::uint32_t id, bool& found) {
    const std::vector<std::uint32_t>& v = rows(store);
    found = false;
    // kNoRow reports position 0 and not found.
    if (id == kNoRow) return 0;
    // When keys are ranks, a deleted record has no usable rank, so it reports position 0. In
    // id-order mode its id still serves as a key, and the result is where it would stand.
    if (!(m_indexFields.empty() && store.sequenceIsIdOrder()) && !store.isLive(id)) return 0;
    std::uint32_t key = orderKey(store, id);
    // A binary search on orderKey works because every visible list is kept sorted by that key.
    auto it = std::lower_bound(v.begin(), v.end(), key, [&](std::uint32_t row, std::uint32_t k) {
        return orderKey(store, row) < k;
    });
    found = it != v.end() && *it == id;
    return static_cast<std::size_t>(it - v.begin());
}

KeyIndex& TableView::index(const TableStore& store, const std::vector<int>& fields, bool ci) {
    for (auto& ix : m_indexes)
        if (ix->fields() == fields && ix->caseInsensitive() == ci) return *ix;
    // At most 8 indexes are cached. When the cache is full the oldest built one is dropped, and a
    // cache hit does not change the eviction order.
    if (m_indexes.size() >= 8) m_indexes.erase(m_indexes.begin());
    m_indexes.push_back(std::make_unique<KeyIndex>(fields, ci));
    m_indexes.back()->build(store);
    return *m_indexes.back();
}

std::uint32_t TableView::locate(const TableStore& store, const std::vector<int>& fields,
                                const std::vector<KeyPart>& query, bool ci) {
    // Candidates are gathered into m_scratch, which is reused between calls.
    index(store, fields, ci).find(store, query.data(), m_scratch);
    std::uint32_t best = kNoRow, bestKey = 0;
    for (std::uint32_t id : m_scratch) {
        // The filter narrows the candidates, and the smallest orderKey is the first visible match.
        if (!matches(store, id)) continue;
        std::uint32_t k = orderKey(store, id);
        if (best == kNoRow || k < bestKey) {
            best = id;
            bestKey = k;
        }
    }
    return best;
}

// Equal keys give false, so an appended record that ties with the last one joins the end, as the
// stable sort would place it.
bool TableView::keyBefore(const TableStore& store, std::uint32_t a, std::uint32_t b) {
    const std::size_t k = m_indexFields.size();
    std::vector<KeyPart> ka(k), kb(k);
    rowKey(store, a, m_indexFields, ka.data());
    rowKey(store, b, m_indexFields, kb.data());
    for (std::size_t j = 0; j < k; ++j)
        if (int c = compareKeys(ka[j], kb[j])) return c < 0;
    return false;
}

void TableView::appended(const TableStore& store, std::uint32_t id) {
    // Indexes are updated even when the order is invalid, since they are built independently of
    // it.
    for (auto& ix : m_indexes)
        ix->add(store, id);
    if (!m_orderedValid) return;
    // A record that sorts last joins the end; anything else reorders later.
    if (!m_indexFields.empty() && !m_ordered.empty() && keyBefore(store, id, m_ordered.back())) {
        dropOrder();
        return;
    }
    m_ordered.push_back(id);
    if (m_rankValid) {
        // A new id can lie beyond the rank table, so the table grows with kNoRow padding.
        if (m_rank.size() <= id) m_rank.resize(static_cast<std::size_t>(id) + 1, kNoRow);
        m_rank[id] = static_cast<std::uint32_t>(m_ordered.size() - 1);
    }
    // The new record has the largest key, so appending keeps m_filtered sorted.
    if (m_filteredValid && matches(store, id)) m_filtered.push_back(id);
}

void TableView::inserted(const TableStore& store, std::uint32_t id) {
    for (auto& ix : m_indexes)
        ix->add(store, id);
    // A record in the middle shifts storage positions, so the whole order is rebuilt later.
    dropOrder();
}

void TableView::updated(const TableStore& store, std::uint32_t id, std::string_view oldImage) {
    const RowCodec& codec = store.codec();
    std::vector<ValueSpan> before(static_cast<std::size_t>(codec.fieldCount()));
    std::vector<ValueSpan> after(before.size());
    codec.spans(oldImage, before.data());
    codec.spans(store.image(id), after.data());
    auto changed = [&](const std::vector<int>& fields) {
        for (int f : fields) {
            const ValueSpan& a = before[static_cast<std::size_t>(f)];
            const ValueSpan& b = after[static_cast<std::size_t>(f)];
            // A field counts as changed when its null flag or its bytes differ.
            if (a.null != b.null || a.view() != b.view()) return true;
        }
        return false;
    };
    for (auto& ix : m_indexes)
        if (changed(ix->fields())) ix->add(store, id);
    // A change to the index fields reorders everything. A change to the filter fields only
    // refilters, and no index fields means no reorder.
    if (changed(m_indexFields)) dropOrder();
    if (m_filter && changed(m_filter->fields())) m_filteredValid = false;
}

void TableView::eraseSorted(std::vector<std::uint32_t>& v, std::size_t pos) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(pos));
}

void TableView::deleted(const TableStore& store, std::uint32_t id) {
    // Called before the store marks the record deleted, so that its place
    // can still be found. The key indexes check liveness themselves.
    if (!m_orderedValid) return;
    // The key is taken once, while the record is still live.
    std::uint32_t key = orderKey(store, id);
    auto find = [&](std::vector<std::uint32_t>& v) {
        auto it =
            std::lower_bound(v.begin(), v.end(), key, [&](std::uint32_t row, std::uint32_t k) {
                return orderKey(store, row) < k;
            });
        if (it != v.end() && *it == id) eraseSorted(v, static_cast<std::size_t>(it - v.begin()));
    };
    if (m_filteredValid) find(m_filtered);
    find(m_ordered);
    // Erasing shifts the positions after it, so the rank becomes stale.
    m_rankValid = false;
}

} // namespace zerol
