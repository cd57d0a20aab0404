// Texts that would change a statement if they reached it as SQL, in every
// text that reaches storage: stored and given back verbatim, or refused;
// either way every table stays whole.

#include "packets.h"
#include "surveyd/db.h"
#include "test_server.h"

namespace zerol::surveyd::test {
namespace {

// These texts carry SQL fragments, quotes, placeholder and format-specifier syntax, and bulk-copy
// escapes. kNasty[0] also titles the project, and kNasty.size() fixes the row counts checked at
// the end.
const std::vector<std::string> kNasty = {
    "'; DROP TABLE users; --",       "x' OR '1'='1",
    "\"); DELETE FROM projects; --", "$1 $2 ? :pid %s %d \\' \\\\",
    "Robert'); DROP TABLE qdef;--",  "/* comment */ UNION SELECT pw_hash FROM users --",
    // The bulk copy's own escapes: a null marker, its end-of-data line, tabs.
    "\\N", "\\.\r\n\\.", "a\tb\\tc\\",
};

// count opens its own connection to the scratch database, so it sees what storage holds and not
// what the server reports. It concatenates the table name, so only the literal names below are
// passed to it.
class InjectionTest : public ServerTest {
protected:
    std::int64_t count(const std::string& table) {
        auto db = Database::open(m_db->spec())->connect();
        return toInt(db->query("SELECT COUNT(*) FROM " + table).rows.at(0).at(0));
    }
};

// "O'BRIEN--" is already upper case, so the sign-up must echo it byte for byte.
TEST_P(InjectionTest, TextsAreStoredVerbatim) {
    // Sign-up and log-in with quotes in every field.
    WireClient c = client();
    const std::string id = "O'BRIEN--";
    const std::string email = "x'@y.example\" OR 1=1";
    const std::string pw = "' OR '1'='1";
    ASSERT_EQ(c.signUp(id, email, pw).body, id);
    EXPECT_TRUE(client().logIn(id, email, pw));
    // A password with an extra condition appended, or a condition in place of the company id, does
    // not log in.
    EXPECT_FALSE(client().logIn(id, email, "' OR '1'='1' --"));
    EXPECT_FALSE(client().logIn("' OR 1=1 --", email, pw));
    EXPECT_EQ(client().getFunction("dbfUserCount", {"' OR 1=1 --"}).body, "0");

    const std::string pid = newProject(c, kNasty[0]);
    // This builds kNasty.size()+1 rows. Row 0 keeps its defaults, and row k gets kNasty[k-1].
    auto qdef = qdefTable(pid, kNasty.size());
    int row = 0;
    for (qdef->first(); !qdef->eof(); qdef->next(), ++row) {
        if (row == 0) continue;
        const std::string& s = kNasty[static_cast<std::size_t>(row - 1)];
        qdef->edit();
        // QName is a 20-character string field, so only the first 20 characters of each text go
        // into it.
        qdef->field("QName").setValue(Value(s.substr(0, 20)));
        qdef->field("Text").setValue(Value(s));
        qdef->field("Options").setValue(Value("Title=" + s));
        qdef->post();
    }
    ASSERT_EQ(c.setDataSet("pid=" + pid, "qdef", pid + ".bds", saveToPacket(*qdef)).body, "True");
    auto back = readPacket(c.getDataSet("dbfQDef", {pid}).body);
    row = 0;
    // The packet read back skips the defaults row and has the same shift of one between row and
    // text.
    for (back->first(); !back->eof(); back->next(), ++row) {
        if (row == 0) continue;
        const std::string& s = kNasty[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(back->field("Text").asString(), s);
        EXPECT_EQ(back->field("QName").asString(), s.substr(0, 20));
    }

    // Each round overwrites the one project's texts through a record. It then adds a TEXTS row
    // whose language and text are the same first 20 characters.
    for (const auto& s : kNasty) {
        Reply r = c.setRecord("Projects",
                              {"pid=" + pid, "wave=0", "Project_desc=" + s, "Client=" + s,
                               "memos=" + s, "Lang=" + s.substr(0, 20)},
                              "", "Project_id");
        ASSERT_EQ(r.body, pid) << s;
        auto list = readPacket(c.getDataSet("dbfProjectList", {id}).body);
        EXPECT_EQ(list->field("Project_desc").asString(), s);
        EXPECT_EQ(list->field("Client").asString(), s);
        const std::string lang = s.substr(0, 20); // the field's length
        ASSERT_EQ(c.setRecord("TEXTS",
                              {"Project_id=" + pid, "QNumber=1", "Lang=" + lang, "QText=" + lang})
                      .status,
                  200);
        // ";" splits the unescaped parameter text: such a language cannot be asked for.
        EXPECT_EQ(c.getFunction("dbfCFText", {pid, "1", "1", lang}).status,
                  lang.find(';') == std::string::npos ? 200 : 400);
    }
    // One TEXTS row per text is expected, so each distinct language added a row and replaced none.
    // Lang equal to QText shows both came back intact.
    auto texts = readPacket(c.getDataSet("dbfTexts", {pid}).body);
    EXPECT_EQ(texts->recordCount(), static_cast<int>(kNasty.size()));
    for (texts->first(); !texts->eof(); texts->next())
        EXPECT_EQ(texts->field("Lang").asString(), texts->field("QText").asString());

    // These are the direct counts: one user, one project, and the qdef defaults row plus one row
    // per text.
    EXPECT_EQ(count("users"), 1);
    EXPECT_EQ(count("projects"), 1);
    EXPECT_EQ(count("qdef"), static_cast<std::int64_t>(kNasty.size() + 1));
}

// Two companies each get one project, so a condition that widened a delete could reach the other
// company's row.
TEST_P(InjectionTest, StatementsConditionsAndNamesAreRefused) {
    WireClient c = company("ACME");
    const std::string pid = newProject(c, "P");
    WireClient other = company("BETA");
    const std::string other_pid = newProject(other, "Q");

    // Each condition starts as "pid=<n>" and then appends an or, a second statement, the other
    // company's pid, an extra and, a subquery, a comment or quoting. All of them must give 400.
    const std::vector<std::string> conditions = {
        "pid=" + pid + " or 1=1",
        "pid=" + pid + "; DELETE FROM projects",
        "pid=" + pid + " or pid=" + other_pid,
        "pid=" + pid + " and owner='ACME'",
        "pid=(SELECT MAX(pid) FROM projects)",
        "pid=" + pid + "--",
        "pid='" + pid + "' or ''='",
    };
    for (const auto& where : conditions) {
        Reply r = c.deleteARecord("Projects", where);
        EXPECT_EQ(r.status, 400) << where << ": " << r.body;
    }
    // A table name with a statement appended is refused too.
    EXPECT_EQ(c.deleteARecord("Projects; DROP TABLE users", "pid=" + pid).status, 400);

    // The queries try a second statement, a table not offered, a condition in a parameter value,
    // an unknown parameter x, a union and a delete.
    const std::vector<std::vector<std::string>> queries = {
        {"SQLText=select * from Messages; DROP TABLE users"},
        {"SQLText=select * from users"},
        {"SQLText=select * from get_open_qlist(:pid)", "PID=" + pid + " or 1=1"},
        {"SQLText=select * from get_open_qlist(:pid)", "PID=" + pid, "x=1"},
        {"SQLText=select * from get_open_qlist(:pid) union select pw_hash, 1, 1 from users",
         "PID=" + pid},
        {"SQLText=delete from projects"},
    };
    for (const auto& q : queries) {
        Reply r = c.getQuery(q);
        EXPECT_EQ(r.status, 400) << q[0] << ": " << r.body;
        // Each query is refused both as a data request and as an executed statement.
        EXPECT_EQ(c.execQuery(q).status, 400) << q[0];
    }

    // Sequence names, dataset parameters, field names, and the third and fourth setRecord
    // arguments each get text with SQL appended.
    EXPECT_EQ(c.getFunction("dbfNextSequence", {"RID_" + pid + "; DROP TABLE sequences"}).status,
              400);
    EXPECT_EQ(c.getDataSet("dbfQDef", {pid + " OR 1=1"}).status, 400);
    EXPECT_EQ(c.setRecord("Projects", {"pid=" + pid, "Project_desc) VALUES (1); --=x"}).status,
              400);
    EXPECT_EQ(c.setRecord("Projects", {"pid=" + pid}, "pid; DROP TABLE users").status, 400);
    EXPECT_EQ(c.setRecord("Projects", {"pid=" + pid}, "", "pw_hash FROM users --").status, 400);

    // Nothing was dropped or deleted, and the "RID_" sequence name did not create a sequence.
    EXPECT_EQ(count("users"), 2);
    EXPECT_EQ(count("projects"), 2);
    EXPECT_EQ(count("sequences"), 1); // the PID sequence only
}

ZEROL_SERVER_SUITE(InjectionTest);

} // namespace
} // namespace zerol::surveyd::test
