/*
 * Parses a dataset packet without copying record data. The constructor reads and checks the
 * identifier, version, field definitions and auto-increment value, then builds the row codec; next
 * then walks the record entries one at a time. Each entry's image is a view into the caller's
 * bytes, which must outlive its use. Every read is preceded by a length test, so a cut-short
 * packet throws with a message saying where it ended. Flags set while reading the fields let next
 * skip the Boolean and size checks when no field needs them.
 */
#include "base/packet_reader.h"

#include "base/error.h"
#include "base/utf8.h"

#include <cstring>

namespace zerol {
namespace {

std::uint16_t readUint16(const char* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

} // namespace

// The reported byte is the packet's total length, where it ran out.
void PacketReader::cutShort(const std::string& inside) const {
    throw ReadError("Stream read error: the packet ends at byte " + std::to_string(m_bytes.size()) +
                    ", inside " + inside);
}

void PacketReader::need(std::size_t n, const std::string& inside) const {
    // Subtracting from the size, rather than adding n to m_pos, cannot overflow.
    if (m_bytes.size() - m_pos < n) cutShort(inside);
}

std::string PacketReader::readString(const std::string& inside) {
    need(4, inside);
    std::int32_t n = readInt32(m_bytes.data() + m_pos);
    // The byte reported is where the length itself starts.
    if (n < 0)
        throw ReadError("The data-stream format is not recognized: a negative length at byte " +
                        std::to_string(m_pos) + ", in " + inside);
    m_pos += 4;
    need(static_cast<std::size_t>(n), inside);
    std::string s(m_bytes.substr(m_pos, static_cast<std::size_t>(n)));
    m_pos += static_cast<std::size_t>(n);
    return s;
}

PacketReader::PacketReader(std::string_view bytes) : m_bytes(bytes) {
    const std::size_t idLen = kPacketIdentifier.size();
    std::string_view id = bytes.substr(0, idLen);
    // Only as many bytes as are present are compared, so a prefix of either identifier, empty
    // input included, gets the cut-short error from need rather than the not-recognized one.
    bool current = id == kPacketIdentifier.substr(0, id.size());
    bool old = id == kOldPacketIdentifier.substr(0, id.size());
    if (!current && !old) throw ReadError("The data-stream format is not recognized");
    need(idLen, "the identifier");
    m_pos = idLen;
    // The older layout has no version byte.
    m_header.oldLayout = !current;
    if (current) {
        need(1, "the version byte");
        m_header.version = static_cast<std::uint8_t>(bytes[m_pos++]);
        if (m_header.version != kPacketVersion)
            throw ReadError("The data-stream format is not recognized: version " +
                            std::to_string(m_header.version) + " (" +
                            std::to_string(kPacketVersion) + " expected)");
    }
    need(2, "the field count");
    std::uint16_t count = readUint16(bytes.data() + m_pos);
    m_pos += 2;
    m_header.fields.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string where = "the definition of field " + std::to_string(i + 1);
        FieldDef def;
        def.name = readString(where);
        readString(where); // the display name; the name is the first string
        need(5, where);
        def.size = readUint16(bytes.data() + m_pos);
        def.type = static_cast<FieldType>(readUint16(bytes.data() + m_pos + 2));
        // Only a byte of exactly 1 marks the field read-only.
        def.readOnly = bytes[m_pos + 4] == 1;
        m_pos += 5;
        if (def.type == FieldType::Boolean) m_checkBooleans = true;
        if (def.size > 0 && (isTextType(def.type) || def.type == FieldType::Bytes))
            m_checkSizes = true;
        m_header.fields.push_back(std::move(def));
    }
    need(4, "the auto-increment value");
    m_header.autoIncrement = readInt32(bytes.data() + m_pos);
    m_pos += 4;
    m_codec = RowCodec(m_header.fields);
}

bool PacketReader::next(PacketEntry& e) {
    // A byte other than the record marker ends reading without an error; trailingBytes reports
    // what is left.
    if (m_pos >= m_bytes.size() || static_cast<unsigned char>(m_bytes[m_pos]) != kRecordMarker)
        return false;
    ++m_records;
    auto where = [&]() { return "record " + std::to_string(m_records); };
    e.offset = m_pos;
    e.needsNormalising = false;
    if (m_bytes.size() - m_pos < 2) cutShort("the row state of " + where());
    // The high four bits of the row-state byte are dropped.
    e.state = static_cast<std::uint8_t>(m_bytes[m_pos + 1]) & 0x0F;
    m_pos += 2;
    e.order = 0;
    if (e.state != 0) {
        need(4, "the update order of " + where());
        e.order = readInt32(m_bytes.data() + m_pos);
        m_pos += 4;
    }
    const std::size_t start = m_pos;
    const std::uint32_t mapSize = m_codec.nullMapSize();
    if (m_bytes.size() - m_pos < mapSize) cutShort("the null map of " + where());
    const char* map = m_bytes.data() + m_pos;
    m_pos += mapSize;
    const int n = m_codec.fieldCount();
    const auto& defs = m_header.fields;
    for (int i = 0; i < n; ++i) {
        // A set null-map bit, least significant first, means the field stores no bytes: field 10
        // is bit 2 of byte 1.
        if ((static_cast<unsigned char>(map[i >> 3]) >> (i & 7)) & 1) continue;
        const FieldLayout& l = m_codec.layout(i);
        std::size_t left = m_bytes.size() - m_pos;
        const char* p = m_bytes.data() + m_pos;
        if (l.encoding == Encoding::Fixed) {
            if (left < l.width)
                cutShort("the value of field \"" + defs[static_cast<std::size_t>(i)].name +
                         "\" of " + where());
            // A Boolean is flagged when its first two bytes disagree about being zero, or are
            // non-zero but not both 0xFF: 00 00 and FF FF pass, 01 00 and 00 01 are flagged.
            if (m_checkBooleans && defs[static_cast<std::size_t>(i)].type == FieldType::Boolean &&
                ((p[0] != 0) != (p[1] != 0) || (p[0] != 0 && (p[0] != '\xFF' || p[1] != '\xFF'))))
                e.needsNormalising = true;
            m_pos += l.width;
            continue;
        }
        if (left < 4)
            cutShort("the length of field \"" + defs[static_cast<std::size_t>(i)].name + "\" of " +
                     where());
        std::uint32_t len = readUint32(p);
        // Only Text lengths are tested for a negative value; other lengths are taken as unsigned,
        // and a huge one fails the next test as cut short.
        if (l.encoding == Encoding::Text && static_cast<std::int32_t>(len) < 0)
            throw ReadError("The data-stream format is not recognized: a negative length at byte " +
                            std::to_string(m_pos) + ", in field \"" +
                            defs[static_cast<std::size_t>(i)].name + "\" of " + where());
        // left is at least 4 here, so left - 4 cannot wrap.
        if (left - 4 < len)
            cutShort("the value of field \"" + defs[static_cast<std::size_t>(i)].name + "\" of " +
                     where());
        if (m_checkSizes) {
            const FieldDef& d = defs[static_cast<std::size_t>(i)];
            // Bytes are flagged at any length other than the declared size. Texts are flagged only
            // when longer than a positive size: String and FixedChar by bytes, other text types by
            // characters, counted only once the bytes exceed the size; a 5-byte, 3-character value
            // in a size-4 field is flagged only as a String or FixedChar.
            if (d.type == FieldType::Bytes
                    ? len != d.size
                    : isTextType(d.type) && d.size > 0 && len > d.size &&
                          (d.type == FieldType::String || d.type == FieldType::FixedChar ||
                           charCount(std::string_view(p + 4, len)) > d.size))
                e.needsNormalising = true;
        }
        m_pos += 4 + len;
    }
    // The image runs from the null map through the last value, leaving out the marker, state and
    // order.
    e.image = m_bytes.substr(start, m_pos - start);
    return true;
}

} // namespace zerol
