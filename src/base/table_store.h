#pragma once
// The records of a table and its change log. Every record ever stored keeps
// its id (its bookmark); a record's images live in one byte arena, so an
// edit adds a new image and the change log keeps the old one by reference.

#include "base/row_codec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

enum class RowState : std::uint8_t { Unmodified, Modified, Inserted, Deleted };

constexpr std::uint32_t kNoRow = 0xFFFFFFFFu;

struct ImageRef {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

struct StoredRow {
    ImageRef image;                  // current values; for a deleted row its last ones
    std::uint32_t oldImage = kNoRow; // index into the old images, for a modified row
    std::int32_t order = -1;         // its change-log entry number; -1 for none
    RowState state = RowState::Unmodified;
};

class TableStore {
public:
    TableStore() = default;
    explicit TableStore(std::vector<FieldDef> defs) : m_codec(std::move(defs)) {}

    const RowCodec& codec() const { return m_codec; }
    const std::vector<FieldDef>& defs() const { return m_codec.defs(); }

    std::size_t rowCount() const { return m_rows.size(); } // tombstones included
    const StoredRow& row(std::uint32_t id) const { return m_rows[id]; }
    bool isLive(std::uint32_t id) const {
        return id < m_rows.size() && m_rows[id].state != RowState::Deleted;
    }
    std::string_view image(std::uint32_t id) const { return view(m_rows[id].image); }
    std::string_view oldImage(std::uint32_t id) const;

    // The storage order: every record, deleted ones at the place they were.
    const std::vector<std::uint32_t>& sequence() const { return m_seq; }
    // True while ids ascend along the storage order (nothing was inserted in
    // the middle since the records were numbered).
    bool sequenceIsIdOrder() const { return m_seqIsIdOrder; }
    std::size_t liveCount() const { return m_rows.size() - m_deleted; }

    std::int64_t nextOrder() const { return m_nextOrder; }
    std::int32_t autoIncrement() const { return m_autoInc; }
    void setAutoIncrement(std::int32_t v) { m_autoInc = v; }
    std::int32_t takeAutoIncrement() { return m_autoInc++; }

    ImageRef addImage(std::string_view bytes);
    std::string_view view(ImageRef r) const { return {m_arena.data() + r.offset, r.size}; }

    // --- building from a packet
    std::string& arena() { return m_arena; }
    void reserve(std::size_t records) {
        m_rows.reserve(records);
        m_seq.reserve(records);
    }
    // A record as the packet gave it; the old image, when any, comes first.
    void pushLoaded(ImageRef image, RowState state, std::int32_t order, const ImageRef* old);
    void finishLoad();

    // --- changes (each keeps the change log the way the packet reports it)
    // A new record after storage position `before` (kNoRow: at the end).
    std::uint32_t insertRow(ImageRef image, std::uint32_t beforeRow);
    void updateRow(std::uint32_t id, ImageRef image);
    void deleteRow(std::uint32_t id);
    void mergeChangeLog();
    void clear();

private:
    RowCodec m_codec;
    std::string m_arena;
    std::vector<StoredRow> m_rows;
    std::vector<ImageRef> m_oldImages;
    std::vector<std::uint32_t> m_seq;
    bool m_seqIsIdOrder = true;
    std::size_t m_deleted = 0;
    std::int64_t m_nextOrder = 0;
    std::int32_t m_autoInc = 1;
};

} // namespace zerol
