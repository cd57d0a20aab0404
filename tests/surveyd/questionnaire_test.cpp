// The questionnaire road: the three tables as packets, their uploads,
// translations, the code-frame text, messages and the open-question list.

#include "common/testdata.h"
#include "packets.h"
#include "test_server.h"

#include <filesystem>

namespace zerol::surveyd::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each test gets a freshly signed-up ACME client and one new project, and fetch and upload are
// bound to that project's pid.
class QuestionnaireTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // If the base SetUp skipped or failed, no server was started, so creating a client here
        // would call port() on a null server.
        if (IsSkipped() || HasFatalFailure()) return;
        c = std::make_unique<WireClient>(company("ACME"));
        pid = newProject(*c, "Survey");
    }
    // Sends the pid as the only parameter. A non-200 reply is reported but still parsed, so the
    // failure shows the body.
    std::unique_ptr<MemTable> fetch(const std::string& function) {
        Reply r = c->getDataSet(function, {pid});
        EXPECT_EQ(r.status, 200) << r.body;
        return readPacket(r.body);
    }
    // The query names the project, and the form field (qdef, CodeFrames or CodeOptions here) picks
    // which table the packet replaces. The file name is just the pid plus .bds.
    Reply upload(const std::string& field, const std::string& bytes) {
        return c->setDataSet("pid=" + pid, field, pid + ".bds", bytes);
    }
    std::unique_ptr<WireClient> c;
    std::string pid;
};

// A new project answers with empty packets whose field lists have exactly this order. The column
// indexes used by the later tests rely on this order.
TEST_P(QuestionnaireTest, ANewProjectAnswersEmptyTablesWithTheirFields) {
    auto qdef = fetch("dbfQDef");
    EXPECT_EQ(
        fieldNames(*qdef),
        (std::vector<std::string>{
            "project_id",  "Number", "Ord",         "Kind",         "FSize",   "SyncB",    "SyncC",
            "Flags",       "QName",  "Text",        "ValidB",       "ValidC",  "Options",  "ETCS",
            "Validations", "Parent", "First_Child", "Next_Sibling", "Battery", "CodeFrame"}));
    EXPECT_EQ(qdef->field("Text").type(), FieldType::Memo);
    EXPECT_EQ(qdef->recordCount(), 0);
    EXPECT_EQ(fieldNames(*fetch("dbfCodeOptions")),
              (std::vector<std::string>{"pid", "qno", "Code", "OptionName", "OptionValue"}));
    EXPECT_EQ(fieldNames(*fetch("dbfTexts")),
              (std::vector<std::string>{"Project_id", "QNumber", "Lang", "QText", "Options",
                                        "CodeFrame", "ValidC", "Battery", "ValidB", "ETCS"}));
    // The statement goes as a comma list whose PID line supplies the value for :pid.
    Reply open = c->getQuery({"SQLText=select * from get_open_qlist(:pid)", "PID=" + pid});
    ASSERT_EQ(open.status, 200) << open.body;
    auto openList = readPacket(open.body);
    EXPECT_EQ(openList->recordCount(), 0);
    EXPECT_EQ(openList->findField("Qno"), 0);
    // With nothing stored, the code-frame text is an empty 200 body rather than an error.
    EXPECT_EQ(c->getFunction("dbfCFText", {pid, "1", "0", ""}).body, "");
}

