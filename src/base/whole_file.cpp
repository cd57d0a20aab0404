/*
 * Reads a whole file into a string, or replaces a file with given bytes, both in binary mode so no
 * line ends are translated.
 */
#include "base/whole_file.h"

#include <fstream>
#include <sstream>

namespace zerol {

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes the data, so a failed write or flush shows in the stream state tested here.
    return static_cast<bool>(out);
}

} // namespace zerol
