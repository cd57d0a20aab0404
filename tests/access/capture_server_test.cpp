// Every request of the server module, byte for byte, against a loopback
// server that records what arrives; and how the module reads the replies.

#include "access/records.h"
#include "access/server_module.h"
#include "access/wire_format.h"
#include "base/error.h"
#include "base/packet.h"
#include "capture_server.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

using namespace zerol;
using zerol::test::CannedReply;
using zerol::test::Captured;
using zerol::test::CaptureServer;

namespace {

// The expected content types: form for functions, datasets and ampersand lists, binary for queries
// and records; the capital A in binary is compared exactly.
constexpr const char* form = "application/x-www-form-urlencoded";
constexpr const char* binary = "Application/octet-stream";

// A small table: integer "QID", text "Label", integer "Target" (null in the
// first row).
void fillQuota(MemTable& t) {
    // The fixture's table may already hold a packet loaded by earlier cases, so its structure is
    // cleared before new fields are added.
    t.close();
    t.clearFields();
    t.addField("QID", FieldType::Integer);
    t.addField("Label", FieldType::String, 40);
    t.addField("Target", FieldType::Integer);
    t.open();
    // The null Target here is why the SetRecord case expects "Target=" with no value and the CSV
    // upload expects "3,Age 18-24,".
    t.appendRecord({3, "Age 18-24", nullptr});
    t.appendRecord({4, "Age 25+", 150});
}

// The packet that dataset and query cases answer with, so those calls have a valid table to load.
std::string quotaPacket() {
    MemTable t;
    fillQuota(t);
    return saveToPacket(t);
}

class ServerModuleTest : public testing::Test {
protected:
    // server is declared before zr, so it is already listening when zr is built from its address.
    ServerModuleTest() : zr(settingsFor(server.address())) {}
    static ServerSettings settingsFor(const std::string& address) {
        ServerSettings s;
        s.address = address;
        return s;
    }

    // Each test gets a fresh capture server and module, so requests and cookies never carry over
    // between tests.
    CaptureServer server;
    Tzr_r_5 zr;
    MemTable table;
};

// One request the module must send: reply is what the server answers, call triggers it, and
// target, contentType and body are compared byte for byte.
struct RequestCase {
    const char* name;
    std::string reply;
    std::function<void(Tzr_r_5&, MemTable&)> call;
    std::string target; // after "/zr/zr02c/e/"
    std::string contentType;
    std::string body;
};

} // namespace

