// Every packet written by the platform's own library loads to the fields and
// rows the platform reads from it, and saves back to the same bytes; where
// the platform departs from the documented layout, the documented result.

#include "base/decimal.h"
#include "base/error.h"
#include "base/packet.h"
#include "base/packet_reader.h"
#include "common/table_dump.h"
#include "common/testdata.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

using namespace zerol;
using namespace zerol::test;
using json = nlohmann::json;

namespace {

std::string packetBytes(const std::string& name) {
    return readFile(testdataPath("packets/" + name + ".bds"));
}
json vectorJson(const std::string& name) {
    return json::parse(readFile(testdataPath("packets/" + name + ".json")));
}

// The vectors for which keep(name, its JSON) holds.
template <typename Keep> std::vector<std::string> vectors(Keep keep) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(testdataPath("packets"))) {
        std::string name = e.path().stem().string();
        if (e.path().extension() == ".json" && keep(name, vectorJson(name))) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Vectors whose platform reading departs from the documented layout: the
// documented result is checked by its own test below.
const std::set<std::string> kDeparting = {
    "display_name_differs",              // the name is the first string
    "version_99",                        // the version byte is checked
    "old_identifier",                    // the older layout's records are read
    "zero_fields",                       // a table without fields opens
    "widememo_utf8_bytes",               // wide memo is UTF-8
    "log_edited_after_deleted_previous", // deletions may stand between old and new values
};

// The loaded value against the platform's reading of it.
void expectValue(const FieldDef& def, const Value& got, const json& want,
                 const std::string& where) {
    SCOPED_TRACE(where + " field " + def.name);
    if (want.is_null()) {
        EXPECT_TRUE(got.isNull());
        return;
    }
    // Wide memo is read as UTF-16 and variable bytes come back damaged on the
    // platform; the raw entries check these fields instead.
    if (def.type == FieldType::WideMemo || want.is_object()) return;
    ASSERT_FALSE(got.isNull());
    switch (def.type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::FixedWideChar:
    case FieldType::Memo:
        EXPECT_EQ(got.text(), want.get<std::string>());
        break;
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Graphic:
        EXPECT_EQ(hex(got.text()), want.get<std::string>());
        break;
    case FieldType::Boolean:
        EXPECT_EQ(got.boolean(), want.get<bool>());
        break;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        EXPECT_EQ(got.floating(), want.get<double>());
        break;
    case FieldType::BCD:
        EXPECT_EQ(got.integer(), std::llround(want.get<double>() * 10000));
        break;
    case FieldType::FMTBcd:
        EXPECT_EQ(fmtBcdToText(got.text()), want.get<std::string>());
        break;
    default:
        EXPECT_EQ(got.integer(), want.get<std::int64_t>());
    }
}

// A raw entry value against the file's listing (Booleans as the stored
// number, BCD as the stored integer, FMTBcd and bytes as hex).
void expectRawValue(const FieldDef& def, const ValueSpan& span, const Value& decoded,
                    const json& want, const std::string& where) {
    SCOPED_TRACE(where + " field " + def.name);
    if (want.is_null()) {
        EXPECT_TRUE(span.null);
        return;
    }
    ASSERT_FALSE(span.null);
    if (def.type == FieldType::Boolean) {
        std::uint16_t v;
        std::memcpy(&v, span.data, 2);
        EXPECT_EQ(v, want.get<int>());
    } else if (decoded.isInteger()) {
        EXPECT_EQ(decoded.integer(), want.get<std::int64_t>());
    } else if (decoded.isFloat()) {
        EXPECT_EQ(decoded.floating(), want.get<double>());
    } else if (isTextType(def.type) || def.type == FieldType::Memo) {
        EXPECT_EQ(decoded.text(), want.get<std::string>());
    } else {
        EXPECT_EQ(hex(decoded.text()), want.get<std::string>());
    }
}

MemTable::UpdateStatus statusOf(const std::string& s) {
    if (s == "modified") return MemTable::UpdateStatus::Modified;
    if (s == "inserted") return MemTable::UpdateStatus::Inserted;
    return MemTable::UpdateStatus::Unmodified;
}

class LoadVector : public ::testing::TestWithParam<std::string> {};
class EntriesVector : public ::testing::TestWithParam<std::string> {};
class SaveVector : public ::testing::TestWithParam<std::string> {};

TEST_P(LoadVector, LoadsAsThePlatformReadsIt) {
    const std::string name = GetParam();
    const json want = vectorJson(name);
    const std::string bytes = packetBytes(name);
    MemTable t;
    if (want.contains("error")) {
        try {
            loadFromPacket(t, bytes);
            FAIL() << "loaded a packet the platform refuses";
        } catch (const ReadError& e) {
            const std::string expected = want["error"];
            EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
            // A cut-short packet says where it ends.
            if (expected == "Stream read error" && !bytes.empty()) {
                EXPECT_NE(std::string(e.what()).find("byte " + std::to_string(bytes.size())),
                          std::string::npos)
                    << e.what();
            }
        }
        return;
    }
    loadFromPacket(t, bytes);
    ASSERT_TRUE(t.active());
    ASSERT_EQ(t.fieldCount(), static_cast<int>(want["fields"].size()));
    for (int i = 0; i < t.fieldCount(); ++i) {
        const FieldDef& d = t.fieldDefs()[static_cast<std::size_t>(i)];
        const json& w = want["fields"][static_cast<std::size_t>(i)];
        EXPECT_EQ(d.name, w["name"].get<std::string>());
        EXPECT_EQ(static_cast<int>(d.type), w["type"].get<int>());
        EXPECT_EQ(d.size, w["size"].get<int>());
        EXPECT_EQ(d.readOnly, w["readonly"].get<bool>());
    }
    EXPECT_EQ(t.autoIncrement(), want["autoinc"].get<int>());
    EXPECT_EQ(t.changeCount(), want["change_count"].get<int>());
    ASSERT_EQ(t.recordCount(), static_cast<int>(want["rows"].size()));
    t.first();
    for (const json& row : want["rows"]) {
        std::string where = "row " + std::to_string(t.recNo());
        EXPECT_EQ(t.updateStatus(), statusOf(row["status"])) << where;
        for (int i = 0; i < t.fieldCount(); ++i) {
            expectValue(t.fieldDefs()[static_cast<std::size_t>(i)], t.field(i).value(),
                        row["values"][static_cast<std::size_t>(i)], where);
            if (row.contains("old"))
                expectValue(t.fieldDefs()[static_cast<std::size_t>(i)], t.field(i).oldValue(),
                            row["old"][static_cast<std::size_t>(i)], where + " (old)");
        }
        t.next();
    }
    EXPECT_TRUE(t.eof());
}

TEST_P(EntriesVector, ReadAsListed) {
    const std::string name = GetParam();
    const json want = vectorJson(name);
    const std::string bytes = packetBytes(name);
    PacketReader r(bytes);
    const auto& defs = r.header().fields;
    PacketEntry e;
    std::size_t n = 0;
    for (; r.next(e); ++n) {
        ASSERT_LT(n, want["entries"].size());
        const json& w = want["entries"][n];
        std::string where = name + " entry " + std::to_string(n);
        EXPECT_EQ(e.state, w["state"].get<int>()) << where;
        if (e.state) {
            EXPECT_EQ(e.order, w["order"].get<int>()) << where;
        }
        EXPECT_EQ(hex(e.image.substr(0, r.codec().nullMapSize())), w["nulls"].get<std::string>())
            << where;
        for (int i = 0; i < r.codec().fieldCount(); ++i) {
            ValueSpan s = r.codec().span(e.image, i);
            expectRawValue(defs[static_cast<std::size_t>(i)], s, r.codec().decode(i, s),
                           w["values"][static_cast<std::size_t>(i)], where);
        }
    }
    EXPECT_EQ(n, want["entries"].size());
    if (want.contains("trailing_bytes")) {
        EXPECT_EQ(r.trailingBytes(), want["trailing_bytes"].get<std::size_t>());
    }
}

// Saving what was loaded gives back the packet's bytes wherever the
// platform writes the documented layout.
TEST_P(SaveVector, SavesTheSameBytes) {
    const std::string name = GetParam();
    static const std::set<std::string> differs = {
        "trailing_garbage",
        "marker_first_not_fe",
        "display_name_differs",
        "string_longer_than_size",
        "old_identifier",
        "state8_without_old",
        "log_deleted_adjacent_backward",
        "log_edited_after_deleted_previous",
    };
    const std::string bytes = packetBytes(name);
    MemTable t;
    loadFromPacket(t, bytes);
    const std::string saved = saveToPacket(t);
    if (differs.count(name)) {
        EXPECT_NE(hex(saved), hex(bytes));
        // What the documented layout gives is stable: it loads to the same
        // table and saves to itself.
        MemTable again;
        loadFromPacket(again, saved);
        EXPECT_EQ(hex(saveToPacket(again)), hex(saved));
        EXPECT_EQ(describeEntries(saveToPacket(again)), describeEntries(saved));
        return;
    }
    EXPECT_EQ(hex(saved), hex(bytes));
}

const auto vectorName = [](const auto& info) { return info.param; };
INSTANTIATE_TEST_SUITE_P(Packets, LoadVector,
                         ::testing::ValuesIn(vectors([](const std::string& n, const json&) {
                             return !kDeparting.count(n);
                         })),
                         vectorName);
INSTANTIATE_TEST_SUITE_P(Packets, EntriesVector,
                         ::testing::ValuesIn(vectors([](const std::string& n, const json& j) {
                             return j.contains("entries") && !j.contains("raw_error") &&
                                    n != "version_99";
                         })),
                         vectorName);
INSTANTIATE_TEST_SUITE_P(Packets, SaveVector,
                         ::testing::ValuesIn(vectors([](const std::string& n, const json& j) {
                             return !j.contains("error") ? n != "version_99"
                                                         : kDeparting.count(n) > 0;
                         })),
                         vectorName);

// The departures: the documented reading and the documented layout.
TEST(PacketDepartures, DocumentedResults) {
    const std::string header = unhex("42696e42756644617461536574140200"
                                     "020000006964020000006964000003000001000000730100000073"
                                     "0a00010000"
                                     "01000000");
    struct Case {
        std::string vector;
        std::string entries; // as saved after loading
        int changeCount;
    };
    const Case cases[] = {
        // The name is taken from the first string and written twice.
        {"display_name_differs", "0:1,a", 0},
        // The older identifier reads the same records and saves the current layout.
        {"old_identifier", "0:1,a 0:2,b 0:3,c", 0},
        // A change without old values is a plain record.
        {"state8_without_old", "0:1,a", 0},
        // Deletions at one place go out oldest first.
        {"log_deleted_adjacent_backward", "0:1,a 2/0:3,c 2/1:2,b 0:4,d", 2},
        // Deleted b stands between c's old and new values; both carry c's order.
        {"log_edited_after_deleted_previous", "0:1,a 1/0:3,c 2/1:2,b 8/0:3,C", 2},
        // Texts longer than their field are cut to its size.
        {"string_longer_than_size", "0:1,abcdefghij", 0},
        // Nothing after the last record is kept.
        {"trailing_garbage", "0:1,a 0:2,b 0:3,c", 0},
        {"marker_first_not_fe", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vector);
        MemTable t;
        loadFromPacket(t, packetBytes(c.vector));
        const std::string saved = saveToPacket(t);
        EXPECT_EQ(describeEntries(saved), c.entries);
        EXPECT_EQ(t.changeCount(), c.changeCount);
        if (c.vector != "display_name_differs") {
            EXPECT_EQ(hex(saved.substr(0, header.size())), hex(header));
        }
    }
    // The name is the first string and is written twice.
    MemTable t;
    loadFromPacket(t, packetBytes("display_name_differs"));
    EXPECT_EQ(t.fieldDefs()[0].name, "id");
    EXPECT_EQ(t.fieldDefs()[1].name, "s");
    EXPECT_TRUE(t.fieldDefs()[1].readOnly);
    EXPECT_EQ(hex(saveToPacket(t)), "42696e42756644617461536574140200"
                                    "020000006964020000006964000003000001000000730100000073"
                                    "0a00010001"
                                    "07000000"
                                    "fe0000010000000100000061");
}

TEST(PacketDepartures, WideMemoIsUtf8AndZeroFieldsOpen) {
    MemTable t;
    loadFromPacket(t, packetBytes("widememo_utf8_bytes"));
    t.first();
    EXPECT_EQ(t.field("wm").asString(), "\xED\x95\x9C\xEA\xB5\xAD");
    EXPECT_EQ(saveToPacket(t), packetBytes("widememo_utf8_bytes"));

    loadFromPacket(t, packetBytes("all_types"));
    t.first();
    EXPECT_EQ(hex(t.field("fWideMemo").asString()), "04c7dcb420006d0065006d006f00");
    EXPECT_EQ(hex(t.field("fVarBytes").asString()), "010203");

    loadFromPacket(t, packetBytes("zero_fields"));
    EXPECT_TRUE(t.active());
    EXPECT_EQ(t.fieldCount(), 0);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(saveToPacket(t), packetBytes("zero_fields"));
}

TEST(PacketDepartures, OtherVersionsAreRefused) {
    MemTable t;
    try {
        loadFromPacket(t, packetBytes("version_99"));
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("The data-stream format is not recognized", 0), 0u)
            << e.what();
    }
}

} // namespace
