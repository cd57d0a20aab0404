// Sign-up, user count, log-in, sessions and log-out.

#include "surveyd/db.h"
#include "test_server.h"

namespace zerol::surveyd::test {
namespace {

// TEST_P runs every test below once for each parameter value that the ZEROL_SERVER_SUITE line
// instantiates.
class AccountTest : public ServerTest {};

// Sign-up answers the company id in upper case ("acme" gives "ACME") and sets a 64-character
// session cookie. Only the success of a password holding a space, ";", "&" and quotes is checked
// here.
TEST_P(AccountTest, SignUpAnswersTheKeyAndOpensASession) {
    WireClient c = client();
    Reply r = c.signUp("acme", "Ann@Acme.example", "pass word;&\"x\"");
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.body, "ACME");
    EXPECT_EQ(c.cookie.size(), 64u);
    // The session works at once: the designer goes on as logged in.
    EXPECT_EQ(c.getDataSet("dbfProjectList", {"acme"}).status, 200);

    // The count matches the id regardless of case and surrounding spaces: "ACME" and " acme " both
    // give "1". Unknown ids give "0". The fresh clients show the count needs no session.
    EXPECT_EQ(c.getFunction("dbfUserCount", {"ACME"}).body, "1");
    EXPECT_EQ(client().getFunction("dbfUserCount", {" acme "}).body, "1");
    EXPECT_EQ(client().getFunction("dbfUserCount", {"NOBODY"}).body, "0");
}

TEST_P(AccountTest, TakenCompanyIdIsRefusedAndNothingChanges) {
    company("ACME");
    WireClient other = client();
    Reply r = other.signUp("Acme", "eve@evil.example", "other");
    // A refused sign-up must neither echo the company id nor set a cookie.
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.body, "ACME");
    EXPECT_TRUE(other.cookie.empty());
    EXPECT_EQ(client().getFunction("dbfUserCount", {"ACME"}).body, "1");
    // The refused user's credentials were never stored, and the first account still logs in.
    EXPECT_FALSE(client().logIn("ACME", "eve@evil.example", "other"));
    EXPECT_TRUE(client().logIn("ACME", "boss@ACME.example", "secret ACME"));
}

// Each case is a raw users record that has an empty PW or id, lacks E_Mail, has a line without
// "=", puts a space before the id, has ";" in the id, a 26-letter id, or an extra Admin field.
TEST_P(AccountTest, SignUpRefusesIncompleteOrUnusableIds) {
    const std::vector<std::vector<std::string>> bad = {
        {"user_id=ACME", "PW=", "E_Mail=a@b.c"},
        {"user_id=", "PW=x", "E_Mail=a@b.c"},
        {"user_id=ACME", "PW=x"},
        {" ACME", "PW=x", "E_Mail=a@b.c"},
        {"user_id= ACME", "PW=x", "E_Mail=a@b.c"},
        {"user_id=A;B", "PW=x", "E_Mail=a@b.c"},
        {"user_id=ABCDEFGHIJKLMNOPQRSTUVWXYZ", "PW=x", "E_Mail=a@b.c"},
        {"user_id=ACME", "PW=x", "E_Mail=a@b.c", "Admin=1"},
    };
    for (const auto& lines : bad) {
        WireClient c = client();
        Reply r = c.insertRecord("users", lines);
        EXPECT_EQ(r.status, 400) << lines[0] << ": " << r.body;
        EXPECT_TRUE(c.cookie.empty());
    }
    // Several bad cases named ACME, yet none of them left a user behind.
    EXPECT_EQ(client().getFunction("dbfUserCount", {"ACME"}).body, "0");
    // Users are not updated through records.
    EXPECT_EQ(client().setRecord("users", {"user_id=ACME", "PW=x", "E_Mail=a@b.c"}).status, 400);
}