TEST_F(ServerModuleTest, RequestsAreSentExactly) {
    const std::string packet = quotaPacket();
    // Parameters are never quoted, so a ';' or '&' inside one, as in the KeyCode case, travels as
    // is; NextRid and NextOpencode show the module adding the RID_ and OC_ prefixes itself.
    const std::vector<RequestCase> cases = {
        // Functions: "FunctionName=...&Params=..." with the parameters bare.
        {"ProjectIsOpen", "True", [](auto& z, auto&) { z.ProjectIsOpen("17"); }, "GetFunction",
         form, "FunctionName=dbfProjectIsOpen&Params=17"},
        {"CloseProjectOnServer", "True", [](auto& z, auto&) { z.CloseProjectOnServer("17"); },
         "GetFunction", form, "FunctionName=dbfCloseProject&Params=17"},
        {"OpenText", "text", [](auto& z, auto&) { z.OpenText("17", 100004); }, "GetFunction", form,
         "FunctionName=dbfOpenText&Params=17;100004"},
        {"GetCFText", "text", [](auto& z, auto&) { z.GetCFText("17", -3, 2, "EN"); }, "GetFunction",
         form, "FunctionName=dbfCFText&Params=17;-3;2;EN"},
        {"User_count", "2", [](auto& z, auto&) { z.User_count("acme"); }, "GetFunction", form,
         "FunctionName=dbfUserCount&Params=acme"},
        {"KeyCode with ; and & in the code", "True",
         [](auto& z, auto&) { z.KeyCode("17", 4, "AB;C&D"); }, "GetFunction", form,
         "FunctionName=dbfKeyCode&Params=17;4;AB;C&D"},
        {"CopyQnnr", "True", [](auto& z, auto&) { z.CopyQnnr("17", "18"); }, "GetFunction", form,
         "FunctionName=dbfCopyQnnr&Params=17;18"},
        {"ClearSampleData", "True", [](auto& z, auto&) { z.ClearSampleData("17", 4, 0); },
         "GetFunction", form, "FunctionName=dbfClearSampleData&Params=17;4;0"},
        {"LogIn", "True",
         [](auto& z, auto&) {
             std::string reply;
             // The blank, plus and percent in the password go out unchanged, because no body is
             // percent-encoded.
             z.LogIn("acme", "ann@example.com", "p w+%", reply);
         },
         "GetFunction", form, "FunctionName=dbfLogIn&Params=acme;ann@example.com;p w+%"},
        {"NextSequence", "7", [](auto& z, auto&) { z.NextSequence("X"); }, "GetFunction", form,
         "FunctionName=dbfNextSequence&Params=X"},
        {"NextRid", "7", [](auto& z, auto&) { z.NextRid("17"); }, "GetFunction", form,
         "FunctionName=dbfNextSequence&Params=RID_17"},
        {"NextOpencode", "100000", [](auto& z, auto&) { z.NextOpencode("17"); }, "GetFunction",
         form, "FunctionName=dbfNextSequence&Params=OC_17"},
        {"GetFunction without parameters", "",
         [](auto& z, auto&) { z.GetFunction(TdbFunctions::dbfLogOut, {}); }, "GetFunction", form,
         "FunctionName=dbfLogOut&Params="},

        // Datasets: "Name=...&Params=...".
        {"GetProjectList", packet, [](auto& z, auto& t) { z.GetProjectList("ACME", t); },
         "GetDataSet", form, "Name=dbfProjectList&Params=ACME"},
        {"GetQDef", packet, [](auto& z, auto& t) { z.GetQDef("17", t); }, "GetDataSet", form,
         "Name=dbfQDef&Params=17"},
        {"GetTexts", packet, [](auto& z, auto& t) { z.GetTexts("17", t); }, "GetDataSet", form,
         "Name=dbfTexts&Params=17"},
        {"GetCodeOptions", packet, [](auto& z, auto& t) { z.GetCodeOptions("17", t); },
         "GetDataSet", form, "Name=dbfCodeOptions&Params=17"},
        {"GetSolicitors", packet, [](auto& z, auto& t) { z.GetSolicitors("17", t); }, "GetDataSet",
         form, "Name=dbfSolicitors&Params=17"},
        {"GetSolStatuses", packet, [](auto& z, auto& t) { z.GetSolStatuses("17", 4, t); },
         "GetDataSet", form, "Name=dbfSolStatuses&Params=17;4"},
        {"GetSampleList", packet, [](auto& z, auto& t) { z.GetSampleList("17", 4, t); },
         "GetDataSet", form, "Name=dbfSampleList&Params=17;4"},
        {"GetRespondents", packet, [](auto& z, auto& t) { z.GetRespondents("17", "-200,-103", t); },
         "GetDataSet", form, "Name=dbfRespondents&Params=17;-200,-103"},
        {"GetOneQuestionData", packet, [](auto& z, auto& t) { z.GetOneQuestionData("17", 12, t); },
         "GetDataSet", form, "Name=dbfOneQuestionData&Params=17;12"},
        {"GetOpenData", packet, [](auto& z, auto& t) { z.GetOpenData("17", -5, t); }, "GetDataSet",
         form, "Name=dbfOpenData&Params=17;-5"},
        {"GetOpenLabels", packet, [](auto& z, auto& t) { z.GetOpenLabels("17", t); }, "GetDataSet",
         form, "Name=dbfOpenLabels&Params=17"},
        {"GetVarList2", packet, [](auto& z, auto& t) { z.GetVarList2("17", t); }, "GetDataSet",
         form, "Name=dbfVarList2&Params=17"},
        {"GetDataOfRid", packet, [](auto& z, auto& t) { z.GetDataOfRid("17", 1001, t); },
         "GetDataSet", form, "Name=dbfDataOfRid&Params=17;1001"},
        {"GetFrequency", packet,
         [](auto& z, auto& t) { z.GetFrequency("17", 0, "Q3.2", "-200", t); }, "GetDataSet", form,
         "Name=dbfFrequency&Params=17;0;Q3.2;-200"},
        {"GetQuotaStatuses", packet, [](auto& z, auto& t) { z.GetQuotaStatuses("17", t); },
         "GetDataSet", form, "Name=dbfQuotaStatuses&Params=17"},

        // Queries: the comma list as a binary body.
        {"GetQuery", packet,
         [](auto& z, auto& t) { z.GetQuery(StringList{"SQLText=select * from Messages"}, t); },
         "GetQuery", binary, "\"SQLText=select * from Messages\""},
        {"GetQuery with a parameter", packet,
         [](auto& z, auto& t) {
             // Quoting is decided per line: the SQL line holds blanks and is quoted, while
             // "pid=17" travels bare. The RestoreKeycode text below, once lower-cased and with the
             // blanks after its commas dropped, equals the restore_keycode entry
             // recognizeStatement knows.
             z.GetQuery(StringList{"SQLText=select * from get_open_qlist(:pid)", "pid=17"}, t);
         },
         "GetQuery", binary, "\"SQLText=select * from get_open_qlist(:pid)\",pid=17"},
        {"RestoreKeycode", "", [](auto& z, auto&) { z.RestoreKeycode(17, 4, 0); }, "ExecQuery",
         binary,
         "\"SQLText=execute procedure Restore_Keycode(:pid, :sid, :rid)\",Pid=17,Sid=4,Rid=0"},

        // Ampersand lists: blanks stay bare in a delete condition, not in a
        // recode list.
        {"DeleteARecord", "True",
         [](auto& z, auto&) { z.DeleteARecord("Projects", "pid=17 and wave=0"); }, "GetFunction",
         form, "FunctionName=dbfDeleteARecord&TABLE=Projects&WHERE=pid=17 and wave=0"},
        {"DeleteARecord with & and quotes", "True",
         [](auto& z, auto&) { z.DeleteARecord("SampleList", "Name='A&B' and Mail='x\"y'"); },
         "GetFunction", form,
         "FunctionName=dbfDeleteARecord&TABLE=SampleList&\"WHERE=Name='A&B' and Mail='x\"\"y'\""},
        {"UpdateRecodes", "True",
         [](auto& z, auto&) { z.UpdateRecodes("17", 3, "100001=2\r\n100002=5"); }, "GetFunction",
         form, "FunctionName=dbfUpdateRecodes&pid=17&cfid=3&\"clist=100001=2\r\n100002=5\""},
        {"UpdateRecodes without blanks", "True",
         [](auto& z, auto&) { z.UpdateRecodes("17", -3, "100001=2"); }, "GetFunction", form,
         "FunctionName=dbfUpdateRecodes&pid=17&cfid=-3&clist=100001=2"},

        // Records: the query string in the URL, the lines as a comma list.
        {"InsertRecord", "ACME",
         [](auto& z, auto&) {
             // The PW value holds a blank, a comma and quotes, so its whole line is quoted with
             // inner quotes doubled; the reply "ACME" is the returned user_id.
             TZRRecord users("users");
             users.Returning = "user_id";
             users.setValue("user_id", "ACME");
             users.setValue("PW", "p w,\"x\"");
             users.setValue("E_Mail", "ann@example.com");
             z.InsertRecord(users);
         },
         "InsertRecord?TableName=users&Matching=&Returning=user_id", binary,
         "user_id=ACME,\"PW=p w,\"\"x\"\"\",E_Mail=ann@example.com"},
        {"UpdateOrInsertRecord of a record", "42",
         [](auto& z, auto&) {
             TProject project("acme");
             // Matching goes into the URL with its blank as %20, while the body carries the
             // record's own fields, with the owner given as "acme" arriving upper-cased and
             // Project_id empty.
             project.Matching = "pid, wave";
             z.UpdateOrInsertRecord(project);
         },
         "SetRecord?TableName=Projects&Matching=pid,%20wave&Returning=Project_id", binary,
         "Owner=ACME,Project_id=,Wave=0,Lang=Default"},
        {"UpdateOrInsertRecord of a table row", "1",
         [](auto& z, auto& t) {
             fillQuota(t);
             // first() selects row one, so the body holds QID 3 and the null Target as an empty
             // value; the blank in Label makes that line quoted.
             t.first();
             z.UpdateOrInsertRecord("Quota", t);
         },
         "SetRecord?TableName=Quota&Matching=&Returning=", binary,
         "QID=3,\"Label=Age 18-24\",Target="},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply is set before each call, because the module reads it as the result.
        server.answer(c.reply);
        c.call(zr, table);
        // single() fails the case unless exactly one request arrived, so a call that sends twice
        // or not at all is caught.
        const Captured got = server.single();
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.target, "/zr/zr02c/e/" + c.target);
        EXPECT_EQ(got.contentType, c.contentType);
        EXPECT_EQ(got.body, c.body);
        // The declared length must equal the body's size, so no extra bytes are announced beyond
        // the body.
        EXPECT_EQ(got.contentLength, c.body.size());
    }
}

