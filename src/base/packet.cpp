/*
 * Converts a MemTable to and from the dataset packet. Loading pulls entries from a PacketReader,
 * normalises any image the reader flags, copies each image into a new TableStore and pairs each
 * old-values entry with the changed record that follows it. The store replaces the table's
 * contents only after the whole packet has been read, so a throw leaves the table untouched.
 * Saving writes the header, then the live records in the view's order, with each run of deleted
 * records placed before the live record that followed it in storage order and any final run at the
 * end.
 */
#include "base/packet.h"

#include "base/error.h"
#include "base/mem_table_impl.h"
#include "base/packet_reader.h"

#include <algorithm>
#include <cstring>

namespace zerol {
namespace {

enum class EntryKind { Plain, OldValues, Deleted, Inserted, Changed };

// The old-values bit outranks deleted, which outranks inserted: state 3 counts as old values and 8
// as changed.
EntryKind kindOf(std::uint8_t state) {
    if (state == 0) return EntryKind::Plain;
    if (state & kStateOldValues) return EntryKind::OldValues;
    if (state & kStateDeleted) return EntryKind::Deleted;
    if (state & kStateInserted) return EntryKind::Inserted;
    return EntryKind::Changed;
}

[[noreturn]] void unrecognised(const std::string& what, std::size_t offset) {
    throw ReadError("The data-stream format is not recognized: " + what + " (record at byte " +
                    std::to_string(offset) + ")");
}

// The image in the form the table keeps: Booleans as all bits set or clear,
// fixed bytes at their declared length, texts cut to their field's size.
std::string normalised(const RowCodec& codec, std::string_view image) {
    std::vector<ValueSpan> spans(static_cast<std::size_t>(codec.fieldCount()));
    codec.spans(image, spans.data());
    std::vector<Value> values;
    values.reserve(spans.size());
    for (int i = 0; i < codec.fieldCount(); ++i) {
        const FieldDef& def = codec.defs()[static_cast<std::size_t>(i)];
        Value v = codec.decode(i, spans[static_cast<std::size_t>(i)]);
        // A stored empty memo stays what it is; only lengths and Booleans change.
        if (!v.isNull() && (isTextType(def.type) || def.type == FieldType::Bytes))
            v = coerceToField(def, v);
        values.push_back(std::move(v));
    }
    std::string out;
    codec.encode(values, out);
    return out;
}

// Copies the value's bytes in host order, as the reader's memcpy-based readUint16 takes them back.
template <typename T> void put(std::string& out, T v) {
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    out.append(b, sizeof v);
}

void putString(std::string& out, const std::string& s) {
    put(out, static_cast<std::int32_t>(s.size()));
    out += s;
}

// The order is written only for a non-zero state, which is when PacketReader::next reads one.
void putEntry(std::string& out, std::uint8_t state, std::int32_t order, std::string_view image) {
    out += static_cast<char>(kRecordMarker);
    out += static_cast<char>(state);
    if (state != 0) put(out, order);
    out.append(image);
}

} // namespace

void loadFromPacket(MemTable& table, std::string_view bytes) {
    PacketReader reader(bytes);
    const PacketHeader& header = reader.header();
    TableStore store(header.fields);
    store.setAutoIncrement(header.autoIncrement);
    store.arena().reserve(bytes.size());
    // Room for as many records as there would be with every value present,
    // so that the record lists seldom grow while they fill.
    std::size_t nominal = 2 + reader.codec().nullMapSize();
    for (int i = 0; i < reader.codec().fieldCount(); ++i) {
        const FieldLayout& l = reader.codec().layout(i);
        nominal += l.encoding == Encoding::Fixed ? l.width : 4;
    }
    store.reserve(bytes.size() / nominal + 1);

    PacketEntry e;
    bool haveOld = false;
    ImageRef oldImage;
    std::int32_t oldOrder = 0;
    std::size_t oldOffset = 0;
    while (reader.next(e)) {
        std::string fixed;
        std::string_view image = e.image;
        if (e.needsNormalising) image = fixed = normalised(reader.codec(), e.image);
        EntryKind kind = kindOf(e.state);
        // Only non-plain entries carry an order; a negative one, or the largest 32-bit value, is
        // refused.
        if (kind != EntryKind::Plain && e.order < 0)
            unrecognised("a negative update order", e.offset);
        if (kind != EntryKind::Plain && e.order == 0x7FFFFFFF)
            unrecognised("an update order out of range", e.offset);
        // Every image, old values included, goes into the store before its kind is acted on; the
        // row keeps only ref.
        ImageRef ref = store.addImage(image);
        switch (kind) {
        case EntryKind::OldValues:
            // A second old-values entry before a changed record fails at the first one's offset.
            // Deleted entries may stand between old values and their changed record, as
            // saveToPacket writes them.
            if (haveOld) unrecognised("old values without their changed record", oldOffset);
            haveOld = true;
            oldImage = ref;
            oldOrder = e.order;
            oldOffset = e.offset;
            break;
        case EntryKind::Deleted:
            store.pushLoaded(ref, RowState::Deleted, e.order, nullptr);
            break;
        // The modified row takes the old-values entry's order; the changed entry's own order is
        // not used.
        case EntryKind::Changed:
            // A change without its old values is a plain record.
            if (haveOld)
                store.pushLoaded(ref, RowState::Modified, oldOrder, &oldImage);
            else
                store.pushLoaded(ref, RowState::Unmodified, -1, nullptr);
            haveOld = false;
            break;
        case EntryKind::Plain:
        case EntryKind::Inserted:
            if (haveOld) unrecognised("old values without their changed record", oldOffset);
            store.pushLoaded(ref,
                             kind == EntryKind::Plain ? RowState::Unmodified : RowState::Inserted,
                             e.order, nullptr);
            break;
        }
    }
    // Old values left unpaired at the end of the data fail too.
    if (haveOld) unrecognised("old values without their changed record", oldOffset);
    store.finishLoad();

    MemTable::Impl& d = table.impl();
    // The finished store is moved in only now, after every entry was read, and then the afterOpen
    // handler runs.
    d.replace(header.fields, std::move(store));
    d.after(table.afterOpen);
}

std::string saveToPacket(const MemTable& table) {
    MemTable::Impl& d = const_cast<MemTable::Impl&>(table.impl());
    const TableStore& store = d.store;
    // When the fields were redefined after the records were made, only the current definitions go
    // out, and order stays null so the packet ends after the header.
    const bool haveRecords = d.storeMatchesDefs();
    const std::vector<FieldDef>& defs = haveRecords ? store.defs() : d.defs;
    if (defs.size() > 0xFFFF) throw Error("A packet holds at most 65535 fields");

    std::string out;
    // Size estimate: the identifier plus 7 bytes (version 1, field count 2, auto-increment 4); per
    // field two length-prefixed names plus 5 bytes, so a field named "Id" costs 2*(4+2)+5 = 17;
    // per record 6 bytes of marker, state and order plus the image, and the same again for old
    // values.
    std::size_t size = kPacketIdentifier.size() + 7;
    for (const FieldDef& f : defs)
        size += 2 * (4 + f.name.size()) + 5;
    const std::vector<std::uint32_t>* order = nullptr;
    if (haveRecords) {
        order = &d.view.ordered(store);
        for (std::uint32_t id : store.sequence()) {
            const StoredRow& r = store.row(id);
            size += 6 + r.image.size + (r.oldImage != kNoRow ? 6 + store.oldImage(id).size() : 0);
        }
    }
    out.reserve(size);

    out.append(kPacketIdentifier);
    out += static_cast<char>(kPacketVersion);
    put(out, static_cast<std::uint16_t>(defs.size()));
    for (const FieldDef& f : defs) {
        putString(out, f.name);
        // The name also fills the display-name slot; the reader keeps the first string.
        putString(out, f.name);
        put(out, f.size);
        put(out, static_cast<std::uint16_t>(f.type));
        out += static_cast<char>(f.readOnly ? 1 : 0);
    }
    put(out, store.autoIncrement());
    if (!order) return out;

    // Deleted records stay where they were in the storage order: each run
    // of them goes out, oldest change first, before the record after it.
    struct Group {
        // live is the live record a run precedes, and from and to bound that run in deleted;
        // ordering by live lets lower_bound find a record's run.
        std::uint32_t live, from, to;
        bool operator<(const Group& o) const { return live < o.live; }
    };
    std::vector<std::uint32_t> deleted;
    std::vector<Group> groups;
    std::size_t runStart = 0;
    if (store.liveCount() != store.sequence().size()) {
        // Example: storage order A, D1, D2, B, D3 gives deleted = D1, D2, D3 and the single group
        // {B, 0, 2}; runStart ends at 2, so D3 is written after every live record.
        for (std::uint32_t id : store.sequence()) {
            if (!store.isLive(id)) {
                deleted.push_back(id);
            } else if (deleted.size() > runStart) {
                groups.push_back({id, static_cast<std::uint32_t>(runStart),
                                  static_cast<std::uint32_t>(deleted.size())});
                runStart = deleted.size();
            }
        }
        std::sort(groups.begin(), groups.end());
    }
    // A run is sorted by update order just before it is written; the stable sort keeps storage
    // order among equal orders.
    auto sortByOrder = [&](std::size_t from, std::size_t to) {
        std::stable_sort(deleted.begin() + static_cast<std::ptrdiff_t>(from),
                         deleted.begin() + static_cast<std::ptrdiff_t>(to),
                         [&](std::uint32_t a, std::uint32_t b) {
                             return store.row(a).order < store.row(b).order;
                         });
    };
    auto writeDeleted = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            putEntry(out, kStateDeleted, store.row(deleted[k]).order, store.image(deleted[k]));
    };

