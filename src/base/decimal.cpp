/*
 * Converts decimal text to and from two fixed forms. One is a 64-bit integer holding the value
 * times 10000. The other is a kFmtBcdSize-byte image made of a digit count, a sign-and-scale byte
 * and packed digit nibbles. Both parsers go through splitDecimal, which accepts an optional sign,
 * integer digits and an optional fraction.
 */
#include "base/decimal.h"

#include <limits>

namespace zerol {
namespace {

// Sign, integer digits and fraction digits of a plain decimal text.
struct DecimalText {
    bool negative = false;
    std::string_view whole, fraction;
};

bool splitDecimal(std::string_view text, DecimalText& out) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) out.negative = text[i++] == '-';
    std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    out.whole = text.substr(start, i - start);
    if (i < text.size() && text[i] == '.') {
        std::size_t f = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        out.fraction = text.substr(f, i - f);
    }
    // At least one digit is needed on either side of '.'. "5." and ".5" pass, while "." and "-"
    // fail, and no exponent or blank is allowed.
    return i == text.size() && (!out.whole.empty() || !out.fraction.empty());
}

} // namespace

std::string bcdToText(std::int64_t scaled) {
    // Work on the magnitude as unsigned so that the smallest int64 works too.
    bool negative = scaled < 0;
    std::uint64_t m =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::string whole = std::to_string(m / 10000);
    std::string frac = std::to_string(m % 10000);
    // The fraction is padded to four digits and its trailing zeros are trimmed. 5 gives "0.0005",
    // and 12300 gives "1.23".
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    // A zero magnitude never gets a minus sign.
    std::string out = negative && m != 0 ? "-" : "";
    out += whole;
    if (!frac.empty()) out += "." + frac;
    return out;
}

bool textToBcd(std::string_view text, std::int64_t& scaled) {
    DecimalText d;
    if (!splitDecimal(text, d)) return false;
    constexpr std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t m = 0;
    auto push = [&](char c) {
        // The bound guarantees that m * 10 + 9 cannot pass the int64 maximum.
        if (m > (limit - 9) / 10) return false;
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
        return true;
    };
    for (char c : d.whole)
        if (!push(c)) return false;
    // Missing fraction digits count as zeros, so "1.5" becomes 15000.
    for (std::size_t k = 0; k < 4; ++k)
        if (!push(k < d.fraction.size() ? d.fraction[k] : '0')) return false;
    if (d.fraction.size() > 4) {
        // Half to even on the dropped digits.
        std::string_view rest = d.fraction.substr(4);
        int first = rest[0] - '0';
        bool beyond = rest.find_first_not_of('0', 1) != std::string_view::npos;
        // Ties round to even. "0.00005" stays 0, "0.00015" rounds m from 1 to 2, and "0.000051"
        // rounds up.
        if (first > 5 || (first == 5 && (beyond || (m & 1)))) {
            if (m == limit) return false;
            ++m;
        }
    }
    scaled = d.negative ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
    return true;
}

std::string fmtBcdToText(std::string_view image) {
    if (image.size() != kFmtBcdSize) return "";
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(image[i]); };
    int precision = byte(0);
    // The low six bits hold the scale, and bit 7 holds the sign.
    int scale = byte(1) & 0x3F;
    bool negative = byte(1) & 0x80;
    if (precision > 64 || scale > precision) return "";
    std::string digits;
    for (int i = 0; i < precision; ++i) {
        // An even digit index sits in the high nibble and an odd one in the low nibble, so the
        // digits 1,2,3 are stored as bytes 0x12 0x30.
        int nibble = (byte(2 + static_cast<std::size_t>(i / 2)) >> (i % 2 == 0 ? 4 : 0)) & 0x0F;
        if (nibble > 9) return "";
        digits += static_cast<char>('0' + nibble);
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(precision - scale));
    std::string frac = digits.substr(static_cast<std::size_t>(precision - scale));
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    std::size_t lead = whole.find_first_not_of('0');
    // An integer part made only of zeros, or an empty one, is shown as "0".
    whole = lead == std::string::npos ? "0" : whole.substr(lead);
    std::string out = whole;
    if (!frac.empty()) out += "." + frac;
    if (negative && out != "0") out.insert(0, "-");
    return out;
}

bool textToFmtBcd(std::string_view text, std::string& image) {
    DecimalText d;
    if (!splitDecimal(text, d)) return false;
    std::string_view whole = d.whole, frac = d.fraction;
    // Only significant digits are stored. "-007.50" becomes digits "75" with precision 2, scale 1
    // and the sign bit set, and reads back as "-7.5".
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    while (!frac.empty() && frac.back() == '0')
        frac.remove_suffix(1);
    std::string digits = std::string(whole) + std::string(frac);
    if (digits.size() > 64) return false;
    image.assign(kFmtBcdSize, '\0');
    image[0] = static_cast<char>(digits.size());
    // All-zero text gives precision 0 and no sign bit, and fmtBcdToText shows that as "0".
    bool zero = digits.empty();
    image[1] = static_cast<char>((d.negative && !zero ? 0x80 : 0) | frac.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        unsigned nibble = static_cast<unsigned>(digits[i] - '0');
        image[2 + i / 2] = static_cast<char>(static_cast<unsigned char>(image[2 + i / 2]) |
                                             (i % 2 == 0 ? nibble << 4 : nibble));
    }
    return true;
}

} // namespace zerol