TEST_P(QuestionnaireTest, ThePlatformsOwnPacketsRoundTrip) {
    // Written by the platform's own library: rows inserted one by one.
    Reply r = upload("qdef",
                     zerol::test::readFile(zerol::test::testdataPath("packets/qdef_inserted.bds")));
    // The success reply is the body "True". The status is printed only to explain a failure.
    ASSERT_EQ(r.body, "True") << r.status;
    auto qdef = fetch("dbfQDef");
    Rows rows = rowTexts(*qdef, true);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows)
        EXPECT_EQ(row[0], pid); // stored under the query's pid
    // Indexes follow the field order checked in the first test: 9 is Text, 10 ValidB, 13 ETCS and
    // 14 Validations. CRLF line breaks come back unchanged, and a null reads as "<null>".
    EXPECT_EQ(rows[0][9], "Which fruits do you eat?\r\nPick all that apply.");
    EXPECT_EQ(rows[0][10], "<null>");
    EXPECT_EQ(rows[0][14], "#@>0\\Pick at least one");
    // Non-ASCII text in a memo column survives the round trip byte for byte.
    EXPECT_EQ(rows[1][9], "다음 질문에 답해 주세요.");
    EXPECT_EQ(rows[1][13], "x=1;\r\ny=\"a b\"");
    EXPECT_EQ(rows[3][8], "BE_#2");
    // Column 1 is Number and column 17 is Next_Sibling.
    EXPECT_EQ(rows[4][1], "0");
    EXPECT_EQ(rows[4][17], "1");
    // A plain reply: no pending inserts travel back.
    EXPECT_EQ(qdef->changeCount(), 0);

    r = upload("CodeFrames",
               zerol::test::readFile(zerol::test::testdataPath("packets/codeframes_inserted.bds")));
    ASSERT_EQ(r.body, "True") << r.status;
    // Frame lines are joined with CRLF. Only the first '=' splits code from label, so
    // "Banana=yellow" stays whole and "7=" keeps an empty label.
    EXPECT_EQ(c->getFunction("dbfCFText", {pid, "1", "0", ""}).body,
              "1=Apple\r\n2=Banana=yellow\r\n99098=Don't know\r\n7=");
    EXPECT_EQ(c->getFunction("dbfCFText", {pid, "-2", "0", "Default"}).body, "1=맛\r\n2=Price");
}

TEST_P(QuestionnaireTest, AnUploadReplacesTheRowsTheDesignerHolds) {
    // qdefTable(pid, 3) yields four rows, as the count after the fetch shows. With 2 it yields
    // three.
    ASSERT_EQ(upload("qdef", saveToPacket(*qdefTable(pid, 3))).body, "True");
    // The designer's save: the fetched table, every row deleted, new rows
    // appended; the packet carries the deleted rows in its change log.
    auto t = fetch("dbfQDef");
    ASSERT_EQ(t->recordCount(), 4);
    // Always deleting the first row until none remain keeps the loop independent of where the
    // cursor lands after a delete.
    while (!t->isEmpty()) {
        t->first();
        t->deleteRecord();
    }
    auto fresh = qdefTable(pid, 2);
    // Values are copied by field index, so this relies on fresh and t having the same field
    // layout.
    for (fresh->first(); !fresh->eof(); fresh->next()) {
        std::vector<Value> values;
        for (int i = 0; i < fresh->fieldCount(); ++i)
            values.push_back(fresh->field(i).value());
        t->appendRecord(values);
    }
    // The four old rows travel as deletions and the three new ones as inserts, so exactly three
    // rows remain afterwards.
    ASSERT_EQ(upload("qdef", saveToPacket(*t)).body, "True");
    Rows rows = rowTexts(*fetch("dbfQDef"));
    ASSERT_EQ(rows.size(), 3u);
    // The last of the three new rows has Number 2 and Next_Sibling 0.
    EXPECT_EQ(rows[2][1], "2");
    EXPECT_EQ(rows[2][17], "0");

    // Each tuple becomes qno, Code, OptionName and OptionValue, as the expected rows show. Quotes,
    // semicolons and brackets in values come back verbatim.
    auto options = codeOptionTable(pid, {{1, 1, "InputType", "itNumber"},
                                         {1, 1, "Pattern", "[0-9]{3};'x'"},
                                         {2, 99098, "Title", "Don't know"}});
    ASSERT_EQ(upload("CodeOptions", saveToPacket(*options)).body, "True");
    EXPECT_EQ(rowTexts(*fetch("dbfCodeOptions")),
              (Rows{{pid, "1", "1", "InputType", "itNumber"},
                    {pid, "1", "1", "Pattern", "[0-9]{3};'x'"},
                    {pid, "2", "99098", "Title", "Don't know"}}));
}

