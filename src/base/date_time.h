#pragma once
// Dates as the packet stores them: days since 30 December 1899, the time of
// day as the fraction.

#include <string>
#include <string_view>

namespace zerol {

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

DateTimeParts decodeDateTime(double dayNumber);
double encodeDateTime(const DateTimeParts& p);

// The platform's FormatDateTime for the patterns the system uses: yyyy, yy,
// m, mm, d, dd, h, hh, n, nn, s, ss, zzz, with "m"/"mm" right after an hour
// meaning minutes; text in double or single quotes and any other character
// is copied. Example: "yymmdd hh:mm:ss".
std::string formatDateTime(std::string_view pattern, double dayNumber);

// A date ("yyyy-mm-dd", or the platform's "d-m-yy" with the year in two or
// four digits), a time ("hh:nn[:ss]"), or a date, a blank and a time, to a
// day number. Two-digit years fall within 50 years of the current one.
bool parseDateTime(std::string_view text, double& dayNumber);

} // namespace zerol
