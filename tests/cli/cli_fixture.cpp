/*
 * Gives each command-line test a new temporary folder, named after the process id, suite and test
 * and removed in TearDown, and runs the program at ZEROL_CLI in a forked child. The child's output
 * and error streams go to files in that folder and are read back once it exits. words splits a
 * usage line into arguments.
 */
#include "cli_fixture.h"

#include "common/testdata.h"

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace zerol::test {

namespace fs = std::filesystem;

void CliTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::temp_directory_path() / ("zerol-cli-" + std::to_string(::getpid()) + "-" +
                                         info->test_suite_name() + "-" + info->name());
    fs::create_directories(m_dir);
}

void CliTest::TearDown() {
    fs::remove_all(m_dir);
}

void CliTest::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
}

CliOutcome CliTest::zerol(std::vector<std::string> args) const {
    args.insert(args.begin(), ZEROL_CLI);
    const std::string outPath = path("stdout"), errPath = path("stderr");
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 126 marks a failed redirection and 127 an execv that returned, so neither can
        // be mistaken for a run that went on.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork or wait gives code -1 and no output.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return {-1, {}, {}};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath), readFile(errPath)};
}

// Splits at any whitespace, so an empty line gives no arguments at all.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> r;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        r.push_back(w);
    return r;
}

} // namespace zerol::test
