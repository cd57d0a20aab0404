/*
 * Carries out each server operation as one synchronous POST to getURL plus an endpoint name. Every
 * request passes through post, which also keeps the last transport error. Named functions go as
 * URL-encoded forms to GetDataSet or GetFunction, query lines and records go as comma lists in
 * binary bodies, and files and tables go as multipart uploads. Replies are loaded as dataset
 * packets into a MemTable, or trimmed and read as Boolean or integer by the wire helpers. The only
 * state between calls is the client's cookie store, which LogIn empties before opening a new
 * session.
 */
#include "access/server_module.h"

#include "access/http_client.h"
#include "access/records.h"
#include "access/wire_format.h"
#include "base/csv_table.h"
#include "base/error.h"
#include "base/packet.h"
#include "base/utf8.h"
#include "base/whole_file.h"

#include <filesystem>

namespace zerol {

namespace {

constexpr std::string_view formType = "application/x-www-form-urlencoded";
constexpr std::string_view binaryType = "Application/octet-stream";

std::string str(int value) {
    return std::to_string(value);
}

} // namespace

// m_http is initialised from m_settings, which works only because m_settings is declared before
// m_http. The address is normalised afterwards, before any request can use it.
Tzr_r_5::Tzr_r_5(ServerSettings settings)
    : m_settings(std::move(settings)),
      m_http(std::make_unique<HttpClient>(m_settings.connectTimeout, m_settings.requestTimeout)) {
    m_settings.address = normalizeServerAddress(m_settings.address);
}

Tzr_r_5::~Tzr_r_5() = default;

// ---- requests

HttpReply Tzr_r_5::post(std::string_view endpoint, std::string_view contentType,
                        std::string_view body) {
    // For an address A the request goes to A/zr/zr02c/e/ followed by the endpoint, such as
    // GetFunction or SetRecord?TableName=...
    HttpReply reply = m_http->post(getURL() + std::string(endpoint), contentType, body);
    // Cleared on success, so it describes only the latest request.
    m_lastTransportError = reply.ok ? std::string() : reply.error;
    return reply;
}

std::string Tzr_r_5::getURL() {
    return m_settings.address + "/zr/zr02c/e/";
}

// An address holding %20 becomes %%20, which formatting with a keycode turns back into %20.
std::string Tzr_r_5::getWebLinkStr() {
    // The result is a format string: a '%' of the address must stay literal.
    return replaceAll(m_settings.address, "%", "%%") + "/zr/zr02c?kc=%s";
}

bool Tzr_r_5::GetDataSet(TdbFunctions function, const std::vector<std::string>& params,
                         MemTable& table) {
    const HttpReply reply =
        post("GetDataSet", formType, wire::dataSetForm(dbFunctionName(function), params));
    // Loaded whatever the transport result: a failed transport leaves an
    // empty reply, which the packet reader refuses.
    loadFromPacket(table, reply.body);
    return reply.ok;
}

// A transport failure leaves an empty body and so an empty result.
std::string Tzr_r_5::GetFunction(TdbFunctions function, const std::vector<std::string>& params) {
    return trimControl(
        post("GetFunction", formType, wire::functionForm(dbFunctionName(function), params)).body);
}

bool Tzr_r_5::GetQuery(const StringList& lines, MemTable& table) {
    const HttpReply reply = post("GetQuery", binaryType, wire::commaList(lines));
    // Unlike GetDataSet, this leaves the table untouched after a transport failure; a complete
    // reply that is no packet still throws from loadFromPacket.
    if (!reply.ok) return false;
    loadFromPacket(table, reply.body);
    return true;
}

bool Tzr_r_5::ExecQuery(const StringList& lines) {
    // Only the transport result counts. The reply body is not read, so a statement that fails on
    // the server still gives true.
    return post("ExecQuery", binaryType, wire::commaList(lines)).ok;
}

bool Tzr_r_5::booleanFunction(TdbFunctions function, const std::vector<std::string>& params) {
    // Unlike ampersandFunction, a transport failure is not turned into false first; the empty text
    // goes to readBoolean as it is.
    return wire::readBoolean(GetFunction(function, params));
}

// The lines carry their own FunctionName entry and are posted to GetFunction without functionForm.
// A transport failure gives false before any reply is read.
bool Tzr_r_5::ampersandFunction(const std::vector<std::string>& lines, bool quoteBlanks) {
    const HttpReply reply = post("GetFunction", formType, wire::ampersandList(lines, quoteBlanks));
    if (!reply.ok) return false;
    return wire::readBoolean(trimControl(reply.body));
}

// The record's query string rides on the endpoint, e.g.
// SetRecord?TableName=Projects&Matching=&Returning=Project_id, while its lines form the body. The
// reply body is returned untrimmed and is empty after a transport failure.
std::string Tzr_r_5::sendRecord(std::string_view endpoint, const TZRRecord& record) {
    return post(std::string(endpoint) + "?" + record.QueryString(), binaryType,
                wire::commaList(record))
        .body;
}

bool Tzr_r_5::uploadFile(std::string_view endpoint, const std::string& fieldName,
                         const std::string& fileName, std::string_view bytes,
                         std::string& replyText) {
    // The boundary is derived from the bytes it must enclose.
    const std::string boundary = wire::newBoundary(bytes);
    const HttpReply reply = post(endpoint, wire::multipartContentType(boundary),
                                 wire::multipartBody(boundary, fieldName, fileName, bytes));
    // Copied even after a failure, when it is empty.
    replyText = reply.body;
    return reply.ok;
}

// ---- IzrCommon

std::string Tzr_r_5::InsertRecord(const TZRRecord& record) {
    return sendRecord("InsertRecord", record);
}

std::string Tzr_r_5::UpdateOrInsertRecord(const TZRRecord& record) {
    return sendRecord("SetRecord", record);
}

std::string Tzr_r_5::UpdateOrInsertRecord(const std::string& tableName, MemTable& table) {
    // The record starts with an empty table name and gets one line per field of the table's
    // current row. Matching and Returning stay empty.
    TZRRecord record("");
    for (int i = 0; i < table.fieldCount(); ++i) {
        const Field field = table.field(i);
        record.add(field.name() + "=" + field.asString());
    }
    record.TableName = tableName;
    return UpdateOrInsertRecord(record);
}

bool Tzr_r_5::DeleteARecord(const std::string& tableName, const std::string& condition) {
    return ampersandFunction(
        {"FunctionName=dbfDeleteARecord", "TABLE=" + tableName, "WHERE=" + condition}, false);
}

int Tzr_r_5::NextSequence(const std::string& name) {
    return wire::readInteger(GetFunction(TdbFunctions::dbfNextSequence, {name}));
}

int Tzr_r_5::NextRid(const std::string& pid) {
    // For pid 12 the sequence is RID_12; NextOpencode uses OC_12.
    return NextSequence("RID_" + pid);
}

int Tzr_r_5::NextOpencode(const std::string& pid) {
    return NextSequence("OC_" + pid);
}

bool Tzr_r_5::ProjectIsOpen(const std::string& pid) {
    return booleanFunction(TdbFunctions::dbfProjectIsOpen, {pid});
}

bool Tzr_r_5::CloseProjectOnServer(const std::string& pid) {
    return booleanFunction(TdbFunctions::dbfCloseProject, {pid});
}

std::string Tzr_r_5::OpenText(const std::string& pid, int code) {
    return GetFunction(TdbFunctions::dbfOpenText, {pid, str(code)});
}

bool Tzr_r_5::UpdateRecodes(const std::string& pid, int cfid, const std::string& recodes) {
    return ampersandFunction(
        {"FunctionName=dbfUpdateRecodes", "pid=" + pid, "cfid=" + str(cfid), "clist=" + recodes},
        true);
}

bool Tzr_r_5::KeyCode(const std::string& pid, int sid, const std::string& keyCode) {
    return booleanFunction(TdbFunctions::dbfKeyCode, {pid, str(sid), keyCode});
}

// ---- IZREdit

bool Tzr_r_5::UploadImage(const std::string& prefix, const std::string& path, std::string& reply) {
    // Cleared first, so every early false leaves reply empty.
    reply.clear();
    std::error_code ec;
    // The error_code form reports a missing or unreadable path as false instead of throwing; no
    // request is sent then.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::string bytes;
    if (!readWholeFile(path, bytes)) return false;
    // Prefix p_ and path img/logo.png give p_logo.png. The prefix also serves as the multipart
    // field name.
    const std::string uploadName = prefix + std::filesystem::path(path).filename().string();
    std::string body;
    // The transport result is not used: a failure leaves body empty, which cannot equal the
    // non-empty upload name.
    uploadFile("UploadImage", prefix, uploadName, bytes, body);
    reply = trimControl(body);
    return reply == uploadName;
}

bool Tzr_r_5::GetProjectList(const std::string& companyId, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfProjectList, {companyId}, table);
}

