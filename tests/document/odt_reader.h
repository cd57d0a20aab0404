#pragma once
// Reads an OpenDocument text file back for the tests: the zip entries
// (libzip) and the body of content.xml as paragraphs and tables (expat),
// with style names turned back into the names the word processor shows.

#include <map>
#include <string>
#include <vector>

namespace zerol::test {

struct OdtEntry {
    std::string name;
    std::string data;
    bool stored = false; // not compressed
};

// Every entry in file order; throws std::runtime_error when the file is
// not a zip.
std::vector<OdtEntry> readZipEntries(const std::string& path);

struct OdtBlock {
    bool isTable = false;
    std::string style;                          // paragraph: display name
    std::string text;                           // paragraph: "\n" per line break
    std::vector<std::vector<std::string>> rows; // table: cell texts
};

struct OdtFile {
    std::vector<OdtEntry> entries;
    std::map<std::string, std::string> styles; // style:name -> display name
    std::vector<OdtBlock> body;
    const OdtEntry* entry(const std::string& name) const;
};

// Throws std::runtime_error when a part is missing or not well-formed XML.
OdtFile readOdt(const std::string& path);

} // namespace zerol::test
