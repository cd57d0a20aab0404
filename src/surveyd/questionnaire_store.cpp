/*
 * Reads and writes a project's questionnaire tables through one DbConnection, building statements
 * from the catalogue's UploadTable descriptions. Rows are kept ordered by row_no, which replace
 * numbers from 1 in upload order and copy carries over unchanged. replace and copy expect the
 * caller's write transaction, while saveText opens its own around the upsert and the read of the
 * returned column. codeFrameText reads the translation in texts first and falls back to the
 * codeframes rows.
 */
#include "surveyd/questionnaire_store.h"

#include "base/utf8.h"
#include "surveyd/request_error.h"
#include "surveyd/sql.h"

namespace zerol::surveyd {
namespace {

// Columns come out in catalogue order, the order rowsToPacket and readUpload also use.
std::string selectRows(const UploadTable& t) {
    return "SELECT " + dbColumnList(*t.columns) + " FROM " + std::string(t.dbTable) +
           " WHERE project_id = $1 ORDER BY row_no";
}

} // namespace

DbRows QuestionnaireStore::rows(const UploadTable& table, std::int64_t pid) {
    return m_c.query(selectRows(table), {Value(pid)});
}

void QuestionnaireStore::replace(const UploadTable& table, std::int64_t pid,
                                 const std::vector<std::vector<Value>>& rows) {
    const std::string dbTable(table.dbTable);
    // All of the project's rows go first, so an upload with no rows leaves the project with none.
    m_c.exec("DELETE FROM " + dbTable + " WHERE project_id = $1", {Value(pid)});
    const Columns& cols = *table.columns;
    // row_no leads the column list, matching the value pushed first into each stored row below.
    std::vector<std::string_view> columns = {"row_no"};
    for (const Column& c : cols)
        columns.push_back(c.db);
    std::vector<std::vector<Value>> stored;
    stored.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<Value> row;
        row.reserve(columns.size());
        row.emplace_back(static_cast<std::int64_t>(r + 1));
        // The table's project column always stores pid, whatever the upload carried in it: a row
        // uploaded with project column 5 into project 12 is stored with 12.
        for (std::size_t c = 0; c < cols.size(); ++c)
            row.push_back(equalsIgnoreCase(cols[c].wire, table.projectColumn) ? Value(pid)
                                                                              : rows[r][c]);
        stored.push_back(std::move(row));
    }
    m_c.insertRows(dbTable, columns, stored);
}

void QuestionnaireStore::copy(std::int64_t from, std::int64_t to) {
    for (const auto& t : uploadTables()) {
        const std::string dbTable(t.dbTable);
        std::string cols;
        for (const Column& c : *t.columns)
            if (!equalsIgnoreCase(c.wire, t.projectColumn)) cols += ", " + std::string(c.db);
        m_c.exec("DELETE FROM " + dbTable + " WHERE project_id = $1", {Value(to)});
        m_c.exec("INSERT INTO " + dbTable + " (project_id, row_no" + cols + ") SELECT $2, row_no" +
                     cols + " FROM " + dbTable + " WHERE project_id = $1",
                 {Value(from), Value(to)});
    }
}

DbRows QuestionnaireStore::texts(std::int64_t pid) {
    return m_c.query("SELECT " + dbColumnList(textColumns()) +
                         " FROM texts WHERE project_id = $1 ORDER BY lang, qnumber",
                     {Value(pid)});
}

std::string QuestionnaireStore::saveText(std::int64_t pid, const std::vector<RecordValue>& values,
                                         const Column* returning) {
    std::vector<std::string_view> columns = {"project_id"};
    std::vector<Value> params = {Value(pid)};
    std::vector<std::string_view> update;
    std::optional<std::int64_t> qnumber;
    std::string lang;
    for (const auto& [col, value] : values) {
        // A project_id among the values is skipped; pid is always the first column and parameter.
        if (col->db == "project_id") continue;
        if (col->db == "qnumber") {
            if (value.isNull()) badRequest("A TEXTS record needs QNumber");
            qnumber = value.integer();
        } else if (col->db == "lang") {
            if (value.isNull()) badRequest("A TEXTS record needs Lang");
            lang = value.text();
        } else {
            // Only columns outside the key (project_id, qnumber, lang) are updated on conflict;
            // with none, an existing row is left as it is.
            update.push_back(col->db);
        }
        columns.push_back(col->db);
        params.push_back(value);
    }
    if (!qnumber) badRequest("A TEXTS record needs QNumber");
    if (lang.empty()) badRequest("A TEXTS record needs Lang");
    WriteTransaction tx(m_c);
    m_c.exec(sql::upsert("texts", columns, {"project_id", "qnumber", "lang"}, update), params);
    std::string answer;
    if (returning) {
        // Read in the same transaction as the upsert, so the answer is the row as stored; no row
        // gives an empty answer.
        DbRows r = m_c.query("SELECT " + std::string(returning->db) +
                                 " FROM texts WHERE project_id = $1 AND qnumber = $2 AND lang = $3",
                             {Value(pid), Value(*qnumber), Value(lang)});
        if (!r.empty()) answer = toText(r.rows[0][0]);
    }
    tx.commit();
    return answer;
}

std::string QuestionnaireStore::codeFrameText(std::int64_t pid, std::int32_t cfid,
                                              std::int32_t qindex, const std::string& lang) {
    if (!lang.empty() && !equalsIgnoreCase(lang, "Default")) {
        // Looked up by qindex when positive, else by the absolute cfid: qindex 0 with cfid -7
        // looks up qnumber 7 and reads the battery column, cfid 7 reads codeframe.
        const std::int64_t item = qindex > 0 ? qindex : (cfid < 0 ? -cfid : cfid);
        DbRows t = m_c.query(sql::kTranslatedFrame, {Value(pid), Value(item), Value(lang)});
        if (!t.empty()) {
            std::string text = toText(t.rows[0][cfid < 0 ? 1 : 0]);
            if (!text.empty()) return text;
        }
    }
    DbRows r = m_c.query(sql::kCodeFrameText, {Value(pid), Value(static_cast<std::int64_t>(cfid))});
    std::string out;
    for (const auto& row : r.rows) {
        // Pairs are joined with CR LF between them and none after the last; no rows give an empty
        // string.
        if (!out.empty()) out += "\r\n";
        out += toText(row[0]) + "=" + toText(row[1]);
    }
    return out;
}

} // namespace zerol::surveyd
