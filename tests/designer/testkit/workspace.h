#pragma once
// What the GUI suites share: a real survey server, a server module logged
// in to it, and short ways to put companies, projects and questionnaires
// on the server and to read them back.

#include "access/server_module.h"
#include "model/questionnaire.h"
#include "testkit/server_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace zerol::test {

// One item to store: its number, kind and question text.
struct ItemSpec {
    int number;
    int kind;
    std::string text = {};
};

class Workspace {
public:
    // Starts the server and makes a module for it; false with error().
    bool start();
    QString error() const { return m_error; }

    SurveyServer server;
    std::shared_ptr<Tzr_r_5> module;

    // A company name not used before in this run ("T1ACME", ...).
    static std::string freshCompany(const std::string& stem);
    // Signs the company up with one user and logs the module in.
    bool signUp(const std::string& company, const std::string& user = "ann@example.com",
                const std::string& password = "secret");
    // A new project of the company; its pid, empty on failure.
    std::string createProject(const std::string& company, const std::string& title);
    // Stores the items, in this order and with the tree links of that
    // order, as the project's questionnaire.
    bool storeQuestionnaire(const std::string& pid, const std::vector<ItemSpec>& items);
    // The project's questionnaire as the server holds it; null on failure.
    std::unique_ptr<TQuestionnaire> fetch(const std::string& pid);
    // "number:kind" of every item in list order, with "(" ... ")" around
    // the items of a block: "1:26(2:2 3:30) 4:2".
    static std::string shape(const TQuestionnaire& q);

private:
    QString m_error;
};

} // namespace zerol::test