TEST_F(ServerModuleTest, UploadsAreOneFilePart) {
    MemTable qdef;
    fillQuota(qdef);
    // The table is left on its last row so the final check can show that uploading moved it to the
    // first.
    qdef.last();
    const std::string packet = saveToPacket(qdef);
    const auto image = std::filesystem::temp_directory_path() / "zerol-access-logo.png";
    // The length 12 is passed because the literal holds zero bytes, which a plain C-string
    // constructor would stop at.
    const std::string imageBytes("\x89PNG\r\n\x1a\n\0\0--", 12);
    std::ofstream(image, std::ios::binary) << imageBytes;

    struct UploadCase {
        const char* name;
        std::function<void()> call;
        std::string target;
        std::string field;
        std::string file;
        std::string bytes;
    };
    // The sample-list uploads send the table as CSV with CRLF line ends and the null as an empty
    // field, and their targets carry only sid. UploadImage names its field after the project and
    // prefixes the file name with it.
    const UploadCase cases[] = {
        {"UploadQDef", [&] { zr.UploadQDef("17", qdef); }, "SetDataSet?pid=17", "qdef", "17.bds",
         packet},
        {"UploadCodeFrames", [&] { zr.UploadCodeFrames("17", qdef); }, "SetDataSet?pid=17",
         "CodeFrames", "17.bds", packet},
        {"UploadCodeOptions", [&] { zr.UploadCodeOptions("17", qdef); }, "SetDataSet?pid=17",
         "CodeOptions", "17.bds", packet},
        {"SetDataSet", [&] { zr.SetDataSet("pid=17&x=1", "other", "a b.bds", qdef); },
         "SetDataSet?pid=17&x=1", "other", "a b.bds", packet},
        {"UploadSampleList", [&] { zr.UploadSampleList("17", 4, qdef); }, "SetDataSet?sid=4",
         "SampleList", "17.csv", "QID,Label,Target\r\n3,Age 18-24,\r\n4,Age 25+,150\r\n"},
        {"SetDataSet of a sample list",
         [&] { zr.SetDataSet("sid=5", "samplelist", "s.csv", qdef); }, "SetDataSet?sid=5",
         "samplelist", "s.csv", "QID,Label,Target\r\n3,Age 18-24,\r\n4,Age 25+,150\r\n"},
        {"UploadImage",
         [&] {
             std::string reply;
             zr.UploadImage("17", image.string(), reply);
         },
         "UploadImage", "17", "17zerol-access-logo.png", imageBytes},
    };
    // The boundary must be eight upper-case hex digits followed by "_Synapse_boundary"; the
    // captured boundary is reused below to rebuild the expected body.
    const std::regex multipart("multipart/form-data; boundary=([0-9A-F]{8}_Synapse_boundary)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("True");
        c.call();
        const Captured got = server.single();
        EXPECT_EQ(got.target, "/zr/zr02c/e/" + c.target);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(got.contentType, m, multipart)) << got.contentType;
        // The parser hands back only the parts, so the length of the body wire::multipartBody
        // builds with the same boundary is what pins down the framing bytes.
        EXPECT_EQ(got.contentLength,
                  wire::multipartBody(m[1].str(), c.field, c.file, c.bytes).size());
        ASSERT_EQ(got.parts.size(), 1u);
        EXPECT_EQ(got.parts[0].name, c.field);
        EXPECT_EQ(got.parts[0].filename, c.file);
        EXPECT_EQ(got.parts[0].content_type, "Application/octet-string");
        EXPECT_EQ(got.parts[0].content, c.bytes);
    }
    // The table was moved to its first row before it was written.
    EXPECT_EQ(qdef.recNo(), 1);
    // Removes the temporary image so later runs start without it.
    std::filesystem::remove(image);
}

