/*
 * Launches the surveyd program from the build tree, giving it a free loopback port and a SQLite
 * file and data folder inside the fixture's temporary directory. start() then polls the port over
 * TCP until the server accepts a connection, trying up to five ports in all. stop() asks the
 * server to terminate and falls back to killing it.
 */
#include "testkit/server_fixture.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <signal.h>
#include <sys/prctl.h>

namespace zerol::test {

using namespace Qt::StringLiterals;

namespace {

int freePort() {
    QTcpServer probe;
    // Port 0 lets the OS pick a port. The probe closes on return, freeing that port for surveyd; 0
    // means listen failed.
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

bool answers(int port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    // Waits up to 200 ms for each connection attempt.
    return s.waitForConnected(200);
}

} // namespace

SurveyServer::SurveyServer() = default;

SurveyServer::~SurveyServer() {
    stop();
}

QString SurveyServer::program() {
    return QString::fromUtf8(ZEROL_BINARY_DIR) + u"/bin/surveyd"_s;
}

bool SurveyServer::start() {
    if (!QFileInfo(program()).isExecutable()) {
        m_error = u"no surveyd at "_s + program();
        return false;
    }
    // A port found free may be taken before the server binds it; try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int port = freePort();
        const QString listen = u"127.0.0.1:"_s + QString::number(port);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The server goes with the test, even when the test dies.
        m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(program(), {u"--listen"_s, listen, u"--db"_s,
                                    u"sqlite:"_s + m_dir.filePath(u"zerol.db"_s), u"--data-dir"_s,
                                    m_dir.filePath(u"data"_s)});
        // If the program cannot start at all, another port will not help, so the loop ends.
        if (!m_process.waitForStarted(5000)) break;
        QDeadlineTimer deadline(15000);
        // Polls every 50 ms for up to 15 s. It stops early if surveyd exits, for example because
        // the port was already taken, and then tries the next port.
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            if (answers(port)) {
                m_url = u"http://"_s + listen;
                return true;
            }
            QThread::msleep(50);
        }
        stop();
    }
    // Reports the error string of the last attempt.
    m_error = u"surveyd did not start: "_s + m_process.errorString();
    return false;
}

void SurveyServer::stop() {
    // Returns at once if the server never started or has already exited, which the destructor
    // relies on.
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    // Gives SIGTERM 5 s to work, then kills the process and waits up to 2 s more.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

} // namespace zerol::test
