#pragma once
// The run log: diagnostic entries appended to a text file. An entry is a
// line with the date and time, "====== " and the program's file name
// without extension, then a line with the message. Writing never fails the
// caller: a log that cannot be written loses the entry and nothing else.
// Entries of concurrent threads or processes do not interleave.

#include "base/format.h"

#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zerol {

// The path set by setRunLogPath, else $ZEROL_RUN_LOG, else zr_run.log in
// the temporary folder ($TMPDIR, else /tmp).
std::string runLogPath();
// An empty path goes back to the environment and the default.
void setRunLogPath(std::string path);

void runLog(std::string_view message);
// A format that does not fit its arguments is logged as it stands.
void runLog(std::string_view fmt, std::initializer_list<FormatArg> args);

// The platform's short date and time text, "d-m-yy hh:nn:ss".
std::string shortDateTimeText(const std::tm& t);

} // namespace zerol