bool Tzr_r_5::GetQDef(const std::string& pid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfQDef, {pid}, table);
}

bool Tzr_r_5::GetTexts(const std::string& pid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfTexts, {pid}, table);
}

bool Tzr_r_5::GetCodeOptions(const std::string& pid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfCodeOptions, {pid}, table);
}

bool Tzr_r_5::GetSolicitors(const std::string& pid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfSolicitors, {pid}, table);
}

bool Tzr_r_5::GetSolStatuses(const std::string& pid, int sid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfSolStatuses, {pid, str(sid)}, table);
}

bool Tzr_r_5::GetSampleList(const std::string& pid, int sid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfSampleList, {pid, str(sid)}, table);
}

bool Tzr_r_5::GetRespondents(const std::string& pid, const std::string& statuses, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfRespondents, {pid, statuses}, table);
}

bool Tzr_r_5::GetOneQuestionData(const std::string& pid, int itemNumber, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfOneQuestionData, {pid, str(itemNumber)}, table);
}

bool Tzr_r_5::GetOpenData(const std::string& pid, int number, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfOpenData, {pid, str(number)}, table);
}

bool Tzr_r_5::GetOpenLabels(const std::string& pid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfOpenLabels, {pid}, table);
}

bool Tzr_r_5::GetVarList2(const std::string& pid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfVarList2, {pid}, table);
}

