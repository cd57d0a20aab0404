/*
 * Checks a sample file's header for reserved column names and provides small shared helpers. The
 * file's first line is read, any CR ending is cut off, and the line is split at commas. Each name
 * is normalised and matched against the fixed reserved list, and the names that match are
 * collected exactly as written. The helpers build project sequence names and take the item number
 * out of a reference text through RzrSpec.
 */
#include "model/sample.h"

#include "base/error.h"
#include "base/utf8.h"
#include "model/rzr_spec.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace zerol {

namespace {

constexpr std::array<std::string_view, 13> kReserved = {
    "PKID",       "CUSTOM_DATA",   "ASKEDQLIST", "CREATED",  "KEYCODE",
    "ETCS",       "CUSTOM_STATUS", "LASTSTATE",  "LOCATION", "NEXT_CONTACT",
    "PROJECT_ID", "SOLICITOR_ID",  "STATUS"};

// These are the three byte values of the UTF-8 byte-order mark; any of them is stripped wherever
// it appears at either end, in any order.
bool isBomByte(char c) {
    auto b = static_cast<unsigned char>(c);
    return b == 239 || b == 187 || b == 191;
}

// A name is trimmed of control characters, stripped of byte-order-mark bytes at both ends and
// upper-cased, so " pkid" with a leading mark matches "PKID".
std::string normalised(std::string_view name) {
    std::string s = trimControl(name);
    std::size_t b = 0, e = s.size();
    while (b < e && isBomByte(s[b]))
        ++b;
    while (e > b && isBomByte(s[e - 1]))
        --e;
    return upperAscii(std::string_view(s).substr(b, e - b));
}

} // namespace

bool TSample::checkColumns(std::string_view headerLine, std::string& invalid) {
    StringList names;
    names.delimiter = ',';
    names.strictDelimiter = true;
    names.setDelimitedText(headerLine);
    invalid.clear();
    bool ok = true;
    for (int i = 0; i < names.count(); ++i) {
        std::string n = normalised(names[i]);
        if (std::find(kReserved.begin(), kReserved.end(), n) == kReserved.end()) continue;
        // A comma goes only before the second and later matches: for "PKID,name,status" invalid
        // becomes "PKID,status" and the result is false.
        if (!ok) invalid += ',';
        invalid += names[i];
        ok = false;
    }
    return ok;
}

bool TSample::checkSampleFileColumns(const std::string& fileName, std::string& invalid) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Error("Cannot open the sample file " + fileName);
    std::string line;
    // Only the first line is read; an empty file gives an empty header, which passes the check.
    std::getline(in, line);
    if (in.bad()) throw Error("Cannot read the sample file " + fileName);
    // A text line ends at LF, CR LF or CR.
    if (std::size_t cr = line.find('\r'); cr != std::string::npos) line.resize(cr);
    return checkColumns(line, invalid);
}

std::string Gen_rid(std::string_view tpid) {
    return "RID_" + std::string(tpid);
}

std::string Gen_Opencode(std::string_view tpid) {
    return "OC_" + std::string(tpid);
}

std::int32_t itemNumberOfReference(std::string_view text) {
    return RzrSpec::parse(text).QNo;
}

} // namespace zerol
