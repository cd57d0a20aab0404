// Filter text, index field names and locate.

#include "base/error.h"
#include "common/table_dump.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace zerol;
using namespace zerol::test;

namespace {

// Rows numbered by "id"; Qno, Code, LANG, ParentCode, Score, Flag, Note.
void fillCodes(MemTable& t) {
    t.addField("id", FieldType::Integer);
    t.addField("Qno", FieldType::Integer);
    t.addField("Code", FieldType::Integer);
    t.addField("LANG", FieldType::String, 5);
    t.addField("ParentCode", FieldType::Integer);
    t.addField("Score", FieldType::Float);
    t.addField("Flag", FieldType::Boolean);
    t.addField("Note", FieldType::Memo);
    // The rows below hold nulls: id 4 has no ParentCode or Score, id 5 has no Qno or LANG, id 3
    // has no Flag.
    t.open();
    const std::vector<std::vector<Value>> rows = {
        {1, 3, 5, "EN", 0, 1.5, true, "x"},
        {2, 3, 6, "en", 1, 2.0, false, nullptr},
        {3, 4, 5, "it's", 0, 1.5, nullptr, "y"},
        {4, 3, 5, "EN", nullptr, nullptr, true, "x"},
        {5, nullptr, 5, nullptr, 2, -1.0, false, nullptr},
    };
    for (const auto& r : rows)
        t.appendRecord(r);
}

// Walks the visible records in cursor order and joins their ids with commas; gives "" when none
// are visible.
std::string ids(MemTable& t) {
    std::string out;
    for (t.first(); !t.eof(); t.next())
        out += (out.empty() ? "" : ",") + t.field("id").asString();
    return out;
}

struct FilterCase {
    const char* filter;
    const char* ids; // nullptr: the filter is refused
};

// gtest uses this to name each parameter by its filter text.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.filter;
}

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, ShowsTheMatchingRecords) {
    const FilterCase& c = GetParam();
    MemTable t;
    fillCodes(t);
    t.setFilter(c.filter);
    // A refused filter throws when it is turned on and leaves the table unfiltered, with all five
    // records shown.
    if (!c.ids) {
        EXPECT_THROW(t.setFiltered(true), Error);
        EXPECT_FALSE(t.filtered());
        EXPECT_EQ(ids(t), "1,2,3,4,5");
        return;
    }
    t.setFiltered(true);
    EXPECT_EQ(ids(t), c.ids);
    // The expected count is the number of commas plus one, or zero for "": "1,4" gives 1 + 1 = 2.
    EXPECT_EQ(t.recordCount(),
              static_cast<int>(std::count(c.ids, c.ids + std::strlen(c.ids), ',')) +
                  (*c.ids ? 1 : 0));
    t.setFiltered(false);
    EXPECT_EQ(ids(t), "1,2,3,4,5");
}

