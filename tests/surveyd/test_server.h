#pragma once
// The fixture of the functional suites: every test gets a fresh, empty
// database (a SQLite file, or its own schema on the PostgreSQL server named
// by ZEROL_TEST_PG) and the real server on a free loopback port.

#include "surveyd/server.h"
#include "wire_client.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zerol::surveyd::test {

enum class Backend { SQLite, PostgreSQL };

// A fresh database and data folder, removed again at the end.
class ScratchDatabase {
public:
    explicit ScratchDatabase(Backend backend);
    ~ScratchDatabase();
    const std::string& spec() const { return m_spec; }
    const std::string& dataDir() const { return m_dir; }

    // Why this back end cannot run here ("" when it can). A missing
    // PostgreSQL is a failure unless ZEROL_SKIP_PG=1 asks to skip it.
    static std::string unavailable(Backend backend, bool& skip);

private:
    Backend m_backend;
    std::string m_dir, m_spec, m_schema;
};

ServerOptions testOptions(const ScratchDatabase& db);

class ServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)starts the server on the same database.
    void startServer();
    void stopServer();
    int port() const { return m_server->port(); }
    WireClient client() const { return WireClient(port()); }
    // A client of a newly signed-up company, logged in.
    WireClient company(const std::string& id);
    // A new project of the client's company; gives its pid.
    std::string newProject(WireClient& c, const std::string& title);

    std::unique_ptr<ScratchDatabase> m_db;
    std::unique_ptr<SurveyServer> m_server;
};

std::string backendName(const testing::TestParamInfo<Backend>& info);

} // namespace zerol::surveyd::test

#define ZEROL_SERVER_SUITE(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                      \
                             testing::Values(zerol::surveyd::test::Backend::SQLite,                \
                                             zerol::surveyd::test::Backend::PostgreSQL),           \
                             zerol::surveyd::test::backendName)