TEST_F(ServerModuleTest, BooleanAndIntegerReplies) {
    // Replies are trimmed of blanks and line ends and read without regard to letter case; "1" and
    // "0" count as Booleans too.
    const std::pair<CannedReply, bool> replies[] = {
        {{200, "True", {}}, true},     {{200, "true\r\n", {}}, true}, {{200, "1", {}}, true},
        {{200, " False ", {}}, false}, {{200, "0", {}}, false},
    };
    for (const auto& [reply, expected] : replies) {
        server.answer(reply);
        EXPECT_EQ(zr.ProjectIsOpen("17"), expected) << reply.body;
    }
    // A word that is no Boolean, or a refusal, reaches the caller.
    server.answer("Maybe");
    // A word that is no Boolean throws ConvertError; a 403 whose body is no Boolean throws the
    // same error, for KeyCode and DeleteARecord alike.
    EXPECT_THROW(zr.CopyQnnr("17", "18"), ConvertError);
    server.answer("Not logged in", 403);
    EXPECT_THROW(zr.KeyCode("17", 1, "K"), ConvertError);
    EXPECT_THROW(zr.DeleteARecord("Projects", "pid=17"), ConvertError);

    // Integer replies are trimmed before conversion, so "\r\n100017 \r\n" gives 100017.
    server.answer("\r\n100017 \r\n");
    EXPECT_EQ(zr.NextOpencode("17"), 100017);
    server.answer("seventeen");
    EXPECT_THROW(zr.NextRid("17"), ConvertError);

    // User_count hands back its trimmed reply as text, "3", not as a number.
    server.answer("  3\r\n");
    EXPECT_EQ(zr.User_count("acme"), "3");
    server.take();
}

