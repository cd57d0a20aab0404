/*
 * Keeps every record in a vector indexed by id and appends all row images to one byte arena, where
 * each image is addressed by offset and size, so the arena can grow without breaking any ImageRef.
 * m_seq holds the storage order over ids, and m_seqIsIdOrder records whether that order still
 * ascends. Loading goes through pushLoaded and then finishLoad. Edits go through insertRow,
 * updateRow and deleteRow, which take change-log numbers from m_nextOrder. mergeChangeLog resets
 * every change and drops deleted records from the order, while their rows remain as tombstones so
 * that ids stay stable.
 */
#include "base/table_store.h"

#include <algorithm>

namespace zerol {

std::string_view TableStore::oldImage(std::uint32_t id) const {
    const StoredRow& r = m_rows[id];
    return r.oldImage == kNoRow ? std::string_view{} : view(m_oldImages[r.oldImage]);
}

ImageRef TableStore::addImage(std::string_view bytes) {
    // The offset is the arena size before the append, which is exactly where the bytes will start.
    ImageRef r{m_arena.size(), static_cast<std::uint32_t>(bytes.size())};
    // Growth at least doubles the capacity, or goes 4096 bytes past what is needed, so that
    // repeated appends stay cheap.
    if (m_arena.capacity() < m_arena.size() + bytes.size())
        m_arena.reserve(std::max(m_arena.size() * 2, m_arena.size() + bytes.size() + 4096));
    m_arena.append(bytes);
    return r;
}

void TableStore::pushLoaded(ImageRef image, RowState state, std::int32_t order,
                            const ImageRef* old) {
    StoredRow r;
    r.image = image;
    r.state = state;
    // An unmodified row never carries a change-log number, whatever the packet says.
    r.order = state == RowState::Unmodified ? -1 : order;
    if (old) {
        r.oldImage = static_cast<std::uint32_t>(m_oldImages.size());
        m_oldImages.push_back(*old);
    }
    if (state == RowState::Deleted) ++m_deleted;
    // Keeps the next number one past the largest loaded one: loaded orders 0, 4 and 2 give 5.
    if (r.order >= 0) m_nextOrder = std::max<std::int64_t>(m_nextOrder, std::int64_t{r.order} + 1);
    // Loaded ids are pushed in ascending order, which finishLoad relies on when it declares the
    // sequence to be in id order.
    m_seq.push_back(static_cast<std::uint32_t>(m_rows.size()));
    m_rows.push_back(r);
}

void TableStore::finishLoad() {
    m_seqIsIdOrder = true;
}

std::uint32_t TableStore::insertRow(ImageRef image, std::uint32_t beforeRow) {
    auto id = static_cast<std::uint32_t>(m_rows.size());
    StoredRow r;
    r.image = image;
    r.state = RowState::Inserted;
    r.order = static_cast<std::int32_t>(m_nextOrder++);
    m_rows.push_back(r);
    if (beforeRow == kNoRow) {
        m_seq.push_back(id);
    } else {
        // While the sequence ascends by id, a binary search finds beforeRow; otherwise a linear
        // search is used. The new id goes in front of beforeRow.
        auto at = m_seqIsIdOrder ? std::lower_bound(m_seq.begin(), m_seq.end(), beforeRow)
                                 : std::find(m_seq.begin(), m_seq.end(), beforeRow);
        m_seq.insert(at, id);
        m_seqIsIdOrder = false;
    }
    return id;
}

void TableStore::updateRow(std::uint32_t id, ImageRef image) {
    StoredRow& r = m_rows[id];
    // Only the first change of an unmodified row saves its old image and takes a number. Later
    // updates of modified or inserted rows just replace the image, so each row keeps one
    // change-log entry.
    if (r.state == RowState::Unmodified) {
        r.oldImage = static_cast<std::uint32_t>(m_oldImages.size());
        m_oldImages.push_back(r.image);
        r.state = RowState::Modified;
        r.order = static_cast<std::int32_t>(m_nextOrder++);
    }
    r.image = image;
}

void TableStore::deleteRow(std::uint32_t id) {
    StoredRow& r = m_rows[id];
    if (r.state == RowState::Inserted) {
        // Never sent anywhere: it leaves no trace but the number it used.
        auto at = std::find(m_seq.begin(), m_seq.end(), id);
        // An inserted record leaves the sequence, while deleted records of any other state keep
        // their place in it.
        if (at != m_seq.end()) m_seq.erase(at);
    } else if (r.state == RowState::Unmodified) {
        r.order = static_cast<std::int32_t>(m_nextOrder++);
    }
    // A deleted row keeps the values it last had, and a changed one the
    // number of its change.
    r.state = RowState::Deleted;
    r.oldImage = kNoRow;
    ++m_deleted;
}

void TableStore::mergeChangeLog() {
    std::vector<std::uint32_t> seq;
    seq.reserve(m_seq.size());
    for (std::uint32_t id : m_seq) {
        StoredRow& r = m_rows[id];
        if (r.state == RowState::Deleted) continue;
        r.state = RowState::Unmodified;
        r.order = -1;
        r.oldImage = kNoRow;
        seq.push_back(id);
    }
    m_seq = std::move(seq);
    // The old image references are dropped, but their bytes stay in the arena.
    m_oldImages.clear();
    m_nextOrder = 0;
}

// The auto-increment counter is left as it is.
void TableStore::clear() {
    m_arena.clear();
    m_rows.clear();
    m_oldImages.clear();
    m_seq.clear();
    m_seqIsIdOrder = true;
    m_deleted = 0;
    m_nextOrder = 0;
}

} // namespace zerol
