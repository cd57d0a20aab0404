// `zerol print`, run as the real program on packets written to files.

#include "base/packet.h"
#include "document/odt_reader.h"
#include "model/qdef_rows.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zerol {
namespace {

namespace fs = std::filesystem;

class ZerolPrint : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zerol-print-" + std::to_string(::getpid()));
        fs::create_directories(dir);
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
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    struct Outcome {
        int code;
        std::string err;
    };
    // Runs zerol with these arguments, no shell in between.
    Outcome zerol(std::vector<std::string> args) const {
        args.insert(args.begin(), {ZEROL_CLI, "print"});
        std::string errPath = path("stderr");
        pid_t pid = fork();
        if (pid == 0) {
            if (!freopen(errPath.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout))
                _exit(126);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream in(errPath);
        std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
    }

    fs::path dir;
};

TEST_F(ZerolPrint, WritesTheDocumentOfThePackets) {
    Outcome r =
        zerol({path("qdef.bds"), path("opts.bds"), path("out.odt"), "--title", "Brand tracking"});
    ASSERT_EQ(r.code, 0) << r.err;
    test::OdtFile f = test::readOdt(path("out.odt"));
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
        Outcome r = zerol(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(path("o.odt")));
}

} // namespace
} // namespace zerol
