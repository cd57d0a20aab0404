// The endpoints that carry a name ("GetDataSet", "GetFunction"), a
// statement ("GetQuery", "ExecQuery") or a record ("SetRecord",
// "InsertRecord"): reading the request form and handing it to its handler.

#include "base/utf8.h"
#include "surveyd/request_error.h"
#include "surveyd/roads.h"
#include "surveyd/sql.h"
#include "surveyd/statements.h"

#include <algorithm>

namespace zerol::surveyd {
namespace {

using Handler = void (*)(Exchange&, const Params&);

// One named function: the handler that answers it, and whether a session is required before it
// runs.
struct Route {
    std::string_view name;
    Handler handler; // null: the function's road comes later
    bool needsSession;
};

// Named functions answered with a dataset packet.
const std::vector<Route>& dataSetRoutes() {
    // Built once on first use. findRoute matches names exactly and case-sensitively.
    static const std::vector<Route> r = {
        {"dbfProjectList", projectList, true}, {"dbfQDef", qdefRows, true},
        {"dbfTexts", textRows, true},          {"dbfCodeOptions", codeOptionRows, true},
        {"dbfSolicitors", nullptr, true},      {"dbfSolStatuses", nullptr, true},
        {"dbfSampleList", nullptr, true},      {"dbfRespondents", nullptr, true},
        {"dbfOneQuestionData", nullptr, true}, {"dbfOpenData", nullptr, true},
        {"dbfOpenLabels", nullptr, true},      {"dbfVarList2", nullptr, true},
        {"dbfDataOfRid", nullptr, true},       {"dbfFrequency", nullptr, true},
        {"dbfQuotaStatuses", nullptr, true},
    };
    return r;
}

// Named functions answered with a text.
const std::vector<Route>& functionRoutes() {
    // Only dbfUserCount, dbfLogIn and dbfLogOut run without a session.
    static const std::vector<Route> r = {
        {"dbfUserCount", userCount, false},
        {"dbfLogIn", logIn, false},
        {"dbfLogOut", logOut, false},
        {"dbfNextSequence", nextSequenceFunction, true},
        {"dbfCFText", codeFrameText, true},
        {"dbfProjectIsOpen", projectIsOpen, true},
        {"dbfCloseProject", closeProject, true},
        {"dbfCopyQnnr", copyQnnr, true},
        {"dbfOpenText", nullptr, true},
        {"dbfKeyCode", nullptr, true},
        {"dbfClearSampleData", nullptr, true},
        {"dbfCFofCFID", nullptr, true},
    };
    return r;
}

const Route* findRoute(const std::vector<Route>& routes, std::string_view name) {
    for (const auto& r : routes)
        if (r.name == name) return &r;
    return nullptr;
}

void run(Exchange& x, const Route& r, const Params& params) {
    // The session check comes before the availability check, so a caller without a session gets
    // 401 even for a function that is not available.
    if (r.needsSession) x.session();
    if (!r.handler) notAvailable(std::string(r.name));
    r.handler(x, params);
}

std::string shown(std::string_view s) {
    // Limits how much client text an error message repeats: cutChars keeps the first 60, and "..."
    // marks that something was cut.
    std::string out(cutChars(s, 60));
    if (out.size() < s.size()) out += "...";
    return out;
}

// The lines of a comma-list body: "SQLText=..." first, then parameters.
std::vector<NameValue> bodyLines(const Exchange& x, char delimiter) {
    std::vector<NameValue> out;
    // Each delimited item is split into a name and a value. The first item is expected to be the
    // SQLText line.
    for (const auto& line : parseDelimitedList(x.req.body, delimiter))
        out.push_back(splitNameValue(line));
    return out;
}

// The client's text only selects a statement from a fixed list. What runs is the server's own SQL
// for that statement, bound only to the parameters the list declares.
void runStatement(Exchange& x, bool query) {
    auto lines = bodyLines(x, ',');
    if (lines.empty() || !equalsIgnoreCase(lines[0].name, "SQLText"))
        badRequest("The request has no SQLText line");
    const KnownStatement* st = recognizeStatement(lines[0].value);
    if (!st) badRequest("This statement is not accepted: " + shown(lines[0].value));
    // A statement that gives rows is accepted only by GetQuery, and one that changes data only by
    // ExecQuery. The error names the right endpoint.
    if (st->givesRows != query)
        badRequest(std::string("This statement belongs to ") +
                   (st->givesRows ? "GetQuery" : "ExecQuery"));
    // Every parameter of the statement once, nothing else.
    std::vector<std::string> values(st->params.size());
    std::vector<bool> seen(st->params.size());
    // Lines after the first are matched to the statement's parameters by name, in any order and
    // case-insensitively, and each value is stored at its parameter's position. Example: with
    // params {pid}, the body "SQLText=...,PID=5" gives values[0] = "5".
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto it = std::find_if(st->params.begin(), st->params.end(), [&](std::string_view p) {
            return equalsIgnoreCase(p, lines[i].name);
        });
        if (it == st->params.end()) badRequest("Unknown parameter " + shown(lines[i].name));
        std::size_t k = static_cast<std::size_t>(it - st->params.begin());
        if (seen[k]) badRequest("Parameter " + lines[i].name + " is given twice");
        seen[k] = true;
        values[k] = lines[i].value;
    }
    // Every declared parameter must have appeared. Unknown or repeated ones were already refused
    // in the loop above.
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (!seen[k]) badRequest("Parameter " + std::string(st->params[k]) + " is missing");