TEST_F(ServerModuleTest, LogInHandsOverTheReply) {
    std::string reply;
    server.answer("True");
    EXPECT_TRUE(zr.LogIn("acme", "ann", "pw", reply));
    EXPECT_EQ(reply, "True");
    // Even when the log-in throws, reply already holds the server's body.
    server.answer("Wrong password", 403);
    EXPECT_THROW(zr.LogIn("acme", "ann", "bad", reply), ConvertError);
    EXPECT_EQ(reply, "Wrong password");
    // A plain "False" with status 200 returns false rather than throwing.
    server.answer("False");
    EXPECT_FALSE(zr.LogIn("acme", "ann", "bad", reply));
    EXPECT_EQ(reply, "False");
}

TEST_F(ServerModuleTest, SessionCookieTravelsAndANewLogInReplacesIt) {
    std::string reply;
    server.answer({200, "True", {{"Set-Cookie", "zsid=first; Path=/; HttpOnly"}}});
    ASSERT_TRUE(zr.LogIn("acme", "ann", "pw", reply));
    // The following replies set no cookie, so the one from the log-in must be resent by the module
    // on each later request.
    server.answer("True");
    zr.ProjectIsOpen("17");
    zr.User_count("acme");
    auto sent = server.take();
    ASSERT_EQ(sent.size(), 3u);
    // The log-in itself went without a cookie; the next request carried only the name=value part
    // of Set-Cookie, without Path or HttpOnly.
    EXPECT_EQ(sent[0].cookie, "");
    EXPECT_EQ(sent[1].cookie, "zsid=first");

    // The second log-in goes without the old cookie and its own replaces it.
    server.answer({200, "True", {{"Set-Cookie", "zsid=second; Path=/; HttpOnly"}}});
    ASSERT_TRUE(zr.LogIn("bolt", "bob", "pw", reply));
    server.answer("True");
    zr.CloseProjectOnServer("18");
    sent = server.take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].cookie, "");
    EXPECT_EQ(sent[1].cookie, "zsid=second");

    // A refused log-in leaves no session behind.
    server.answer("False");
    EXPECT_FALSE(zr.LogIn("bolt", "bob", "bad", reply));
    zr.User_count("bolt");
    sent = server.take();
    ASSERT_EQ(sent.size(), 2u);
    // sent[1] is User_count; its empty cookie shows that zsid=second is gone as well.
    EXPECT_EQ(sent[1].cookie, "");
}

