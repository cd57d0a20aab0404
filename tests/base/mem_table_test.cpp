// The in-memory table: cursor, editing states, events, fields and values.

#include "base/error.h"
#include "common/table_dump.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zerol;
using namespace zerol::test;

namespace {

// Starts from first() and leaves the cursor on the last record with eof set, so callers reposition
// afterwards.
std::string walk(MemTable& t) {
    std::string out;
    for (t.first(); !t.eof(); t.next())
        out += t.field("s").asString();
    return out;
}

TEST(MemTableCursor, MovesOverTheRecords) {
    MemTable t;
    fillLetters(t, 3);
    t.first();
    // bof holds while on the first record, not only before it, and prior() from there stays put.
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.recNo(), 1);
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.field("s").asString(), "a");
    t.next();
    t.next();
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_FALSE(t.eof());
    t.next(); // past the last: stays on it
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.field("s").asString(), "c");
    t.setRecNo(2);
    EXPECT_EQ(t.field("id").asInteger(), 2);
    EXPECT_FALSE(t.eof() || t.bof());
    t.last();
    // last() also sets eof.
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(walk(t), "abc");

    // Deleting moves to the next record, or to the previous one at the end.
    t.setRecNo(2);
    t.deleteRecord();
    EXPECT_EQ(t.field("s").asString(), "c");
    t.deleteRecord();
    EXPECT_EQ(t.field("s").asString(), "a");
    t.deleteRecord();
    // On an empty table both eof and bof hold, recNo is 0, fields read as null, and a further
    // delete throws.
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof() && t.bof());
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_TRUE(t.field("s").isNull());
    EXPECT_THROW(t.deleteRecord(), Error);
}

TEST(MemTableCursor, ClosedTableRefusesWork) {
    MemTable t;
    t.addField("id", FieldType::Integer);
    // A closed table refuses navigation and editing, and an open one refuses new fields.
    EXPECT_THROW(t.first(), Error);
    EXPECT_THROW(t.append(), Error);
    t.open();
    EXPECT_THROW(t.addField("x", FieldType::Integer), Error);
    t.appendRecord({Value(5)});
    t.close();
    EXPECT_FALSE(t.active());
    t.open(); // closing keeps the records
    EXPECT_EQ(t.recordCount(), 1);
    // emptyTable drops the records and the change log together, so changeCount returns to 0.
    t.emptyTable();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.changeCount(), 0);
}

TEST(MemTableEditing, StatesAndInsertPosition) {
    MemTable t;
    fillLetters(t, 3);
    EXPECT_EQ(t.state(), MemTable::State::Browse);
    t.setRecNo(2);
    // The new record goes in at the current position, before b. It keeps recNo 2 and starts with
    // null fields.
    ASSERT_TRUE(t.insert());
    EXPECT_EQ(t.state(), MemTable::State::Insert);
    EXPECT_TRUE(t.field("s").isNull());
    t.field("s").setAsString("x");
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.field("s").asString(), "x");
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(walk(t), "axbc");

    // Moving away posts a pending edit; cancel drops it.
    t.first();
    t.edit();
    t.field("s").setAsString("A");
    // Moving with next() posts the pending "A" edit, so the state is Browse before the next edit.
    t.next();
    EXPECT_EQ(t.state(), MemTable::State::Browse);
    t.edit();
    t.field("s").setAsString("Z");
    EXPECT_EQ(t.field("s").asString(), "Z");
    t.cancel();
    EXPECT_EQ(walk(t), "Axbc");

    // Delete while inserting only cancels; edit of an empty table appends.
    t.append();
    // Deleting while inserting cancels the insert, so the count stays 4.
    t.deleteRecord();
    EXPECT_EQ(t.recordCount(), 4);
    t.emptyTable();
    // On an empty table, edit() starts an insert.
    ASSERT_TRUE(t.edit());
    EXPECT_EQ(t.state(), MemTable::State::Insert);
    // Three values for two fields are refused.
    EXPECT_THROW(t.appendRecord({Value(1), Value("a"), Value(3)}), Error);
}