// The company id matches regardless of case and leading space, and the e-mail regardless of case.
// The password must match exactly, so a change of case alone fails.
TEST_P(AccountTest, LogIn) {
    company("ACME");
    struct Case {
        std::string company, email, password;
        bool ok;
    };
    const Case cases[] = {
        {"ACME", "boss@ACME.example", "secret ACME", true},
        {" acme", "BOSS@acme.EXAMPLE", "secret ACME", true},
        {"ACME", "boss@ACME.example", "secret acme", false},
        {"ACME", "boss@ACME.example", "", false},
        {"ACME", "other@ACME.example", "secret ACME", false},
        {"ACME", "", "secret ACME", false},
        {"NOBODY", "boss@ACME.example", "secret ACME", false},
    };
    for (const auto& c : cases) {
        WireClient w = client();
        Reply r = w.getFunction("dbfLogIn", {c.company, c.email, c.password});
        EXPECT_EQ(r.body, c.ok ? "True" : "False") << c.company << " " << c.email;
        // A cookie is set exactly when the answer is "True".
        EXPECT_EQ(w.cookie.empty(), !c.ok);
    }
    // A password holding ";" survives the unescaped parameter text.
    WireClient odd = client();
    // The three-part password logs in whole, and the prefix "a;b" fails, so the ";" does not cut
    // the password short.
    ASSERT_EQ(odd.signUp("ODD", "o@odd.example", "a;b;c").status, 200);
    EXPECT_TRUE(client().logIn("ODD", "o@odd.example", "a;b;c"));
    EXPECT_FALSE(client().logIn("ODD", "o@odd.example", "a;b"));
}

// Three cookies are tried: none, one of the right length (64) but never issued, and a quoted
// condition. Each gets 401 with a message, for the list and for an existing project's qdef alike.
TEST_P(AccountTest, RequestsWithoutAValidSessionAreRefused) {
    WireClient boss = company("ACME");
    const std::string pid = newProject(boss, "P");
    WireClient stranger = client();
    for (const std::string& cookie :
         {std::string(), std::string(64, 'a'), std::string("x' OR '1'='1")}) {
        stranger.cookie = cookie;
        Reply r = stranger.getDataSet("dbfProjectList", {"ACME"});
        EXPECT_EQ(r.status, 401) << cookie;
        EXPECT_FALSE(r.body.empty());
        EXPECT_EQ(stranger.getDataSet("dbfQDef", {pid}).status, 401);
    }
    // Log-out ends the session for good.
    EXPECT_EQ(boss.getFunction("dbfLogOut", {}).body, "True");
    // After log-out the same cookie is refused like a stranger's.
    EXPECT_EQ(boss.getDataSet("dbfProjectList", {"ACME"}).status, 401);
}

// This reads the storage directly through the scratch database's spec, past the server.
TEST_P(AccountTest, NeitherPasswordsNorSessionTokensAreStoredInTheClear) {
    WireClient c = company("ACME");
    auto db = Database::open(m_db->spec())->connect();
    DbRows users = db->query("SELECT pw_hash FROM users");
    ASSERT_EQ(users.size(), 1u);
    const std::string hash = toText(users.rows[0][0]);
    // rfind with position 0 returns 0 only if the hash starts with "$argon2id$".
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("secret"), std::string::npos);
    DbRows sessions = db->query("SELECT token_hash FROM sessions");
    ASSERT_EQ(sessions.size(), 1u);
    // The one session row's token_hash differs from the cookie the client holds.
    EXPECT_NE(toText(sessions.rows[0][0]), c.cookie);
}

// The sessions table lives in the database, so a cookie issued before the restart is still
// accepted afterwards.
TEST_P(AccountTest, SessionsSurviveARestart) {
    WireClient c = company("ACME");
    stopServer();
    startServer();
    WireClient again(port());
    again.cookie = c.cookie;
    EXPECT_EQ(again.getDataSet("dbfProjectList", {"ACME"}).status, 200);
}

ZEROL_SERVER_SUITE(AccountTest);

} // namespace
} // namespace zerol::surveyd::test
