#include "base/float_text.h"

#include "base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zerol {
namespace {

// value = 0.digits * 10^point; digits has no leading or trailing zeros and
// is empty for zero.
struct Decimal {
    std::string digits;
    int point = 0;
    bool negative = false;
};

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// Every double has a finite decimal expansion: m * 2^e with m odd needs -e
// decimals, which the fixed notation of to_chars gives exactly.
Decimal exactDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    const double a = std::fabs(v);
    if (a == 0) return d;
    int e2 = 0;
    const double f = std::frexp(a, &e2);
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    int e = e2 - 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    char buf[1200];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, e < 0 ? -e : 0);
    int intLen = -1;
    for (const char* p = buf; p != r.ptr; ++p) {
        if (*p == '.')
            intLen = static_cast<int>(p - buf);
        else
            d.digits += *p;
    }
    d.point = intLen < 0 ? static_cast<int>(d.digits.size()) : intLen;
    const auto lead = d.digits.find_first_not_of('0');
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    stripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` significant digits, rounding half away from zero,
// or, with halfEven, an exact half to the even digit.
void roundTo(Decimal& d, int keep, bool halfEven = false) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const auto k = static_cast<std::size_t>(keep);
    bool up = d.digits[k] >= '5';
    if (halfEven && d.digits[k] == '5' && k + 1 == d.digits.size())
        up = k > 0 && (d.digits[k - 1] - '0') % 2 == 1;
    d.digits.resize(k);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    stripTrailingZeros(d);
}

// For fixed text and floatToStr the platform first takes 21 (fixed) or 17
// significant digits of the number (an exact half to even), then rounds
// that text half away from zero; so a value just below a half of the last
// digit can still round up there. "%e" and "%g" round the exact value once.
Decimal platformDigits(double v, int first) {
    Decimal d = exactDecimal(v);
    roundTo(d, first, true);
    return d;
}

char digitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)]
                                                           : '0';
}

std::string exponentText(int exp, int minDigits, bool plusSign) {
    std::string s = std::to_string(std::abs(exp));
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
    if (exp < 0) return "-" + s;
    return plusSign ? "+" + s : s;
}

// Fixed notation with `decimals` decimals. A result that rounds to zero has
// no minus sign.
std::string fixedText(Decimal d, int decimals, bool thousands) {
    roundTo(d, d.point + decimals);
    std::string intPart;
    for (int i = 0; i < d.point; ++i)
        intPart += digitAt(d, i);
    if (intPart.empty()) intPart = "0";
    if (thousands) {
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(static_cast<std::size_t>(i), 1, ',');
    }
    std::string s = (d.negative && !d.digits.empty()) ? "-" + intPart : intPart;
    if (decimals > 0) {
        s += '.';
        for (int i = 0; i < decimals; ++i)
            s += digitAt(d, d.point + i);
    }
    return s;
}

// d.ddd...E+ddd with `digits` significant digits, trailing zeros kept.
std::string exponentForm(Decimal d, int digits, int expDigits) {
    roundTo(d, digits);
    std::string s = (d.negative && !d.digits.empty()) ? "-" : "";
    s += digitAt(d, 0);
    s += '.';
    for (int i = 1; i < digits; ++i)
        s += digitAt(d, i);
    const int exp = d.digits.empty() ? 0 : d.point - 1;
    return s + "E" + exponentText(exp, expDigits, true);
}

// The shortest of fixed and exponent text at `precision` significant
// digits: the exponent form when the number needs more integer digits than
// that, or is below 1E-5.
std::string generalText(Decimal d, int precision) {
    roundTo(d, precision);
    if (d.digits.empty()) return "0";
    const std::string sign = d.negative ? "-" : "";
    const std::string& g = d.digits;
    const int n = static_cast<int>(g.size());
    if (d.point > precision || d.point < -4) {
        std::string s = sign + g[0];
        if (n > 1) s += "." + g.substr(1);
        return s + "E" + exponentText(d.point - 1, 1, false);
    }
    if (d.point <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-d.point), '0') + g;
    if (d.point >= n) return sign + g + std::string(static_cast<std::size_t>(d.point - n), '0');
    return sign + g.substr(0, static_cast<std::size_t>(d.point)) + "." +
           g.substr(static_cast<std::size_t>(d.point));
}

std::string specialText(double v) {
    if (std::isnan(v)) return "Nan";
    return v < 0 ? "-Inf" : "+Inf";
}

} // namespace

namespace detail {

std::string formatFloat(char type, double value, int precision) {
    if (!std::isfinite(value)) return type == 'M' ? specialText(value) + "$" : specialText(value);
    switch (type) {
    case 'F':
    case 'N':
    case 'M': {
        const int decimals = precision < 0 ? 2 : std::min(precision, type == 'N' ? 17 : 18);
        const Decimal d = platformDigits(value, 21);
        const std::string plain = fixedText(d, decimals, false);
        // The platform builds the fixed text in a buffer of 255 characters
        // and falls back to a short exponent form when it does not fit.
        if (plain.size() > 255) {
            const std::string e = exponentForm(d, 2, 4);
            if (type != 'M') return e;
            return (value < 0 ? e : " " + e) + "$";
        }
        if (type == 'F') return plain;
        std::string s = fixedText(d, decimals, true);
        if (type == 'N') return s;
        if (decimals == 0 && std::signbit(value) && s == "0") s = "-0";
        return s + "$";
    }
    case 'E':
        return exponentForm(exactDecimal(value), precision < 0 ? 17 : std::clamp(precision, 2, 17),
                            3);
    case 'G':
        return generalText(exactDecimal(value), precision < 0 ? 17 : std::clamp(precision, 2, 17));
    default:
        return {};
    }
}

} // namespace detail

std::string floatToStr(double value) {
    if (!std::isfinite(value)) return specialText(value);
    return generalText(platformDigits(value, 17), 15);
}

} // namespace zerol
