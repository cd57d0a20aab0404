#pragma once
// A zip file assembled in memory and written in one go (libzip).

#include <string>
#include <vector>

namespace zerol {

class ZipPackage {
public:
    // Entries are written in the order they are added.
    void add(std::string name, std::string data, bool compress = true);
    // Writes the entries to path; a file already there is replaced only
    // when the new one is complete. Error naming the file on failure.
    void write(const std::string& path) const;

private:
    struct Entry {
        std::string name;
        std::string data;
        bool compress;
    };
    std::vector<Entry> m_entries;
};

} // namespace zerol
