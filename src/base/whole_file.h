#pragma once
// A file read or written in one piece.

#include <string>
#include <string_view>

namespace zerol {

// The whole file into out; false when it cannot be read (errno says why).
bool readWholeFile(const std::string& path, std::string& out);
// The file replaced by bytes; false when it cannot be written (errno says why).
bool writeWholeFile(const std::string& path, std::string_view bytes);

} // namespace zerol
