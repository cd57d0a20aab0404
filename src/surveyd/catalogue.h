#pragma once
// Every table the designer reads or writes, with the columns it may name.
// Nothing outside these lists reaches a statement: record writes, uploads
// and delete conditions are checked against them, and the database names
// in statements come only from here.

#include "surveyd/columns.h"

#include <string_view>

namespace zerol::surveyd {

// Dataset replies, in the field order the designer receives.
const Columns& projectListColumns();  // dbfProjectList
const Columns& qdefColumns();         // dbfQDef and the "qdef" upload
const Columns& codeFrameColumns();    // the "CodeFrames" upload
const Columns& codeOptionColumns();   // dbfCodeOptions and the "CodeOptions" upload
const Columns& textColumns();         // dbfTexts and "TEXTS" records
const Columns& messageColumns();      // "select * from Messages"
const Columns& openQuestionColumns(); // "select * from get_open_qlist(:pid)"

// A questionnaire table that "SetDataSet" replaces as a whole.
struct UploadTable {
    std::string_view field;   // the upload's field name ("qdef", ...)
    std::string_view dbTable; // its table
    const Columns* columns;
    std::string_view projectColumn; // wire name of the project id column
};
// The upload of that field name (ASCII case ignored), or null.
const UploadTable* findUploadTable(std::string_view field);
const std::vector<UploadTable>& uploadTables();

// A table that records ("SetRecord", "InsertRecord") and deletes
// ("dbfDeleteARecord") may name.
struct RecordTable {
    std::string_view name; // as the designer names it
    std::string_view dbTable;
    const Columns* columns;                      // the lines a record may carry
    std::vector<std::string_view> key;           // wire names: the matching columns
    std::vector<std::string_view> deleteColumns; // wire names a delete condition may use
    std::string_view projectColumn;              // wire name of the project id
    bool available;                              // false: its road comes later
};
const RecordTable* findRecordTable(std::string_view name);

} // namespace zerol::surveyd