TEST_P(QuestionnaireTest, AMalformedUploadIsRefusedAndTheStoredRowsStay) {
    ASSERT_EQ(upload("qdef", saveToPacket(*qdefTable(pid, 2))).body, "True");
    // The raw reply body is kept so that the final check compares the stored rows byte for byte.
    const std::string before = c->getDataSet("dbfQDef", {pid}).body;

    // This valid four-row packet is the base for the truncated case and the unknown-upload case.
    const std::string good = saveToPacket(*qdefTable(pid, 3));
    // The designer's table with one field of another type or name, and a
    // value of the last row changed.
    auto variant = [&](const char* field, const char* name, FieldType type, Value v) {
        auto t = qdefTable(pid, 2);
        MemTable u;
        // Only the chosen field is re-added with a new name or type and no size. Every other field
        // keeps its name, type and size.
        for (const auto& f : t->fieldDefs())
            if (f.name == field)
                u.addField(name, type);
            else
                u.addField(f.name, f.type, f.size);
        u.open();
        for (t->first(); !t->eof(); t->next()) {
            std::vector<Value> values;
            for (int i = 0; i < t->fieldCount(); ++i)
                values.push_back(t->fieldDefs()[static_cast<std::size_t>(i)].name == field &&
                                         t->recNo() == t->recordCount()
                                     ? v
                                     : t->field(i).value());
            u.appendRecord(values);
        }
        return saveToPacket(u);
    };
    struct Case {
        const char* what;
        std::string field, body;
    };
    // Every case must be refused with status 400 or above and a non-empty explanation, never
    // "True".
    const Case cases[] = {
        {"not a packet", "qdef", "<html>error page</html>"},
        {"empty", "qdef", ""},
        {"cut short", "qdef", good.substr(0, good.size() - 7)},
        {"unknown column", "qdef", variant("ETCS", "Evil", FieldType::Memo, Value("x"))},
        {"text in an integer column", "qdef",
         variant("Number", "Number", FieldType::String, Value("seven"))},
        {"integer out of range", "qdef",
         variant("Number", "Number", FieldType::LargeInt, Value(std::int64_t{1} << 40))},
        {"text that is not UTF-8", "qdef",
         variant("Text", "Text", FieldType::Memo, Value("caf\xe9"))},
        {"text longer than its field", "qdef",
         variant("QName", "QName", FieldType::Memo, Value(std::string(21, 'q')))},
        {"a column missing", "CodeOptions", saveToPacket(*qdefTable(pid, 1))},
        {"an unknown upload", "Scripts", good},
    };
    for (const auto& k : cases) {
        Reply r = upload(k.field, k.body);
        EXPECT_GE(r.status, 400) << k.what;
        EXPECT_NE(r.body, "True") << k.what;
        EXPECT_FALSE(r.body.empty()) << k.what;
    }
    // A pid that is not a number is refused before any packet is read.
    EXPECT_EQ(c->setDataSet("pid=x" + pid, "qdef", "x.bds", good).status, 400);
    // The same bytes posted raw, without a multipart body, are refused too.
    EXPECT_EQ(c->post("/zr/zr02c/e/SetDataSet?pid=" + pid, "Application/octet-stream", good).status,
              400);
    EXPECT_EQ(c->getDataSet("dbfQDef", {pid}).body, before);
}

// Rows are keyed by QNumber and Lang. A second write for an existing pair updates it, so the four
// writes leave three rows.
TEST_P(QuestionnaireTest, TranslationsAreUpdatedOrInsertedByItemAndLanguage) {
    // Every one of the ten TEXTS fields is sent, with the unset ones blank.
    auto text = [&](const std::string& qnumber, const std::string& lang, const std::string& qtext) {
        return std::vector<std::string>{"Project_id=" + pid, "QNumber=" + qnumber,
                                        "Lang=" + lang,      "QText=" + qtext,
                                        "Options=",          "CodeFrame=",
                                        "ValidC=",           "Battery=",
                                        "ValidB=",           "ETCS="};
    };
    ASSERT_EQ(c->setRecord("TEXTS", text("0", "EN", "")).status, 200);
    ASSERT_EQ(c->setRecord("TEXTS", text("5", "EN", "Hello")).status, 200);
    ASSERT_EQ(c->setRecord("TEXTS", text("5", "EN", "Hello, world")).status, 200);
    ASSERT_EQ(c->setRecord("TEXTS", text("5", "DE", "Hallo")).status, 200);
    auto t = fetch("dbfTexts");
    // The fetch does not return rows in insertion order: the DE row written last comes first.
    Rows rows = rowTexts(*t);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{pid, "5", "DE", "Hallo", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[2][3], "Hello, world");
    EXPECT_EQ(c->setRecord("TEXTS", text("5", "", "no language")).status, 400);

    // The translated frame of a language is its code-frame text.
    std::vector<std::string> frame = text("5", "DE", "Hallo");
    // Index 5 is the CodeFrame line, and it replaces the blank one for the existing 5/DE row.
    frame[5] = "CodeFrame=1=Ja\r\n2=Nein";
    ASSERT_EQ(c->setRecord("TEXTS", frame).status, 200);
    EXPECT_EQ(c->getFunction("dbfCFText", {pid, "5", "5", "DE"}).body, "1=Ja\r\n2=Nein");
}

