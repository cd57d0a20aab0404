// A dead, silent or wrong server: every operation gives the result it
// promises for a failed transport and returns instead of hanging.

#include "access/records.h"
#include "access/server_module.h"
#include "base/error.h"
#include "capture_server.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zerol;

namespace {

// A loopback socket; with listen it completes connections but never reads
// or answers, without listen nothing is there to connect to.
class LoopbackSocket {
public:
    // The address is value-initialized with port 0, so bind takes a free port and getsockname
    // reads it back. A failure is only recorded, and construction goes on.
    explicit LoopbackSocket(bool listening) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
            (listening && ::listen(m_fd, 4) != 0))
            ADD_FAILURE() << "loopback socket failed";
        m_port = ntohs(addr.sin_port);
    }
    // Closing the descriptor frees the port at the end of each test.
    ~LoopbackSocket() { ::close(m_fd); }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_fd = -1;
    int m_port = 0;
};

// The ten-second default leaves room for a slow machine; the silent-server test passes a short
// timeout.
ServerSettings at(const std::string& address,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    ServerSettings s;
    s.address = address;
    s.requestTimeout = timeout;
    return s;
}

// One row, used as the table a failed GetQuery must leave alone and as an upload payload.
void fillOne(MemTable& t) {
    t.addField("a", FieldType::Integer);
    t.open();
    t.appendRecord({1});
}

} // namespace

TEST(TransportFailure, NothingListening) {
    // A bound port without listen refuses every connection.
    LoopbackSocket closed(false);
    Tzr_r_5 zr(at(closed.address()));
    MemTable table;
    MemTable kept;
    fillOne(kept);
    const auto image = std::filesystem::temp_directory_path() / "zerol-access-dead.png";
    std::ofstream(image) << "png";
    // reply starts non-empty, to show that failing calls clear it.
    std::string reply = "stale";

    // Each kind of call fails in its own way: string functions return "" and set
    // lastTransportError, numeric and boolean functions throw ConvertError, data-set reads throw
    // ReadError, and queries, commands and uploads return false.
    EXPECT_EQ(zr.GetFunction(TdbFunctions::dbfUserCount, {"acme"}), "");
    EXPECT_FALSE(zr.lastTransportError().empty());
    EXPECT_EQ(zr.User_count("acme"), "");
    EXPECT_EQ(zr.OpenText("17", 100001), "");
    EXPECT_THROW(zr.ProjectIsOpen("17"), ConvertError);
    EXPECT_THROW(zr.NextRid("17"), ConvertError);
    // LogIn throws and also clears reply.
    EXPECT_THROW(zr.LogIn("acme", "ann", "pw", reply), ConvertError);
    EXPECT_EQ(reply, "");
    EXPECT_THROW(zr.GetQDef("17", table), ReadError);
    EXPECT_THROW(zr.GetDataSet(TdbFunctions::dbfTexts, {"17"}, table), ReadError);
    EXPECT_FALSE(zr.GetQuery(StringList{"SQLText=select * from Messages"}, kept));
    EXPECT_EQ(kept.recordCount(), 1); // untouched
    EXPECT_FALSE(zr.ExecQuery(StringList{"SQLText=x"}));
    EXPECT_FALSE(zr.RestoreKeycode(17, 4, 0));
    EXPECT_FALSE(zr.DeleteARecord("Projects", "pid=17"));
    EXPECT_FALSE(zr.UpdateRecodes("17", 3, "100001=2"));
    EXPECT_FALSE(zr.UploadQDef("17", kept));
    EXPECT_FALSE(zr.UploadImage("17", image.string(), reply));
    EXPECT_EQ(reply, "");
    TProject project("acme");
    // Record writes answer with an empty key.
    EXPECT_EQ(zr.InsertRecord(project), "");
    EXPECT_EQ(zr.UpdateOrInsertRecord(project), "");
    EXPECT_EQ(zr.UpdateOrInsertRecord("Quota", kept), "");
    std::filesystem::remove(image);
}

TEST(TransportFailure, SilentServerRunsIntoTheRequestTimeOut) {
    LoopbackSocket silent(true);
    // 300 ms keeps the test short; the error text mentions "timed out".
    Tzr_r_5 zr(at(silent.address(), std::chrono::milliseconds(300)));
    EXPECT_EQ(zr.GetFunction(TdbFunctions::dbfUserCount, {"acme"}), "");
    EXPECT_NE(zr.lastTransportError().find("timed out"), std::string::npos)
        << zr.lastTransportError();
    MemTable table;
    EXPECT_THROW(zr.GetQDef("17", table), ReadError);
}

TEST(TransportFailure, HtmlErrorPage) {
    zerol::test::CaptureServer server;
    // The capture server answers every request with this page and status 502.
    server.answer("<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
                  "<body><h1>Bad Gateway</h1></body></html>\r\n",
                  502);
    Tzr_r_5 zr(at(server.address()));
    MemTable table;
    try {
        zr.GetProjectList("ACME", table);
        ADD_FAILURE() << "no error";
    } catch (const ReadError& e) {
        // An HTML body is not read as a data packet, and the ReadError carries this message.
        EXPECT_STREQ(e.what(), "The data-stream format is not recognized");
    }
    EXPECT_THROW(zr.GetQuery(StringList{"SQLText=select * from Messages"}, table), ReadError);
    EXPECT_THROW(zr.CloseProjectOnServer("17"), ConvertError);
    EXPECT_THROW(zr.NextSequence("RID_17"), ConvertError);
    EXPECT_THROW(zr.DeleteARecord("Projects", "pid=17"), ConvertError);
    MemTable one;
    fillOne(one);
    EXPECT_FALSE(zr.UploadCodeFrames("17", one));
    // A record write hands the page back as the key; the screens check it.
    EXPECT_EQ(zr.InsertRecord(TProject("acme")).substr(0, 15), "<!DOCTYPE html>");
    // The HTTP exchange itself succeeded, so no transport error is recorded even though the status
    // is 502.
    EXPECT_TRUE(zr.lastTransportError().empty());
}
