#pragma once
// Runs the real `zerol` program from a test: a folder of its own per test,
// the arguments passed as they are (no shell in between), and what the
// program wrote to its standard output and error read back.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zerol::test {

struct CliOutcome {
    int code; // the exit status, -1 when the program did not exit
    std::string out, err;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;
    // zerol with these arguments.
    CliOutcome zerol(std::vector<std::string> args) const;

    std::filesystem::path m_dir;
};

// The words of a command line, split at blanks (for literal usage tables).
std::vector<std::string> words(const std::string& line);

} // namespace zerol::test
