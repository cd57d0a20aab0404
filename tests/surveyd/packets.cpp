/*
 * Builds and reads the in-memory tables the tests trade with the server as packets. readPacket
 * loads a reply body into a MemTable, and fieldNames and rowTexts flatten a table into strings so
 * two tables can be compared with ==. qdefTable and codeOptionTable build the tables a client
 * uploads, which the tests turn into bytes with saveToPacket. Each builder adds its fields, then
 * opens the table, then appends rows, in that order.
 */
#include "packets.h"

namespace zerol::surveyd::test {

std::unique_ptr<MemTable> readPacket(const std::string& bytes) {
    auto t = std::make_unique<MemTable>();
    loadFromPacket(*t, bytes);
    return t;
}

std::vector<std::string> fieldNames(const MemTable& t) {
    std::vector<std::string> out;
    for (const auto& f : t.fieldDefs())
        out.push_back(f.name);
    return out;
}

// The loop walks from first() to eof(), so the table's cursor ends at eof; a caller that reads
// fields afterwards has to call first() again.
std::vector<std::vector<std::string>> rowTexts(MemTable& t, bool markNull) {
    std::vector<std::vector<std::string>> out;
    for (t.first(); !t.eof(); t.next()) {
        std::vector<std::string> row;
        for (int i = 0; i < t.fieldCount(); ++i) {
            Field f = t.field(i);
            // With markNull a null field becomes "<null>", so a null and an empty text stay apart.
            // The project round-trip test needs this for its empty EndDate.
            row.push_back(markNull && f.isNull() ? "<null>" : f.asString());
        }
        out.push_back(std::move(row));
    }
    return out;
}

// The fields are added in the same order as the values appendRecord gets below, 20 in all:
// project_id, seven integers, QName, six memos, three link integers, Battery and CodeFrame.
std::unique_ptr<MemTable> qdefTable(const std::string& pid, int n) {
    auto t = std::make_unique<MemTable>();
    t->addField("project_id", FieldType::String, 25);
    for (const char* f : {"Number", "Ord", "Kind", "FSize", "SyncB", "SyncC", "Flags"})
        t->addField(f, FieldType::Integer);
    t->addField("QName", FieldType::String, 20);
    for (const char* f : {"Text", "ValidB", "ValidC", "Options", "ETCS", "Validations"})
        t->addField(f, FieldType::Memo);
    for (const char* f : {"Parent", "First_Child", "Next_Sibling"})
        t->addField(f, FieldType::Integer);
    t->addField("Battery", FieldType::Memo);
    t->addField("CodeFrame", FieldType::Memo);
    t->open();
    // Rows 0..n are inclusive, so the table has n+1 records. n = 3 gives four rows linked 0→1→2→3
    // by Next_Sibling, and the last row links to 0. The process test's n = 20000 is why it counts
    // 20001 rows.
    for (int i = 0; i <= n; ++i) {
        // Row 0 holds the questionnaire's defaults and links to item 1.
        const bool defaults = i == 0;
        t->appendRecord(
            {Value(pid),
             Value(i),
             Value(i),
             Value(defaults ? 0 : 2),
             Value(0),
             Value(0),
             Value(defaults ? 0 : i),
             Value(defaults ? 1536 : 4096),
             Value(defaults ? "" : "Q" + std::to_string(i)),
             defaults ? Value() : Value("Question " + std::to_string(i) + "?\r\nPick one."),
             Value(),
             Value(),
             Value(defaults ? "" : "Title=Item " + std::to_string(i)),
             Value(),
             Value(),
             Value(0),
             Value(0),
             Value(i < n ? i + 1 : 0),
             Value(),
             defaults ? Value() : Value("1=Yes\r\n2=No\r\n99098=Don't know")});
    }
    return t;
}

// Makes one row per CodeOption, in vector order. An empty vector still gives an open table, with
// no rows in it.
std::unique_ptr<MemTable> codeOptionTable(const std::string& pid,
                                          const std::vector<CodeOption>& options) {
    auto t = std::make_unique<MemTable>();
    t->addField("pid", FieldType::String, 25);
    t->addField("qno", FieldType::Integer);
    t->addField("Code", FieldType::Integer);
    t->addField("OptionName", FieldType::String, 255);
    t->addField("OptionValue", FieldType::Memo);
    t->open();
    for (const auto& o : options)
        t->appendRecord({Value(pid), Value(o.qno), Value(o.code), Value(o.name), Value(o.value)});
    return t;
}

} // namespace zerol::surveyd::test
