// The packet layout at its edges: null maps, empty and null texts, every
// type code, refused and cut-short packets.

#include "base/error.h"
#include "base/packet.h"
#include "common/table_dump.h"
#include "common/testdata.h"

#include <gtest/gtest.h>

using namespace zerol;
using namespace zerol::test;

namespace {

// Loads the bytes into a fresh table and returns the ReadError's message, or an empty string when
// the load succeeds. Exceptions of any other type reach the test. Callers compare only the start
// of this text.
std::string loadError(std::string_view bytes) {
    MemTable t;
    try {
        loadFromPacket(t, bytes);
    } catch (const ReadError& e) {
        return e.what();
    }
    return "";
}

// Nine fields with only f0 and f1 set need a two-byte null map, one bit per field. The record's 18
// bytes are: marker and state 2, order 4, map 2, f0's count 4, and f1's count 4 plus its 2
// letters.
TEST(PacketLayout, NullMapAndTexts) {
    MemTable t;
    for (int i = 0; i < 9; ++i)
        t.addField("f" + std::to_string(i), FieldType::String, 5);
    t.open();
    t.append();
    t.field("f0").setAsString(""); // an empty text: a zero count
    t.field("f1").setAsString("ab");
    t.post();
    const std::string saved = saveToPacket(t);
    // The record: marker, state 4 (inserted) with update order 0, a two-byte
    // null map with fields 2..8 null (field 8 is bit 0 of the second byte),
    // then f0 and f1.
    const std::string record = saved.substr(saved.size() - 18);
    EXPECT_EQ(hex(record), "fe04"
                           "00000000"
                           "fc01"
                           "00000000"
                           "02000000"
                           "6162");

    MemTable back;
    // After reloading, the empty text must still read as a value rather than as null, and the
    // unset last field must stay null.
    loadFromPacket(back, saved);
    back.first();
    EXPECT_FALSE(back.field("f0").isNull());
    EXPECT_EQ(back.field("f0").asString(), "");
    EXPECT_TRUE(back.field("f8").isNull());
}

// A table with fields but no records must save exactly the stored header-only packet, so nothing
// is written after the header.
TEST(PacketLayout, EmptyTableIsHeaderOnly) {
    MemTable t;
    t.addField("id", FieldType::Integer);
    t.addField("s", FieldType::String, 10);
    t.open();
    EXPECT_EQ(saveToPacket(t), readFile(testdataPath("packets/header_only.bds")));
}

// Loading and then saving must reproduce the packet byte for byte, and each column must read back
// its own type and value.
TEST(PacketLayout, EveryTypeCodeRoundTrips) {
    struct Column {
        FieldType type;
        std::uint16_t size;
        Value value;
    };
    const std::vector<Column> columns = {
        {FieldType::String, 10, Value("t\xC3\xA9xt")},
        {FieldType::Smallint, 0, Value(-2)},
        {FieldType::Integer, 0, Value(-70000)},
        {FieldType::Word, 0, Value(65535)},
        {FieldType::Boolean, 0, Value(true)},
        {FieldType::Float, 0, Value(0.1)},
        {FieldType::Currency, 0, Value(12.3456)},
        {FieldType::BCD, 4, Value(static_cast<std::int64_t>(-999999999))},
        {FieldType::Date, 0, Value(45000.0)},
        {FieldType::Time, 0, Value(0.75)},
        {FieldType::DateTime, 0, Value(45351.57326967592)},
        {FieldType::Bytes, 3, Value(std::string("\x00\x01\x02", 3))},
        {FieldType::VarBytes, 6, Value(std::string("\xFF\x00", 2))},
        {FieldType::AutoInc, 0, Value(7)},
        {FieldType::Blob, 0, Value(std::string("\x00\xFE", 2))},
        {FieldType::Memo, 0, Value("line1\r\nline2")},
        {FieldType::Graphic, 0, Value("GIF89a")},
        {FieldType::FixedChar, 5, Value("ABCDE")},
        {FieldType::WideString, 3, Value("\xEA\xB0\x80\xEB\x82\x98")},
        {FieldType::LargeInt, 0, Value(static_cast<std::int64_t>(-9223372036854775807LL - 1))},
        {FieldType::FMTBcd, 4, Value("-123.45")},
        {FieldType::FixedWideChar, 2, Value("\xEA\xB0\x80")},
        {FieldType::WideMemo, 0, Value("\xEC\x9C\x84\xEB\x93\x9C memo")},
        {static_cast<FieldType>(35), 4, Value("{ab}")},      // a GUID text
        {static_cast<FieldType>(18), 0, Value("formatted")}, // a blob kind
        {static_cast<FieldType>(40), 3, Value("xyz")},       // unknown: its declared size
    };
    MemTable t;
    for (std::size_t i = 0; i < columns.size(); ++i)
        t.addField("c" + std::to_string(i), columns[i].type, columns[i].size);
    t.open();
    t.append();
    for (std::size_t i = 0; i < columns.size(); ++i)
        t.field(static_cast<int>(i)).setValue(columns[i].value);
    t.post();
    t.append(); // and a record of nulls but the auto-increment field
    t.post();
    const std::string saved = saveToPacket(t);

    MemTable back;
    loadFromPacket(back, saved);
    // This one comparison covers the header's field list and both records.
    EXPECT_EQ(saveToPacket(back), saved);
    back.first();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        Field f = back.field(static_cast<int>(i));
        EXPECT_EQ(f.type(), columns[i].type);
        // FMTBcd is compared through its text. Type 35 comes back as five bytes, "{ab}" followed
        // by a zero byte, although its size is 4.
        if (columns[i].type == FieldType::FMTBcd)
            EXPECT_EQ(f.asString(), "-123.45");
        else if (static_cast<int>(columns[i].type) == 35)
            EXPECT_EQ(f.value(), Value(std::string("{ab}\0", 5)));
        else
            EXPECT_EQ(f.value(), columns[i].value);
    }
    back.next();
    EXPECT_EQ(back.field("c13").asInteger(), 2); // the counter moved on with the first record
    EXPECT_TRUE(back.field("c0").isNull());
}

