#pragma once
// Reads a dataset packet entry by entry, checking every length against the
// data; building a table from the entries is the loader's job.

#include "base/row_codec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

inline constexpr std::string_view kPacketIdentifier = "BinBufDataSet";
inline constexpr std::string_view kOldPacketIdentifier = "BinBufDataset";
inline constexpr std::uint8_t kPacketVersion = 20;
inline constexpr unsigned char kRecordMarker = 0xFE;

// The row-state bits of a record entry.
enum RowStateBits : std::uint8_t {
    kStateOldValues = 1,
    kStateDeleted = 2,
    kStateInserted = 4,
    kStateChanged = 8,
};

struct PacketHeader {
    bool oldLayout = false; // the older identifier, without a version byte
    std::uint8_t version = kPacketVersion;
    std::vector<FieldDef> fields;
    std::int32_t autoIncrement = 1;
};

struct PacketEntry {
    std::uint8_t state = 0; // the low four bits of the row-state byte
    std::int32_t order = 0; // present when state is not 0
    std::string_view image; // null map and values
    std::size_t offset = 0; // of the marker
    // Something the table keeps in another form: a Boolean image other than
    // all bits set or clear, fixed bytes of another length than declared, or
    // a text longer than its field.
    bool needsNormalising = false;
};

class PacketReader {
public:
    // Reads the header. Throws ReadError: "The data-stream format is not
    // recognized" for another identifier or version, "Stream read error: ..."
    // saying where a cut-short packet ends.
    explicit PacketReader(std::string_view bytes);

    const PacketHeader& header() const { return m_header; }
    const RowCodec& codec() const { return m_codec; }

    // The next record entry; false at the end of the data or at a byte that
    // is not a record marker.
    bool next(PacketEntry& entry);
    // The bytes after the last record entry (where reading stopped).
    std::size_t trailingBytes() const { return m_bytes.size() - m_pos; }

private:
    [[noreturn]] void cutShort(const std::string& inside) const;
    void need(std::size_t n, const std::string& inside) const;
    std::string readString(const std::string& inside);

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_records = 0;
    PacketHeader m_header;
    RowCodec m_codec;
    bool m_checkBooleans = false, m_checkSizes = false;
};

} // namespace zerol
