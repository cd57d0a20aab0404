/*
 * Holds the inner server through a shared_ptr, so the test and the wrapper can both keep it alive.
 * calls and failing are public fields that a test reads and edits directly between steps. A change
 * to failing takes effect from the next call onward, and clearing calls restarts the record.
 */
#pragma once
// A real server interface with a log: every call goes on to the server
// module given, and its name is noted first, so that a test can say what
// was (or was not) sent. Operations named in failing are not sent and give
// the result of a failed transport instead.

#include "access/records.h"
#include "access/server_interface.h"

#include <QSet>
#include <QStringList>
#include <memory>

namespace zerol::test {

// Each method declared here overrides IZREdit and goes through pass() before reaching m_inner.
class RecordingServer final : public IZREdit {
public:
    // Takes shared ownership of inner. Every forwarded call dereferences it, so it must not be
    // null.
    explicit RecordingServer(std::shared_ptr<IZREdit> inner) : m_inner(std::move(inner)) {}

    // One entry per call attempt, in order, duplicates kept; count() counts exact matches against
    // this list.
    QStringList calls;
    // Names must be spelt as in pass(), for example "GetQDef". A name that matches no method
    // refuses nothing.
    QSet<QString> failing;
    // The calls of that name so far.
    int count(const QString& name) const { return static_cast<int>(calls.count(name)); }

    std::string InsertRecord(const TZRRecord& record) override;
    std::string UpdateOrInsertRecord(const TZRRecord& record) override;
    // Logged as "UpdateOrInsertRecord", the same as the single-record overload.
    std::string UpdateOrInsertRecord(const std::string& tableName, MemTable& table) override;
    bool DeleteARecord(const std::string& tableName, const std::string& condition) override;
    // On refusal this returns false and leaves table untouched.
    bool GetDataSet(TdbFunctions function, const std::vector<std::string>& params,
                    MemTable& table) override;
    std::string GetFunction(TdbFunctions function, const std::vector<std::string>& params) override;
    bool GetQuery(const StringList& lines, MemTable& table) override;
    int NextSequence(const std::string& name) override;
    int NextRid(const std::string& pid) override;
    int NextOpencode(const std::string& pid) override;
    bool ProjectIsOpen(const std::string& pid) override;
    bool CloseProjectOnServer(const std::string& pid) override;
    std::string OpenText(const std::string& pid, int code) override;
    bool UpdateRecodes(const std::string& pid, int cfid, const std::string& recodes) override;
    bool KeyCode(const std::string& pid, int sid, const std::string& keyCode) override;
    // Returns an empty string when "getURL" is failing.
    std::string getURL() override;
    std::string getWebLinkStr() override;
    bool UploadImage(const std::string& prefix, const std::string& path,
                     std::string& reply) override;
    bool GetProjectList(const std::string& companyId, MemTable& table) override;
    bool GetQDef(const std::string& pid, MemTable& table) override;
    bool GetTexts(const std::string& pid, MemTable& table) override;
    bool GetCodeOptions(const std::string& pid, MemTable& table) override;
    bool GetSolicitors(const std::string& pid, MemTable& table) override;
    bool GetSolStatuses(const std::string& pid, int sid, MemTable& table) override;
    bool GetSampleList(const std::string& pid, int sid, MemTable& table) override;
    bool GetRespondents(const std::string& pid, const std::string& statuses,
                        MemTable& table) override;
    bool GetOneQuestionData(const std::string& pid, int itemNumber, MemTable& table) override;
    bool GetOpenData(const std::string& pid, int number, MemTable& table) override;
    bool GetOpenLabels(const std::string& pid, MemTable& table) override;
    bool GetVarList2(const std::string& pid, MemTable& table) override;
    bool GetDataOfRid(const std::string& pid, int rid, MemTable& table) override;
    bool GetFrequency(const std::string& pid, int zero, const std::string& reference,
                      const std::string& statuses, MemTable& table) override;
    bool GetQuotaStatuses(const std::string& pid, MemTable& table) override;
    bool UploadQDef(const std::string& pid, MemTable& table) override;
    bool UploadCodeFrames(const std::string& pid, MemTable& table) override;
    bool UploadCodeOptions(const std::string& pid, MemTable& table) override;
    bool UploadSampleList(const std::string& fileStem, int sid, MemTable& table) override;
    bool SetDataSet(const std::string& query, const std::string& fieldName,
                    const std::string& fileName, MemTable& table) override;
    bool CopyQnnr(const std::string& sourcePid, const std::string& destinationPid) override;
    std::string PrintQnnr(const std::string& pid, int rid, const std::string& email) override;
    bool ClearSampleData(const std::string& pid, int a, int b) override;
    // pid arrives as an int here, unlike the string pids elsewhere.
    bool RestoreKeycode(int pid, int sid, int rid) override;
    // reply is only written by the inner server, so it stays as given when refused.
    bool LogIn(const std::string& companyId, const std::string& userId, const std::string& password,
               std::string& reply) override;
    std::string User_count(const std::string& companyId) override;
    std::string GetCFText(const std::string& pid, int cfid, int questionIndex,
                          const std::string& language) override;

private:
    // Records name in calls, then returns false when the name is in failing.
    bool pass(const char* name);
    // The server every permitted call is passed to.
    std::shared_ptr<IZREdit> m_inner;
};

} // namespace zerol::test
