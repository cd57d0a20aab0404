// The change log a table keeps of its edits, as the saved packet shows it.
// Entries are "state/order:values" (see describeEntries).

#include "base/packet.h"
#include "common/table_dump.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zerol;
using namespace zerol::test;

namespace {

// Edits and posts the current record. A failed ASSERT returns only from this helper, not from the
// calling test.
void setS(MemTable& t, const char* s) {
    ASSERT_TRUE(t.edit());
    t.field("s").setAsString(s);
    ASSERT_TRUE(t.post());
}

// Values go in field order: id first, then s.
void add(MemTable& t, int id, const char* s) {
    ASSERT_TRUE(t.appendRecord({Value(id), Value(s)}));
}

// A table prepared by fillLetters, a set of changes applied to it, and the log the saved packet
// must then hold. In the entries, 4 marks an insert, 2 a deletion, and 1 and 8 the old and new
// values of an edit. The number after '/' is the change's order, shared by the two halves of one
// edit.
struct Scenario {
    const char* name;
    int filled;  // rows a, b, c... filled first
    bool merged; // as loaded from the server, or freshly filled
    std::function<void(MemTable&)> steps;
    const char* entries;
    // Equals the number of distinct change orders still counted, which can exceed the entries left
    // (see AppendThenDelete).
    int changeCount;
};

// Lets gtest show the scenario's name in failure output instead of its bytes.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class ChangeLog : public ::testing::TestWithParam<Scenario> {};

TEST_P(ChangeLog, SavesTheEntries) {
    const Scenario& s = GetParam();
    MemTable t;
    fillLetters(t, s.filled, s.merged);
    s.steps(t);
    const std::string saved = saveToPacket(t);
    EXPECT_EQ(describeEntries(saved), s.entries);
    EXPECT_EQ(t.changeCount(), s.changeCount);
    // What was saved loads back to the same log.
    MemTable back;
    // Reloading and saving again must reproduce the same bytes, so the states and change orders
    // survive the round trip.
    loadFromPacket(back, saved);
    EXPECT_EQ(saveToPacket(back), saved);
}

const Scenario kScenarios[] = {
    {"FreshlyFilled", 3, false, [](MemTable&) {}, "4/0:1,a 4/1:2,b 4/2:3,c", 3},
    {"Merged", 3, true, [](MemTable&) {}, "0:1,a 0:2,b 0:3,c", 0},
    {"EditTwice", 3, true,
     [](MemTable& t) {
         // Two posts to one record stay a single change: the original is kept as "1/0:2,b" and
         // only the latest values as "8/0:2,BB", so changeCount is 1.
         t.setRecNo(2);
         setS(t, "B");
         setS(t, "BB");
     },
     "0:1,a 1/0:2,b 8/0:2,BB 0:3,c", 1},
    // A post without a change still counts as a change.
    {"EditUnchanged", 3, true,
     [](MemTable& t) {
         t.setRecNo(2);
         t.edit();
         t.post();
     },
     "0:1,a 1/0:2,b 8/0:2,b 0:3,c", 1},
    {"EditCancelled", 3, true,
     [](MemTable& t) {
         t.setRecNo(2);
         t.edit();
         t.field("s").setAsString("B");
         t.cancel();
     },
     "0:1,a 0:2,b 0:3,c", 0},
    {"DeleteMiddleThenAppend", 3, true,
     [](MemTable& t) {
         // The deletion takes order 0, and the appended record takes order 1 and goes last in
         // storage.
         t.setRecNo(2);
         t.deleteRecord();
         add(t, 9, "x");
     },
     "0:1,a 2/0:2,b 0:3,c 4/1:9,x", 2},
    // An inserted record deleted again leaves nothing but its number.
    {"AppendThenDelete", 3, true,
     [](MemTable& t) {
         add(t, 4, "d");
         t.deleteRecord();
     },
     "0:1,a 0:2,b 0:3,c", 1},
    {"FreshDeleteSecond", 3, false,
     [](MemTable& t) {
         // On a fresh table each row is an insert. Deleting insert 1 removes its entry entirely,
         // yet changeCount stays 3.
         t.setRecNo(2);
         t.deleteRecord();
     },
     "4/0:1,a 4/2:3,c", 3},
    {"FreshEditSecond", 3, false, [](MemTable& t) { t.setRecNo(2), setS(t, "B"); },
     "4/0:1,a 4/1:2,B 4/2:3,c", 3},
    {"AppendThenEdit", 3, true,
     [](MemTable& t) {
         // Editing an inserted record keeps it a single insert carrying the new values, with no
         // 1/8 pair.
         add(t, 4, "d");
         setS(t, "D");
     },
     "0:1,a 0:2,b 0:3,c 4/0:4,D", 1},
    // A deleted record keeps the values it last had and its change's number.
    {"EditTwiceThenDelete", 3, true,
     [](MemTable& t) {
         t.setRecNo(2);
         setS(t, "B");
         setS(t, "C");
         t.deleteRecord();
     },
     "0:1,a 2/0:2,C 0:3,c", 1},
    // Old values and deletions before a record go oldest first.
    {"EditLastThenDeleteMiddle", 3, true,
     [](MemTable& t) {
         t.last();
         setS(t, "C");
         t.setRecNo(2);
         t.deleteRecord();
     },
     "0:1,a 1/0:3,c 2/1:2,b 8/0:3,C", 2},
    {"DeleteMiddleThenEditLast", 3, true,
     [](MemTable& t) {
         t.setRecNo(2);
         t.deleteRecord();
         t.last();
         setS(t, "C");
     },
     "0:1,a 2/0:2,b 1/1:3,c 8/1:3,C", 2},
    {"DeleteAdjacentBackward", 4, true,
     [](MemTable& t) {
         // Deleting c before b lists c first, in change order, even though b precedes it in
         // storage.
         t.setRecNo(3);
         t.deleteRecord();
         t.setRecNo(2);
         t.deleteRecord();
     },
     "0:1,a 2/0:3,c 2/1:2,b 0:4,d", 2},
    {"DeleteAll", 2, true,
     [](MemTable& t) {
         // After the first delete, the cursor is on b, so the second call deletes b.
         t.first();
         t.deleteRecord();
         t.deleteRecord();
     },
     "2/0:1,a 2/1:2,b", 2},
    // Deleted records stay at their place; records appended later follow them.
    {"DeleteAllThenAppend", 2, true,
     [](MemTable& t) {
         t.first();
         t.deleteRecord();
         t.deleteRecord();
         add(t, 7, "g");
     },
     "2/0:1,a 2/1:2,b 4/2:7,g", 3},
    {"InsertTwiceInTheMiddle", 3, true,
     [](MemTable& t) {
         // insert places the new record before the current one. The second insert lands before i,
         // so h precedes i in storage while carrying the later order 1.
         t.setRecNo(2);
         t.insert();
         t.field("id").setAsInteger(9);
         t.field("s").setAsString("i");
         t.post();
         t.insert();
         t.field("id").setAsInteger(8);
         t.field("s").setAsString("h");
         t.post();
     },
     "0:1,a 4/1:8,h 4/0:9,i 0:2,b 0:3,c", 2},
    {"EditDeleteAppend", 3, true,
     [](MemTable& t) {
         t.first();
         setS(t, "A");
         t.last();
         t.deleteRecord();
         add(t, 4, "d");
     },
     "1/0:1,a 8/0:1,A 0:2,b 2/1:3,c 4/2:4,d", 3},
    {"MergeAfterChanges", 3, true,
     [](MemTable& t) {
         // Merging folds all changes into plain rows: the edit keeps its new value, the deleted
         // row disappears, and the count returns to 0.
         t.first();
         setS(t, "A");
         t.last();
         t.deleteRecord();
         t.mergeChangeLog();
     },
     "0:1,A 0:2,b", 0},
    // The log follows storage order whatever the index order.
    {"SavedInIndexOrder", 3, true,
     [](MemTable& t) {
         t.setRecNo(2);
         t.deleteRecord();
         t.setIndexFieldNames("s");
         // Under the index on s, first() lands on a, the smallest remaining value.
         t.first();
         setS(t, "z");
     },
     "2/0:2,b 0:3,c 1/1:1,a 8/1:1,z", 2},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, ChangeLog, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeLogStatus, CurrentRecordsTellTheirChange) {
    MemTable t;
    fillLetters(t, 3);
    t.setRecNo(2);
    setS(t, "B");
    add(t, 4, "d");
    using S = MemTable::UpdateStatus;
    // Record 2 was edited and record 4 appended; the others are untouched.
    const S want[] = {S::Unmodified, S::Modified, S::Unmodified, S::Inserted};
    t.first();
    for (S s : want) {
        EXPECT_EQ(t.updateStatus(), s) << t.recNo();
        t.next();
    }
    t.setRecNo(2);
    // For an edited record, oldValue gives the value before the edit. For the inserted record
    // there is no earlier value, so it is null.
    EXPECT_EQ(t.field("s").oldValue(), Value("b"));
    EXPECT_EQ(t.field("s").value(), Value("B"));
    t.last();
    EXPECT_TRUE(t.field("s").oldValue().isNull());
}

} // namespace
