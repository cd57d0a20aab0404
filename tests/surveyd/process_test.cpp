// The surveyd program as a child process: a SIGKILL in the middle of a
// questionnaire upload leaves the old questionnaire whole, and SIGTERM
// stops the server cleanly.

#include "packets.h"
#include "test_server.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zerol::surveyd::test {
namespace {

// Binds a loopback socket to port 0, since a{} leaves sin_port zero, so the kernel picks a free
// port. It then reads that number back and closes the socket.
int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// ChildServer runs the surveyd binary against the scratch database. It keeps the child's pid, and
// the destructor SIGKILLs a child that is still running. The ScratchDatabase it refers to must
// outlive it.
class ChildServer {
public:
    ChildServer(const ScratchDatabase& db) : m_db(db) {}
    ~ChildServer() {
        if (m_pid > 0) kill(SIGKILL);
    }

    // Every start picks a new port, so after a restart clients must take port() again.
    void start() {
        m_port = freePort();
        std::vector<std::string> args = {
            SURVEYD_BINARY, "--listen",  "127.0.0.1:" + std::to_string(m_port),
            "--db",         m_db.spec(), "--data-dir",
            m_db.dataDir(), "--workers", "4"};
        m_pid = fork();
        // In the child the args strings are its own copies after fork. If execv fails, _exit(127)
        // ends it without running the parent's destructors.
        if (m_pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Ready when the respondent address answers.
        for (int i = 0; i < 500; ++i) {
            httplib::Client probe("127.0.0.1", m_port);
            if (auto r = probe.Get("/zr/zr02c"); r && r->status == 200) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // After 500 probes 20 ms apart the start fails. FAIL() only returns from start(), so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        FAIL() << "surveyd did not start";
    }

    // Sends the signal and gives the exit status.
    int kill(int sig) {
        ::kill(m_pid, sig);
        int status = 0;
        // waitpid blocks until the child has ended and reaps it. Setting m_pid to -1 keeps the
        // destructor from signalling again.
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

    int port() const { return m_port; }

private:
    const ScratchDatabase& m_db;
    pid_t m_pid = -1;
    int m_port = 0;
};

// Writes the request on a socket of its own without waiting for a reply.
class RawRequest {
public:
    // Connects to the loopback port and writes the first `send` bytes, stopping at the first
    // error. MSG_NOSIGNAL keeps a vanished server from raising SIGPIPE in the test. If connect
    // fails, nothing is sent.
    RawRequest(int port, const std::string& bytes, std::size_t send) {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        std::size_t done = 0;
        while (done < send) {
            ssize_t n = ::send(m_fd, bytes.data() + done, send - done, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }
    // The socket stays open until the object goes out of scope, so the server never sees the
    // client close first.
    ~RawRequest() { close(m_fd); }

private:
    int m_fd = -1;
};

// Builds a whole HTTP/1.1 POST of a qdef upload carrying the session cookie. Content-Length counts
// the multipart body, so sending only part of the bytes leaves the server waiting for the rest of
// the body.
std::string uploadRequest(const std::string& pid, const std::string& cookie,
                          const std::string& packet) {
    const std::string boundary = "5EED5EED_Synapse_boundary";
    const std::string body = multipartBody(boundary, "qdef", pid + ".bds", packet);
    return "POST /zr/zr02c/e/SetDataSet?pid=" + pid + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           "Cookie: zerol_session=" + cookie + "\r\n" +
           "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The server here is a separate process rather than the fixture's. SetUp skips or fails, as
// ScratchDatabase::unavailable decides, when the backend cannot be reached.
class ProcessTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        bool skip = false;
        std::string why = ScratchDatabase::unavailable(GetParam(), skip);
        if (!why.empty()) {
            if (skip) GTEST_SKIP() << why;
            FAIL() << why;
        }
        m_db = std::make_unique<ScratchDatabase>(GetParam());
    }
    std::unique_ptr<ScratchDatabase> m_db;
};

TEST_P(ProcessTest, AKillDuringAnUploadLeavesTheOldQuestionnaireWhole) {
    ChildServer server(*m_db);
    ASSERT_NO_FATAL_FAILURE(server.start());
    WireClient c(server.port());
    ASSERT_EQ(c.signUp("ACME", "a@acme.example", "pw").status, 200);
    // pid=-1 asks for a new project, and the reply body is its pid.
    Reply created = c.setRecord("Projects", {"pid=-1", "Project_desc=Big"}, "", "Project_id");
    ASSERT_EQ(created.status, 200) << created.body;
    const std::string pid = created.body;

    const std::string oldPacket = saveToPacket(*qdefTable(pid, 3));
    ASSERT_EQ(c.setDataSet("pid=" + pid, "qdef", pid + ".bds", oldPacket).body, "True");
    // These exact reply bytes are what a kill must leave behind when the new upload did not
    // commit.
    const std::string oldRows = c.getDataSet("dbfQDef", {pid}).body;
    // With 20000 items the new qdef has 20001 rows, against 4 for the old one.
    const std::string newPacket = saveToPacket(*qdefTable(pid, 20000));
    const std::string request = uploadRequest(pid, c.cookie, newPacket);

    // How long the whole upload takes here, so that the kills below fall
    // inside it wherever the machine's speed puts it.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(c.setDataSet("pid=" + pid, "qdef", pid + ".bds", newPacket).body, "True");
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    // Putting the old qdef back before the loop means every kill starts from it.
    ASSERT_EQ(c.setDataSet("pid=" + pid, "qdef", pid + ".bds", oldPacket).body, "True");

    // Killed while the body arrives, right after it arrived, and at moments
    // while the server reads the packet and writes the rows.
    std::vector<long> delaysMs = {-1, 0};
    // If took is 500 ms, the delays become 100, 200, 300, 400, 475 and 550 ms. -1 sends half the
    // request and kills at once, and 0 sends it all and kills at once.
    for (int percent : {20, 40, 60, 80, 95, 110})
        delaysMs.push_back(took * percent / 100);
    int sawNew = 0;
    for (long delay : delaysMs) {
        {
            RawRequest r(server.port(), request, delay < 0 ? request.size() / 2 : request.size());
            if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            // The kill happens while r is still in scope, so the request's socket is open at that
            // moment.
            int status = server.kill(SIGKILL);
            // The server must have been killed, not have exited before the signal.
            ASSERT_TRUE(WIFSIGNALED(status));
        }
        ASSERT_NO_FATAL_FAILURE(server.start());
        WireClient after(server.port());
        after.cookie = c.cookie;
        Reply rows = after.getDataSet("dbfQDef", {pid});
        ASSERT_EQ(rows.status, 200) << rows.body;
        const int count = readPacket(rows.body)->recordCount();
        // 20001 rows are the whole new qdef: 20000 items plus the defaults row.
        if (count == 20001) {
            ++sawNew; // the upload had committed: whole, then put back
            ASSERT_EQ(after.setDataSet("pid=" + pid, "qdef", pid + ".bds", oldPacket).body, "True");
        } else {
            // Otherwise the reply must equal the old one byte for byte, with nothing partly
            // written.
            EXPECT_EQ(rows.body, oldRows) << "after a kill " << delay << " ms in";
        }
    }
    // A raw status of 0 means the server exited normally with code 0.
    EXPECT_EQ(server.kill(SIGTERM), 0);
    // Not asserted, only reported: how often the kill came after the commit.
    RecordProperty("upload_ms", static_cast<int>(took));
    RecordProperty("uploads_committed_before_kill", sawNew);
}

TEST_P(ProcessTest, SigtermStopsTheServerCleanly) {
    ChildServer server(*m_db);
    ASSERT_NO_FATAL_FAILURE(server.start());
    int status = server.kill(SIGTERM);
    // Dying of the signal would fail WIFEXITED, so the server must catch SIGTERM and exit with 0.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcessTest,
                         testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace
} // namespace zerol::surveyd::test