    for (std::uint32_t id : *order) {
        const StoredRow& r = store.row(id);
        std::size_t from = 0, to = 0;
        if (!groups.empty()) {
            auto it = std::lower_bound(groups.begin(), groups.end(), Group{id, 0, 0});
            if (it != groups.end() && it->live == id) {
                from = it->from;
                to = it->to;
                sortByOrder(from, to);
            }
        }
        if (r.state == RowState::Modified) {
            // Its old values take their place among the deletions by age.
            std::size_t k = from;
            // Deletions with an order up to the record's own precede its old values, later ones
            // sit between old values and the changed record: orders 2, 5, 9 against 5 put 2 and 5
            // first and 9 after.
            while (k < to && store.row(deleted[k]).order <= r.order)
                ++k;
            writeDeleted(from, k);
            putEntry(out, kStateOldValues, r.order, store.oldImage(id));
            writeDeleted(k, to);
            putEntry(out, kStateChanged, r.order, store.image(id));
        } else {
            writeDeleted(from, to);
            // State 0 writes no order, so an unmodified record's order is not saved.
            putEntry(out, r.state == RowState::Inserted ? kStateInserted : 0, r.order,
                     store.image(id));
        }
    }
    // The run of deletions that follows the last live record in storage order.
    sortByOrder(runStart, deleted.size());
    writeDeleted(runStart, deleted.size());
    return out;
}

} // namespace zerol
