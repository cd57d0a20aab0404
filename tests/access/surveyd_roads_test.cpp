// The server module against the real survey server: a surveyd on a
// loopback port with a fresh SQLite database per test, driven only through
// Tzr_r_5 and the records, as the designer drives it.

#include "access/records.h"
#include "access/server_module.h"
#include "base/error.h"
#include "base/format.h"
#include "base/utf8.h"
#include "surveyd/server.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace zerol;

namespace {

// Each test gets its own surveyd on a free loopback port, with a database and data directory in a
// fresh temporary directory that is removed afterwards.
class SurveydTest : public testing::Test {
protected:
    void SetUp() override {
        // The random number keeps the directories of concurrent runs apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("zerol-access-surveyd-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_dir);
        surveyd::ServerOptions options;
        // Port 0 lets the system choose a free port; address() reads the port that was actually
        // chosen back through port().
        options.port = 0;
        options.db = "sqlite:" + (m_dir / "survey.db").string();
        options.dataDir = (m_dir / "data").string();
        options.workers = 4;
        m_server = std::make_unique<surveyd::SurveyServer>(options);
        // start comes before runInBackground, so the server serves requests on its own threads
        // while the test thread drives the module.
        m_server->start();
        m_server->runInBackground();
    }
    void TearDown() override {
        // The server is destroyed first and only then is its directory removed, database included.
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }

    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_server->port()); }

    // Each call returns a new module that is not logged in; tests use separate modules to play
    // separate clients.
    std::shared_ptr<Tzr_r_5> module() const {
        ServerSettings s;
        s.address = address();
        return std::make_shared<Tzr_r_5>(s);
    }

    // Signs a company up as the log-in dialog does; the module goes on in
    // its session.
    std::shared_ptr<Tzr_r_5> signUp(const std::string& company,
                                    const std::string& password = "secret;&+% pw") {
        // The users row is written through the same module that is returned. The default password
        // holds ;, &, + and %, so the later log-in with it shows these characters reach the server
        // intact.
        auto zr = module();
        TZRRecord users("users");
        users.Returning = "user_id";
        users.setValue("user_id", upperAscii(company));
        users.setValue("PW", password);
        users.setValue("E_Mail", company + "@example.com");
        users.server = zr;
        // InsertRecord returns the Returning column, so a successful sign-up answers with the
        // upper-cased company ID.
        EXPECT_EQ(users.InsertRecord(), upperAscii(company));
        return zr;
    }

    // Creates a project as the project dialog does: a new row of the
    // company's list (pid -1) stored through a project record.
    std::string newProject(const std::shared_ptr<Tzr_r_5>& zr, const std::string& company,
                           const std::string& title) {
        // The list is fetched first so that the new row has the fields the server delivers.
        MemTable list;
        zr->GetProjectList(company, list);
        list.append();
        // pid -1 marks a row that is not stored yet; UpdateRecord then answers with the key the
        // server assigned.
        list.field("pid").setAsInteger(-1);
        list.field("wave").setAsInteger(0);
        list.field("Owner").setAsString(upperAscii(company));
        list.field("Project_desc").setAsString(title);
        list.field("Lang").setAsString("Default");
        list.post();
        TProject project(company);
        project.LoadFromDataSet(list);
        project.server = zr;
        const std::string pid = project.UpdateRecord();
        // strToIntDef gives -1 for a reply that is not a number, so an error text fails here just
        // as a non-positive key does, and the reply is printed.
        EXPECT_GT(strToIntDef(pid, -1), 0) << pid;
        return pid;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<surveyd::SurveyServer> m_server;
};

// Fills the server's question-definition table (fields as delivered) with
// two items of project pid.
void fillQDef(MemTable& qdef, const std::string& pid) {
    // The second text holds a CRLF so that multi-line text is seen to come back unchanged.
    const struct {
        int number;
        const char* name;
        const char* text;
    } items[] = {{1, "Q1", "How old are you?"},
                 {2, "Q2", "Which brands do you know?\r\nTick all."}};
    for (const auto& item : items) {
        qdef.append();
        qdef.field("project_id").setAsString(pid);
        qdef.field("Number").setAsInteger(item.number);
        qdef.field("Ord").setAsInteger(item.number);
        qdef.field("Kind").setAsInteger(2);
        qdef.field("QName").setAsString(item.name);
        qdef.field("Text").setAsString(item.text);
        qdef.field("CodeFrame").setAsString("1=Yes\r\n2=No");
        qdef.post();
    }
}

