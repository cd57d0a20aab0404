// `zerol print`, run as the real program on packets written to files.

#include "base/packet.h"
#include "cli_fixture.h"
#include "document/odt_reader.h"
#include "model/qdef_rows.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zerol {
namespace {

class ZerolPrint : public test::CliTest {
protected:
    // The four files cover the cases the tests need: a valid question table, an empty code-options
    // table, a valid packet of the wrong table kind (code frames), and bytes that are not a packet
    // at all. BadArgumentsAndFiles relies on each of them.
    void SetUp() override {
        CliTest::SetUp();
        // Row 0 is the root, and its firstChild points at item 1. Item 1's nextSibling points at
        // item 2, so the printed order is Q1 then Q2. Item 1's Title option becomes its heading
        // text, while Q2 has no Title, so its heading ends after "[Q2]. ".
        auto qdef = test::qdefTable({
            {.number = 0, .kind = 0, .firstChild = 1},
            {.number = 1,
             .kind = 2,
             .nextSibling = 2,
             .qname = "Q1",
             .text = "Which one?",
             .options = "Title=Awareness",
             .codeFrame = "1=Alpha\r\n2=Beta"},
            {.number = 2,
             .kind = 16,
             .qname = "Q2",
             .options = "SubType=16",
             .battery = "1=Taste",
             .codeFrame = "1=Good\r\n2=Bad"},
        });
        write("qdef.bds", saveToPacket(*qdef));
        MemTable options;
        tables::defineCodeOptions(options);
        options.open();
        write("opts.bds", saveToPacket(options));
        MemTable notQdef;
        tables::defineCodeFrames(notQdef);
        notQdef.open();
        write("frames.bds", saveToPacket(notQdef));
        write("junk.bds", "not a packet");
    }
    // zerol print with these arguments.
    test::CliOutcome print(std::vector<std::string> args) const {
        // The subcommand word is put first, so tests pass only the operands and options that come
        // after "print".
        args.insert(args.begin(), "print");
        return zerol(std::move(args));
    }
};

// The checked body entries follow the fixture rows. The title paragraph has the Appendix style.
// Q1's heading, text and code list take indices 2 to 4, and Q2's heading is at 5. Q2's grid is at
// 7: its header row holds an empty corner and the codes "1. Good" and "2. Bad", and there is one
// row per battery element, here "1. Taste". Entries 1 and 6 are not checked.
TEST_F(ZerolPrint, WritesTheDocumentOfThePackets) {
    test::CliOutcome r =
        print({path("qdef.bds"), path("opts.bds"), path("out.odt"), "--title", "Brand tracking"});
    ASSERT_EQ(r.code, 0) << r.err;
    test::OdtFile f = test::readOdt(path("out.odt"));
    // This guards the indexing up to body[7], so a short document fails here instead of reading
    // past the end.
    ASSERT_GE(f.body.size(), 8u);
    EXPECT_EQ(f.body[0].style, "Appendix");
    EXPECT_EQ(f.body[0].text, "Brand tracking");
    EXPECT_EQ(f.body[2].style, "Heading 6");
    EXPECT_EQ(f.body[2].text, "#1 [Q1]. Awareness");
    EXPECT_EQ(f.body[3].text, "Which one?\n");
    EXPECT_EQ(f.body[4].style, "Index 3");
    EXPECT_EQ(f.body[4].text, "(1) Alpha\n(2) Beta\n");
    EXPECT_EQ(f.body[5].text, "#2 [Q2]. ");
    ASSERT_TRUE(f.body[7].isTable);
    EXPECT_EQ(f.body[7].rows, (std::vector<std::vector<std::string>>{{"", "1. Good", "2. Bad"},
                                                                     {"1. Taste", "", ""}}));
}

// Each case pairs arguments with an exit code and a message fragment. Usage and format errors exit
// with 2. A file that cannot be read, or an output that cannot be written, exits with 1.
TEST_F(ZerolPrint, BadArgumentsAndFiles) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {{}, 2, "QDEF, OPTS and OUT.odt expected"},
        {{path("qdef.bds"), path("opts.bds")}, 2, "QDEF, OPTS and OUT.odt expected"},
        {{path("qdef.bds"), path("opts.bds"), path("o.odt"), "--title"}, 2, "--title needs a TEXT"},
        {{path("qdef.bds"), path("opts.bds"), path("o.odt"), "--font", "x"},
         2,
         "unknown option --font"},
        {{path("missing.bds"), path("opts.bds"), path("o.odt")}, 1, "cannot read"},
        {{path("junk.bds"), path("opts.bds"), path("o.odt")},
         2,
         "The data-stream format is not recognized"},
        {{path("frames.bds"), path("opts.bds"), path("o.odt")}, 2, "is not a table of questions"},
        {{path("qdef.bds"), path("opts.bds"), path("no/such/dir/o.odt")}, 1, "Unable to write"},
    };
    for (const Case& c : cases) {
        test::CliOutcome r = print(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // Only a substring of stderr is matched, so text around the message, such as a file name,
        // does not break the test.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // The failing runs that name o.odt as output must not leave it behind, including the runs
    // whose fault is only in an input file.
    EXPECT_FALSE(std::filesystem::exists(path("o.odt")));
}

} // namespace
} // namespace zerol
