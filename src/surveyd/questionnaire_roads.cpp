// The questionnaire of a project: its tables as packets, their uploads
// (each replacing the project's rows in one transaction), translations and
// the text of a code frame.

#include "base/packet.h"
#include "base/utf8.h"
#include "surveyd/questionnaire_store.h"
#include "surveyd/request_error.h"
#include "surveyd/roads.h"

namespace zerol::surveyd {
namespace {

// Shared by the qdef and code-option reads: exactly one parameter, the project id, which
// ownProjectParam turns into a pid owned by the session's company before any row is read; the
// reply packet has the table's catalogue columns in catalogue order.
void replyRows(Exchange& x, const Params& p, const char* function, const UploadTable& t) {
    if (p.size() != 1) badRequest(std::string(function) + " wants one parameter: the project id");
    const std::int64_t pid = ownProjectParam(x, p);
    x.replyPacket(rowsToPacket(*t.columns, QuestionnaireStore(x.db()).rows(t, pid)));
}

// The current rows of an uploaded packet, one value per column of the
// table, checked; the packet's change log (rows deleted before the upload)
// is not part of them.
std::vector<std::vector<Value>> readUpload(const UploadTable& t, const std::string& bytes) {
    MemTable table;
    try {
        // A malformed packet surfaces as an Error from the loader and becomes a 400 that names the
        // upload field.
        loadFromPacket(table, bytes);
    } catch (const Error& e) {
        badRequest("The " + std::string(t.field) + " upload is not a dataset packet: " + e.what());
    }
    const Columns& cols = *t.columns;
    // fieldOf maps each catalogue column to the packet field that carries it, -1 until found, so
    // field order in the packet does not matter: catalogue columns A, B, C sent as C, A, B give
    // fieldOf = {1, 2, 0}.
    std::vector<int> fieldOf(cols.size(), -1);
    for (int f = 0; f < table.fieldCount(); ++f) {
        const std::string& name = table.fieldDefs()[static_cast<std::size_t>(f)].name;
        const Column* c = findColumn(cols, name);
        if (!c)
            badRequest("The " + std::string(t.field) + " upload has an unknown column \"" +
                       std::string(cutChars(name, 40)) + "\"");
        // findColumn returns a pointer into cols, so subtracting cols.data() gives the column's
        // catalogue position; a second field with the same name finds its slot already set.
        auto& slot = fieldOf[static_cast<std::size_t>(c - cols.data())];
        if (slot >= 0)
            badRequest("The " + std::string(t.field) + " upload has column " + name + " twice");
        slot = f;
    }
    // Every catalogue column must be present, so with the checks above the packet's fields are
    // exactly the table's columns.
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (fieldOf[i] < 0)
            badRequest("The " + std::string(t.field) + " upload lacks column " +
                       std::string(cols[i].wire));

    std::vector<std::vector<Value>> rows;
    rows.reserve(static_cast<std::size_t>(table.recordCount()));
    for (table.first(); !table.eof(); table.next()) {
        std::vector<Value> row(cols.size());
        // Only a RequestError from a value conversion is reworded with the 1-based row number
        // (rows.size() + 1 before the push); other exceptions pass through unchanged.
        try {
            for (std::size_t i = 0; i < cols.size(); ++i)
                row[i] = valueFromPacket(cols[i], table.field(fieldOf[i]).value());
        } catch (const RequestError& e) {
            badRequest("Row " + std::to_string(rows.size() + 1) + " of the " +
                       std::string(t.field) + " upload: " + e.what());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

void qdefRows(Exchange& x, const Params& p) {
    replyRows(x, p, "dbfQDef", *findUploadTable("qdef"));
}

void codeOptionRows(Exchange& x, const Params& p) {
    replyRows(x, p, "dbfCodeOptions", *findUploadTable("CodeOptions"));
}

void textRows(Exchange& x, const Params& p) {
    if (p.size() != 1) badRequest("dbfTexts wants one parameter: the project id");
    const std::int64_t pid = ownProjectParam(x, p);
    x.replyPacket(rowsToPacket(textColumns(), QuestionnaireStore(x.db()).texts(pid)));
}

void codeFrameText(Exchange& x, const Params& p) {
    if (p.size() != 4)
        badRequest(
            "dbfCFText wants the project id, the code-frame id, the question and the language");
    const std::int64_t pid = ownProjectParam(x, p);
    const std::int32_t cfid = parseIntParam(p[1], "The code-frame id");
    const std::int32_t qindex = parseIntParam(p[2], "The question index");
    x.replyText(QuestionnaireStore(x.db()).codeFrameText(pid, cfid, qindex, p[3]));
}

void textRecord(Exchange& x, const RecordRequest& r) {
    std::optional<std::int64_t> pid;
    // A null Project_id counts as absent, and when several lines name the column the last non-null
    // one wins.
    for (const auto& v : r.values)
        if (v.column->db == "project_id" && !v.value.isNull()) pid = v.value.integer();
    if (!pid) badRequest("A TEXTS record needs Project_id");
    // Ownership is checked before saveText opens its transaction, so a foreign project is refused
    // without writing anything.
    x.requireOwnProject(*pid);
    x.replyText(QuestionnaireStore(x.db()).saveText(*pid, r.values, r.returning));
}

void setDataSetEndpoint(Exchange& x) {
    x.session();
    // A sid query or a SampleList file part means the sample-list upload, which is refused with
    // 501.
    if (x.req.has_param("sid")) notAvailable("The sample-list upload");
    if (!x.req.has_param("pid")) badRequest("SetDataSet wants the query pid=PROJECT");
    const std::int64_t pid = parseProjectId(x.req.get_param_value("pid"));
    if (!x.req.is_multipart_form_data() || x.req.files.size() != 1)
        badRequest("SetDataSet wants one file part (multipart/form-data)");
    const auto& file = x.req.files.begin()->second;
    if (equalsIgnoreCase(file.name, "SampleList")) notAvailable("The sample-list upload");
    const UploadTable* t = findUploadTable(file.name);
    if (!t) badRequest("Unknown upload \"" + std::string(cutChars(file.name, 40)) + "\"");
    // This first check refuses a foreign project before the upload is decoded, and decoding runs
    // before the write transaction so that the write lock is not held meanwhile.
    x.requireOwnProject(pid);

    const auto rows = readUpload(*t, file.content);
    WriteTransaction tx(x.db());
    // Checked again inside the transaction with lock set, so the project's rows stay locked and
    // the owner cannot change between this check and the commit of the replacement.
    x.requireOwnProject(pid, true);
    QuestionnaireStore(x.db()).replace(*t, pid, rows);
    tx.commit();
    x.replyBool(true);
}

} // namespace zerol::surveyd