    // The session is checked only after the body has passed, so a malformed request gets 400
    // before any 401.
    x.session();
    switch (st->id) {
    case StatementId::Messages:
        x.replyPacket(rowsToPacket(messageColumns(), x.db().query(sql::kMessages)));
        return;
    case StatementId::OpenQuestionList: {
        std::int64_t pid = parseProjectId(values[0]);
        // values[0] holds the first declared parameter, read as a project id. The caller must own
        // that project before its list is queried.
        x.requireOwnProject(pid);
        x.replyPacket(rowsToPacket(openQuestionColumns(),
                                   x.db().query(sql::kOpenQuestionList, {Value(pid)})));
        return;
    }
    case StatementId::RestoreKeycode:
        notAvailable("Restore_Keycode");
    }
}

std::vector<std::string_view> splitColumnList(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Splits on commas, trims blanks at both ends of each item and drops empty items: " pid ,
    // ,qid," gives {"pid", "qid"}. The <= lets the item after the last comma be read.
    while (start <= s.size()) {
        std::size_t end = s.find(',', start);
        if (end == std::string_view::npos) end = s.size();
        std::string_view item = s.substr(start, end - start);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (!item.empty()) out.push_back(item);
        start = end + 1;
    }
    return out;
}

RecordRequest readRecord(Exchange& x) {
    RecordRequest r;
    const std::string tableName = x.req.get_param_value("TableName");
    r.table = findRecordTable(tableName);
    if (!r.table) badRequest("Unknown table \"" + shown(tableName) + "\"");
    const RecordTable& t = *r.table;
    // Every body line must name a column of the table, each at most once (compared by column
    // pointer). Values stay null until recordEndpoint converts them.
    for (const auto& line : parseDelimitedList(x.req.body, ',')) {
        NameValue nv = splitNameValue(line);
        const Column* col = findColumn(*t.columns, nv.name);
        if (!col)
            badRequest("Table " + std::string(t.name) + " has no column \"" + shown(nv.name) +
                       "\"");
        for (const auto& v : r.values)
            if (v.column == col) badRequest("Column " + nv.name + " is given twice");
        r.values.push_back({col, Value()});
        r.lines.push_back(std::move(nv));
    }
    // Values are checked after the session, so that a caller without one
    // learns nothing about the table.
    const std::string matchingText = x.req.get_param_value("Matching");
    auto matching = splitColumnList(matchingText);
    if (!matching.empty()) {
        // Matching, when given, must list as many names as the key has, and each name must be a
        // key column (case-insensitive). For key {pid, qid}, "qid, pid" passes and "pid" alone
        // does not.
        bool same = matching.size() == t.key.size();
        for (auto m : matching)
            same = same && std::any_of(t.key.begin(), t.key.end(),
                                       [&](std::string_view k) { return equalsIgnoreCase(k, m); });
        if (!same) badRequest("Matching of table " + std::string(t.name) + " must be its key");
    }
    const std::string returning = x.req.get_param_value("Returning");
    if (!returning.empty()) {
        // Returning, when given, must name a column of the table.
        r.returning = findColumn(*t.columns, returning);
        if (!r.returning)
            badRequest("Table " + std::string(t.name) + " has no column \"" + shown(returning) +
                       "\"");
    }
    return r;
}

} // namespace

