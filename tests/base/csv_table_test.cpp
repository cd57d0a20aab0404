// CSV sample files: reading, the CSV table, and the export of any table.

#include "base/csv_table.h"
#include "base/date_time.h"
#include "base/error.h"

#include <gtest/gtest.h>

using namespace zerol;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// CR, LF and CRLF each end a line, and empty lines produce no record. A quote inside an unquoted
// value is kept literally ("ab\"c"), and text after a closing quote is appended to the value
// ("\"q\"tail" gives "qtail").
TEST(CsvRead, SplitsLinesAndValues) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"a\r1\r\r\n\n2\n", {{"a"}, {"1"}, {"2"}}}, // CR, LF and empty lines
        {" a , b ", {{" a ", " b "}}},              // blanks are kept
        {"\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"", {{"x,y", "say \"hi\"", "two\r\nlines"}}},
        {",\"\",", {{"", "", ""}}},
        {"ab\"c,\"q\"tail", {{"ab\"c", "qtail"}}},
        {"\xEF\xBB\xBFRID,Email", {{"RID", "Email"}}}, // a byte-order mark is dropped
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readCsv(c.text), c.lines);
    }
    try {
        readCsv("a,b\r\n1,\"open\r\nstill open");
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), "CSV: the quoted value that starts on line 2 is not closed");
    }
}

TEST(CsvTable, LoadsTextFieldsCutTo255Characters) {
    // Three bytes per character make the 255-character cut land at 765 bytes, which checks that
    // the limit counts characters.
    const std::string korean = "\xEA\xB0\x80"; // one character, three bytes
    std::string longValue;
    for (int i = 0; i < 300; ++i)
        longValue += korean;
    MemTable t;
    // The second line has fewer values than names, so its missing fields stay null.
    loadFromCsv(t, "RID,First_Name,ETCS\r\n1,\"Kim, J\"," + longValue + "\r\n2,Lee\r\n");
    ASSERT_EQ(t.fieldCount(), 3);
    EXPECT_EQ(t.fieldDefs()[1].name, "First_Name");
    EXPECT_EQ(t.fieldDefs()[1].size, 255);
    EXPECT_EQ(t.recordCount(), 2);
    // A loaded file counts as unchanged data, not as inserts.
    EXPECT_EQ(t.changeCount(), 0);
    t.first();
    // Field lookup ignores case.
    EXPECT_EQ(t.field("first_name").asString(), "Kim, J");
    EXPECT_EQ(t.field("ETCS").asString().size(), 255u * 3);
    t.next();
    EXPECT_EQ(t.field("RID").asString(), "2");
    EXPECT_TRUE(t.field("ETCS").isNull()); // a short line leaves the rest empty
}

TEST(CsvTable, RefusesBadFilesAndKeepsTheTable) {
    MemTable t;
    // This load must survive every failed load below, so a bad file has to be refused before the
    // table is replaced.
    loadFromCsv(t, "A\r\nkept\r\n");
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "CSV: there is no line of field names"},
        {"A,B\r\n1,2,3\r\n", "CSV: record 1 has 3 values for 2 field names"},
        {"A,,B\r\n", "CSV: field name 2 is empty"},
        {"RID,rid\r\n", "CSV: the field name \"rid\" is repeated"},
    };
    // Field names count from 1. The repeat check ignores case, so "RID" and "rid" collide.
    for (const auto& c : cases) {
        try {
            loadFromCsv(t, c.text);
            ADD_FAILURE() << c.text;
        } catch (const ReadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    t.first();
    EXPECT_EQ(t.field("A").asString(), "kept");
}

TEST(CsvExport, QuotesWhereNeededAndFormatsDates) {
    MemTable t;
    t.addField("RID", FieldType::Integer);
    t.addField("Email", FieldType::String, 40);
    t.addField("Created", FieldType::DateTime);
    t.addField("Score", FieldType::Float);
    t.addField("Note", FieldType::Memo);
    t.open();
    DateTimeParts p;
    p.year = 2024, p.month = 2, p.day = 9, p.hour = 7, p.minute = 5, p.second = 3;
    t.appendRecord({1, "a@b.c", encodeDateTime(p), 0.5, "plain"});
    t.appendRecord({2, " lead", nullptr, nullptr, "say \"hi\""});
    t.appendRecord({3, "trail ", nullptr, 1e20, "x,y"});
    t.appendRecord({4, "", nullptr, nullptr, "two\r\nlines"});
    // Every line, the last included, ends in CRLF. Nulls become empty values. A value is quoted
    // when it has leading or trailing blanks, a quote, a comma or a line break. The date
    // 2024-02-09 07:05:03 becomes "240209 07:05:03", two digits per part, and 1e20 becomes "1E20".
    // Record 4's empty email stays bare because other values share its line.
    EXPECT_EQ(saveToCsv(t), "RID,Email,Created,Score,Note\r\n"
                            "1,a@b.c,240209 07:05:03,0.5,plain\r\n"
                            "2,\" lead\",,,\"say \"\"hi\"\"\"\r\n"
                            "3,\"trail \",,1E20,\"x,y\"\r\n"
                            "4,,,,\"two\r\nlines\"\r\n");

    // Only the visible records, in their order.
    t.setIndexFieldNames("Email");
    t.setFilter("RID=3");
    t.setFiltered(true);
    // Only the filtered record is written, under the current index order.
    EXPECT_EQ(saveToCsv(t), "RID,Email,Created,Score,Note\r\n3,\"trail \",,1E20,\"x,y\"\r\n");
}

TEST(CsvExport, WhatIsSavedLoadsBack) {
    MemTable t;
    const std::string text =
        "SID,Email,AQList\r\n7,\" a \",\"#1,#2\"\r\n8,\"q\"\"uote\",\"l1\r\nl2\"\r\n";
    loadFromCsv(t, text);
    EXPECT_EQ(saveToCsv(t), text);
    // An empty value alone on its line is written quoted, or the record
    // would read back as an empty line and be lost.
    loadFromCsv(t, "Email\r\nx\r\n\"\"\r\ny\r\n");
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(saveToCsv(t), "Email\r\nx\r\n\"\"\r\ny\r\n");
    // A first name that itself begins with a byte-order mark keeps it.
    loadFromCsv(t, "\xEF\xBB\xBF\xEF\xBB\xBFSID\r\n");
    MemTable back;
    loadFromCsv(back, saveToCsv(t));
    EXPECT_EQ(back.fieldDefs()[0].name, "\xEF\xBB\xBFSID");
}

} // namespace
