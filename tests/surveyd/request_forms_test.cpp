// The pieces that read what a client sends, checked on their own: list
// encodings, the statement whitelist, delete conditions, dates, options.

#include "base/mem_table.h"
#include "surveyd/catalogue.h"
#include "surveyd/dates.h"
#include "surveyd/delete_condition.h"
#include "surveyd/options.h"
#include "surveyd/request_error.h"
#include "surveyd/statements.h"
#include "surveyd/wire.h"
#include "wire_client.h"

#include <gtest/gtest.h>

namespace zerol::surveyd {
namespace {

using Lines = std::vector<std::string>;

// Whatever commaList or deleteList writes must parse back to the same lines. This includes no
// lines, a single empty line, embedded quotes, CRLF, tabs and the delimiter itself.
TEST(RequestForms, DelimitedListsReadWhatTheDesignerWrites) {
    const Lines cases[] = {
        {},
        {""},
        {"SQLText=select * from Messages"},
        {"a", "", "b"},
        {"Text=say \"hi\", then go", "x=1"},
        {"line=one\r\ntwo", "tab=\tx", "comma=,"},
        {"", ""},
    };
    for (const auto& lines : cases) {
        EXPECT_EQ(parseDelimitedList(test::commaList(lines), ','), lines) << test::commaList(lines);
        // The delete request leaves blanks bare: they must not separate.
        EXPECT_EQ(parseDelimitedList(test::deleteList(lines), '&'), lines)
            << test::deleteList(lines);
    }
    // Blanks and '=' inside a line do not split an '&'-list.
    EXPECT_EQ(parseDelimitedList("WHERE=pid = 5 and wave = 0", '&'),
              Lines{"WHERE=pid = 5 and wave = 0"});
}

// Only the first '&' ends the name. Params are split on ';' and are not percent-decoded, so "p&w"
// and "d%20" come back as written.
TEST(RequestForms, NamedCallKeepsParametersUnchanged) {
    NamedCall c;
    ASSERT_TRUE(
        parseNamedCall("FunctionName=dbfLogIn&Params=ACME;a@b.c;p&w;d%20", "FunctionName", c));
    EXPECT_EQ(c.name, "dbfLogIn");
    EXPECT_EQ(splitParams(c.params), (Lines{"ACME", "a@b.c", "p&w", "d%20"}));
    ASSERT_TRUE(parseNamedCall("Name=dbfQDef&Params=", "Name", c));
    EXPECT_EQ(c.name, "dbfQDef");
    EXPECT_TRUE(splitParams(c.params).empty());
    // A misspelt key or a missing Params part makes the parse fail.
    EXPECT_FALSE(parseNamedCall("Nam=dbfQDef&Params=1", "Name", c));
    EXPECT_FALSE(parseNamedCall("Name=a&b", "Name", c));
}

// Extra whitespace, different case and a trailing semicolon are tolerated, but any added clause,
// comment or second statement makes the statement unknown.
TEST(RequestForms, OnlyTheDesignersStatementsAreRecognised) {
    struct Case {
        const char* sql;
        bool known;
    };
    const Case cases[] = {
        {"select * from Messages", true},
        {"  SELECT  *\r\n FROM   messages ;", true},
        {"select * from get_open_qlist(:pid)", true},
        {"select * from GET_OPEN_QLIST ( :PID )", true},
        {"execute procedure Restore_Keycode(:pid, :sid, :rid)", true},
        {"select * from Messages; drop table users", false},
        {"select * from Messages where 1=1", false},
        {"select * from users", false},
        {"select * from get_open_qlist(1) union select * from users", false},
        {"select * from messages--", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recognizeStatement(c.sql) != nullptr, c.known) << c.sql;
}

TEST(RequestForms, DeleteConditionsInTheRestrictedForm) {
    // Columns are looked up in the Projects table. Each term is column=value joined by AND, with
    // names in any case and an integer value that may be quoted.
    const RecordTable& projects = *findRecordTable("Projects");
    auto terms = parseDeleteCondition(projects, "pid=12");
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].column->db, "pid");
    EXPECT_EQ(terms[0].value, Value(std::int64_t{12}));

    terms = parseDeleteCondition(projects, "  PID = '7'  AND wave=0 ");
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].value, Value(std::int64_t{7}));
    EXPECT_EQ(terms[1].column->db, "wave");

    // Each of these must throw RequestError: other operators, OR, subqueries, comments, a repeated
    // or unknown column, non-integer or unterminated values, and dangling AND.
    const char* refused[] = {
        "",
        "pid=1 or 1=1",
        "pid=1; delete from users",
        "pid=1 -- and wave=0",
        "pid=(select pid from projects)",
        "pid in (1,2)",
        "pid<>1",
        "pid=1 and pid=2",
        "owner='ACME'",
        "pid='1",
        "pid='abc'",
        "pid=1.5",
        "pid=1 and",
        "pid=",
        "1=1",
    };
    for (const char* where : refused)
        EXPECT_THROW(parseDeleteCondition(projects, where), RequestError) << where;
}

