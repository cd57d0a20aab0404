// Projects: the list, the project record, delete, close and the open flag.

#include "packets.h"
#include "test_server.h"

namespace zerol::surveyd::test {
namespace {

class ProjectTest : public ServerTest {
protected:
    // EXPECT rather than ASSERT lets the test go on, and readPacket then throws on an error body.
    std::unique_ptr<MemTable> list(WireClient& c, const std::string& company) {
        Reply r = c.getDataSet("dbfProjectList", {company});
        EXPECT_EQ(r.status, 200) << r.body;
        return readPacket(r.body);
    }
    // The designer's project row as a record: every field, in list order.
    std::vector<std::string> row(const std::string& pid, const std::string& title) {
        // The tests overwrite these by index: 3 Client, 4 startdate, 6 memos, 7 project_ACTIVE, 8
        // Owner, 9 Create_Date, 10 Lang and 11 Project_open.
        return {"pid=" + pid,   "wave=0",          "Project_desc=" + title,
                "Client=",      "startdate=",      "EndDate=",
                "memos=",       "project_ACTIVE=", "Owner=ACME",
                "Create_Date=", "Lang=Default",    "Project_open="};
    }
};

// The list shows Owner as ACME, so the owner comes from the session and not from the record.
// Asking with "acme" shows the list's company matches regardless of case.
TEST_P(ProjectTest, NewProjectsGetNewPidsAndTheSessionsCompanyAsOwner) {
    WireClient c = company("ACME");
    const std::string first = newProject(c, "First"); // sends Owner=X
    const std::string second = newProject(c, "Second");
    EXPECT_NE(first, second);
    EXPECT_GT(std::stoi(first), 0);

    auto t = list(c, "acme");
    EXPECT_EQ(fieldNames(*t),
              (std::vector<std::string>{"pid", "wave", "Project_desc", "Client", "startdate",
                                        "EndDate", "memos", "project_ACTIVE", "Owner",
                                        "Create_Date", "Lang", "Project_open"}));
    EXPECT_EQ(t->field("pid").type(), FieldType::Integer);
    EXPECT_EQ(t->field("project_ACTIVE").type(), FieldType::Boolean);
    EXPECT_EQ(t->field("Create_Date").type(), FieldType::DateTime);
    ASSERT_EQ(t->recordCount(), 2);
    t->first();
    EXPECT_EQ(t->field("pid").asString(), first);
    EXPECT_EQ(t->field("Project_desc").asString(), "First");
    EXPECT_EQ(t->field("Owner").asString(), "ACME");
    EXPECT_EQ(t->field("Lang").asString(), "Default");
    EXPECT_TRUE(t->field("project_ACTIVE").asBoolean());
    EXPECT_TRUE(t->field("Project_open").asBoolean());
    // Dates come back as day numbers on the scale where 2024-03-05 is 45356, so above 45000 means
    // a creation date after mid-March 2023.
    EXPECT_GT(t->field("Create_Date").asFloat(), 45000.0);
    // "Project_id" is the key the record's Returning names; InsertRecord
    // always makes a new project.
    Reply inserted = c.insertRecord("Projects", row(first, "Third"), "", "Project_id");
    ASSERT_EQ(inserted.status, 200) << inserted.body;
    EXPECT_NE(inserted.body, first);
    EXPECT_EQ(list(c, "ACME")->recordCount(), 3);
}

// Owner and Create_Date in an update are ignored. The ISO date "2024-03-05" becomes day 45356, an
// empty EndDate becomes null, and "False" clears the flag.
TEST_P(ProjectTest, UpdateChangesTheRowButNotItsKeyOwnerOrCreationDate) {
    WireClient c = company("ACME");
    const std::string pid = newProject(c, "First");
    auto before = list(c, "ACME");
    const double created = before->field("Create_Date").asFloat();

    std::vector<std::string> lines = row(pid, "Renamed \"quoted\", with comma");
    lines[3] = "Client=Big Client";
    lines[4] = "startdate=2024-03-05";
    lines[6] = "memos=line one\r\nline two";
    lines[7] = "project_ACTIVE=False";
    lines[8] = "Owner=EVIL";
    lines[9] = "Create_Date=2000-01-01";
    lines[10] = "Lang=EN";
    Reply r = c.setRecord("Projects", lines, "", "Project_id");
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, pid);

    auto t = list(c, "ACME");
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->field("Project_desc").asString(), "Renamed \"quoted\", with comma");
    EXPECT_EQ(t->field("Client").asString(), "Big Client");
    EXPECT_DOUBLE_EQ(t->field("startdate").asFloat(), 45356.0);
    EXPECT_TRUE(t->field("EndDate").isNull());
    EXPECT_EQ(t->field("memos").asString(), "line one\r\nline two");
    EXPECT_FALSE(t->field("project_ACTIVE").asBoolean());
    EXPECT_EQ(t->field("Owner").asString(), "ACME");
    EXPECT_DOUBLE_EQ(t->field("Create_Date").asFloat(), created);
    EXPECT_EQ(t->field("Lang").asString(), "EN");
}