void getDataSetEndpoint(Exchange& x) {
    NamedCall call;
    if (!parseNamedCall(x.req.body, "Name", call))
        badRequest("The request body is not Name=...&Params=...");
    // A name found only among the text functions is refused with a hint to ask GetFunction,
    // instead of being called unknown.
    const Route* r = findRoute(dataSetRoutes(), call.name);
    if (!r) {
        if (findRoute(functionRoutes(), call.name))
            badRequest(call.name + " answers a text; ask GetFunction");
        badRequest("Unknown dataset function \"" + shown(call.name) + "\"");
    }
    run(x, *r, splitParams(call.params));
}

void getFunctionEndpoint(Exchange& x) {
    const std::string& body = x.req.body;
    // These two functions are matched by body prefix before the Name/Params form is read.
    // dbfDeleteARecord takes its arguments as &-separated lines.
    if (body.rfind("FunctionName=dbfDeleteARecord&", 0) == 0) {
        x.session();
        deleteARecord(x, bodyLines(x, '&'));
        return;
    }
    if (body.rfind("FunctionName=dbfUpdateRecodes&", 0) == 0) {
        x.session();
        // The session is demanded first, so only a logged-in caller learns that dbfUpdateRecodes
        // is not available.
        notAvailable("dbfUpdateRecodes");
    }
    NamedCall call;
    if (!parseNamedCall(body, "FunctionName", call))
        badRequest("The request body is not FunctionName=...&Params=...");
    const Route* r = findRoute(functionRoutes(), call.name);
    if (!r) {
        if (findRoute(dataSetRoutes(), call.name))
            badRequest(call.name + " answers a dataset; ask GetDataSet");
        badRequest("Unknown function \"" + shown(call.name) + "\"");
    }
    run(x, *r, splitParams(call.params));
}

void getQueryEndpoint(Exchange& x) {
    runStatement(x, true);
}
void execQueryEndpoint(Exchange& x) {
    runStatement(x, false);
}

void recordEndpoint(Exchange& x, bool insert) {
    RecordRequest r = readRecord(x);
    const RecordTable& t = *r.table;
    // Sign-up records in "users" are the one kind written without a session.
    const bool signUpRecord = t.dbTable == "users";
    if (!signUpRecord) x.session();
    if (!t.available) notAvailable("Records of table " + std::string(t.name));
    // Values are converted to their column types only after the session and availability checks,
    // so conversion errors reach only callers who got this far.
    for (std::size_t i = 0; i < r.values.size(); ++i)
        r.values[i].value = valueFromText(*r.values[i].column, r.lines[i].value);
    if (signUpRecord) {
        if (!insert) badRequest("Users are only inserted (sign-up)");
        signUp(x, r);
    } else if (t.dbTable == "projects") {
        // On insert, any pid the client sent is replaced with null before projectRecord runs.
        if (insert)
            for (auto& v : r.values)
                if (v.column->db == "pid") v.value = Value();
        projectRecord(x, r);
    } else if (t.dbTable == "texts") {
        textRecord(x, r);
    } else {
        notAvailable("Records of table " + std::string(t.name));
    }
}

} // namespace zerol::surveyd
