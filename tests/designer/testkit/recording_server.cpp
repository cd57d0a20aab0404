/*
 * Forwards each IZREdit call to the wrapped server after pass() has logged the call's name. If
 * that name is in failing, the call never reaches the inner server and the method returns its
 * type's empty value instead: an empty string, false or 0. Output arguments (tables, reply
 * strings) are then left exactly as the caller passed them. Because the log entry is written
 * before the check, refused calls still appear in calls and are counted by count(). Both
 * UpdateOrInsertRecord overloads log the same name, so one entry in failing refuses both.
 */
#include "testkit/recording_server.h"

namespace zerol::test {

// Logs first and checks second, so calls keeps the true order of attempts, refused or not.
// Example: with failing = {"GetQDef"}, GetQDef adds "GetQDef" to calls, pass returns false, and
// the inner server never sees the request. Latin-1 conversion is enough for these plain ASCII
// method names.
bool RecordingServer::pass(const char* name) {
    const QString n = QString::fromLatin1(name);
    calls << n;
    return !failing.contains(n);
}

std::string RecordingServer::InsertRecord(const TZRRecord& record) {
    // A refused insert returns an empty key. A caller that compares the returned key with what it
    // expected, as Workspace::signUp does, therefore treats it as refused.
    if (!pass("InsertRecord")) return {};
    return m_inner->InsertRecord(record);
}

std::string RecordingServer::UpdateOrInsertRecord(const TZRRecord& record) {
    if (!pass("UpdateOrInsertRecord")) return {};
    return m_inner->UpdateOrInsertRecord(record);
}

// Logged under the same name as the record overload, so a test cannot tell the two apart in calls.
std::string RecordingServer::UpdateOrInsertRecord(const std::string& tableName, MemTable& table) {
    if (!pass("UpdateOrInsertRecord")) return {};
    return m_inner->UpdateOrInsertRecord(tableName, table);
}

bool RecordingServer::DeleteARecord(const std::string& tableName, const std::string& condition) {
    if (!pass("DeleteARecord")) return false;
    return m_inner->DeleteARecord(tableName, condition);
}

bool RecordingServer::GetDataSet(TdbFunctions function, const std::vector<std::string>& params,
                                 MemTable& table) {
    // On refusal the table is not cleared, so any rows it already held remain and must not be read
    // as a result.
    if (!pass("GetDataSet")) return false;
    return m_inner->GetDataSet(function, params, table);
}

std::string RecordingServer::GetFunction(TdbFunctions function,
                                         const std::vector<std::string>& params) {
    if (!pass("GetFunction")) return {};
    return m_inner->GetFunction(function, params);
}

bool RecordingServer::GetQuery(const StringList& lines, MemTable& table) {
    if (!pass("GetQuery")) return false;
    return m_inner->GetQuery(lines, table);
}

int RecordingServer::NextSequence(const std::string& name) {
    // Refusal gives 0, the same value NextRid and NextOpencode return when refused.
    if (!pass("NextSequence")) return 0;
    return m_inner->NextSequence(name);
}

int RecordingServer::NextRid(const std::string& pid) {
    if (!pass("NextRid")) return 0;
    return m_inner->NextRid(pid);
}

int RecordingServer::NextOpencode(const std::string& pid) {
    if (!pass("NextOpencode")) return 0;
    return m_inner->NextOpencode(pid);
}

bool RecordingServer::ProjectIsOpen(const std::string& pid) {
    // A refused ProjectIsOpen returns false, which a caller cannot tell apart from a project that
    // is not open.
    if (!pass("ProjectIsOpen")) return false;
    return m_inner->ProjectIsOpen(pid);
}

bool RecordingServer::CloseProjectOnServer(const std::string& pid) {
    // The pid is not sent when refused, so the project stays in whatever state the inner server
    // holds.
    if (!pass("CloseProjectOnServer")) return false;
    return m_inner->CloseProjectOnServer(pid);
}

std::string RecordingServer::OpenText(const std::string& pid, int code) {
    // Empty text on refusal, the same as a code with no text.
    if (!pass("OpenText")) return {};
    return m_inner->OpenText(pid, code);
}

bool RecordingServer::UpdateRecodes(const std::string& pid, int cfid, const std::string& recodes) {
    if (!pass("UpdateRecodes")) return false;
    return m_inner->UpdateRecodes(pid, cfid, recodes);
}

bool RecordingServer::KeyCode(const std::string& pid, int sid, const std::string& keyCode) {
    if (!pass("KeyCode")) return false;
    return m_inner->KeyCode(pid, sid, keyCode);
}

std::string RecordingServer::getURL() {
    // A refused getURL gives an empty URL string.
    if (!pass("getURL")) return {};
    return m_inner->getURL();
}

std::string RecordingServer::getWebLinkStr() {
    if (!pass("getWebLinkStr")) return {};
    return m_inner->getWebLinkStr();
}

bool RecordingServer::UploadImage(const std::string& prefix, const std::string& path,
                                  std::string& reply) {
    // reply is untouched when refused, so it keeps any text the caller put in it.
    if (!pass("UploadImage")) return false;
    return m_inner->UploadImage(prefix, path, reply);
}

bool RecordingServer::GetProjectList(const std::string& companyId, MemTable& table) {
    if (!pass("GetProjectList")) return false;
    // Failing this name stops the project dialog's list from being read.
    return m_inner->GetProjectList(companyId, table);
}

bool RecordingServer::GetQDef(const std::string& pid, MemTable& table) {
    if (!pass("GetQDef")) return false;
    // Failing GetQDef makes Workspace::fetch return nullptr before GetCodeOptions is even logged.
    return m_inner->GetQDef(pid, table);
}

bool RecordingServer::GetTexts(const std::string& pid, MemTable& table) {
    if (!pass("GetTexts")) return false;
    return m_inner->GetTexts(pid, table);
}

bool RecordingServer::GetCodeOptions(const std::string& pid, MemTable& table) {
    if (!pass("GetCodeOptions")) return false;
    return m_inner->GetCodeOptions(pid, table);
}

bool RecordingServer::GetSolicitors(const std::string& pid, MemTable& table) {
    if (!pass("GetSolicitors")) return false;
    return m_inner->GetSolicitors(pid, table);
}

bool RecordingServer::GetSolStatuses(const std::string& pid, int sid, MemTable& table) {
    if (!pass("GetSolStatuses")) return false;
    return m_inner->GetSolStatuses(pid, sid, table);
}

bool RecordingServer::GetSampleList(const std::string& pid, int sid, MemTable& table) {
    if (!pass("GetSampleList")) return false;
    return m_inner->GetSampleList(pid, sid, table);
}

bool RecordingServer::GetRespondents(const std::string& pid, const std::string& statuses,
                                     MemTable& table) {
    if (!pass("GetRespondents")) return false;
    return m_inner->GetRespondents(pid, statuses, table);
}

bool RecordingServer::GetOneQuestionData(const std::string& pid, int itemNumber, MemTable& table) {
    if (!pass("GetOneQuestionData")) return false;
    return m_inner->GetOneQuestionData(pid, itemNumber, table);
}

bool RecordingServer::GetOpenData(const std::string& pid, int number, MemTable& table) {
    if (!pass("GetOpenData")) return false;
    return m_inner->GetOpenData(pid, number, table);
}

bool RecordingServer::GetOpenLabels(const std::string& pid, MemTable& table) {
    if (!pass("GetOpenLabels")) return false;
    return m_inner->GetOpenLabels(pid, table);
}

bool RecordingServer::GetVarList2(const std::string& pid, MemTable& table) {
    if (!pass("GetVarList2")) return false;
    return m_inner->GetVarList2(pid, table);
}

bool RecordingServer::GetDataOfRid(const std::string& pid, int rid, MemTable& table) {
    if (!pass("GetDataOfRid")) return false;
    return m_inner->GetDataOfRid(pid, rid, table);
}

bool RecordingServer::GetFrequency(const std::string& pid, int zero, const std::string& reference,
                                   const std::string& statuses, MemTable& table) {
    if (!pass("GetFrequency")) return false;
    // All five arguments are passed through unchanged; only the name decides refusal.
    return m_inner->GetFrequency(pid, zero, reference, statuses, table);
}

bool RecordingServer::GetQuotaStatuses(const std::string& pid, MemTable& table) {
    if (!pass("GetQuotaStatuses")) return false;
    return m_inner->GetQuotaStatuses(pid, table);
}

bool RecordingServer::UploadQDef(const std::string& pid, MemTable& table) {
    // Refusing UploadQDef makes Workspace::storeQuestionnaire stop before its option and frame
    // uploads, which are then never logged.
    if (!pass("UploadQDef")) return false;
    return m_inner->UploadQDef(pid, table);
}

bool RecordingServer::UploadCodeFrames(const std::string& pid, MemTable& table) {
    if (!pass("UploadCodeFrames")) return false;
    return m_inner->UploadCodeFrames(pid, table);
}

bool RecordingServer::UploadCodeOptions(const std::string& pid, MemTable& table) {
    if (!pass("UploadCodeOptions")) return false;
    return m_inner->UploadCodeOptions(pid, table);
}

bool RecordingServer::UploadSampleList(const std::string& fileStem, int sid, MemTable& table) {
    if (!pass("UploadSampleList")) return false;
    return m_inner->UploadSampleList(fileStem, sid, table);
}

bool RecordingServer::SetDataSet(const std::string& query, const std::string& fieldName,
                                 const std::string& fileName, MemTable& table) {
    if (!pass("SetDataSet")) return false;
    return m_inner->SetDataSet(query, fieldName, fileName, table);
}

bool RecordingServer::CopyQnnr(const std::string& sourcePid, const std::string& destinationPid) {
    // Neither pid reaches the inner server when refused.
    if (!pass("CopyQnnr")) return false;
    return m_inner->CopyQnnr(sourcePid, destinationPid);
}

std::string RecordingServer::PrintQnnr(const std::string& pid, int rid, const std::string& email) {
    if (!pass("PrintQnnr")) return {};
    return m_inner->PrintQnnr(pid, rid, email);
}

bool RecordingServer::ClearSampleData(const std::string& pid, int a, int b) {
    if (!pass("ClearSampleData")) return false;
    return m_inner->ClearSampleData(pid, a, b);
}

bool RecordingServer::RestoreKeycode(int pid, int sid, int rid) {
    // The only forwarded call that takes pid as an int, and it is passed on as given.
    if (!pass("RestoreKeycode")) return false;
    return m_inner->RestoreKeycode(pid, sid, rid);
}

bool RecordingServer::LogIn(const std::string& companyId, const std::string& userId,
                            const std::string& password, std::string& reply) {
    // A refused log-in returns false with reply unchanged, so no server message is available to
    // show.
    if (!pass("LogIn")) return false;
    return m_inner->LogIn(companyId, userId, password, reply);
}

std::string RecordingServer::User_count(const std::string& companyId) {
    if (!pass("User_count")) return {};
    return m_inner->User_count(companyId);
}

std::string RecordingServer::GetCFText(const std::string& pid, int cfid, int questionIndex,
                                       const std::string& language) {
    if (!pass("GetCFText")) return {};
    // Refusal yields empty text, which the caller receives as if the code frame had no text in
    // that language.
    return m_inner->GetCFText(pid, cfid, questionIndex, language);
}

} // namespace zerol::test
