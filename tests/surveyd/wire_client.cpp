/*
 * Builds and sends the HTTP requests that a client of the server makes on the loopback port. Each
 * call turns its arguments into one of the body forms the server reads: a quoted comma list, an
 * '&'-list, semicolon-joined params, or a multipart upload. Every call goes through post, which
 * sends the session cookie and takes up a new one from Set-Cookie, so all calls on one WireClient
 * share a session. A connection failure comes back as status 0 with the error text as body.
 */
#include "wire_client.h"

namespace zerol::surveyd::test {
namespace {

// Inner quotes are doubled: say "hi" becomes "say ""hi""".
std::string quoteIf(const std::string& line, bool quote) {
    if (!quote) return line;
    std::string out = "\"";
    for (char c : line) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string joinList(const std::vector<std::string>& lines, char delimiter, bool blanksQuote) {
    // A lone empty line is written as "" so that it differs from no lines at all, which is an
    // empty body.
    if (lines.size() == 1 && lines[0].empty()) return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        bool quote = false;
        for (char c : l) {
            unsigned char u = static_cast<unsigned char>(c);
            // A line is quoted if it has a quote, the delimiter or NUL. In comma lists, any space
            // or control character also forces quoting. Delete lists leave blanks bare.
            if (c == '"' || c == delimiter || u == 0 || (blanksQuote && u <= 32)) quote = true;
        }
        if (i) out += delimiter;
        out += quoteIf(l, quote);
    }
    return out;
}

// Params are joined without escaping, so a ';' inside one would split it.
std::string joinParams(const std::vector<std::string>& params) {
    std::string out;
    for (std::size_t i = 0; i < params.size(); ++i)
        out += (i ? ";" : "") + params[i];
    return out;
}

// Only spaces are escaped, and every other character goes into the URL as it is.
std::string blanksAsPercent20(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

} // namespace

std::string commaList(const std::vector<std::string>& lines) {
    return joinList(lines, ',', true);
}
std::string deleteList(const std::vector<std::string>& lines) {
    return joinList(lines, '&', false);
}

// Builds a single-part body. The boundary must not occur inside bytes.
std::string multipartBody(const std::string& boundary, const std::string& field,
                          const std::string& fileName, const std::string& bytes) {
    return "--" + boundary + "\r\n" + "content-disposition: form-data; name=\"" + field +
           "\"; filename=\"" + fileName + "\"\r\n" +
           "Content-Type: Application/octet-string\r\n\r\n" + bytes + "\r\n--" + boundary +
           "--\r\n";
}

WireClient::WireClient(int port) : m_http("127.0.0.1", port) {
    // Connect and read timeouts are in seconds.
    m_http.set_connection_timeout(10);
    m_http.set_read_timeout(120);
}

Reply WireClient::post(const std::string& target, const std::string& contentType,
                       const std::string& body) {
    httplib::Headers headers;
    if (!cookie.empty()) headers.emplace("Cookie", "zerol_session=" + cookie);
    auto res = m_http.Post(target.c_str(), headers, body, contentType.c_str());
    if (!res) return {0, "no reply: " + httplib::to_string(res.error())};
    for (const auto& [k, v] : res->headers) {
        // Only a cookie named zerol_session is taken. 14 is the length of "zerol_session=", so
        // "zerol_session=abc; Path=/" gives "abc".
        if (k != "Set-Cookie" || v.rfind("zerol_session=", 0) != 0) continue;
        auto end = v.find(';');
        cookie = v.substr(14, end == std::string::npos ? std::string::npos : end - 14);
    }
    return {res->status, res->body};
}

Reply WireClient::getDataSet(const std::string& name, const std::vector<std::string>& params) {
    return post("/zr/zr02c/e/GetDataSet", "application/x-www-form-urlencoded",
                "Name=" + name + "&Params=" + joinParams(params));
}

Reply WireClient::getFunction(const std::string& name, const std::vector<std::string>& params) {
    return post("/zr/zr02c/e/GetFunction", "application/x-www-form-urlencoded",
                "FunctionName=" + name + "&Params=" + joinParams(params));
}

Reply WireClient::getQuery(const std::vector<std::string>& lines) {
    return post("/zr/zr02c/e/GetQuery", "Application/octet-stream", commaList(lines));
}

Reply WireClient::execQuery(const std::vector<std::string>& lines) {
    return post("/zr/zr02c/e/ExecQuery", "Application/octet-stream", commaList(lines));
}

// Table, matching and returning go in the URL query with spaces as %20, and the field lines go in
// the body as a comma list.
Reply WireClient::record(const std::string& endpoint, const std::string& table,
                         const std::vector<std::string>& lines, const std::string& matching,
                         const std::string& returning) {
    return post("/zr/zr02c/e/" + endpoint + "?" +
                    blanksAsPercent20("TableName=" + table + "&Matching=" + matching +
                                      "&Returning=" + returning),
                "Application/octet-stream", commaList(lines));
}

Reply WireClient::insertRecord(const std::string& table, const std::vector<std::string>& lines,
                               const std::string& matching, const std::string& returning) {
    return record("InsertRecord", table, lines, matching, returning);
}

Reply WireClient::setRecord(const std::string& table, const std::vector<std::string>& lines,
                            const std::string& matching, const std::string& returning) {
    return record("SetRecord", table, lines, matching, returning);
}

// The delete goes to GetFunction as an '&'-list, so its WHERE text keeps its blanks.
Reply WireClient::deleteARecord(const std::string& table, const std::string& where) {
    return post("/zr/zr02c/e/GetFunction", "application/x-www-form-urlencoded",
                deleteList({"FunctionName=dbfDeleteARecord", "TABLE=" + table, "WHERE=" + where}));
}

Reply WireClient::setDataSet(const std::string& query, const std::string& field,
                             const std::string& fileName, const std::string& bytes) {
    const std::string boundary = "0A1B2C3D_Synapse_boundary";
    return post("/zr/zr02c/e/SetDataSet?" + query, "multipart/form-data; boundary=" + boundary,
                multipartBody(boundary, field, fileName, bytes));
}

Reply WireClient::uploadImage(const std::string& prefix, const std::string& fileName,
                              const std::string& bytes) {
    const std::string boundary = "7F00AA11_Synapse_boundary";
    // The prefix travels as the form field name of the single part.
    return post("/zr/zr02c/e/UploadImage", "multipart/form-data; boundary=" + boundary,
                multipartBody(boundary, prefix, fileName, bytes));
}

Reply WireClient::signUp(const std::string& company, const std::string& email,
                         const std::string& pw) {
    // Signing up is an insert into users, and the reply also sets the session cookie.
    return insertRecord("users", {"user_id=" + company, "PW=" + pw, "E_Mail=" + email});
}

bool WireClient::logIn(const std::string& company, const std::string& email,
                       const std::string& pw) {
    Reply r = getFunction("dbfLogIn", {company, email, pw});
    // Only an ok reply whose body is exactly "True" counts as logged in.
    return r.ok() && r.body == "True";
}

} // namespace zerol::surveyd::test
