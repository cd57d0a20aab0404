#pragma once
// A small client that speaks the designer's request forms byte for byte,
// so that the server is checked on its own: comma lists, ampersand lists,
// "Name=...&Params=..." forms and the one-part multipart upload.

#include <httplib.h>
#include <string>
#include <vector>

namespace zerol::surveyd::test {

struct Reply {
    int status = 0; // 0: no reply at all
    std::string body;
    bool ok() const { return status >= 200 && status < 300; }
};

// The designer's comma list: a line with a character of code 0 to 32, a
// double quote or a comma goes between double quotes, inner quotes doubled.
std::string commaList(const std::vector<std::string>& lines);
// The delete request's ampersand list: only code 0, a double quote or "&"
// cause quoting.
std::string deleteList(const std::vector<std::string>& lines);

class WireClient {
public:
    explicit WireClient(int port);

    Reply post(const std::string& target, const std::string& contentType, const std::string& body);

    Reply getDataSet(const std::string& name, const std::vector<std::string>& params);
    Reply getFunction(const std::string& name, const std::vector<std::string>& params);
    Reply getQuery(const std::vector<std::string>& lines);
    Reply execQuery(const std::vector<std::string>& lines);
    Reply insertRecord(const std::string& table, const std::vector<std::string>& lines,
                       const std::string& matching = "", const std::string& returning = "");
    Reply setRecord(const std::string& table, const std::vector<std::string>& lines,
                    const std::string& matching = "", const std::string& returning = "");
    Reply deleteARecord(const std::string& table, const std::string& where);
    Reply setDataSet(const std::string& query, const std::string& field,
                     const std::string& fileName, const std::string& bytes);
    Reply uploadImage(const std::string& prefix, const std::string& fileName,
                      const std::string& bytes);

    Reply signUp(const std::string& company, const std::string& email, const std::string& pw);
    bool logIn(const std::string& company, const std::string& email, const std::string& pw);

    // The session cookie the server set last ("" when none).
    std::string cookie;

private:
    Reply record(const std::string& endpoint, const std::string& table,
                 const std::vector<std::string>& lines, const std::string& matching,
                 const std::string& returning);
    httplib::Client m_http;
};

// The multipart body the designer sends for one file.
std::string multipartBody(const std::string& boundary, const std::string& field,
                          const std::string& fileName, const std::string& bytes);

} // namespace zerol::surveyd::test