TEST(RequestForms, DatesInTheFormsClientsSend) {
    struct Case {
        const char* text;
        const char* iso; // nullptr: refused
    };
    // Dashed and slashed dates put the day before the month. Two-digit years 24 and 99 go to
    // different centuries, fractions of a second are dropped, and impossible days, months or hours
    // give no result.
    const Case cases[] = {
        {"2024-03-05", "2024-03-05 00:00:00"},
        {"2024-03-05 14:30", "2024-03-05 14:30:00"},
        {"2024-03-05T14:30:15.250", "2024-03-05 14:30:15"},
        {"5-3-2024 14:30:00", "2024-03-05 14:30:00"},
        {"05/03/24", "2024-03-05 00:00:00"},
        {"5-3-99", "1999-03-05 00:00:00"},
        {"14:30:00", "1899-12-30 14:30:00"},
        {"45356.5", "2024-03-05 12:00:00"},
        {"2024-02-30", nullptr},
        {"2024-13-01", nullptr},
        {"next tuesday", nullptr},
        {"2024-03-05 25:00", nullptr},
    };
    for (const auto& c : cases) {
        auto got = parseDateText(c.text);
        if (c.iso) {
            ASSERT_TRUE(got) << c.text;
            EXPECT_EQ(*got, c.iso) << c.text;
        } else {
            EXPECT_FALSE(got) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(isoToDayNumber("2024-03-05 12:00:00"), 45356.5);
    // What the designer's tables give as a date field's text reads back.
    MemTable t;
    t.addField("d", FieldType::DateTime);
    t.open();
    // The text of a DateTime field must read back to the same day number, whether it holds a whole
    // day, a fraction or a time-only value.
    for (double day : {45356.0, 45356.75, 0.5, 36224.25}) {
        t.appendRecord({Value(day)});
        auto iso = parseDateText(t.field("d").asString());
        ASSERT_TRUE(iso) << t.field("d").asString();
        EXPECT_DOUBLE_EQ(isoToDayNumber(*iso), day) << t.field("d").asString();
    }
    // A quarter of a day is six hours.
    EXPECT_EQ(dayNumberToIso(2.25), "1900-01-01 06:00:00");
}

TEST(RequestForms, CommandLine) {
    // The defaults for db and data folder are derived from XDG_DATA_HOME. This changes the
    // environment for the rest of the process.
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    CommandLine d = parseCommandLine({});
    EXPECT_FALSE(d.exit);
    EXPECT_EQ(d.options.host, "127.0.0.1");
    EXPECT_EQ(d.options.port, 8787);
    EXPECT_EQ(d.options.db, "sqlite:/tmp/xdg/zerol/surveyd.db");
    EXPECT_EQ(d.options.dataDir, "/tmp/xdg/zerol");
    EXPECT_EQ(d.options.publicUrl, "http://127.0.0.1:8787");

    CommandLine o =
        parseCommandLine({"--listen", "0.0.0.0:9000", "--db=postgresql://u@h/db", "--public-url",
                          "https://survey.example.com/", "--test-key-prefix", "AB12C"});
    ASSERT_FALSE(o.exit) << o.text;
    EXPECT_EQ(o.options.host, "0.0.0.0");
    EXPECT_EQ(o.options.port, 9000);
    EXPECT_EQ(o.options.db, "postgresql://u@h/db");
    // A trailing slash on the public URL is dropped.
    EXPECT_EQ(o.options.publicUrl, "https://survey.example.com");
    EXPECT_EQ(o.options.testKeyPrefix, "AB12C");

    // Malformed values, unknown options and a missing argument all end with exit code 2.
    for (const Lines& bad :
         {Lines{"--listen", "nohost"}, Lines{"--workers", "0"}, Lines{"--frobnicate"},
          Lines{"--db"}, Lines{"--test-key-suffix", "a/b"}}) {
        CommandLine c = parseCommandLine(bad);
        EXPECT_TRUE(c.exit);
        EXPECT_EQ(c.exitCode, 2) << bad[0];
    }
    // Help exits with code 0, and its text must mention every option.
    CommandLine h = parseCommandLine({"--help"});
    EXPECT_TRUE(h.exit);
    EXPECT_EQ(h.exitCode, 0);
    for (const char* option : {"--listen", "--db", "--data-dir", "--public-url", "--workers",
                               "--test-key-prefix", "--test-key-suffix", "--help"})
        EXPECT_NE(h.text.find(option), std::string::npos) << option;
}

} // namespace
} // namespace zerol::surveyd