TEST_F(ServerModuleTest, DatasetRepliesLoadIntoTheTable) {
    server.answer(quotaPacket());
    // The reply packet replaces the table's contents, giving the quota table's three fields and
    // two rows.
    EXPECT_TRUE(zr.GetQuotaStatuses("17", table));
    ASSERT_EQ(table.fieldCount(), 3);
    EXPECT_EQ(table.recordCount(), 2);
    table.last();
    // Looking up "label" finds the field "Label", so field names match regardless of case.
    EXPECT_EQ(table.field("label").asString(), "Age 25+");

    // A refusal is no packet: the reader's error reaches the caller.
    server.answer("Project 99 is not yours", 403);
    try {
        zr.GetQDef("99", table);
        ADD_FAILURE() << "no error";
    } catch (const ReadError& e) {
        EXPECT_STREQ(e.what(), "The data-stream format is not recognized");
    }
    // GetQuery reads its reply as a packet as well, so "Not logged in" there is also a ReadError.
    EXPECT_THROW(zr.GetQuery(StringList{"SQLText=select * from Messages"}, table), ReadError);
    server.take();
}

TEST_F(ServerModuleTest, UploadReplies) {
    MemTable qdef;
    fillQuota(qdef);
    // Only a reply that is "true" after trimming line ends counts, in any letter case; extra text
    // ("Truely", a second line) or an empty reply gives false.
    const std::pair<std::string, bool> replies[] = {
        {"True", true},   {"TRUE", true},    {"True\r\n", true},      {"\ntrue\n", true},
        {"False", false}, {"Truely", false}, {"True\r\nTrue", false}, {"", false},
    };
    for (const auto& [reply, expected] : replies) {
        server.answer(reply);
        EXPECT_EQ(zr.UploadQDef("17", qdef), expected) << reply;
    }
    // An error status gives false here instead of an exception, unlike the Boolean functions
    // above.
    server.answer("Malformed packet", 400);
    EXPECT_FALSE(zr.UploadCodeOptions("17", qdef));
    server.take();
}

TEST_F(ServerModuleTest, UploadImageSucceedsOnlyOnItsOwnName) {
    const auto dir = std::filesystem::temp_directory_path() / "zerol-access-images";
    std::filesystem::create_directories(dir);
    const auto path = dir / "logo.png";
    std::ofstream(path, std::ios::binary) << "png";
    // reply starts out stale to show that each call overwrites it.
    std::string reply = "stale";

    // Success needs the trimmed reply to equal the project id followed by the file's name; a
    // renamed file such as 17logo_1.png fails but is still handed back.
    server.answer(" 17logo.png\r\n");
    EXPECT_TRUE(zr.UploadImage("17", path.string(), reply));
    EXPECT_EQ(reply, "17logo.png");
    server.answer("17logo_1.png");
    EXPECT_FALSE(zr.UploadImage("17", path.string(), reply));
    EXPECT_EQ(reply, "17logo_1.png");
    EXPECT_EQ(server.take().size(), 2u);

    // No file, or a folder: nothing is sent.
    EXPECT_FALSE(zr.UploadImage("17", (dir / "missing.png").string(), reply));
    EXPECT_EQ(reply, "");
    EXPECT_FALSE(zr.UploadImage("17", dir.string(), reply));
    EXPECT_TRUE(server.take().empty());
    std::filesystem::remove_all(dir);
}