TEST(MemTableEvents, OrderAndAbort) {
    MemTable t;
    fillLetters(t, 2);
    std::string log;
    // Builds before-handlers that log their name and allow the step unless the given flag is
    // false.
    auto before = [&](const char* name, bool* allow) {
        return [&log, name, allow](MemTable&) {
            log += std::string(name) + " ";
            return allow == nullptr || *allow;
        };
    };
    auto after = [&](const char* name) {
        return [&log, name](MemTable&) { log += std::string(name) + " "; };
    };
    bool allowPost = true, allowDelete = true;
    t.beforeInsert = before("bi", nullptr);
    t.afterInsert = after("ai");
    t.beforeScroll = before("bs", nullptr);
    t.afterScroll = after("as");
    t.beforePost = before("bp", &allowPost);
    t.afterPost = after("ap");
    t.beforeDelete = before("bd", &allowDelete);
    t.afterDelete = after("ad");
    t.beforeCancel = before("bc", nullptr);
    t.afterCancel = after("ac");
    t.beforeEdit = before("be", nullptr);
    t.afterEdit = after("ae");
    t.onFieldChange = [&](MemTable&, int f) { log += "f" + std::to_string(f) + " "; };

    t.append();
    t.field("s").setAsString("c");
    t.post();
    // Appending scrolls, so the scroll events wrap the insert events. Setting field 1 (s) fires f1
    // before the post events.
    EXPECT_EQ(log, "bi bs ai as f1 bp ap ");

    // A refused post leaves the record being edited and stores nothing.
    log.clear();
    allowPost = false;
    t.edit();
    t.field("s").setAsString("C");
    EXPECT_FALSE(t.post());
    EXPECT_EQ(t.state(), MemTable::State::Edit);
    t.cancel();
    // The refused post fires no after-post event and keeps the Edit state until the explicit
    // cancel.
    EXPECT_EQ(log, "be ae f1 bp bc ac ");
    EXPECT_EQ(t.field("s").asString(), "c");

    // A before-post handler may cancel the edit itself.
    t.beforePost = [](MemTable& m) {
        m.cancel();
        return false;
    };
    t.edit();
    t.field("s").setAsString("Q");
    // The handler's cancel leaves the table in Browse with "c" restored, and post still reports
    // false.
    EXPECT_FALSE(t.post());
    EXPECT_EQ(t.state(), MemTable::State::Browse);
    EXPECT_EQ(t.field("s").asString(), "c");

    log.clear();
    allowDelete = false;
    EXPECT_FALSE(t.deleteRecord());
    EXPECT_EQ(t.recordCount(), 3);
    allowDelete = true;
    EXPECT_TRUE(t.deleteRecord());
    // The refused delete logs only "bd". The allowed one scrolls to another record, so scroll
    // events follow.
    EXPECT_EQ(log, "bd bd bs ad as ");

    // With controls disabled no handler runs.
    log.clear();
    // Handlers are skipped for both the append and the move until controls are enabled again.
    t.disableControls();
    t.appendRecord({Value(7), Value("g")});
    t.first();
    t.enableControls();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(t.controlsDisabled());
}

TEST(MemTableFields, LookupAndGuards) {
    MemTable t;
    t.addField("Qno", FieldType::Integer);
    t.addField("Locked", FieldType::String, 5, true);
    t.open();
    // findField ignores case and returns the field index, or -1 when there is no match.
    EXPECT_EQ(t.findField("QNO"), 0);
    EXPECT_EQ(t.findField("nope"), -1);
    EXPECT_EQ(t["qno"].name(), "Qno");
    try {
        t.field("Nope");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Field not found: Nope");
    }
    // A value can only be set while editing or inserting.
    EXPECT_THROW(t.field("qno").setAsInteger(1), Error); // not editing
    t.append();
    // The field added with the fourth argument true refuses writes even during an insert.
    EXPECT_THROW(t.field("locked").setAsString("x"), Error);
    t.field("qno").setAsInteger(4);
    t.post();
    EXPECT_EQ(t.field("Qno").value(), Value(4));
}

// One text conversion. asString is the expected text read back, or nullptr when setAsString must
// throw. null says whether the stored value must be null.
struct Conversion {
    FieldType type;
    std::uint16_t size;
    const char* input;
    const char* asString; // nullptr: the input is refused
    bool null;
};

void PrintTo(const Conversion& c, std::ostream* os) {
    *os << static_cast<int>(c.type) << " " << c.input;
}

class FieldConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(FieldConversion, SetAsStringThenAsString) {
    const Conversion& c = GetParam();
    MemTable t;
    t.addField("f", c.type, c.size);
    t.open();
    t.append();
    // A refused input throws from setAsString itself, before any post.
    if (!c.asString) {
        EXPECT_THROW(t.field("f").setAsString(c.input), ConvertError);
        return;
    }
    t.field("f").setAsString(c.input);
    t.post();
    EXPECT_EQ(t.field("f").isNull(), c.null);
    EXPECT_EQ(t.field("f").asString(), c.asString);
}

