/*
 * Provides the per-test environment for the server suites: a scratch folder and database (a SQLite
 * file, or a randomly named PostgreSQL schema) and a real server on a loopback port that the OS
 * picks. ServerTest::SetUp first checks that the back end can run, then creates the
 * ScratchDatabase, then starts the server. TearDown stops the server before the database is
 * removed. startServer and stopServer can restart the server on the same database. company and
 * newProject create a signed-up client and a project by calling the server over the wire.
 */
#include "test_server.h"

#include "surveyd/db.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace zerol::surveyd::test {
namespace {

// The generator is seeded once per process. The random schema names keep concurrent runs against
// one PostgreSQL server apart.
std::string randomHex(int n) {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < n; ++i)
        s += digits[rng() % 16];
    return s;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

// For SQLite, or when ZEROL_TEST_PG is set, this returns "" with skip false. Otherwise it returns
// the explanation, with skip true only when ZEROL_SKIP_PG is exactly "1".
std::string ScratchDatabase::unavailable(Backend backend, bool& skip) {
    skip = false;
    if (backend != Backend::PostgreSQL || !env("ZEROL_TEST_PG").empty()) return "";
    skip = env("ZEROL_SKIP_PG") == "1";
    return "ZEROL_TEST_PG is not set, so the PostgreSQL variant cannot run. Start a private "
           "server with `scripts/pg-test-server start` (it prints \"CONNSTRING DIR\"), then "
           "`export ZEROL_TEST_PG=CONNSTRING` and run again; stop it with "
           "`scripts/pg-test-server stop DIR`. scripts/test does all of this. Set "
           "ZEROL_SKIP_PG=1 to skip these tests instead.";
}

ScratchDatabase::ScratchDatabase(Backend backend) : m_backend(backend) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zerol-surveyd-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, which is why it gets the string's writable buffer.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_dir = tmpl;
    if (backend == Backend::SQLite) {
        m_spec = "sqlite:" + m_dir + "/surveyd.db";
        return;
    }
    const std::string base = env("ZEROL_TEST_PG");
    m_schema = "zt_" + randomHex(16);
    openPostgres(base)->connect()->execScript("CREATE SCHEMA " + m_schema);
    // The options parameter sets search_path, with %3D standing for '='. It is joined with '?' or
    // '&' depending on whether the base already has a query, for example
    // "…/db?options=-csearch_path%3Dzt_…".
    m_spec = base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
             m_schema;
}

ScratchDatabase::~ScratchDatabase() {
    if (m_backend == Backend::PostgreSQL && !m_schema.empty()) {
        // Errors while dropping the schema are swallowed because a destructor must not throw.
        // remove_all uses the error_code overload for the same reason.
        try {
            openPostgres(env("ZEROL_TEST_PG"))
                ->connect()
                ->execScript("DROP SCHEMA " + m_schema + " CASCADE");
        } catch (...) {
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

ServerOptions testOptions(const ScratchDatabase& db) {
    ServerOptions o;
    o.host = "127.0.0.1";
    // Port 0 lets the OS choose a free port, which tests read back through port().
    o.port = 0;
    o.db = db.spec();
    o.dataDir = db.dataDir();
    o.publicUrl = "http://127.0.0.1";
    o.workers = 8;
    return o;
}

void ServerTest::SetUp() {
    bool skip = false;
    std::string why = ScratchDatabase::unavailable(GetParam(), skip);
    if (!why.empty()) {
        // With ZEROL_SKIP_PG=1 the test is skipped. Otherwise a missing PostgreSQL is a failure,
        // and m_db and the server stay null.
        if (skip) GTEST_SKIP() << why;
        FAIL() << why;
    }
    m_db = std::make_unique<ScratchDatabase>(GetParam());
    startServer();
}

void ServerTest::TearDown() {
    // The server is stopped before its database and folder are removed.
    stopServer();
    m_db.reset();
}

void ServerTest::startServer() {
    // A new server is built from the same options, so a restart sees the same database and data
    // folder.
    m_server = std::make_unique<SurveyServer>(testOptions(*m_db));
    m_server->start();
    m_server->runInBackground();
}

void ServerTest::stopServer() {
    m_server.reset();
}

WireClient ServerTest::company(const std::string& id) {
    // The sign-up reply sets the session cookie, which WireClient::post keeps, so the returned
    // client is logged in.
    WireClient c = client();
    Reply r = c.signUp(id, "boss@" + id + ".example", "secret " + id);
    EXPECT_EQ(r.status, 200) << r.body;
    return c;
}

std::string ServerTest::newProject(WireClient& c, const std::string& title) {
    // pid=-1 asks for a new project, and the Returning name makes the reply body the new pid.
    Reply r =
        c.setRecord("Projects",
                    {"pid=-1", "wave=0", "Project_desc=" + title,
                     "Client=", "startdate=", "EndDate=", "memos=", "project_ACTIVE=", "Owner=X",
                     "Create_Date=", "Lang=Default", "Project_open="},
                    "", "Project_id");
    EXPECT_EQ(r.status, 200) << r.body;
    return r.body;
}

std::string backendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

} // namespace zerol::surveyd::test
