#pragma once
// A real survey server for the GUI suites: surveyd on SQLite in a temporary
// folder, listening on a free loopback port, stopped when the fixture goes.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zerol::test {

class SurveyServer {
public:
    SurveyServer();
    ~SurveyServer();
    SurveyServer(const SurveyServer&) = delete;
    SurveyServer& operator=(const SurveyServer&) = delete;

    // Starts the server; false (with error()) when it does not answer.
    bool start();
    void stop();
    // "http://127.0.0.1:PORT"
    QString url() const { return m_url; }
    QString error() const { return m_error; }
    // The surveyd program the build made.
    static QString program();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_url;
    QString m_error;
};

} // namespace zerol::test
