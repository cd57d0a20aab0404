// Every request that names a project, sent by a second company: each is
// refused, and the owner's data is exactly as it was.

#include "packets.h"
#include "test_server.h"

#include <filesystem>
#include <functional>

namespace zerol::surveyd::test {
namespace {

// ZEROL_SERVER_SUITE at the end instantiates this parameterized fixture.
class AccessRightsTest : public ServerTest {};

TEST_P(AccessRightsTest, AnotherCompanyCanNeitherReadNorChangeAProject) {
    WireClient owner = company("ACME");
    const std::string pa = newProject(owner, "Secret survey");
    // The owner stores a qdef and a text row and draws RID value 1. This gives every later read
    // something to return and sets a known sequence value.
    const std::string qdef = saveToPacket(*qdefTable(pa, 3));
    ASSERT_EQ(owner.setDataSet("pid=" + pa, "qdef", pa + ".bds", qdef).body, "True");
    ASSERT_EQ(
        owner.setRecord("TEXTS", {"Project_id=" + pa, "QNumber=1", "Lang=EN", "QText=Hi"}).status,
        200);
    ASSERT_EQ(owner.getFunction("dbfNextSequence", {"RID_" + pa}).body, "1");

    // Concatenates all the owner's readable data for the project, so the check after the refused
    // requests covers all of it at once.
    auto snapshot = [&] {
        std::string s;
        s += owner.getDataSet("dbfProjectList", {"ACME"}).body;
        s += owner.getDataSet("dbfQDef", {pa}).body;
        s += owner.getDataSet("dbfCodeOptions", {pa}).body;
        s += owner.getDataSet("dbfTexts", {pa}).body;
        s += owner.getFunction("dbfProjectIsOpen", {pa}).body;
        s += owner.getFunction("dbfCFText", {pa, "1", "0", ""}).body;
        return s;
    };
    const std::string before = snapshot();

    WireClient other = company("BETA");
    // The second company has a project of its own, pb, used as both source and target of the copy
    // requests.
    const std::string pb = newProject(other, "Own survey");
    // The 8-byte PNG file signature followed by a few bytes, so the upload looks like an image.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "data";
    const std::string options = saveToPacket(*codeOptionTable(pa, {{1, 1, "Min", "1"}}));
    // A full Projects row that claims project pa for BETA.
    const std::vector<std::string> projectRow = {"pid=" + pa,
                                                 "wave=0",
                                                 "Project_desc=Hijacked",
                                                 "Client=",
                                                 "startdate=",
                                                 "EndDate=",
                                                 "memos=",
                                                 "project_ACTIVE=False",
                                                 "Owner=BETA",
                                                 "Create_Date=",
                                                 "Lang=EN",
                                                 "Project_open=False"};
    const std::vector<std::pair<const char*, std::function<Reply()>>> requests = {
        {"dbfProjectList", [&] { return other.getDataSet("dbfProjectList", {"ACME"}); }},
        {"dbfQDef", [&] { return other.getDataSet("dbfQDef", {pa}); }},
        {"dbfCodeOptions", [&] { return other.getDataSet("dbfCodeOptions", {pa}); }},
        {"dbfTexts", [&] { return other.getDataSet("dbfTexts", {pa}); }},
        {"dbfSolicitors", [&] { return other.getDataSet("dbfSolicitors", {pa}); }},
        {"dbfQuotaStatuses", [&] { return other.getDataSet("dbfQuotaStatuses", {pa}); }},
        {"dbfNextSequence RID",
         [&] { return other.getFunction("dbfNextSequence", {"RID_" + pa}); }},
        {"dbfNextSequence OC", [&] { return other.getFunction("dbfNextSequence", {"OC_" + pa}); }},
        {"dbfCFText",
         [&] {
             return other.getFunction("dbfCFText", {pa, "1", "0", ""});
         }},
        {"dbfProjectIsOpen", [&] { return other.getFunction("dbfProjectIsOpen", {pa}); }},
        {"dbfCloseProject", [&] { return other.getFunction("dbfCloseProject", {pa}); }},
        {"dbfCopyQnnr into",
         [&] {
             return other.getFunction("dbfCopyQnnr", {pb, pa});
         }},
        {"dbfCopyQnnr from",
         [&] {
             return other.getFunction("dbfCopyQnnr", {pa, pb});
         }},
        {"dbfKeyCode",
         [&] {
             return other.getFunction("dbfKeyCode", {pa, "1", "KEY"});
         }},
        {"dbfDeleteARecord", [&] { return other.deleteARecord("Projects", "pid=" + pa); }},
        {"SetRecord Projects",
         [&] { return other.setRecord("Projects", projectRow, "", "Project_id"); }},
        {"SetRecord TEXTS",
         [&] {
             return other.setRecord("TEXTS",
                                    {"Project_id=" + pa, "QNumber=1", "Lang=EN", "QText=Pwned"});
         }},
        {"SetRecord Quota",
         [&] {
             return other.setRecord("Quota",
                                    {"Project_id=" + pa, "Qno=1", "Code=1", "Target_Finished=5"},
                                    "Project_id,Qno,Code");
         }},
        {"SetDataSet qdef",
         [&] {
             return other.setDataSet("pid=" + pa, "qdef", pa + ".bds",
                                     saveToPacket(*qdefTable(pa, 1)));
         }},
        {"SetDataSet CodeOptions",
         [&] { return other.setDataSet("pid=" + pa, "CodeOptions", pa + ".bds", options); }},
        {"UploadImage", [&] { return other.uploadImage(pa, pa + "logo.png", png); }},
        {"get_open_qlist",
         [&] {
             return other.getQuery({"SQLText=select * from get_open_qlist(:pid)", "PID=" + pa});
         }},
        {"Restore_Keycode",
         [&] {
             return other.execQuery({"SQLText=execute procedure Restore_Keycode(:pid, :sid, :rid)",
                                     "Pid=" + pa, "Sid=1", "Rid=0"});
         }},
    };
    // Every request must be refused: a status of 400 or more, a non-empty body, and not the
    // success reply "True".
    for (const auto& [what, send] : requests) {
        Reply r = send();
        EXPECT_GE(r.status, 400) << what << ": " << r.body;
        EXPECT_FALSE(r.body.empty()) << what;
        EXPECT_NE(r.body, "True") << what;
    }

    EXPECT_EQ(snapshot(), before);
    // RID moves only from 1 to 2, so the refused sequence request did not advance it. OC returns
    // 100000, so BETA's refused request never drew from that sequence.
    EXPECT_EQ(owner.getFunction("dbfNextSequence", {"RID_" + pa}).body, "2");
    EXPECT_EQ(owner.getFunction("dbfNextSequence", {"OC_" + pa}).body, "100000");
    // The refused upload must not have created an image folder for pa.
    EXPECT_FALSE(std::filesystem::exists(m_db->dataDir() + "/images/" + pa));
    // The other company's own project is untouched by the refused copy.
    EXPECT_EQ(readPacket(other.getDataSet("dbfQDef", {pb}).body)->recordCount(), 0);
}

// Registers AccessRightsTest's parameterized cases with the server test suite.
ZEROL_SERVER_SUITE(AccessRightsTest);

} // namespace
} // namespace zerol::surveyd::test
