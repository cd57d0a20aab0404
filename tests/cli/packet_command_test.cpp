// `zerol packet`, run as the real program.

#include "base/packet_reader.h"
#include "cli_fixture.h"
#include "common/testdata.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace zerol;
using namespace zerol::test;
namespace fs = std::filesystem;

namespace {

using ZerolCli = CliTest;

TEST_F(ZerolCli, ListsCommandsAndTheirHelp) {
    // Help goes to standard output with code 0.
    CliOutcome r = zerol({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("  packet "), std::string::npos) << r.out;
    r = zerol({"packet", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("zerol packet dump FILE"), std::string::npos);
    EXPECT_NE(r.out.find("{\"hex\":\"...\"}"), std::string::npos);
    const struct {
        const char* args;
        const char* err;
    } usage[] = {
        {"", "Usage: zerol COMMAND"},
        {"frobnicate", "unknown command \"frobnicate\""},
        {"packet", "dump or make expected"},
        {"packet dump", "dump takes one FILE"},
        {"packet make a.json", "make takes JSON_FILE and OUT"},
        {"packet shrink x", "unknown action \"shrink\""},
    };
    // A usage mistake exits with 2 and names the problem on standard error; the empty row runs the
    // program with no arguments.
    for (const auto& u : usage) {
        r = zerol(words(u.args));
        EXPECT_EQ(r.code, 2) << u.args;
        EXPECT_NE(r.err.find(u.err), std::string::npos) << u.args << ": " << r.err;
    }
}

TEST_F(ZerolCli, DumpShowsEveryEntry) {
    // The dump lists the fields, autoInc, then each record's state, updateOrder (null when it has
    // none) and values in field order.
    CliOutcome r = zerol({"packet", "dump", testdataPath("packets/log_mixed.bds")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\"fields\":[\n"
                     "  {\"name\":\"id\",\"type\":3,\"size\":0,\"readOnly\":false},\n"
                     "  {\"name\":\"s\",\"type\":1,\"size\":10,\"readOnly\":false}],\n"
                     "\"autoInc\":1,\n"
                     "\"records\":[\n"
                     "  {\"state\":1,\"updateOrder\":0,\"values\":[1,\"a\"]},\n"
                     "  {\"state\":8,\"updateOrder\":0,\"values\":[1,\"A\"]},\n"
                     "  {\"state\":0,\"updateOrder\":null,\"values\":[2,\"b\"]},\n"
                     "  {\"state\":2,\"updateOrder\":2,\"values\":[3,\"c\"]},\n"
                     "  {\"state\":4,\"updateOrder\":2,\"values\":[4,\"d\"]}]}\n");

    r = zerol({"packet", "dump", testdataPath("packets/truncated_in_value.bds")});
    // A packet that ends too early gives code 2 with the byte offset, while a file that cannot be
    // read gives 1.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Stream read error: the packet ends at byte 75"), std::string::npos)
        << r.err;
    r = zerol({"packet", "dump", path("missing.bds")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot read"), std::string::npos);
}

// Every readable vector dumps to JSON that makes the same packet again.
TEST_F(ZerolCli, DumpThenMakeGivesThePacketBack) {
    // Counted so that skipping nearly every file cannot pass unnoticed.
    int checked = 0;
    for (const auto& e : fs::directory_iterator(testdataPath("packets"))) {
        // The JSON has no display names: make writes each name twice.
        if (e.path().extension() != ".bds" || e.path().stem() == "display_name_differs") continue;
        const std::string bytes = readFile(e.path().string());
        std::string expected;
        // Packets that PacketReader rejects are skipped. make writes only up to the last entry, so
        // the bytes the reader left unread are cut off.
        try {
            PacketReader reader(bytes);
            PacketEntry entry;
            while (reader.next(entry)) {
            }
            expected = bytes.substr(0, bytes.size() - reader.trailingBytes());
            // For an old-layout packet, the expected bytes get one byte inserted after the
            // identifier.
            if (reader.header().oldLayout) // made in the current layout
                expected = std::string(kPacketIdentifier) + "\x14" +
                           expected.substr(kPacketIdentifier.size());
        } catch (const std::exception&) {
            continue;
        }
        SCOPED_TRACE(e.path().filename().string());
        // Dump, write the JSON back with make into the test's folder, then compare the bytes.
        CliOutcome dump = zerol({"packet", "dump", e.path().string()});
        ASSERT_EQ(dump.code, 0) << dump.err;
        write("p.json", dump.out);
        CliOutcome make = zerol({"packet", "make", path("p.json"), path("p.bds")});
        ASSERT_EQ(make.code, 0) << make.err;
        EXPECT_EQ(readFile(path("p.bds")), expected);
        ++checked;
    }
    EXPECT_GT(checked, 25);
}

TEST_F(ZerolCli, MakeRefusesBadJson) {
    // Field n is of type 2, whose values must lie between -32768 and 32767 and take 2 bytes.
    const std::string fields = R"("fields":[{"name":"n","type":2,"size":0,"readOnly":false},)"
                               R"({"name":"s","type":1,"size":5,"readOnly":false}],"autoInc":1,)";
    auto doc = [&](const std::string& records) {
        return "{" + fields + "\"records\":[" + records + "]}";
    };
    const struct {
        std::string json;
        const char* err;
    } cases[] = {
        {"{\"fields\":[", "the JSON is not valid"},
        {"[]", "the JSON: expected an object"},
        {"{\"records\":[]}", "the JSON: \"fields\" is missing"},
        {R"({"fields":[{"name":"n","type":"3","size":0,"readOnly":false}],"records":[]})",
         "fields[0].type: expected an integer"},
        {doc(R"({"state":0,"updateOrder":null,"values":[40000,"a"]})"),
         "records[0].values[0] (field \"n\"): 40000 is not between -32768 and 32767"},
        {doc(R"({"state":0,"updateOrder":null,"values":["1","a"]})"),
         "records[0].values[0] (field \"n\"): expected an integer"},
        {doc(R"({"state":0,"updateOrder":null,"values":[1]})"),
         "records[0].values: expected an array of 2 values"},
        {doc(R"({"state":4,"values":[1,"a"]})"),
         "records[0].updateOrder: a record with state 4 needs one"},
        {doc(R"({"state":0,"updateOrder":3,"values":[1,"a"]})"),
         "records[0].updateOrder: a record with state 0"},
        {doc(R"({"state":16,"updateOrder":3,"values":[1,"a"]})"),
         "records[0].state: 16 is not between 0 and 15"},
        {doc(R"({"state":0,"updateOrder":null,"values":[{"hex":"0g"},"a"]})"),
         "\"g\" is not a hex digit"},
        {doc(R"({"state":0,"updateOrder":null,"values":[{"hex":"010203"},"a"]})"),
         "a value of this field takes 2 bytes, not 3"},
    };
    // Each bad document gives code 2 and a message with the JSON path of the fault, and creates no
    // output file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        write("bad.json", c.json);
        CliOutcome r = zerol({"packet", "make", path("bad.json"), path("out.bds")});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Every case writes to the same out path, so this also shows that no earlier case left a
        // file behind.
        EXPECT_FALSE(fs::exists(path("out.bds")));
    }
    // The same document with good values makes a packet.
    write("good.json", doc(R"({"state":4,"updateOrder":0,"values":[-2,{"hex":"ff"}]},)"
                           R"({"state":0,"updateOrder":null,"values":[null,""]})"));
    CliOutcome r = zerol({"packet", "make", path("good.json"), path("out.bds")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string made = readFile(path("out.bds"));
    // The length 21 is given because the literal holds zero bytes, which would end it early as a C
    // string.
    EXPECT_EQ(made.substr(made.size() - 21), std::string("\xFE\x04\0\0\0\0" // inserted, order 0
                                                         "\0\xFE\xFF\x01\0\0\0\xFF"
                                                         "\xFE\0" // plain
                                                         "\x01\0\0\0\0",
                                                         21));
}

} // namespace