// The target gets ten rows of its own first, so the equal sizes afterwards show that the copy
// replaced them rather than appending.
TEST_P(QuestionnaireTest, CopyQnnrCopiesTheThreeTables) {
    ASSERT_EQ(upload("qdef", saveToPacket(*qdefTable(pid, 4))).body, "True");
    ASSERT_EQ(upload("CodeOptions", saveToPacket(*codeOptionTable(pid, {{2, 1, "Min", "3"}}))).body,
              "True");
    const std::string target = newProject(*c, "Copy");
    ASSERT_EQ(
        c->setDataSet("pid=" + target, "qdef", "x.bds", saveToPacket(*qdefTable(target, 9))).body,
        "True");
    EXPECT_EQ(c->getFunction("dbfCopyQnnr", {pid, target}).body, "True");
    Rows from = rowTexts(*fetch("dbfQDef"));
    Rows to = rowTexts(*readPacket(c->getDataSet("dbfQDef", {target}).body));
    ASSERT_EQ(to.size(), from.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
        EXPECT_EQ(to[i][0], target);
        // Each copied row carries the target pid. Overwriting that column lets the rest of the row
        // be compared whole.
        to[i][0] = from[i][0];
        EXPECT_EQ(to[i], from[i]);
    }
    EXPECT_EQ(readPacket(c->getDataSet("dbfCodeOptions", {target}).body)->recordCount(), 1);
}

TEST_P(QuestionnaireTest, MessagesAndImages) {
    Reply m = c->getQuery({"SQLText=select * from Messages"});
    ASSERT_EQ(m.status, 200) << m.body;
    auto t = readPacket(m.body);
    EXPECT_EQ(fieldNames(*t), (std::vector<std::string>{"status", "status_desc", "Text"}));
    EXPECT_GT(t->recordCount(), 0);

    // The length is given explicitly, so the prefix is exactly the eight PNG signature bytes
    // followed by 100 filler bytes.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x');
    Reply r = c->uploadImage(pid, pid + "logo.png", png);
    // The reply is the stored file name. The file lands under dataDir/images/<pid>/.
    EXPECT_EQ(r.body, pid + "logo.png");
    EXPECT_EQ(zerol::test::readFile(m_db->dataDir() + "/images/" + pid + "/" + pid + "logo.png"),
              png);
    // Folders are dropped from the name; other files are not images.
    EXPECT_EQ(c->uploadImage(pid, "../../" + pid + "x.png", png).body, pid + "x.png");
    EXPECT_EQ(c->uploadImage(pid, pid + "x.html", "<script>").status, 400);
    // A .png name is not enough, because the content itself must look like an image.
    EXPECT_EQ(c->uploadImage(pid, pid + "x.png", "<script>").status, 400);
    EXPECT_EQ(c->uploadImage(pid, "..", png).status, 400);
}

TEST_P(QuestionnaireTest, OversizedRequestsAreRefused) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
    // 8u << 20 is 8 MiB of filler, above the image size the server accepts.
    Reply image = c->uploadImage(pid, pid + "big.png", png + std::string(8u << 20, 'x'));
    EXPECT_EQ(image.status, 413) << image.body;
    EXPECT_FALSE(image.body.empty());
    Reply body =
        c->getQuery({"SQLText=select * from Messages", "x=" + std::string(33u << 20, 'y')});
    EXPECT_EQ(body.status, 413);
    EXPECT_FALSE(body.body.empty());
    // Refused requests leave nothing behind, and the server goes on.
    EXPECT_EQ(c->getFunction("dbfProjectIsOpen", {pid}).body, "True");
    // The refused image must not leave a partial file on disk.
    EXPECT_FALSE(
        std::filesystem::exists(m_db->dataDir() + "/images/" + pid + "/" + pid + "big.png"));
}

// Runs every test once against SQLite and once against PostgreSQL.
ZEROL_SERVER_SUITE(QuestionnaireTest);

} // namespace
} // namespace zerol::surveyd::test