// The walk leaves the cursor of t at eof, so callers reposition before editing a row.
std::vector<std::string> column(MemTable& t, const std::string& name) {
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next())
        out.push_back(t.field(name).asString());
    return out;
}

} // namespace

TEST_F(SurveydTest, LogInRoad) {
    auto zr = module();
    // The sign-up stores ACME, yet both "acme" here and "ACME" below count it.
    EXPECT_EQ(zr->User_count("acme"), "0");
    signUp("acme");
    EXPECT_EQ(zr->User_count("acme"), "1");

    std::string reply;
    // The reply carries the server's answer as text: "True" here, "False" for a refusal.
    EXPECT_TRUE(zr->LogIn("acme", "acme@example.com", "secret;&+% pw", reply));
    EXPECT_EQ(reply, "True");
    MemTable projects;
    // The company name is passed upper-cased; a new company has no projects.
    EXPECT_TRUE(zr->GetProjectList("ACME", projects));
    EXPECT_EQ(projects.recordCount(), 0);

    // A refused log-in ends the session the module had.
    EXPECT_FALSE(zr->LogIn("acme", "acme@example.com", "wrong", reply));
    EXPECT_EQ(reply, "False");
    // After the refusal, listing throws ReadError instead of returning false or an empty list.
    EXPECT_THROW(zr->GetProjectList("ACME", projects), ReadError);

    // A taken company ID answers something other than the key asked for.
    auto other = module();
    TZRRecord users("users");
    users.Returning = "user_id";
    users.setValue("user_id", "ACME");
    users.setValue("PW", "x");
    users.setValue("E_Mail", "intruder@example.com");
    users.server = other;
    // A second sign-up with a taken ID gets a key other than ACME, and the user count stays at
    // one, so the existing user is not overwritten.
    EXPECT_NE(users.InsertRecord(), "ACME");
    EXPECT_EQ(zr->User_count("ACME"), "1");
}

TEST_F(SurveydTest, ProjectsRoad) {
    auto zr = signUp("acme");
    const std::string pid = newProject(zr, "acme", "Brand survey 2024");
    // A comma and double quotes in the title check that quoting survives the trip through the
    // server.
    const std::string second = newProject(zr, "acme", "Second, with \"quotes\"");
    EXPECT_NE(pid, second);

    MemTable list;
    ASSERT_TRUE(zr->GetProjectList("ACME", list));
    // The list comes back in creation order.
    EXPECT_EQ(column(list, "pid"), (std::vector<std::string>{pid, second}));
    EXPECT_EQ(column(list, "Project_desc"),
              (std::vector<std::string>{"Brand survey 2024", "Second, with \"quotes\""}));
    EXPECT_EQ(column(list, "Owner"), (std::vector<std::string>{"ACME", "ACME"}));

    // Editing the stored row keeps its key.
    list.first();
    list.edit();
    list.field("Client").setAsString("Bolt & Sons");
    // The memo field is set as two lines, which LoadFromDataSet splits into two Memos entries.
    list.field("memos").setAsString("line one\r\nline two");
    list.post();
    TProject project("acme");
    project.LoadFromDataSet(list);
    EXPECT_EQ(project.Memos.count(), 2);
    project.server = zr;
    // Storing a row that has a key updates it and answers with the same pid instead of inserting a
    // new one.
    EXPECT_EQ(project.UpdateRecord(), pid);
    ASSERT_TRUE(zr->GetProjectList("ACME", list));
    list.first();
    EXPECT_EQ(list.field("Client").asString(), "Bolt & Sons");
    EXPECT_EQ(list.field("memos").asString(), "line one\r\nline two");

    // ProjectIsOpen reports failure by throwing, so not throwing is the check.
    EXPECT_NO_THROW(zr->ProjectIsOpen(pid));
    EXPECT_TRUE(zr->CloseProjectOnServer(pid));
    // The questionnaire is copied into the second project, which is then deleted by a condition of
    // the form "pid=<key>".
    EXPECT_TRUE(zr->CopyQnnr(pid, second));
    EXPECT_TRUE(zr->DeleteARecord("Projects", "pid=" + second));
    ASSERT_TRUE(zr->GetProjectList("ACME", list));
    EXPECT_EQ(column(list, "pid"), (std::vector<std::string>{pid}));
}