// Every listed field is sent back as its text, including the booleans and a start date with a
// time. The stored row must then read back the same, nulls marked.
TEST_P(ProjectTest, ARowSentBackAsTheDesignerDoesIsStoredUnchanged) {
    WireClient c = company("ACME");
    const std::string pid = newProject(c, "First");
    std::vector<std::string> lines = row(pid, "First");
    lines[4] = "startdate=2024-03-05 14:30:00";
    ASSERT_EQ(c.setRecord("Projects", lines, "", "Project_id").status, 200);
    // The project record is filled from the list row: every field as text.
    auto before = list(c, "ACME");
    std::vector<std::string> sent;
    for (int i = 0; i < before->fieldCount(); ++i)
        sent.push_back(before->field(i).name() + "=" + before->field(i).asString());
    Reply r = c.setRecord("Projects", sent, "", "Project_id");
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, pid);
    auto after = list(c, "ACME");
    EXPECT_EQ(rowTexts(*after, true), rowTexts(*before, true));
}

TEST_P(ProjectTest, BadProjectRecordsAreRefusedAndChangeNothing) {
    WireClient c = company("ACME");
    const std::string pid = newProject(c, "First");
    const std::string before = c.getDataSet("dbfProjectList", {"ACME"}).body;
    // The bad records hold an unparsable date, boolean or integer, a duplicate field, an unknown
    // field, the key's own name as a field, a pid beyond the 32-bit range, and bytes that are not
    // valid UTF-8.
    const std::vector<std::vector<std::string>> bad = {
        {"pid=" + pid, "startdate=someday"},
        {"pid=" + pid, "project_ACTIVE=maybe"},
        {"pid=" + pid, "wave=x"},
        {"pid=" + pid, "Project_desc=a", "Project_desc=b"},
        {"pid=" + pid, "Secret=1"},
        {"pid=" + pid, "Project_id=999"},
        {"pid=99999999999", "Project_desc=overflow"},
        {"pid=" + pid, "Project_desc=\xff\xfe"},
    };
    for (const auto& lines : bad) {
        Reply r = c.setRecord("Projects", lines, "", "Project_id");
        EXPECT_EQ(r.status, 400) << lines.back() << ": " << r.body;
        EXPECT_FALSE(r.body.empty());
    }
    // "Owner" in the third argument and an unknown table name are refused.
    EXPECT_EQ(c.setRecord("Projects", row(pid, "x"), "Owner", "Project_id").status, 400);
    EXPECT_EQ(c.setRecord("Nonsense", row(pid, "x")).status, 400);
    // The list's bytes are unchanged, so no refused record wrote anything.
    EXPECT_EQ(c.getDataSet("dbfProjectList", {"ACME"}).body, before);
}

TEST_P(ProjectTest, DeleteCloseAndTheOpenFlag) {
    WireClient c = company("ACME");
    const std::string gone = newProject(c, "Gone");
    const std::string kept = newProject(c, "Kept");

    Reply d = c.deleteARecord("Projects", "pid=" + gone);
    EXPECT_EQ(d.body, "True") << d.body;
    auto t = list(c, "ACME");
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->field("pid").asString(), kept);
    // The deleted project's qdef answers 403, not 404.
    EXPECT_EQ(c.getDataSet("dbfQDef", {gone}).status, 403);

    EXPECT_EQ(c.getFunction("dbfProjectIsOpen", {kept}).body, "True");
    EXPECT_EQ(c.getFunction("dbfCloseProject", {kept}).body, "True");
    EXPECT_EQ(c.getFunction("dbfProjectIsOpen", {kept}).body, "False");
    // The release key of the project dialog stores the cleared flag as a
    // record; storing it set opens the project again.
    std::vector<std::string> lines = row(kept, "Kept");
    // row() sends Project_open empty. Setting it to True here is what opens the closed project
    // again.
    lines[11] = "Project_open=True";
    ASSERT_EQ(c.setRecord("Projects", lines, "", "Project_id").status, 200);
    EXPECT_EQ(c.getFunction("dbfProjectIsOpen", {kept}).body, "True");
}

TEST_P(ProjectTest, TheListIsTheSessionsCompanyOnly) {
    WireClient acme = company("ACME");
    WireClient beta = company("BETA");
    newProject(acme, "A1");
    newProject(beta, "B1");
    newProject(beta, "B2");
    EXPECT_EQ(list(acme, "ACME")->recordCount(), 1);
    // Each company sees only its own projects, and the company id is again matched regardless of
    // case.
    EXPECT_EQ(list(beta, "beta")->recordCount(), 2);
    // Asking for another company's list gives 403, not an empty list.
    EXPECT_EQ(acme.getDataSet("dbfProjectList", {"BETA"}).status, 403);
}

ZEROL_SERVER_SUITE(ProjectTest);

} // namespace
} // namespace zerol::surveyd::test
