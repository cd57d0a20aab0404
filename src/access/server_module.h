/*
 * Declares Tzr_r_5, the final implementation of IZREdit that turns each operation into an HTTP
 * POST. It owns its ServerSettings and an HttpClient behind a pointer, which keeps libcurl out of
 * this header. It also records the transport error of the latest request for diagnostics. Private
 * helpers shape the request kinds that the public operations share: plain posts, record sends,
 * Boolean functions, ampersand-joined functions and multipart uploads.
 */
#pragma once
// The server module: every operation of the server interface as one
// synchronous HTTP POST to the survey server. The module keeps one cookie
// store (the session that LogIn opens) and nothing else between requests.

#include "access/server_interface.h"
#include "access/server_settings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

// Declared only. HttpReply is the return type of a private member, so its full definition is
// needed only in the source file.
class HttpClient;
struct HttpReply;

class Tzr_r_5 final : public IZREdit {
public:
    // Without arguments, the settings come from ServerSettings::fromOption with no option given.
    explicit Tzr_r_5(ServerSettings settings = ServerSettings::fromOption(std::nullopt));
    ~Tzr_r_5() override;

    // The address here is already normalised by the constructor.
    const ServerSettings& settings() const { return m_settings; }
    // Why the last request failed in transport; empty after a complete reply.
    // Meant for a caller's diagnostics; holds no request data.
    const std::string& lastTransportError() const { return m_lastTransportError; }

    // Runs the "SQLText" line of lines; the transport result.
    bool ExecQuery(const StringList& lines);

    // IzrCommon
    std::string InsertRecord(const TZRRecord& record) override;
    std::string UpdateOrInsertRecord(const TZRRecord& record) override;
    std::string UpdateOrInsertRecord(const std::string& tableName, MemTable& table) override;
    bool DeleteARecord(const std::string& tableName, const std::string& condition) override;
    // Loads the reply into table whatever the transport result, so a failed transport surfaces as
    // the packet reader's error rather than as false.
    bool GetDataSet(TdbFunctions function, const std::vector<std::string>& params,
                    MemTable& table) override;
    std::string GetFunction(TdbFunctions function, const std::vector<std::string>& params) override;
    // Checks the transport result before loading, so table stays untouched after a failure.
    bool GetQuery(const StringList& lines, MemTable& table) override;
    int NextSequence(const std::string& name) override;
    int NextRid(const std::string& pid) override;
    int NextOpencode(const std::string& pid) override;
    bool ProjectIsOpen(const std::string& pid) override;
    bool CloseProjectOnServer(const std::string& pid) override;
    std::string OpenText(const std::string& pid, int code) override;
    bool UpdateRecodes(const std::string& pid, int cfid, const std::string& recodes) override;
    bool KeyCode(const std::string& pid, int sid, const std::string& keyCode) override;

    // IZREdit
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
    // Default arguments of a virtual call come from the static type. These repeat the interface's
    // defaults, so both kinds of call agree.
    std::string PrintQnnr(const std::string& pid, int rid = 0,
                          const std::string& email = {}) override;
    bool ClearSampleData(const std::string& pid, int a, int b) override;
    // Takes the project id as an int, not as text like the other operations.
    bool RestoreKeycode(int pid, int sid, int rid) override;
    bool LogIn(const std::string& companyId, const std::string& userId, const std::string& password,
               std::string& reply) override;
    std::string User_count(const std::string& companyId) override;
    std::string GetCFText(const std::string& pid, int cfid, int questionIndex,
                          const std::string& language) override;

private:
    // Every request passes here: it prefixes getURL and sets m_lastTransportError.
    HttpReply post(std::string_view endpoint, std::string_view contentType, std::string_view body);
    std::string sendRecord(std::string_view endpoint, const TZRRecord& record);
    bool booleanFunction(TdbFunctions function, const std::vector<std::string>& params);
    // quoteBlanks is passed on to the wire helper that joins the lines.
    bool ampersandFunction(const std::vector<std::string>& lines, bool quoteBlanks);
    // replyText receives the body as received, empty after a transport failure.
    bool uploadFile(std::string_view endpoint, const std::string& fieldName,
                    const std::string& fileName, std::string_view bytes, std::string& replyText);

    // Must stay declared before m_http, which the constructor builds from these timeouts.
    ServerSettings m_settings;
    std::unique_ptr<HttpClient> m_http;
    // Overwritten by every post.
    std::string m_lastTransportError;
};

} // namespace zerol
