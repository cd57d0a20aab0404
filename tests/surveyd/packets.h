#pragma once
// Packets in the tests: reading a reply into a table, and building the
// tables the designer uploads.

#include "base/mem_table.h"
#include "base/packet.h"

#include <memory>
#include <string>
#include <vector>

namespace zerol::surveyd::test {

// The reply loaded as a table (throws the packet reader's error).
std::unique_ptr<MemTable> readPacket(const std::string& bytes);
std::vector<std::string> fieldNames(const MemTable& t);
// Every row, every field as its text ("" for null; "<null>" when asked).
std::vector<std::vector<std::string>> rowTexts(MemTable& t, bool markNull = false);

// A question-definition table with the designer's fields and n items
// (numbers 1..n, each a choice with a short code frame), all inserted.
std::unique_ptr<MemTable> qdefTable(const std::string& pid, int n);
// Code-option rows: (qno, code, name, value) each.
struct CodeOption {
    int qno, code;
    std::string name, value;
};
std::unique_ptr<MemTable> codeOptionTable(const std::string& pid,
                                          const std::vector<CodeOption>& options);

} // namespace zerol::surveyd::test