bool Tzr_r_5::GetDataOfRid(const std::string& pid, int rid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfDataOfRid, {pid, str(rid)}, table);
}

bool Tzr_r_5::GetFrequency(const std::string& pid, int zero, const std::string& reference,
                           const std::string& statuses, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfFrequency, {pid, str(zero), reference, statuses}, table);
}

bool Tzr_r_5::GetQuotaStatuses(const std::string& pid, MemTable& table) {
    return GetDataSet(TdbFunctions::dbfQuotaStatuses, {pid}, table);
}

bool Tzr_r_5::SetDataSet(const std::string& query, const std::string& fieldName,
                         const std::string& fileName, MemTable& table) {
    // Rewinds an open table to its first row before it is serialised; an inactive one is passed on
    // as it is.
    if (table.active()) table.first();
    // The sample list travels as CSV, every other table as a packet.
    const std::string bytes =
        upperAscii(fieldName) == "SAMPLELIST" ? saveToCsv(table) : saveToPacket(table);
    std::string reply;
    // The transport result is ignored; after a failure the empty reply fails the comparison below.
    uploadFile("SetDataSet?" + query, fieldName, fileName, bytes, reply);
    // A reply "True" followed by a line break counts as success.
    return upperAscii(trimControl(reply)) == "TRUE";
}

bool Tzr_r_5::UploadQDef(const std::string& pid, MemTable& table) {
    // For pid 12 this posts field qdef with file 12.bds to SetDataSet?pid=12. The two uploads
    // below differ only in the field name.
    return SetDataSet("pid=" + pid, "qdef", pid + ".bds", table);
}

bool Tzr_r_5::UploadCodeFrames(const std::string& pid, MemTable& table) {
    return SetDataSet("pid=" + pid, "CodeFrames", pid + ".bds", table);
}

bool Tzr_r_5::UploadCodeOptions(const std::string& pid, MemTable& table) {
    return SetDataSet("pid=" + pid, "CodeOptions", pid + ".bds", table);
}

bool Tzr_r_5::UploadSampleList(const std::string& fileStem, int sid, MemTable& table) {
    // Keyed by sid in the query and named after fileStem. Its .csv file name matches the CSV body
    // that SetDataSet chooses for this field.
    return SetDataSet("sid=" + str(sid), "SampleList", fileStem + ".csv", table);
}

bool Tzr_r_5::CopyQnnr(const std::string& sourcePid, const std::string& destinationPid) {
    return booleanFunction(TdbFunctions::dbfCopyQnnr, {sourcePid, destinationPid});
}

std::string Tzr_r_5::PrintQnnr(const std::string&, int, const std::string&) {
    return "Up to implement";
}

bool Tzr_r_5::ClearSampleData(const std::string& pid, int a, int b) {
    return booleanFunction(TdbFunctions::dbfClearSampleData, {pid, str(a), str(b)});
}

bool Tzr_r_5::RestoreKeycode(int pid, int sid, int rid) {
    StringList lines;
    // The Pid, Sid and Rid lines are the named parameters of the statement. The result only tells
    // whether the request completed.
    lines.add("SQLText=execute procedure Restore_Keycode(:pid, :sid, :rid)");
    lines.add("Pid=" + str(pid));
    lines.add("Sid=" + str(sid));
    lines.add("Rid=" + str(rid));
    return ExecQuery(lines);
}

bool Tzr_r_5::LogIn(const std::string& companyId, const std::string& userId,
                    const std::string& password, std::string& reply) {
    // A log-in starts a new session: the cookie of an earlier one must not
    // travel with it or survive a refused log-in.
    m_http->clearCookies();
    // reply holds the trimmed text, empty after a transport failure. It is read as Boolean without
    // first checking the transport result.
    reply = GetFunction(TdbFunctions::dbfLogIn, {companyId, userId, password});
    return wire::readBoolean(reply);
}

std::string Tzr_r_5::User_count(const std::string& companyId) {
    return GetFunction(TdbFunctions::dbfUserCount, {companyId});
}

std::string Tzr_r_5::GetCFText(const std::string& pid, int cfid, int questionIndex,
                               const std::string& language) {
    return GetFunction(TdbFunctions::dbfCFText, {pid, str(cfid), str(questionIndex), language});
}

} // namespace zerol
