/*
 * Converts day numbers, whole days plus a fraction of a day, to and from calendar parts, formats
 * them by pattern and parses a few fixed date and time forms. decodeDateTime and encodeDateTime
 * work through day counts from 1970, using civilFromDays and daysFromCivil and shifting by
 * kEpochOffset. formatDateTime reads its pattern in runs of one letter. parseDateTime fills
 * DateTimeParts and hands them to encodeDateTime.
 */
#include "base/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace zerol {
namespace {

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counting from March puts the leap day at the end of the year, so January and February are
    // counted in the previous year.
    y -= m <= 2;
    // This subtraction makes the division round down for negative years, so that yoe stays within
    // 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr std::int64_t kEpochOffset = 25569; // 1970-01-01 as a day number
constexpr double kMsPerDay = 86400000.0;

std::string twoDigits(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

} // namespace

DateTimeParts decodeDateTime(double dayNumber) {
    DateTimeParts p;
    // NaN, infinities and magnitudes over 1e7 days return the default parts rather than reaching
    // the integer conversions.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e7) return p;
    double whole = std::trunc(dayNumber);
    // The fraction is taken as an absolute value, so a negative number still measures time after
    // midnight. For -1.25, the whole part is -1 and ms is 21600000, which gives 6:00.
    auto ms = static_cast<std::int64_t>(std::llround(std::fabs(dayNumber - whole) * kMsPerDay));
    auto day = static_cast<std::int64_t>(whole);
    // Rounding can reach a full day, for example with 0.9999999999. The carry moves the day one
    // step away from zero, matching the sign of dayNumber.
    if (ms >= static_cast<std::int64_t>(kMsPerDay)) {
        ms -= static_cast<std::int64_t>(kMsPerDay);
        day += dayNumber < 0 ? -1 : 1;
    }
    civilFromDays(day - kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

double encodeDateTime(const DateTimeParts& p) {
    double day = static_cast<double>(
        daysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) +
        kEpochOffset);
    double t = ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond;
    // A negative day subtracts the time, which mirrors decodeDateTime. Day -1 at 6:00 gives -1.25.
    return day < 0 ? day - t / kMsPerDay : day + t / kMsPerDay;
}

std::string formatDateTime(std::string_view pattern, double dayNumber) {
    DateTimeParts p = decodeDateTime(dayNumber);
    std::string out;
    bool afterHour = false;
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t n = 0;
        // OR-ing with 0x20 lowers ASCII letters, so "MM" and "mm" form one run.
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        char c = pattern[i];
        char lc = static_cast<char>(c | 0x20);
        // A quoted literal is copied without its quotes. An unclosed quote copies the rest of the
        // pattern, and i then passes the end, which stops the loop.
        if (c == '"' || c == '\'') {
            std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // A character that is not a letter gets n = 0 and is copied by default. Letters the switch
        // does not know are also copied, one at a time.
        std::size_t n = (lc >= 'a' && lc <= 'z') ? run(lc) : 0;
        switch (n ? lc : '\0') {
        case 'y':
            // "y" and "yy" give the year modulo 100 in two digits, and three or more letters give
            // the full year.
            out += n <= 2 ? twoDigits(p.year % 100) : std::to_string(p.year);
            break;
        case 'm':
            // afterHour survives every character except an m run, so in "yymmdd hh:mm:ss" the
            // first mm is the month and the second is minutes.
            if (afterHour)
                out += n >= 2 ? twoDigits(p.minute) : std::to_string(p.minute);
            else
                out += n >= 2 ? twoDigits(p.month) : std::to_string(p.month);
            afterHour = false;
            break;
        case 'd':
            out += n >= 2 ? twoDigits(p.day) : std::to_string(p.day);
            break;
        case 'h':
            out += n >= 2 ? twoDigits(p.hour) : std::to_string(p.hour);
            afterHour = true;
            i += n;
            continue;
        case 'n':
            out += n >= 2 ? twoDigits(p.minute) : std::to_string(p.minute);
            break;
        case 's':
            out += n >= 2 ? twoDigits(p.second) : std::to_string(p.second);
            break;
        case 'z': {
            char b[8];
            std::snprintf(b, sizeof b, "%03d", p.millisecond);
            // "zzz" is padded to three digits, while "z" and "zz" are not padded.
            out += n >= 3 ? b : std::to_string(p.millisecond);
            break;
        }
        default:
            out += c;
            i += 1;
            continue;
        }
        i += n;
    }
    return out;
}

namespace {

// Up to maxDigits digits at text[i]; false when there are none or more.
bool number(std::string_view text, std::size_t& i, std::size_t maxDigits, int& out) {
    std::size_t start = i;
    out = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < maxDigits)
        out = out * 10 + (text[i++] - '0');
    // A run longer than maxDigits fails instead of being split, so "12345" read with a maximum of
    // 4 is rejected.
    return i > start && !(i < text.size() && text[i] >= '0' && text[i] <= '9');
}

bool expect(std::string_view text, std::size_t& i, char c) {
    if (i >= text.size() || text[i] != c) return false;
    ++i;
    return true;
}

int fullYear(int year, std::size_t digits) {
    if (digits > 2) return year;
    std::time_t now = std::time(nullptr);
    std::tm t{};
    // The current year is taken in UTC. A two-digit year lands in the range from just over 50
    // years before it up to 50 years after it.
    gmtime_r(&now, &t);
    const int current = t.tm_year + 1900;
    int y = current / 100 * 100 + year;
    if (y > current + 50)
        y -= 100;
    else if (y <= current - 50)
        y += 100;
    return y;
}

} // namespace

bool parseDateTime(std::string_view text, double& dayNumber) {
    DateTimeParts p;
    std::size_t i = 0;
    const std::size_t colon = text.find(':'), dash = text.find('-');
    // A '-' that comes before any ':' means the text starts with a date. Text with a ':' first is
    // read as a time alone.
    const bool hasDate =
        dash != std::string_view::npos && (colon == std::string_view::npos || dash < colon);
    if (hasDate) {
        int a, b, c;
        if (!number(text, i, 4, a)) return false;
        // A four-digit first number selects year-month-day, and a shorter one selects
        // day-month-year.
        const bool isoForm = i == 4;
        if (!expect(text, i, '-') || !number(text, i, 2, b) || !expect(text, i, '-')) return false;
        // The position is kept so that fullYear learns how many digits the year had. "5-3-07"
        // passes 2 digits and gets expanded, while "5-3-2007" is kept as written.
        const std::size_t yearStart = i;
        if (!number(text, i, isoForm ? 2 : 4, c)) return false;
        if (isoForm) { // yyyy-mm-dd
            p.year = a;
            p.month = b;
            p.day = c;
        } else { // d-m-yy
            p.day = a;
            p.month = b;
            p.year = fullYear(c, i - yearStart);
        }
        // Days are checked only against 31, not against the length of the given month.
        if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31) return false;
        // Either a blank or 'T' may separate the date from a following time.
        if (i < text.size() && !expect(text, i, ' ') && !expect(text, i, 'T')) return false;
    }
    if (i < text.size()) {
        if (!number(text, i, 2, p.hour) || !expect(text, i, ':') || !number(text, i, 2, p.minute))
            return false;
        if (i < text.size() && (!expect(text, i, ':') || !number(text, i, 2, p.second)))
            return false;
        // Seconds are optional, but any trailing text or an out-of-range field fails.
        if (i != text.size() || p.hour > 23 || p.minute > 59 || p.second > 59) return false;
    } else if (!hasDate) {
        return false;
    }
    dayNumber = encodeDateTime(p); // a time alone lies on day 0
    return true;
}

} // namespace zerol