TEST_F(SurveydTest, QuestionnaireRoad) {
    auto zr = signUp("acme");
    const std::string pid = newProject(zr, "acme", "Brand survey");

    MemTable qdef;
    // The empty fetch still delivers the server's fields, which fillQDef then fills.
    ASSERT_TRUE(zr->GetQDef(pid, qdef));
    EXPECT_EQ(qdef.recordCount(), 0);
    fillQDef(qdef, pid);
    EXPECT_TRUE(zr->UploadQDef(pid, qdef));

    MemTable back;
    ASSERT_TRUE(zr->GetQDef(pid, back));
    EXPECT_EQ(column(back, "QName"), (std::vector<std::string>{"Q1", "Q2"}));
    EXPECT_EQ(
        column(back, "Text"),
        (std::vector<std::string>{"How old are you?", "Which brands do you know?\r\nTick all."}));

    // A second upload replaces the first.
    back.last();
    // The upload holds only Q1 after Q2 is removed locally, so seeing only Q1 afterwards shows
    // that an upload replaces the rows instead of adding to them.
    back.deleteRecord();
    EXPECT_TRUE(zr->UploadQDef(pid, back));
    ASSERT_TRUE(zr->GetQDef(pid, qdef));
    EXPECT_EQ(column(qdef, "QName"), (std::vector<std::string>{"Q1"}));

    MemTable options;
    // Code options follow the same pattern: fetch for the fields, append a row, upload, fetch
    // again.
    ASSERT_TRUE(zr->GetCodeOptions(pid, options));
    options.append();
    options.field("pid").setAsString(pid);
    options.field("qno").setAsInteger(1);
    options.field("Code").setAsInteger(2);
    options.field("OptionName").setAsString("Exclusive");
    options.field("OptionValue").setAsString("1");
    options.post();
    EXPECT_TRUE(zr->UploadCodeOptions(pid, options));
    ASSERT_TRUE(zr->GetCodeOptions(pid, options));
    EXPECT_EQ(column(options, "OptionName"), (std::vector<std::string>{"Exclusive"}));

    MemTable frames;
    // Code frames are uploaded from a table built by hand; only the upload's success is checked.
    frames.addField("Project_id", FieldType::String, 25);
    frames.addField("QNumber", FieldType::Integer);
    frames.addField("Ord", FieldType::Integer);
    frames.addField("Code", FieldType::Integer);
    frames.addField("RText", FieldType::Memo);
    frames.addField("Lang", FieldType::String, 20);
    frames.open();
    frames.appendRecord({pid, 1, 1, 1, "Under 18", "Default"});
    EXPECT_TRUE(zr->UploadCodeFrames(pid, frames));

    // Texts of a further language: the language frame stores its posted
    // row as a record of table "TEXTS".
    MemTable texts;
    ASSERT_TRUE(zr->GetTexts(pid, texts));
    texts.append();
    texts.field("Project_id").setAsString(pid);
    texts.field("QNumber").setAsInteger(1);
    texts.field("Lang").setAsString("EN");
    texts.field("QText").setAsString("How old are you?");
    texts.post();
    // The texts table's current row, just posted, is stored under table name TEXTS; the fetch
    // after it shows the row.
    zr->UpdateOrInsertRecord("TEXTS", texts);
    ASSERT_TRUE(zr->GetTexts(pid, texts));
    EXPECT_EQ(column(texts, "Lang"), (std::vector<std::string>{"EN"}));

    // A packet the server cannot read is refused and the rows stay.
    MemTable broken;
    // A table with only an unknown field makes the upload fail, and the single earlier row stays.
    broken.addField("Nonsense", FieldType::Integer);
    broken.open();
    broken.appendRecord({1});
    EXPECT_FALSE(zr->UploadQDef(pid, broken));
    ASSERT_TRUE(zr->GetQDef(pid, qdef));
    EXPECT_EQ(qdef.recordCount(), 1);
}