// Each case is either a whole packet or a copy of the edited-log file with bytes overwritten in
// place, so its length is unchanged. Byte 59, which is 52 plus 7, holds the length of record 1's
// text. Byte 66 holds the update order of the old values at 64. Byte 81 is the state byte of the
// changed record at 80, so writing 0x04 there makes it an insert that follows old values.
TEST(PacketErrors, RefusedWithTheirReason) {
    const std::string good = readFile(testdataPath("packets/log_edited.bds"));
    // Records start at byte 52: (1,"a") plain, old (2,"b") at 64, changed (2,"B") at 80.
    const std::size_t records = 52;
    auto patched = [&](std::size_t at, std::string_view bytes) {
        std::string p = good;
        p.replace(at, bytes.size(), bytes);
        return p;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"html", "<html>500</html>", "The data-stream format is not recognized"},
        {"short prefix", "BinBuf",
         "Stream read error: the packet ends at byte 6, inside the identifier"},
        {"negative text length", patched(records + 7, "\xF0\xFF\xFF\xFF"),
         "The data-stream format is not recognized: a negative length at byte 59"},
        {"negative order", patched(66, "\xFF\xFF\xFF\xFF"),
         "The data-stream format is not recognized: a negative update order"},
        {"old values then an insert", patched(81, "\x04"),
         "The data-stream format is not recognized: old values without their changed record"},
        {"cut in a length", good.substr(0, 62),
         "Stream read error: the packet ends at byte 62, inside the length of field \"s\" of "
         "record 1"},
        {"cut in a value", good.substr(0, 63),
         "Stream read error: the packet ends at byte 63, inside the value of field \"s\" of record "
         "1"},
        {"cut in an order", good.substr(0, 67),
         "Stream read error: the packet ends at byte 67, inside the update order of record 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the start of the message is compared, so any detail after the expected text is
        // allowed.
        EXPECT_EQ(loadError(c.bytes).substr(0, std::strlen(c.message)), c.message);
    }
}

// Cut anywhere, a packet either ends at a record boundary and loads, or is
// refused as cut short at that byte; the table keeps what it held.
TEST(PacketErrors, EveryPrefixLoadsOrSaysWhereItEnds) {
    const std::string good = readFile(testdataPath("packets/all_types.bds"));
    MemTable t;
    fillLetters(t, 2);
    const std::string before = saveToPacket(t);
    int loaded = 0;
    // The full length is never tried, so only the header boundary and the first two record
    // boundaries can load.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::string cut = good.substr(0, n);
        try {
            MemTable fresh;
            loadFromPacket(fresh, cut);
            ++loaded;
        } catch (const ReadError& e) {
            std::string m = e.what();
            EXPECT_EQ(
                m.rfind("Stream read error: the packet ends at byte " + std::to_string(n) + ",", 0),
                0u)
                << m;
            // Loading the same cut into t, which holds two records, must also fail. The check
            // after the loop shows that a failed load leaves t saving the same bytes as before.
            EXPECT_THROW(loadFromPacket(t, cut), ReadError);
        }
    }
    EXPECT_EQ(loaded, 3); // after the header and after the first two records
    EXPECT_EQ(saveToPacket(t), before);
}

} // namespace