// Numbers compare by value, so "Qno=3.0" matches the integer 3 and "Score=-1" matches -1.0; a null
// field never matches (id 5 has no Qno). Refused filters name an unknown field, compare a text
// field with a number or a number with a quoted text, use 1 for a boolean, lack a value or an
// operator, use or, or leave a quote open.
const FilterCase kFilters[] = {
    {"Qno=3 and Code=5", "1,4"},
    {"qno = 3 AND CODE = 5", "1,4"},
    {"ParentCode=0", "1,3"},
    {"LANG='EN'", "1,4"},
    {"LANG='en'", "2"}, // texts compare with letter case
    {"lang='it''s'", "3"},
    {"Score=1.5", "1,3"},
    {"Score=-1", "5"},
    {"Qno=3.0", "1,2,4"},
    {"Qno=2.5", ""},
    {"Qno=3 and Qno=4", ""},
    {"Flag=True", "1,4"},
    {"Note='x' and Flag=true", "1,4"},
    {"[Code]=6", "2"},
    {"", "1,2,3,4,5"},
    {"Nope=1", nullptr},
    {"LANG=1", nullptr},
    {"Qno='3'", nullptr},
    {"Flag=1", nullptr},
    {"Qno=", nullptr},
    {"Qno=3 or Code=5", nullptr},
    {"LANG='EN", nullptr},
    {"Qno 3", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Texts, Filter, ::testing::ValuesIn(kFilters));

TEST(FilterChanges, RecordsJoinAndLeaveTheView) {
    MemTable t;
    fillCodes(t);
    // Turning the filter on while its text is still empty shows every record; setFilter then
    // applies at once.
    t.setFiltered(true);
    t.setFilter("Code=5");
    EXPECT_EQ(ids(t), "1,3,4,5");
    EXPECT_THROW(t.setFilter("Code="), Error); // a bad text keeps the old filter
    EXPECT_EQ(t.filter(), "Code=5");
    // In the view 1,3,4,5, record number 2 is id 3; changing its Code to 7 makes it leave the view
    // after post.
    t.setRecNo(2);
    t.edit();
    t.field("Code").setAsInteger(7);
    t.post();
    EXPECT_EQ(ids(t), "1,4,5");
    // Only the first three fields are given; id 6 has Code 9 and stays hidden, while id 7 has Code
    // 5 and joins the view.
    t.appendRecord({6, 1, 9});
    t.appendRecord({7, 1, 5});
    EXPECT_EQ(ids(t), "1,4,5,7");
    // id 5 has no Qno and comes first, then id 7 with Qno 1, then 1 and 4 with Qno 3.
    t.setIndexFieldNames("Qno;id"); // nulls first
    EXPECT_EQ(ids(t), "5,7,1,4");
    // The new filter lets id 2 back in, still in Qno then id order.
    t.setFilter("Qno=3");
    EXPECT_EQ(ids(t), "1,2,4");
}

TEST(IndexFieldNames, OrdersTheRecords) {
    MemTable t;
    t.addField("RID", FieldType::Integer);
    t.addField("VarName", FieldType::String, 64);
    t.addField("ROrder", FieldType::Integer);
    t.addField("tag", FieldType::String, 5);
    t.open();
    const std::vector<std::vector<Value>> rows = {
        {2, "q1", 1, "a"}, {1, "q2", 1, "b"},       {1, "q1", 2, "c"}, {2, "q1", 1, "d"},
        {1, "q1", 1, "e"}, {nullptr, "q9", 1, "f"}, {1, "Q1", 1, "g"},
    };
    for (const auto& r : rows)
        t.appendRecord(r);
    auto tags = [&] {
        std::string out;
        for (t.first(); !t.eof(); t.next())
            out += t.field("tag").asString();
        return out;
    };
    // Field names match without case. Trace: f has no RID; among RID 1, "Q1" (g) sorts before "q1"
    // by bytes, then q1 with ROrder 1 (e), ROrder 2 (c), then q2 (b); RID 2 keeps a before d.
    t.setIndexFieldNames("rid;VARNAME;ROrder");
    EXPECT_EQ(tags(), "fgecbad"); // nulls first, texts by bytes, ties in insertion order
    // h (RID 1, q1, ROrder 3) goes after c, and i with RID 3 goes last.
    t.appendRecord({1, "q1", 3, "h"});
    t.appendRecord({3, "a", 0, "i"});
    EXPECT_EQ(tags(), "fgechbadi");
    // The cursor is on b, and clearing the index keeps it there: b is second in insertion order.
    t.locate("tag", {"b"});
    t.setIndexFieldNames(""); // back to insertion order, same record
    EXPECT_EQ(t.field("tag").asString(), "b");
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(tags(), "abcdefghi");
    // One unknown name refuses the whole list, and the earlier empty setting stays.
    try {
        t.setIndexFieldNames("RID;Nope");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Index based on unknown field \"Nope\"");
    }
    EXPECT_EQ(t.indexFieldNames(), "");
}

TEST(Locate, FindsTheFirstVisibleMatch) {
    MemTable t;
    fillCodes(t);
    // Several field names are joined with ';', and the values come in the same order.
    EXPECT_TRUE(t.locate("Qno;Code", {3, 5}));
    EXPECT_EQ(t.field("id").asInteger(), 1);
    // Texts compare with case by default, so "en" finds id 2; passing true ignores case and finds
    // id 1 first.
    EXPECT_TRUE(t.locate("LANG", {"en"}));
    EXPECT_EQ(t.field("id").asInteger(), 2);
    EXPECT_TRUE(t.locate("LANG", {"eN"}, true));
    EXPECT_EQ(t.field("id").asInteger(), 1);
    EXPECT_TRUE(t.locate("Qno", {"4"})); // a text is read as the field's type
    EXPECT_EQ(t.field("id").asInteger(), 3);
    // A null value matches a null field: id 4 is the first record without ParentCode.
    EXPECT_TRUE(t.locate("ParentCode", {nullptr}));
    EXPECT_EQ(t.field("id").asInteger(), 4);
    EXPECT_FALSE(t.locate("Qno;Code", {3, 9}));
    EXPECT_EQ(t.field("id").asInteger(), 4); // the cursor stays
    // "x" cannot be read as an integer; two field names with one value is refused.
    EXPECT_THROW(t.locate("Qno", {"x"}), ConvertError);
    EXPECT_THROW(t.locate("Qno;Code", {3}), Error);

    // With the filter, only ids 1 and 4 (both Code 5) are visible, ordered by Code then id, so
    // Code 6 (id 2) is not found.
    t.setIndexFieldNames("Code;id");
    t.setFilter("LANG='EN'");
    t.setFiltered(true);
    EXPECT_FALSE(t.locate("Code", {6}));
    EXPECT_TRUE(t.locate("Code", {5}));
    EXPECT_EQ(t.field("id").asInteger(), 1);
    EXPECT_EQ(t.recNo(), 1);
    // lookup returns a field of the match without moving the cursor (still id 1 below), and
    // nullopt when the only match is filtered out; "note" finds Note without case.
    EXPECT_EQ(t.lookup("Qno;Code", {4, 5}, "LANG"), std::nullopt); // hidden by the filter
    EXPECT_EQ(t.lookup("id", {4}, "note"), Value("x"));
    EXPECT_EQ(t.field("id").asInteger(), 1);
}

