#pragma once
// The designer's only door to the survey server, as abstract interfaces:
// the model and the designer depend on these alone, never on the HTTP
// implementation behind them (Tzr_r_5 in server_module.h).
//
// Common rules of every operation:
// - A project id is the project's decimal text; other integers are sent as
//   their decimal text.
// - Operations show no messages. A transport failure (no connection, no
//   complete reply) reads as an empty reply. A reply that cannot be read as
//   what the operation expects throws: ConvertError for a Boolean or an
//   integer ("\"x\" is not a valid boolean."), ReadError for a dataset
//   packet ("The data-stream format is not recognized").
// - Only the reply body counts; the HTTP status is not examined, so a
//   refusal (an error status with a short text) fails in the reader.
// - One thread at a time: the session cookie store is shared by the
//   requests of one implementation object.

#include "access/db_functions.h"
#include "base/mem_table.h"
#include "base/string_list.h"

#include <string>
#include <vector>

namespace zerol {

class TZRRecord;

class IzrCommon {
public:
    virtual ~IzrCommon() = default;

    // Writes the record as a new row ("InsertRecord"); the reply text as
    // received (the new key), empty after a transport failure.
    virtual std::string InsertRecord(const TZRRecord& record) = 0;
    // Update-or-insert of the record ("SetRecord"); the reply text (the key).
    virtual std::string UpdateOrInsertRecord(const TZRRecord& record) = 0;
    // Update-or-insert of the current row of the table into table tableName.
    virtual std::string UpdateOrInsertRecord(const std::string& tableName, MemTable& table) = 0;
    // Deletes the rows of tableName satisfying condition; false after a
    // transport failure, else the reply read as Boolean.
    virtual bool DeleteARecord(const std::string& tableName, const std::string& condition) = 0;
    // Loads the rows of a named function into table (throws ReadError when
    // the reply is no packet, a transport failure included); the transport
    // result.
    virtual bool GetDataSet(TdbFunctions function, const std::vector<std::string>& params,
                            MemTable& table) = 0;
    // The reply of a named function, trimmed; empty after a transport failure.
    virtual std::string GetFunction(TdbFunctions function,
                                    const std::vector<std::string>& params) = 0;
    // Runs the "SQLText" line of lines with the other lines as its named
    // parameters and loads the result into table; false (table untouched)
    // after a transport failure.
    virtual bool GetQuery(const StringList& lines, MemTable& table) = 0;
    virtual int NextSequence(const std::string& name) = 0;
    virtual int NextRid(const std::string& pid) = 0;
    virtual int NextOpencode(const std::string& pid) = 0;
    virtual bool ProjectIsOpen(const std::string& pid) = 0;
    virtual bool CloseProjectOnServer(const std::string& pid) = 0;
    virtual std::string OpenText(const std::string& pid, int code) = 0;
    virtual bool UpdateRecodes(const std::string& pid, int cfid, const std::string& recodes) = 0;
    virtual bool KeyCode(const std::string& pid, int sid, const std::string& keyCode) = 0;
};

class IZREdit : public IzrCommon {
public:
    // The address every request is sent under, ending in "/".
    virtual std::string getURL() = 0;
    // The respondent link as a format string with one "%s" for a keycode.
    virtual std::string getWebLinkStr() = 0;
    // Uploads the file at path under the name prefix + its file name; reply
    // receives the trimmed reply text. True when the server answers that
    // name; false without a request when there is no such file.
    virtual bool UploadImage(const std::string& prefix, const std::string& path,
                             std::string& reply) = 0;

    virtual bool GetProjectList(const std::string& companyId, MemTable& table) = 0;
    virtual bool GetQDef(const std::string& pid, MemTable& table) = 0;
    virtual bool GetTexts(const std::string& pid, MemTable& table) = 0;
    virtual bool GetCodeOptions(const std::string& pid, MemTable& table) = 0;
    virtual bool GetSolicitors(const std::string& pid, MemTable& table) = 0;
    virtual bool GetSolStatuses(const std::string& pid, int sid, MemTable& table) = 0;
    virtual bool GetSampleList(const std::string& pid, int sid, MemTable& table) = 0;
    // statuses: comma-separated status codes.
    virtual bool GetRespondents(const std::string& pid, const std::string& statuses,
                                MemTable& table) = 0;
    virtual bool GetOneQuestionData(const std::string& pid, int itemNumber, MemTable& table) = 0;
    virtual bool GetOpenData(const std::string& pid, int number, MemTable& table) = 0;
    virtual bool GetOpenLabels(const std::string& pid, MemTable& table) = 0;
    virtual bool GetVarList2(const std::string& pid, MemTable& table) = 0;
    virtual bool GetDataOfRid(const std::string& pid, int rid, MemTable& table) = 0;
    virtual bool GetFrequency(const std::string& pid, int zero, const std::string& reference,
                              const std::string& statuses, MemTable& table) = 0;
    virtual bool GetQuotaStatuses(const std::string& pid, MemTable& table) = 0;

    // Uploads of a whole table; true when the server answers "True".
    virtual bool UploadQDef(const std::string& pid, MemTable& table) = 0;
    virtual bool UploadCodeFrames(const std::string& pid, MemTable& table) = 0;
    virtual bool UploadCodeOptions(const std::string& pid, MemTable& table) = 0;
    virtual bool UploadSampleList(const std::string& fileStem, int sid, MemTable& table) = 0;
    // Moves table to its first row and uploads it (as CSV for the field name
    // "SampleList", else as a packet) to "SetDataSet?" + query.
    virtual bool SetDataSet(const std::string& query, const std::string& fieldName,
                            const std::string& fileName, MemTable& table) = 0;

    virtual bool CopyQnnr(const std::string& sourcePid, const std::string& destinationPid) = 0;
    // Not offered yet: always "Up to implement", nothing is sent.
    virtual std::string PrintQnnr(const std::string& pid, int rid = 0,
                                  const std::string& email = {}) = 0;
    virtual bool ClearSampleData(const std::string& pid, int a, int b) = 0;
    // The transport result of the Restore_Keycode procedure.
    virtual bool RestoreKeycode(int pid, int sid, int rid) = 0;
    // Opens a new session (the previous one is dropped first); reply
    // receives the server's reply text.
    virtual bool LogIn(const std::string& companyId, const std::string& userId,
                       const std::string& password, std::string& reply) = 0;
    // The number of users of the company as text (or a user ID).
    virtual std::string User_count(const std::string& companyId) = 0;
    virtual std::string GetCFText(const std::string& pid, int cfid, int questionIndex,
                                  const std::string& language) = 0;
};

} // namespace zerol
