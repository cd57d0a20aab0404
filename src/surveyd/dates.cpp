/*
 * Converts between the date forms the designer sends, the ISO text "YYYY-MM-DD hh:mm:ss" the
 * database keeps, and the platform's day numbers, whose whole part counts days from the day
 * parseDateText gives a bare time and whose fraction is the time of day. parseDateText is the
 * single entry for incoming text and yields that ISO form on success; isoToDayNumber reparses
 * through it. isoToDayNumber and dayNumberToIso go through the civil-day helpers, shifted by
 * kEpochOffset.
 */
#include "surveyd/dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zerol::surveyd {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts years from March so the leap day ends the year; eras are 400-year cycles of 146097
    // days, and the final shift makes 1970-01-01 day 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Inverse of daysFromCivil: from a day count relative to 1970-01-01 back to year, month and
    // day.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

constexpr long long kEpochOffset = 25569; // 1970-01-01 as a day number

bool validDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int max = len[m - 1];
    // Gregorian leap rule: February has 29 days in 2000 but 28 in 1900.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) max = 29;
    return d <= max;
}

std::string iso(int y, int m, int d, int hh, int mm, int ss) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mm, ss);
    return buf;
}

// Reads digits at s[i...]; at most maxDigits; false when none.
bool readInt(std::string_view s, std::size_t& i, int maxDigits, int& out) {
    // i advances past the digits read; a longer run stops after maxDigits, leaving the rest for
    // the caller's next check.
    std::size_t start = i;
    out = 0;
    while (i < s.size() && i - start < static_cast<std::size_t>(maxDigits) && s[i] >= '0' &&
           s[i] <= '9')
        out = out * 10 + (s[i++] - '0');
    return i > start;
}

bool readTime(std::string_view s, std::size_t& i, int& hh, int& mm, int& ss) {
    hh = mm = ss = 0;
    if (i == s.size()) return true;
    if (s[i] != ' ' && s[i] != 'T') return false;
    ++i;
    if (!readInt(s, i, 2, hh) || i >= s.size() || s[i] != ':') return false;
    ++i;
    if (!readInt(s, i, 2, mm)) return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!readInt(s, i, 2, ss)) return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            int frac;
            // Fractional seconds are checked as digits and then dropped.
            if (!readInt(s, i, 9, frac)) return false;
        }
    }
    return i == s.size() && hh < 24 && mm < 60 && ss < 60;
}

// A two-digit year in the century that puts it within 50 years of now,
// as the platform reads them.
int fullYear(int yy) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const int now = tm.tm_year + 1900;
    // In a year ending in 30, yy 85 lands 55 years ahead and moves back a century, while yy 79
    // lands 49 ahead and stays.
    int y = now - now % 100 + yy;
    if (y > now + 50)
        y -= 100;
    else if (y <= now - 50)
        y += 100;
    return y;
}

} // namespace

std::optional<std::string> parseDateText(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (s.empty()) return std::nullopt;

    // A day number: digits with an optional fraction and nothing else.
    bool numeric = true;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) numeric = false;
    // A minus is allowed only first, so "-1.5" is a day number while "12-01-05" goes on to the
    // date forms; text strtod cannot read to its end, such as "1.2.3", also falls through.
    if (numeric && s.find('-', 1) == std::string_view::npos) {
        std::string t(s);
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        if (end && *end == '\0') {
            if (v > -657434 && v < 2958466) return dayNumberToIso(v);
            return std::nullopt;
        }
    }

    std::size_t i = 0;
    int a, b, c, hh, mm, ss;
    // A time alone is a time of day 0 (30 December 1899).
    if (s.find(':') != std::string_view::npos && s.find_first_of("-/.") == std::string_view::npos) {
        // A leading blank is added because readTime expects a separator before the hour.
        std::string timed = " " + std::string(s);
        std::size_t j = 0;
        if (!readTime(timed, j, hh, mm, ss)) return std::nullopt;
        return iso(1899, 12, 30, hh, mm, ss);
    }
    if (!readInt(s, i, 4, a)) return std::nullopt;
    const std::size_t firstLen = i;
    if (i >= s.size()) return std::nullopt;
    const char sep = s[i];
    if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
    ++i;
    if (!readInt(s, i, 2, b) || i >= s.size() || s[i] != sep) return std::nullopt;
    ++i;
    const std::size_t thirdStart = i;
    if (!readInt(s, i, 4, c)) return std::nullopt;
    const std::size_t thirdLen = i - thirdStart;
    if (!readTime(s, i, hh, mm, ss)) return std::nullopt;

    int y, m, d;
    // A four-digit first field means year first; otherwise day, month, year, so "31.12.99" is day
    // 31, month 12 and year 99, widened by fullYear since it has two digits.
    if (firstLen == 4) {
        y = a, m = b, d = c;
    } else {
        d = a, m = b, y = c;
        if (thirdLen <= 2) y = fullYear(y);
    }
    if (!validDate(y, m, d)) return std::nullopt;
    return iso(y, m, d, hh, mm, ss);
}

double isoToDayNumber(std::string_view s) {
    auto parsed = parseDateText(s);
    if (!parsed) return 0;
    const std::string& t = *parsed;
    int y = std::atoi(t.substr(0, 4).c_str()), m = std::atoi(t.substr(5, 2).c_str()),
        d = std::atoi(t.substr(8, 2).c_str()), hh = std::atoi(t.substr(11, 2).c_str()),
        mm = std::atoi(t.substr(14, 2).c_str()), ss = std::atoi(t.substr(17, 2).c_str());
    double days = static_cast<double>(
        daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + kEpochOffset);
    // The time is a day fraction, so 12:00:00 on 1970-01-01 gives 25569.5.
    double frac = (hh * 3600 + mm * 60 + ss) / 86400.0;
    // Before the epoch day the fraction counts away from zero, as the
    // platform's day numbers do.
    return days >= 0 ? days + frac : days - frac;
}

std::string dayNumberToIso(double v) {
    double whole = std::trunc(v);
    double frac = std::fabs(v - whole);
    // Seconds are rounded, and a fraction that rounds to a full day carries into the next day, so
    // 0.9999999 becomes day 1 at 00:00:00; for negatives the carry goes away from zero, matching
    // isoToDayNumber, so -1.25 gives day -1 at 06:00:00.
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += v >= 0 ? 1 : -1;
    }
    long long y;
    unsigned m, d;
    civilFromDays(static_cast<long long>(whole) - kEpochOffset, y, m, d);
    return iso(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
               static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
               static_cast<int>(secs % 60));
}

std::string nowIso() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // Local time, not UTC, like fullYear's current year.
    localtime_r(&t, &tm);
    return iso(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

} // namespace zerol::surveyd
