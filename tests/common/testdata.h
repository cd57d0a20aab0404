#pragma once
// Where the reference vectors live: $ZEROL_TESTDATA, else the folder next to
// the repository (../shared/testdata).

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zerol::test {

inline std::string testdataDir() {
    if (const char* e = std::getenv("ZEROL_TESTDATA"); e && *e) return e;
    return ZEROL_DEFAULT_TESTDATA;
}

inline std::string testdataPath(const std::string& name) { return testdataDir() + "/" + name; }

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace zerol::test
