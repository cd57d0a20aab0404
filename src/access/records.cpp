/*
 * Turns a record's name=value lines into the query and statement text the server expects, and
 * sends the record through the IzrCommon held in server. The key the server returns is written
 * back into the Returning line. TProject and TSolicitor only preset the table, the Returning
 * column and, for projects, the starting lines.
 */
#include "access/records.h"

#include "base/error.h"
#include "base/utf8.h"

namespace zerol {

TZRRecord::TZRRecord(std::string tableName) : TableName(std::move(tableName)) {
    strictDelimiter = true;
}

std::string TZRRecord::QueryString() const {
    // Only blanks are encoded. A record of table Projects returning Project_id gives
    // TableName=Projects&Matching=&Returning=Project_id.
    return replaceAll(
        "TableName=" + TableName + "&Matching=" + Matching + "&Returning=" + Returning, " ", "%20");
}

// With lines Owner=X and Project_id= this gives update or insert into Projects (Owner,Project_id)
// values (:Owner,null) Returning Project_id.
std::string TZRRecord::UpdateSQLString() const {
    std::string columns;
    std::string values;
    for (int i = 0; i < count(); ++i) {
        const std::string column = name(i);
        columns += column + ",";
        values += valueFromIndex(i).empty() ? std::string("null,") : ":" + column + ",";
    }
    // Drops the trailing commas; the guard is needed because a record with no lines has none to
    // drop.
    if (count() > 0) {
        columns.pop_back();
        values.pop_back();
    }
    std::string sql =
        "update or insert into " + TableName + " (" + columns + ") values (" + values + ")";
    if (!Matching.empty()) sql += " Matching (" + Matching + ")";
    if (!Returning.empty()) sql += " Returning " + Returning;
    return sql;
}

void TZRRecord::LoadFromDataSet(MemTable& table) {
    // Cleared first so that lines of an earlier row do not survive.
    clear();
    for (int i = 0; i < table.fieldCount(); ++i) {
        const Field field = table.field(i);
        setValue(field.name(), field.asString());
    }
}

IzrCommon& TZRRecord::requireServer() const {
    if (!server) throw Error("Record of table " + TableName + " has no server to be sent to");
    return *server;
}

std::string TZRRecord::storeReturned(std::string reply) {
    // Without a Returning column there is no line to keep the key in.
    if (!Returning.empty()) setValue(Returning, reply);
    return reply;
}

std::string TZRRecord::UpdateRecord() {
    return storeReturned(requireServer().UpdateOrInsertRecord(*this));
}

std::string TZRRecord::InsertRecord() {
    return storeReturned(requireServer().InsertRecord(*this));
}

TProject::TProject(const std::string& owner) : TZRRecord("Projects") {
    Returning = "Project_id";
    // The owner is stored upper-cased, and Project_id starts empty for the server to fill.
    add("Owner=" + upperAscii(owner));
    add("Project_id=");
    add("Wave=0");
    add("Lang=Default");
}

void TProject::LoadFromDataSet(MemTable& table) {
    TZRRecord::LoadFromDataSet(table);
    Memos.setText(value("Memos"));
}

TSolicitor::TSolicitor(const std::string&) : TZRRecord("Solicitors") {
    Returning = "Solicitor_id";
}

TSolicitor::TSolicitor(MemTable& table) : TSolicitor() {
    for (int i = 0; i < table.fieldCount(); ++i) {
        const Field field = table.field(i);
        add(field.name() + "=" + field.asString());
    }
}

} // namespace zerol
