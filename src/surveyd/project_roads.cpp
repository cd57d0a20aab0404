// Projects: the company's list, the project record, delete, copy of a
// questionnaire, close and the open flag; and the named sequences.

#include "base/utf8.h"
#include "surveyd/delete_condition.h"
#include "surveyd/questionnaire_store.h"
#include "surveyd/request_error.h"
#include "surveyd/roads.h"

namespace zerol::surveyd {

// Reads p[0] as a project id and returns it only after checking that the session's company owns
// it; otherwise the call throws.
std::int64_t ownProjectParam(Exchange& x, const Params& p) {
    if (p.empty()) badRequest("The request names no project");
    std::int64_t pid = parseProjectId(p[0]);
    x.requireOwnProject(pid);
    return pid;
}

// The one parameter must equal the session's own company after normalizing, so a company cannot
// list another company's projects.
void projectList(Exchange& x, const Params& p) {
    const std::string& company = x.session().company;
    if (p.size() != 1) badRequest("dbfProjectList wants one parameter: the company ID");
    if (normalizeCompanyId(p[0]) != company)
        forbidden("The project list of " + normalizeCompanyId(p[0]) + " is not open to " + company);
    x.replyPacket(rowsToPacket(projectListColumns(), ProjectStore(x.db()).list(company)));
}

// Saves the record for the session's company; ProjectStore::save gives out a new pid when the
// record has none.
void projectRecord(Exchange& x, const RecordRequest& r) {
    const std::int64_t pid = ProjectStore(x.db()).save(x.session().company, r.values);
    // The reply is the key; a Returning column other than the pid is the
    // pid too, since that is what the designer keeps from the reply.
    x.replyText(std::to_string(pid));
}

// lines[0] is skipped. The rest may only be TABLE and WHERE, matched without regard to case, and a
// repeated one keeps its last value.
void deleteARecord(Exchange& x, const std::vector<NameValue>& lines) {
    std::string table, where;
    bool hasTable = false, hasWhere = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (equalsIgnoreCase(lines[i].name, "TABLE"))
            table = lines[i].value, hasTable = true;
        else if (equalsIgnoreCase(lines[i].name, "WHERE"))
            where = lines[i].value, hasWhere = true;
        else
            badRequest("dbfDeleteARecord takes TABLE and WHERE only");
    }
    if (!hasTable || !hasWhere) badRequest("dbfDeleteARecord wants TABLE and WHERE");
    const RecordTable* t = findRecordTable(table);
    if (!t || t->deleteColumns.empty())
        badRequest("Rows of table \"" + table + "\" cannot be deleted");
    if (!t->available) notAvailable("Deleting rows of table " + std::string(t->name));
    auto terms = parseDeleteCondition(*t, where);

    // Only the pid and wave terms of the condition are used; a condition without a wave removes
    // every wave of the project.
    std::optional<std::int64_t> pid, wave;
    for (const auto& term : terms) {
        if (term.column->db == "pid")
            pid = term.value.integer();
        else if (term.column->db == "wave")
            wave = term.value.integer();
    }
    if (!pid) badRequest("The delete condition must name the project (pid)");

    // The ownership check happens inside the write transaction, before the delete, so both are
    // part of one commit.
    WriteTransaction tx(x.db());
    x.requireOwnProject(*pid, true);
    ProjectStore(x.db()).remove(*pid, wave);
    tx.commit();
    x.replyBool(true);
}

void copyQnnr(Exchange& x, const Params& p) {
    if (p.size() != 2) badRequest("dbfCopyQnnr wants the source and the destination project");
    const std::int64_t from = parseProjectId(p[0]);
    const std::int64_t to = parseProjectId(p[1]);
    WriteTransaction tx(x.db());
    // Locked in pid order, so that two opposite copies cannot deadlock.
    x.requireOwnProject(std::min(from, to), true);
    x.requireOwnProject(std::max(from, to), true);
    // Copying a project onto itself changes nothing, but both checks still run, so an id the
    // company does not own is refused either way.
    if (from != to) QuestionnaireStore(x.db()).copy(from, to);
    tx.commit();
    x.replyBool(true);
}

void closeProject(Exchange& x, const Params& p) {
    if (p.size() != 1) badRequest("dbfCloseProject wants one parameter: the project id");
    const std::int64_t pid = parseProjectId(p[0]);
    WriteTransaction tx(x.db());
    x.requireOwnProject(pid, true);
    ProjectStore(x.db()).close(pid);
    tx.commit();
    x.replyBool(true);
}

void projectIsOpen(Exchange& x, const Params& p) {
    if (p.size() != 1) badRequest("dbfProjectIsOpen wants one parameter: the project id");
    const std::int64_t pid = ownProjectParam(x, p);
    x.replyBool(ProjectStore(x.db()).isOpen(pid));
}

void nextSequenceFunction(Exchange& x, const Params& p) {
    if (p.size() != 1) badRequest("dbfNextSequence wants one parameter: the sequence name");
    // Only the project sequences: "RID_" or "OC_" followed by an own pid.
    const std::string& name = p[0];
    std::int64_t first;
    std::string_view rest;
    if (name.rfind("RID_", 0) == 0) {
        rest = std::string_view(name).substr(4);
        first = 1;
    } else if (name.rfind("OC_", 0) == 0) {
        rest = std::string_view(name).substr(3);
        first = 100000; // open-answer codes lie above the code-frame codes
    } else {
        badRequest("Unknown sequence \"" + name + "\"");
    }
    const std::int64_t pid = parseProjectId(rest);
    x.requireOwnProject(pid);
    // The key is built from the prefix and the parsed pid rather than from the text given: "RID_"
    // with pid 42 gives "RID_42".
    const std::string key = name.substr(0, name.size() - rest.size()) + std::to_string(pid);
    WriteTransaction tx(x.db());
    // first is passed along as the sequence's starting value: 1 for record ids, 100000 for
    // open-answer codes.
    const std::int64_t v = nextSequence(x.db(), key, first);
    tx.commit();
    x.replyText(std::to_string(v));
}

} // namespace zerol::surveyd