// String sizes cut bytes, so a three-byte character can be split. WideString sizes count
// characters. An empty string is kept, while an empty memo or number becomes null. The fixed-point
// values halve to even at four decimals, and "-0.00005" reads back as "0" without a sign. Dates
// read back in the short day-month-year form, and the time is shown only when it is not midnight.
const Conversion kConversions[] = {
    {FieldType::String, 4, "abcdef", "abcd", false},
    {FieldType::String, 4, "", "", false}, // an empty text is kept
    {FieldType::String, 4, "\xEA\xB8\xB0\xED\x83\x80", "\xEA\xB8\xB0\xED",
     false}, // sizes count bytes
    {FieldType::WideString, 1, "\xEA\xB8\xB0\xED\x83\x80", "\xEA\xB8\xB0",
     false},                            // ...characters here
    {FieldType::Memo, 0, "", "", true}, // an empty memo is null
    {FieldType::Memo, 0, "line1\r\nline2", "line1\r\nline2", false},
    {FieldType::Integer, 0, "42", "42", false},
    {FieldType::Integer, 0, "", "", true},
    {FieldType::Integer, 0, "4x", nullptr, false},
    {FieldType::Integer, 0, "2147483648", nullptr, false},
    {FieldType::Smallint, 0, "-32768", "-32768", false},
    {FieldType::Smallint, 0, "70000", nullptr, false},
    {FieldType::Word, 0, "-1", nullptr, false},
    {FieldType::LargeInt, 0, "9223372036854775807", "9223372036854775807", false},
    {FieldType::Float, 0, "0.1", "0.1", false},
    {FieldType::Float, 0, "1e20", "1E20", false},
    {FieldType::Float, 0, "abc", nullptr, false},
    {FieldType::Boolean, 0, "true", "True", false},
    {FieldType::Boolean, 0, "FALSE", "False", false},
    {FieldType::Boolean, 0, "yes", nullptr, false},
    {FieldType::BCD, 4, "1.23456", "1.2346", false}, // four decimals, halves to even
    {FieldType::BCD, 4, "-0.00005", "0", false},
    {FieldType::FMTBcd, 4, "-123.450", "-123.45", false},
    {FieldType::FMTBcd, 4, "1.2.3", nullptr, false},
    {FieldType::DateTime, 0, "2024-02-29 13:45:30", "29-2-24 13:45:30",
     false}, // the platform's short form
    {FieldType::DateTime, 0, "29-2-2024 13:45", "29-2-24 13:45:00", false},
    {FieldType::DateTime, 0, "1-12-99", "1-12-99", false},
    {FieldType::Time, 0, "07:05:09", "07:05:09", false},
    {FieldType::Date, 0, "45351", "29-2-24", false},
    {FieldType::Date, 0, "31-13-24", nullptr, false},
};

// No name generator is given, so PrintTo serves only for failure messages.
INSTANTIATE_TEST_SUITE_P(Types, FieldConversion, ::testing::ValuesIn(kConversions));

TEST(MemTableFields, TypedAccess) {
    MemTable t;
    t.addField("i", FieldType::Integer);
    t.addField("b", FieldType::BCD, 4);
    t.addField("s", FieldType::String, 10);
    t.addField("a", FieldType::AutoInc);
    t.addField("y", FieldType::Bytes, 4);
    t.open();
    t.append();
    // 2.5 rounds to even, so the integer field holds 2.
    t.field("i").setAsFloat(2.5); // halves round to even
    t.field("b").setAsInteger(3);
    t.field("s").setAsInteger(17);
    // The 4-byte field pads "AB" with two NUL bytes.
    t.field("y").setAsString("AB");     // fixed bytes are padded to their size
    // An auto-increment field stays null until the post assigns 1. The counter then moves on to 2.
    EXPECT_TRUE(t.field("a").isNull()); // numbered when posted
    t.post();
    EXPECT_EQ(t.field("i").asInteger(), 2);
    // The BCD field stores the value scaled by 10^4: 3 becomes 30000, and asFloat scales it back.
    EXPECT_EQ(t.field("b").value(), Value(static_cast<std::int64_t>(30000)));
    EXPECT_EQ(t.field("b").asFloat(), 3.0);
    EXPECT_EQ(t.field("s").asInteger(), 17);
    EXPECT_EQ(t.field("a").asInteger(), 1);
    EXPECT_EQ(t.field("y").asString(), std::string("AB\0\0", 4));
    EXPECT_EQ(t.autoIncrement(), 2);
    t.edit();
    t.field("s").setAsString("x");
    t.post();
    // Reading "x" as an integer throws ConvertError, while the integer 2 reads as true.
    EXPECT_THROW(t.field("s").asInteger(), ConvertError);
    EXPECT_TRUE(t.field("i").asBoolean());
}

TEST(MemTableBookmarks, FollowTheRecord) {
    MemTable t;
    fillLetters(t, 4);
    t.setRecNo(3);
    // The bookmark marks record c, which must stay reachable through the index change and the
    // deletion of a.
    Bookmark c = t.bookmark();
    t.setIndexFieldNames("s");
    t.first();
    t.setIndexFieldNames("");
    t.first();
    t.deleteRecord(); // a
    EXPECT_TRUE(t.bookmarkValid(c));
    t.gotoBookmark(c);
    EXPECT_EQ(t.field("s").asString(), "c");
    // With a gone, c moves from recNo 3 to 2.
    EXPECT_EQ(t.recNo(), 2);
    t.deleteRecord();
    // Once its own record is deleted, the bookmark is invalid and gotoBookmark throws.
    EXPECT_FALSE(t.bookmarkValid(c));
    EXPECT_THROW(t.gotoBookmark(c), Error);
}

} // namespace
