#pragma once
// Records: one row the designer writes into a table of the survey server, as
// "name=value" lines (the columns to set) plus the table, the columns that
// identify an existing row and the column whose value the server returns.
// A record lives for one write: filled, sent, read back, dropped.

#include "access/server_interface.h"
#include "base/mem_table.h"
#include "base/string_list.h"

#include <memory>
#include <string>

namespace zerol {

class TZRRecord : public StringList {
public:
    explicit TZRRecord(std::string tableName);

    std::string TableName;
    // Comma-separated columns that identify an existing row; empty: the
    // server's own key rule.
    std::string Matching;
    // The column whose value the server returns; empty: none.
    std::string Returning;
    // Used by UpdateRecord and InsertRecord; set by the caller before sending.
    std::shared_ptr<IzrCommon> server;

    // The URL query of the write request, blanks written "%20":
    // "TableName=...&Matching=...&Returning=...".
    virtual std::string QueryString() const;
    // The update-or-insert statement the record stands for; values are named
    // parameters (":name") or null for an empty value, never statement text.
    virtual std::string UpdateSQLString() const;
    // Replaces the lines with the fields of the table's current row.
    virtual void LoadFromDataSet(MemTable& table);
    // Sends the record as update-or-insert ("SetRecord") / insert
    // ("InsertRecord"), stores the reply as the Returning line's value and
    // returns it (empty after a transport failure). Error when no server is
    // set.
    virtual std::string UpdateRecord();
    virtual std::string InsertRecord();

protected:
    std::string storeReturned(std::string reply);
    IzrCommon& requireServer() const;
};

// A row of table "Projects"; Memos holds the project memo split into lines.
class TProject : public TZRRecord {
public:
    explicit TProject(const std::string& owner);

    StringList Memos;

    void LoadFromDataSet(MemTable& table) override;
};

// A row of table "Solicitors".
class TSolicitor : public TZRRecord {
public:
    // The name is not used; kept for the callers that pass one.
    explicit TSolicitor(const std::string& name = {});
    // A solicitor record followed by one line per field of the table's
    // current row.
    explicit TSolicitor(MemTable& table);
};

} // namespace zerol
