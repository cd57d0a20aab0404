/*
 * Builds in-memory question-definition and code-option tables for the loading tests. Rows are
 * written in vector order, all under project "P1".
 */
#pragma once
// Question-definition tables written row by row, as the server hands them
// over, for the loading tests.

#include "base/mem_table.h"
#include "model/tables.h"

#include <memory>
#include <string>
#include <vector>

namespace zerol::test {

// One definition row. Items link into a tree through parent, firstChild and nextSibling, which
// hold item numbers. Number 0 serves as the root row in the loading tests. The kind defaults to 1.
struct QDefRow {
    int number = 0;
    int kind = 1;
    int parent = 0;
    int firstChild = 0;
    int nextSibling = 0;
    int flags = 0;
    int fsize = 0;
    int syncB = 0;
    int syncC = 0;
    std::string qname = {};
    std::string text = {};
    std::string options = {};
    std::string battery = {};
    std::string codeFrame = {};
    std::string validC = {};
};

// Writes each row in turn and numbers the Ord column 1, 2, 3 in vector order. Table order is
// therefore independent of the tree links.
inline std::unique_ptr<MemTable> qdefTable(const std::vector<QDefRow>& rows) {
    auto t = std::make_unique<MemTable>();
    tables::defineQDef(*t);
    // The table must be defined and opened before any append.
    t->open();
    int ord = 0;
    for (const QDefRow& r : rows) {
        t->append();
        t->field("project_id").setAsString("P1");
        t->field("Number").setAsInteger(r.number);
        t->field("Ord").setAsInteger(++ord);
        t->field("Kind").setAsInteger(r.kind);
        t->field("FSize").setAsInteger(r.fsize);
        t->field("SyncB").setAsInteger(r.syncB);
        t->field("SyncC").setAsInteger(r.syncC);
        t->field("Flags").setAsInteger(r.flags);
        t->field("QName").setAsString(r.qname);
        t->field("Text").setAsString(r.text);
        t->field("ValidC").setAsString(r.validC);
        t->field("Options").setAsString(r.options);
        t->field("Parent").setAsInteger(r.parent);
        t->field("First_Child").setAsInteger(r.firstChild);
        t->field("Next_Sibling").setAsInteger(r.nextSibling);
        t->field("Battery").setAsString(r.battery);
        t->field("CodeFrame").setAsString(r.codeFrame);
        // Each row is posted before the next append, so the returned table holds every row.
        t->post();
    }
    return t;
}

// One option for one code: qno is the frame id (negative for a battery in the tests), then the
// code, the option name and its value.
struct CodeOptionRow {
    int qno;
    int code;
    std::string name;
    std::string value;
};

inline std::unique_ptr<MemTable> codeOptionsTable(const std::vector<CodeOptionRow>& rows) {
    auto t = std::make_unique<MemTable>();
    tables::defineCodeOptions(*t);
    t->open();
    for (const auto& r : rows) {
        // Each row is written through its own CodeOptionWriter so the table's layout stays with
        // that writer.
        CodeOptionWriter w(*t);
        w.write("P1", r.qno, r.code, r.name, r.value);
    }
    return t;
}

} // namespace zerol::test
