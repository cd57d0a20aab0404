/*
 * Parses the platform's integer and floating-point text. Integers go through parseInteger, which
 * takes a sign, an optional base prefix and digits, and either fills a 32- or 64-bit result or
 * returns false. The public integer functions turn that into a bool result, a thrown ConvertError
 * or a fallback. Floats are trimmed and their sign removed here, checked against a strict decimal
 * grammar by isDecimalNumber, then converted by std::from_chars. The scale found by the grammar
 * check decides whether an out-of-range result fails or reads as zero.
 */
#include "base/error.h"
#include "base/format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zerol {
namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Any other character maps to 99, above every base, so the caller's d >= base test rejects it.
    return 99;
}

// The platform's integer text for a `bits`-wide integer (32 or 64).
bool parseInteger(std::string_view s, int bits, std::int64_t& out) {
    std::size_t i = 0;
    // Only leading spaces and tabs are skipped; any trailing character, a space included, fails
    // the digit test below.
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size()) {
        const char c = s[i];
        // The prefix follows the sign: $, x or 0x give base 16, & base 8 and % base 2, as in
        // "-$1".
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            ++i;
        } else if (c == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
            base = 16;
            i += 2;
        } else if (c == '&') {
            base = 8;
            ++i;
        } else if (c == '%') {
            base = 2;
            ++i;
        }
    }
    // Empty text, or a sign or prefix with no digits after it, fails.
    if (i == s.size()) return false;
    const std::uint64_t patternMax = bits == 32 ? 0xFFFFFFFFull : ~0ull;
    const std::uint64_t signedMax = bits == 32 ? 0x7FFFFFFFull : 0x7FFFFFFFFFFFFFFFull;
    // A decimal is a value and must fit; other bases give a bit pattern.
    const std::uint64_t limit = base != 10 ? patternMax : negative ? signedMax + 1 : signedMax;
    std::uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const int d = digitValue(s[i]);
        if (d >= base) return false;
        const auto ud = static_cast<std::uint64_t>(d);
        // Tests v * base + ud <= limit without overflowing: a 32-bit decimal 2147483648 fails
        // unless it is negative.
        if (v > (limit - ud) / static_cast<std::uint64_t>(base)) return false;
        v = v * static_cast<std::uint64_t>(base) + ud;
    }
    std::int64_t value = bits == 32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(v))
                                    : static_cast<std::int64_t>(v);
    // Negating in unsigned arithmetic avoids signed overflow, and the 32-bit cast wraps again:
    // "-2147483648" reads v = 0x80000000, becomes -2147483648, negates to 2147483648 and wraps
    // back to -2147483648; "-$1" gives -1.
    if (negative) value = static_cast<std::int64_t>(0ull - static_cast<std::uint64_t>(value));
    if (bits == 32) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    out = value;
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != b[i]) return false;
    return true;
}

// [digits] ["." [digits]] with at least one digit, then an optional
// exponent with at least one digit; sets `scale` to the decimal position of
// the first significant digit (for telling underflow from overflow).
bool isDecimalNumber(std::string_view s, int& scale) {
    std::size_t i = 0;
    int mantissaDigits = 0;
    int intDigits = 0;
    int firstNonZero = -1; // position counted from the first digit
    bool inFraction = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (c != '0' && firstNonZero < 0) firstNonZero = mantissaDigits;
            ++mantissaDigits;
            if (!inFraction) ++intDigits;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            // Capping at 100000 keeps a long run of exponent digits from overflowing, while
            // staying far beyond any double's range.
            exponent = std::min(exponent * 10 + (s[i] - '0'), 100000L);
        }
        if (negative) exponent = -exponent;
    }
    if (i != s.size()) return false;
    // Example: "0.00123" has one integer digit and its first non-zero digit at position 3, so
    // scale is -2; "123e2" gives 5 and "1e-400" gives -399. An all-zero mantissa gives 0.
    scale = firstNonZero < 0 ? 0 : static_cast<int>(intDigits - firstNonZero + exponent);
    return true;
}

} // namespace

bool tryStrToInt(std::string_view text, std::int32_t& out) {
    std::int64_t v = 0;
    if (!parseInteger(text, 32, v)) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t strToInt(std::string_view text) {
    std::int32_t v = 0;
    if (!tryStrToInt(text, v))
        throw ConvertError("\"" + std::string(text) + "\" is an invalid integer");
    return v;
}

std::int32_t strToIntDef(std::string_view text, std::int32_t fallback) {
    std::int32_t v = 0;
    return tryStrToInt(text, v) ? v : fallback;
}

bool tryStrToInt64(std::string_view text, std::int64_t& out) {
    return parseInteger(text, 64, out);
}

bool tryStrToFloat(std::string_view text, double& out) {
    std::size_t b = 0;
    std::size_t e = text.size();
    // Every byte up to the space, control characters included, is trimmed from both ends, unlike
    // the integer parser's leading spaces and tabs only.
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    std::string_view s = text.substr(b, e - b);
    bool negative = false;
    // The sign is removed here because from_chars accepts no leading plus; it lets inf carry a
    // sign, while one on nan is dropped.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (equalsNoCase(s, "inf")) {
        out = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (equalsNoCase(s, "nan")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    int scale = 0;
    if (!isDecimalNumber(s, scale)) return false;
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Out of range with a positive scale is overflow and fails; otherwise it is underflow, so
    // "-1e-400" gives -0.0.
    if (r.ec == std::errc::result_out_of_range) {
        if (scale > 0) return false; // too large for a double
        v = 0;                       // too small: reads as zero
    } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return false;
    }
    out = negative ? -v : v;
    return true;
}

} // namespace zerol