TEST_F(SurveydTest, QueriesSequencesAndImages) {
    auto zr = signUp("acme");
    const std::string pid = newProject(zr, "acme", "Brand survey");

    MemTable messages;
    // A query is a StringList of name=value lines: SQLText holds the statement, and any further
    // line such as pid=... binds the parameter of the same name.
    EXPECT_TRUE(zr->GetQuery(StringList{"SQLText=select * from Messages"}, messages));
    EXPECT_GE(messages.fieldCount(), 1);
    MemTable open;
    EXPECT_TRUE(
        zr->GetQuery(StringList{"SQLText=select * from get_open_qlist(:pid)", "pid=" + pid}, open));
    EXPECT_EQ(open.recordCount(), 0);

    // Each call draws a new value: two rids differ, and open codes start at 100000 or above and
    // increase.
    const int rid = zr->NextRid(pid);
    EXPECT_NE(zr->NextRid(pid), rid);
    const int code = zr->NextOpencode(pid);
    EXPECT_GE(code, 100000);
    EXPECT_GT(zr->NextOpencode(pid), code);

    const auto image = m_dir / "logo.png";
    // The length argument keeps the embedded zero bytes, which a plain C string would cut off.
    std::ofstream(image, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0", 10);
    std::string reply;
    EXPECT_TRUE(zr->UploadImage(pid, image.string(), reply)) << reply;
    // The reply names the stored image as the pid followed by the file name.
    EXPECT_EQ(reply, pid + "logo.png");
}

TEST_F(SurveydTest, SecondCompanyIsRefusedAndChangesNothing) {
    auto acme = signUp("acme");
    const std::string pid = newProject(acme, "acme", "Brand survey");
    MemTable qdef;
    acme->GetQDef(pid, qdef);
    fillQDef(qdef, pid);
    ASSERT_TRUE(acme->UploadQDef(pid, qdef));

    auto bolt = signUp("bolt");
    MemTable table;
    // Another company's project is refused in every form: data sets throw ReadError, functions
    // throw ConvertError, uploads return false.
    EXPECT_THROW(bolt->GetQDef(pid, table), ReadError);
    EXPECT_THROW(bolt->GetProjectList("ACME", table), ReadError);
    EXPECT_THROW(bolt->ProjectIsOpen(pid), ConvertError);
    EXPECT_THROW(bolt->CloseProjectOnServer(pid), ConvertError);
    EXPECT_THROW(bolt->DeleteARecord("Projects", "pid=" + pid), ConvertError);
    MemTable one;
    one.addField("project_id", FieldType::String, 25);
    one.open();
    one.appendRecord({pid});
    EXPECT_FALSE(bolt->UploadQDef(pid, one));
    // bolt gets a project of its own, so that CopyQnnr has a valid target and only the foreign
    // source is what gets refused.
    const std::string boltPid = newProject(bolt, "bolt", "Bolt's own");
    EXPECT_THROW(bolt->CopyQnnr(pid, boltPid), ConvertError);
    TProject steal("bolt");
    steal.setValue("pid", pid);
    steal.setValue("wave", "0");
    steal.setValue("Project_desc", "Taken over");
    steal.server = bolt;
    // Writing a row with acme's pid from bolt's session answers something other than that pid.
    EXPECT_NE(steal.UpdateRecord(), pid);

    MemTable list;
    // acme's title and questions are unchanged afterwards.
    ASSERT_TRUE(acme->GetProjectList("ACME", list));
    EXPECT_EQ(column(list, "Project_desc"), (std::vector<std::string>{"Brand survey"}));
    ASSERT_TRUE(acme->GetQDef(pid, qdef));
    EXPECT_EQ(column(qdef, "QName"), (std::vector<std::string>{"Q1", "Q2"}));
}

// The functions whose road comes with a later issue answer a refusal that
// the module turns into its usual error or false, never a wrong success.
TEST_F(SurveydTest, LaterRoadsAreRefusedClearly) {
    auto zr = signUp("acme");
    const std::string pid = newProject(zr, "acme", "Brand survey");
    MemTable t;
    // Each call is paired with its name, so a failure names the call that did not throw.
    const std::pair<const char*, std::function<void()>> packets[] = {
        {"GetSolicitors", [&] { zr->GetSolicitors(pid, t); }},
        {"GetSolStatuses", [&] { zr->GetSolStatuses(pid, 1, t); }},
        {"GetSampleList", [&] { zr->GetSampleList(pid, 1, t); }},
        {"GetRespondents", [&] { zr->GetRespondents(pid, "-200", t); }},
        {"GetOneQuestionData", [&] { zr->GetOneQuestionData(pid, 1, t); }},
        {"GetOpenData", [&] { zr->GetOpenData(pid, 1, t); }},
        {"GetOpenLabels", [&] { zr->GetOpenLabels(pid, t); }},
        {"GetVarList2", [&] { zr->GetVarList2(pid, t); }},
        {"GetDataOfRid", [&] { zr->GetDataOfRid(pid, 1, t); }},
        {"GetFrequency", [&] { zr->GetFrequency(pid, 0, "Q1", "-200", t); }},
        {"GetQuotaStatuses", [&] { zr->GetQuotaStatuses(pid, t); }},
    };
    for (const auto& [name, call] : packets)
        EXPECT_THROW(call(), ReadError) << name;
    // Function calls throw ConvertError, the sample upload returns false, and the solicitor write
    // answers with a non-numeric reply, which strToIntDef turns into -1.
    EXPECT_THROW(zr->KeyCode(pid, 1, "ABC"), ConvertError);
    EXPECT_THROW(zr->ClearSampleData(pid, 1, 0), ConvertError);
    EXPECT_THROW(zr->UpdateRecodes(pid, 1, "100001=1"), ConvertError);
    EXPECT_FALSE(zr->UploadSampleList(pid, 1, t));
    TSolicitor solicitor;
    solicitor.setValue("Project_id", pid);
    solicitor.server = zr;
    EXPECT_EQ(strToIntDef(solicitor.UpdateRecord(), -1), -1);
}

TEST_F(SurveydTest, ServerCheckCommand) {
    auto zr = signUp("acme");
    const std::string pid = newProject(zr, "acme", "Brand survey");
    MemTable qdef;
    zr->GetQDef(pid, qdef);
    fillQDef(qdef, pid);
    ASSERT_TRUE(zr->UploadQDef(pid, qdef));

    // The password is passed through ZEROL_PASSWORD rather than the command line. 2>&1 captures
    // error output too, so the test can check that the password appears nowhere. The lambda
    // returns the exit code, or -1 if the program did not exit normally.
    const auto check = [&](const char* password, std::string& out) {
        ::setenv("ZEROL_PASSWORD", password, 1);
        const std::string command = std::string(ZEROL_CLI) + " server-check --server " + address() +
                                    " --company acme --user acme@example.com 2>&1";
        FILE* p = ::popen(command.c_str(), "r");
        char buffer[512];
        out.clear();
        // Reads until fread returns 0 at the end of the output.
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
            out.append(buffer, n);
        const int status = ::pclose(p);
        ::unsetenv("ZEROL_PASSWORD");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(check("secret;&+% pw", out), 0) << out;
    // Each report line is matched with its exact spacing and newline.
    EXPECT_NE(out.find("log-in    True\n"), std::string::npos) << out;
    EXPECT_NE(out.find("projects  1\n"), std::string::npos) << out;
    // The two question rows are those from fillQDef; no options or texts were uploaded.
    EXPECT_NE(out.find("project   " + pid +
                       " \"Brand survey\": 2 question rows, 0 code-option rows, 0 text rows\n"),
              std::string::npos)
        << out;
    // The password never shows, not even when it is refused.
    EXPECT_EQ(check("wrong-password", out), 1) << out;
    // A refused log-in exits with 1 and says "refused".
    EXPECT_NE(out.find("refused"), std::string::npos) << out;
    EXPECT_EQ(out.find("wrong-password"), std::string::npos) << out;
}
