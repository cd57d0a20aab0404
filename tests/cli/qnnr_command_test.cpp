// `zerol qnnr`, run as the real program on packets the platform wrote.

#include "base/mem_table.h"
#include "base/packet.h"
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

class QnnrCli : public CliTest {
protected:
    void SetUp() override {
        // The options packet holds one row: option "Max" with value "12" for code 2 of item 1's
        // frame. SavedTablesLoadAgain checks that this row survives a save.
        CliTest::SetUp();
        // Options of code 2 of item 1's code frame.
        MemTable options;
        options.addField("pid", FieldType::String, 25);
        options.addField("qno", FieldType::Integer);
        options.addField("Code", FieldType::Integer);
        options.addField("OptionName", FieldType::String, 64);
        options.addField("OptionValue", FieldType::Memo);
        options.open();
        options.appendRecord({"P1234", 1, 2, "Max", "12"});
        write("opts.bds", saveToPacket(options));
    }
    // This resolves a reference packet kept under "packets/" in the test data folder, as opposed
    // to path(), which names files this fixture writes.
    static std::string vector(const std::string& name) { return testdataPath("packets/" + name); }
};

// Each item line holds the number, the kind, the class name, and then number.[name]text. Each
// frame line holds "frame", the frame id and its codes, with line breaks shown as "\n". Frame -3
// is listed with empty codes.
const char* kDump = "1\t2\tTChoice\t1*.[Q1]Fruits\n"
                    "2\t26\tTBlockStart\t2.[PG_#2]다음 질문에 답해 주세요.\n"
                    "3\t4\tTNumeric\t3.[AGE]Your age?\n"
                    "4\t30\tTQuestion\t4.[BE_#2]Block End to #2\n"
                    "frame\t-3\t\n"
                    "frame\t-2\t1=맛\\n2=Price\n"
                    "frame\t1\t1=Apple\\n2=Banana=yellow\\n99098=Don't know\n";

// The expected dump is compared as the whole stdout, so any change in order, tabs or escaping
// fails the test.
TEST_F(QnnrCli, DumpsItemsAndFrames) {
    CliOutcome r = zerol({"qnnr", "dump", vector("qdef_inserted.bds"), path("opts.bds")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, kDump);
}

TEST_F(QnnrCli, SavedTablesLoadAgain) {
    // A save, with or without --renumber, must reload to the same dump. The numbers in this packet
    // already run 1 to 4, so renumbering keeps them.
    for (bool renumber : {false, true}) {
        SCOPED_TRACE(renumber);
        std::vector<std::string> save{"qnnr",           "save",        vector("qdef_inserted.bds"),
                                      path("opts.bds"), path("q.bds"), path("f.bds"),
                                      path("o.bds")};
        if (renumber) save.push_back("--renumber");
        CliOutcome r = zerol(save);
        ASSERT_EQ(r.code, 0) << r.err;
        r = zerol({"qnnr", "dump", path("q.bds"), path("o.bds")});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, kDump);

        MemTable frames, options;
        loadFromPacket(frames, readFile(path("f.bds")));
        loadFromPacket(options, readFile(path("o.bds")));
        // The counts are those of the saved frame and option tables. The single options row keeps
        // its value "12" through the save.
        EXPECT_EQ(frames.recordCount(), 5);
        EXPECT_EQ(options.recordCount(), 1);
        options.first();
        EXPECT_EQ(options.field("OptionValue").asString(), "12");
    }
}

TEST_F(QnnrCli, RenumberingRewritesTheTreeLinks) {
    CliOutcome r = zerol({"qnnr", "save", vector("qdef_inserted.bds"), path("opts.bds"),
                          path("q.bds"), path("f.bds"), path("o.bds"), "--renumber"});
    ASSERT_EQ(r.code, 0) << r.err;
    MemTable qdef;
    loadFromPacket(qdef, readFile(path("q.bds")));
    std::vector<std::string> links;
    // Each row becomes Number:Parent/First_Child/Next_Sibling. For example "3:2/0/4" means item 3
    // sits under page 2, has no child, and is followed by 4.
    for (qdef.first(); !qdef.eof(); qdef.next())
        links.push_back(qdef.field("Number").asString() + ":" + qdef.field("Parent").asString() +
                        "/" + qdef.field("First_Child").asString() + "/" +
                        qdef.field("Next_Sibling").asString());
    // The page (2) holds 3 and its end 4; the settings row points at item 1.
    EXPECT_EQ(links,
              (std::vector<std::string>{"1:0/0/2", "2:0/3/0", "3:2/0/4", "4:2/0/0", "0:0/0/1"}));
}

// Usage errors exit with 2. A junk packet exits with 2, with the message starting with the file's
// name. Swapped table kinds are caught by a missing field: a code-frames packet as QDEF lacks
// "Number", and a question packet as OPTS lacks "qno". Only an unreadable file exits with 1.
TEST_F(QnnrCli, RefusesBadInput) {
    write("junk.bds", "not a packet at all");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {{"qnnr"}, 2, "dump or save expected"},
        {{"qnnr", "dump", vector("qdef_inserted.bds")}, 2, "dump takes QDEF and OPTS"},
        {words("qnnr save a b c d"), 2, "save takes QDEF OPTS"},
        {words("qnnr save a b c d e --fast"), 2, "unknown option --fast"},
        {{"qnnr", "dump", path("junk.bds"), path("opts.bds")}, 2, "junk.bds: "},
        {{"qnnr", "dump", vector("codeframes_inserted.bds"), path("opts.bds")},
         2,
         "Field not found: Number"},
        {{"qnnr", "dump", vector("qdef_inserted.bds"), vector("qdef_inserted.bds")},
         2,
         "Field not found: qno"},
        {{"qnnr", "dump", path("missing.bds"), path("opts.bds")}, 1, "cannot read"},
    };
    for (const auto& c : cases) {
        CliOutcome r = zerol(c.args);
        EXPECT_EQ(r.code, c.code) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.err << ": " << r.err;
    }
}

} // namespace
