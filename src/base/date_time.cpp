#include "base/date_time.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace zerol {
namespace {

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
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
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e7) return p;
    double whole = std::trunc(dayNumber);
    auto ms = static_cast<std::int64_t>(std::llround(std::fabs(dayNumber - whole) * kMsPerDay));
    auto day = static_cast<std::int64_t>(whole);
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
    return day < 0 ? day - t / kMsPerDay : day + t / kMsPerDay;
}

std::string formatDateTime(std::string_view pattern, double dayNumber) {
    DateTimeParts p = decodeDateTime(dayNumber);
    std::string out;
    bool afterHour = false;
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        char c = pattern[i];
        char lc = static_cast<char>(c | 0x20);
        if (c == '"' || c == '\'') {
            std::size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t n = (lc >= 'a' && lc <= 'z') ? run(lc) : 0;
        switch (n ? lc : '\0') {
        case 'y':
            out += n <= 2 ? twoDigits(p.year % 100) : std::to_string(p.year);
            break;
        case 'm':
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

bool parseDateTime(std::string_view text, double& dayNumber) {
    DateTimeParts p;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    std::string t(text);
    bool hasDate = false, hasTime = false;
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3) {
        hasDate = true;
        t = t.substr(static_cast<std::size_t>(used));
        if (!t.empty() && (t[0] == ' ' || t[0] == 'T'))
            t = t.substr(1);
        else if (!t.empty())
            return false;
    }
    if (!t.empty()) {
        used = 0;
        int fields = std::sscanf(t.c_str(), "%2d:%2d%n:%2d%n", &h, &mi, &used, &s, &used);
        if (fields < 2 || static_cast<std::size_t>(used) != t.size()) return false;
        if (fields == 2) s = 0;
        hasTime = true;
    }
    if (!hasDate && !hasTime) return false;
    if (hasDate && (mo < 1 || mo > 12 || d < 1 || d > 31)) return false;
    if (h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
    if (hasDate) {
        p.year = y;
        p.month = mo;
        p.day = d;
    }
    p.hour = h;
    p.minute = mi;
    p.second = s;
    dayNumber = encodeDateTime(p); // a time alone lies on day 0
    return true;
}

} // namespace zerol