// Random edits against a plain model: whatever the order of appends,
// inserts, edits, deletes, index and filter changes, the table shows what
// the model says and locate finds the model's first match.
TEST(TableModel, RandomOperationsAgreeWithAPlainModel) {
    // uid is also the Row's position in rows, so a deleted row is only marked dead and never
    // erased.
    struct Row {
        int uid, rid;
        std::string s;
        bool live = true;
    };
    // A fixed seed makes every run take the same steps, so a failing step can be traced again.
    std::mt19937 rng(12345);
    // Returns a number from 0 to n-1.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    MemTable t;
    t.addField("uid", FieldType::Integer);
    t.addField("rid", FieldType::Integer);
    t.addField("s", FieldType::String, 4);
    t.open();
    std::vector<Row> rows;    // by uid
    std::vector<int> storage; // uids in storage order
    std::vector<int> index;   // 0 none, 1 rid;s, 2 s
    int indexKind = 0, filterRid = -1;
    // The model's view: live rows in storage order that pass the rid filter, stable-sorted by the
    // index keys so that equal keys keep storage order.
    auto visible = [&] {
        std::vector<int> v;
        for (int uid : storage)
            if (rows[static_cast<std::size_t>(uid)].live &&
                (filterRid < 0 || rows[static_cast<std::size_t>(uid)].rid == filterRid))
                v.push_back(uid);
        std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
            const Row &x = rows[static_cast<std::size_t>(a)],
                      &y = rows[static_cast<std::size_t>(b)];
            if (indexKind == 1) return x.rid != y.rid ? x.rid < y.rid : x.s < y.s;
            if (indexKind == 2) return x.s < y.s;
            return false;
        });
        return v;
    };
    auto shown = [&] {
        std::vector<int> v;
        for (t.first(); !t.eof(); t.next())
            v.push_back(t.field("uid").asInteger());
        return v;
    };
    const char* letters[] = {"a", "b", "c"};
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::vector<int> v = visible();
        int op = pick(10);
        // An append is also forced when nothing is visible, since every other edit needs a visible
        // record.
        if (op <= 2 || v.empty()) { // append
            Row r{static_cast<int>(rows.size()), pick(6), letters[pick(3)]};
            rows.push_back(r);
            storage.push_back(r.uid);
            t.appendRecord({r.uid, r.rid, r.s});
        } else if (op == 3) { // insert before a visible record
            int before = v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))];
            ASSERT_TRUE(t.locate("uid", {before}));
            Row r{static_cast<int>(rows.size()), pick(6), letters[pick(3)]};
            rows.push_back(r);
            // Without an index the model puts the new row before the located one; under an index
            // it goes to the end of storage, so among equal keys it sorts after older rows.
            if (indexKind == 0)
                storage.insert(std::find(storage.begin(), storage.end(), before), r.uid);
            else
                storage.push_back(r.uid);
            t.insert();
            t.field("uid").setAsInteger(r.uid);
            t.field("rid").setAsInteger(r.rid);
            t.field("s").setAsString(r.s);
            t.post();
        } else if (op == 4 || op == 5) { // edit a visible record
            // The record is found by uid first, so edit acts on the row the model changes.
            int uid = v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))];
            ASSERT_TRUE(t.locate("uid", {uid}));
            Row& r = rows[static_cast<std::size_t>(uid)];
            r.rid = pick(6);
            r.s = letters[pick(3)];
            t.edit();
            t.field("rid").setAsInteger(r.rid);
            t.field("s").setAsString(r.s);
            t.post();
        } else if (op == 6) { // delete a visible record
            int uid = v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))];
            ASSERT_TRUE(t.locate("uid", {uid}));
            t.deleteRecord();
            rows[static_cast<std::size_t>(uid)].live = false;
        } else if (op == 7) {
            indexKind = pick(3);
            t.setIndexFieldNames(indexKind == 0 ? "" : indexKind == 1 ? "rid;s" : "s");
        } else if (op == 8) {
            // One time in three the filter is cleared; otherwise it selects a rid from 0 to 5.
            filterRid = pick(3) == 0 ? -1 : pick(6);
            t.setFilter(filterRid < 0 ? "" : "rid=" + std::to_string(filterRid));
            t.setFiltered(filterRid >= 0);
        } else { // locate by rid and text
            int rid = pick(6);
            std::string s = letters[pick(3)];
            // The first match in the model's visible order is the record locate must land on.
            int want = -1;
            for (int uid : visible())
                if (rows[static_cast<std::size_t>(uid)].rid == rid &&
                    rows[static_cast<std::size_t>(uid)].s == s) {
                    want = uid;
                    break;
                }
            ASSERT_EQ(t.locate("rid;s", {rid, s}), want >= 0);
            if (want >= 0) {
                EXPECT_EQ(t.field("uid").asInteger(), want);
            }
        }
        // The whole view is compared after every step, and ASSERT stops at the first step where
        // they differ.
        ASSERT_EQ(shown(), visible());
    }
}

} // namespace
