#pragma once
// A respondent record (name=value lines plus the loop tag), the check of a
// sample file's column names, and the small shared routines around them.

#include "base/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zerol {

class TSample : public StringList {
public:
    // One "$" plus element code per loop the respondent is inside, the
    // innermost last ("$3$12").
    std::string loopTag;

    // Reads the first line of a sample file and checks its column names
    // against the reserved ones (compared trimmed, without a byte-order
    // mark, in upper case). False when any is reserved; invalid then holds
    // those names as written in the file, joined by commas. Error when the
    // file cannot be read.
    static bool checkSampleFileColumns(const std::string& fileName, std::string& invalid);
    // The same check on a header line already read.
    static bool checkColumns(std::string_view headerLine, std::string& invalid);
};

// Names of the server sequences of project tpid: new respondent ids and new
// open-answer codes.
std::string Gen_rid(std::string_view tpid);
std::string Gen_Opencode(std::string_view tpid);

// The item number of a reference text ("#12@3$2" gives 12); 0 when the text
// does not start with "#" followed by digits.
std::int32_t itemNumberOfReference(std::string_view text);

} // namespace zerol
