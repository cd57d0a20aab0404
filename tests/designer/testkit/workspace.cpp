/*
 * Seeds a survey server for tests: start() launches it and points a Tzr_r_5 module at its URL, and
 * every other method uses that module. start() must therefore succeed before anything else is
 * called. Accounts, projects and questionnaires are created through the same calls the client
 * uses, and questionnaires can be read back for comparison. Failures are reported as false, empty
 * or null results, with a reason in m_error where one is set.
 */
#include "testkit/workspace.h"

#include "access/records.h"
#include "base/mem_table.h"
#include "model/item_factory.h"

#include <atomic>

namespace zerol::test {

using namespace Qt::StringLiterals;

bool Workspace::start() {
    if (!server.start()) {
        m_error = server.error();
        return false;
    }
    ServerSettings settings;
    settings.address = server.url().toStdString();
    module = std::make_shared<Tzr_r_5>(settings);
    return true;
}

std::string Workspace::freshCompany(const std::string& stem) {
    // The counter is shared by all Workspace objects. Example: freshCompany("X") gives "T1X", and
    // the next call gives "T2X".
    static std::atomic<int> counter{0};
    return "T" + std::to_string(++counter) + stem;
}

bool Workspace::signUp(const std::string& company, const std::string& user,
                       const std::string& password) {
    TZRRecord record("users");
    record.Returning = "user_id";
    record.setValue("user_id", company);
    record.setValue("PW", password);
    record.setValue("E_Mail", user);
    // The insert returns the Returning column, user_id. Success means it comes back equal to the
    // company.
    if (module->InsertRecord(record) != company) {
        m_error = u"sign-up refused"_s;
        return false;
    }
    std::string reply;
    if (!module->LogIn(company, user, password, reply)) {
        m_error = u"log-in refused: "_s + QString::fromStdString(reply);
        return false;
    }
    return true;
}

std::string Workspace::createProject(const std::string& company, const std::string& title) {
    TProject record(company);
    record.setValue("pid", "-1");
    record.setValue("Project_desc", title);
    record.server = module;
    const std::string key = record.UpdateRecord();
    // Only an all-digit key counts as a stored project. Example: "42" is accepted, while "" or any
    // text with a letter goes into m_error instead.
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) {
        m_error = u"project not stored: "_s + QString::fromStdString(key);
        return {};
    }
    return key;
}

bool Workspace::storeQuestionnaire(const std::string& pid, const std::vector<ItemSpec>& items) {
    TQuestionnaire q(pid, module);
    for (const ItemSpec& spec : items) {
        std::unique_ptr<TQuestion> item = CreateItem(spec.kind);
        item->Qnumber = spec.number;
        item->project_id = pid;
        item->setQText(spec.text);
        q.Add(std::move(item));
    }
    // Block partners as the question list keeps them.
    std::vector<TQuestion*> open;
    for (int i = 0; i < q.count(); ++i) {
        TQuestion& item = q.item(i);
        if (kind::isBlockStart(item.QType())) open.push_back(&item);
        if (item.QType() == kind::BlockEnd && !open.empty()) {
            item.FSize = open.back()->Qnumber;
            item.Flags = open.back()->QType();
            open.back()->FSize = item.Qnumber;
            open.pop_back();
        }
    }
    // Runs after pairing so the tree links see the block partners.
    q.writeTreeLinks();
    MemTable qdef, frames, options;
    q.save(&qdef, &frames, &options);
    // Short-circuits in this order: qdef, then options, then frames. A failed upload skips the
    // ones after it.
    return module->UploadQDef(pid, qdef) && module->UploadCodeOptions(pid, options) &&
           module->UploadCodeFrames(pid, frames);
}

std::unique_ptr<TQuestionnaire> Workspace::fetch(const std::string& pid) {
    MemTable qdef, options;
    // Returns nullptr if either read fails; nothing is loaded from a partial read.
    if (!module->GetQDef(pid, qdef) || !module->GetCodeOptions(pid, options)) return nullptr;
    auto q = std::make_unique<TQuestionnaire>(pid, module);
    q->load(qdef, &options);
    return q;
}

// The list-order counterpart of treeShape: '(' after a block start, ')' after the block end's own
// entry. If 1 starts a block, 2 is plain and 3 ends it, the result is "1:k(2:k 3:k)", where each k
// is that item's kind.
std::string Workspace::shape(const TQuestionnaire& q) {
    std::string s;
    for (int i = 0; i < q.count(); ++i) {
        const TQuestion& item = q.item(i);
        const bool closes = item.QType() == kind::BlockEnd;
        if (!s.empty() && s.back() != '(') s += ' ';
        s += std::to_string(item.Qnumber) + ":" + std::to_string(item.QType());
        if (kind::isBlockStart(item.QType())) s += '(';
        if (closes) s += ')';
    }
    return s;
}

} // namespace zerol::test