TEST_F(ServerModuleTest, RecordsKeepTheServersKey) {
    // One module shared by the records through their server member; each record sends its own
    // request through it.
    auto shared = std::make_shared<Tzr_r_5>(settingsFor(server.address()));
    TProject project("acme");
    project.server = shared;
    // UpdateRecord sends the record and stores the reply in its Returning field, so Project_id
    // goes from -1 to 42 and the field count stays at four.
    project.setValue("Project_id", "-1");
    server.answer("42");
    EXPECT_EQ(project.UpdateRecord(), "42");
    EXPECT_EQ(project.value("Project_id"), "42");
    EXPECT_EQ(project.count(), 4);

    // The reply is taken as received, not trimmed; an empty one is stored too.
    TZRRecord users("users");
    users.server = shared;
    users.Returning = "user_id";
    users.setValue("user_id", "ACME");
    server.answer(" ACME\r\n");
    EXPECT_EQ(users.InsertRecord(), " ACME\r\n");
    EXPECT_EQ(users.value("user_id"), " ACME\r\n");
    const auto sent = server.take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].target,
              "/zr/zr02c/e/SetRecord?TableName=Projects&Matching=&Returning=Project_id");
    // The body still holds Project_id -1 from before the reply, and Matching is empty because it
    // was never set.
    EXPECT_EQ(sent[0].body, "Owner=ACME,Project_id=-1,Wave=0,Lang=Default");

    TSolicitor unsent;
    // A record without a server throws Error on UpdateRecord.
    EXPECT_THROW(unsent.UpdateRecord(), Error);
}

TEST_F(ServerModuleTest, AddressesAndPrint) {
    EXPECT_EQ(zr.getURL(), server.address() + "/zr/zr02c/e/");
    EXPECT_EQ(zr.getWebLinkStr(), server.address() + "/zr/zr02c?kc=%s");
    EXPECT_EQ(zr.PrintQnnr("17", 5, "a@b.c"), "Up to implement");
    EXPECT_TRUE(server.take().empty());

    ServerSettings odd;
    odd.address = "survey.example.com:8080/base/";
    Tzr_r_5 other(odd);
    EXPECT_EQ(other.getURL(), "http://survey.example.com:8080/base/zr/zr02c/e/");
    odd.address = "https://[fe80::1%25eth0]:8787";
    // In the web link the address's '%' becomes "%%", leaving "%s" as the only placeholder.
    EXPECT_EQ(Tzr_r_5(odd).getWebLinkStr(), "https://[fe80::1%%25eth0]:8787/zr/zr02c?kc=%s");
}

TEST(ServerSettingsTest, OptionThenEnvironmentThenDefault) {
    ::unsetenv("ZEROL_SERVER");
    // With no option and no ZEROL_SERVER, the default is the local port 8787.
    EXPECT_EQ(ServerSettings::fromOption(std::nullopt).address, "http://127.0.0.1:8787");
    ::setenv("ZEROL_SERVER", "https://survey.example.com/", 1);
    EXPECT_EQ(ServerSettings::fromOption(std::nullopt).address, "https://survey.example.com");
    EXPECT_EQ(ServerSettings::fromOption(std::string("10.0.0.5:9000")).address,
              "http://10.0.0.5:9000");
    // An option holding only blanks counts as absent, so the environment value is used.
    EXPECT_EQ(ServerSettings::fromOption(std::string("  ")).address, "https://survey.example.com");
    ::unsetenv("ZEROL_SERVER");
    const ServerSettings s;
    // The default timeouts: ten seconds to connect and two minutes per request.
    EXPECT_EQ(s.connectTimeout, std::chrono::seconds(10));
    EXPECT_EQ(s.requestTimeout, std::chrono::seconds(120));
}
