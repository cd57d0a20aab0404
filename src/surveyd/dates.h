#pragma once
// Dates as the server stores them (ISO text "YYYY-MM-DD HH:MM:SS") and as
// packets carry them (days since 30 December 1899, time as the fraction).

#include <optional>
#include <string>
#include <string_view>

namespace zerol::surveyd {

// Reads the date forms a client may send: ISO ("2024-03-05",
// "2024-03-05 14:30[:00]", "T" in place of the blank), day first with "-",
// "/" or "." ("5-3-24 14:30:00", the platform's short form; a two-digit
// year is the one within 50 years of now), a time alone ("14:30:00", on
// day 0), or a day number ("45356.6"). Gives the ISO text, or nothing when the text is none
// of these or names no real date.
std::optional<std::string> parseDateText(std::string_view text);

double isoToDayNumber(std::string_view iso);
std::string dayNumberToIso(double days);
std::string nowIso();

} // namespace zerol::surveyd
