#include "base/format.h"

#include "base/error.h"
#include "base/float_text.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace zerol {
namespace {

// Widths and precisions beyond this are taken as this, so that a stray
// "%999999999d" cannot ask for a gigabyte of blanks.
constexpr std::int64_t kMaxWidth = 1 << 16;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isInteger(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Int32 || a.kind() == FormatArg::Kind::Int64;
}

// The bits of an integer argument as the platform sees them: 32 bits for a
// 32-bit argument, 64 for a 64-bit one.
std::uint64_t unsignedBits(const FormatArg& a) {
    if (a.kind() == FormatArg::Kind::Int32)
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(a.integer()));
    return static_cast<std::uint64_t>(a.integer());
}

std::string zeroPadded(std::string digits, std::int64_t precision) {
    if (precision > static_cast<std::int64_t>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    return digits;
}

std::string hexDigits(std::uint64_t v, int minDigits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), kHex[v & 15]);
        v >>= 4;
    } while (v != 0);
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
    return s;
}

class Formatter {
public:
    Formatter(std::string_view fmt, const FormatArg* args, std::size_t count)
        : m_fmt(fmt), m_args(args), m_count(static_cast<std::int64_t>(count)) {}

    std::string run() {
        while (m_pos < m_fmt.size()) {
            const auto next = m_fmt.find('%', m_pos);
            if (next == std::string_view::npos) {
                m_out.append(m_fmt.substr(m_pos));
                break;
            }
            m_out.append(m_fmt.substr(m_pos, next - m_pos));
            m_pos = next + 1;
            specifier();
        }
        return std::move(m_out);
    }

private:
    [[noreturn]] void badSpecifier() const {
        throw ConvertError("Invalid format specifier : \"" + std::string(m_fmt) + "\"");
    }
    [[noreturn]] void badIndex() const {
        throw ConvertError("Invalid argument index in format \"" + std::string(m_fmt) + "\"");
    }
    [[noreturn]] void missingArgument() const {
        throw ConvertError("Missing argument in format \"" + std::string(m_fmt) + "\"");
    }

    // The character at the cursor, '\0' past the end: a specifier cut off
    // where its type letter should be has the unknown type '\0'.
    char peek() const { return m_pos < m_fmt.size() ? m_fmt[m_pos] : '\0'; }

    // Digits, or "*" taking the next argument, which must be an integer.
    // Running out of text where digits may stand, or digits directly
    // followed by "*", is a malformed specifier.
    bool readNumber(std::int64_t& out) {
        if (m_pos >= m_fmt.size()) badSpecifier();
        if (peek() == '*') {
            ++m_pos;
            takeIndex();
            if (m_next < 0 || m_next >= m_count || !isInteger(m_args[m_next])) badSpecifier();
            // The platform reads these as 32-bit integers.
            out = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_args[m_next++].integer()));
            return true;
        }
        if (!isDigit(peek())) return false;
        std::int64_t v = 0;
        while (isDigit(peek())) {
            v = std::min<std::int64_t>(v * 10 + (m_fmt[m_pos] - '0'), INT32_MAX);
            ++m_pos;
        }
        if (m_pos >= m_fmt.size() || peek() == '*') badSpecifier();
        out = v;
        return true;
    }

    // An index applies to the next argument the specifier takes; one that
    // takes none ("%1:%", an unknown letter) leaves the order as it was.
    void takeIndex() {
        if (m_index) m_next = *m_index;
        m_index.reset();
    }

    const FormatArg& valueArg() {
        takeIndex();
        if (m_next < 0 || m_next >= m_count) badIndex();
        return m_args[m_next++];
    }

    // "%" [index ":"] ["-"] [width] ["." precision] type, where a number
    // read before a "-" that turns out not to be an index is the width.
    void specifier() {
        if (m_pos >= m_fmt.size()) return; // a lone "%" at the end prints nothing
        std::int64_t value = 0;
        const bool starred = peek() == '*';
        bool haveNumber = readNumber(value);
        if (peek() == ':') {
            if (!haveNumber) value = 0;
            if (starred && value == -1) missingArgument();
            m_index = value;
            ++m_pos;
            haveNumber = false;
        }
        bool left = false;
        if (peek() == '-') {
            left = true;
            ++m_pos;
        }
        std::int64_t width = 0;
        if (haveNumber || readNumber(value)) width = value;
        std::int64_t precision = -1;
        if (peek() == '.') {
            ++m_pos;
            precision = 0; // "." alone is precision 0
            if (readNumber(precision)) precision = std::max<std::int64_t>(precision, 0);
        }
        const char type = peek();
        ++m_pos;
        // A negative width from "*" pads nothing, except that "%d" and "%u"
        // take its size, as the platform does.
        const bool signedWidth = type == 'd' || type == 'D' || type == 'u' || type == 'U';
        if (width < 0) width = signedWidth ? -width : 0;
        width = std::min(width, kMaxWidth);
        precision = std::min(precision, kMaxWidth);
        std::string text = convert(type, precision);
        m_index.reset();
        if (static_cast<std::int64_t>(text.size()) < width) {
            const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
            text = left ? text + pad : pad + text;
        }
        m_out += text;
    }

    std::string convert(char type, std::int64_t precision) {
        switch (type) {
        case 'd':
        case 'D': {
            const FormatArg& a = valueArg();
            if (!isInteger(a)) badIndex();
            const std::int64_t v = a.integer();
            const std::uint64_t magnitude =
                v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
            const std::string digits = zeroPadded(std::to_string(magnitude), precision);
            return v < 0 ? "-" + digits : digits;
        }
        case 'u':
        case 'U': {
            const FormatArg& a = valueArg();
            if (!isInteger(a)) badIndex();
            return zeroPadded(std::to_string(unsignedBits(a)), precision);
        }
        case 'x':
        case 'X': {
            const FormatArg& a = valueArg();
            if (!isInteger(a)) badIndex();
            // The platform pads a 32-bit argument to 16 digits at most.
            const std::int64_t digits = a.kind() == FormatArg::Kind::Int32
                                            ? std::min<std::int64_t>(precision, 16)
                                            : precision;
            return hexDigits(unsignedBits(a), static_cast<int>(digits));
        }
        case 'p':
        case 'P': {
            const FormatArg& a = valueArg();
            if (a.kind() != FormatArg::Kind::Pointer) badIndex();
            return hexDigits(static_cast<std::uint64_t>(a.integer()), 16);
        }
        case 's':
        case 'S': {
            const FormatArg& a = valueArg();
            if (a.kind() != FormatArg::Kind::String) badIndex();
            std::string_view t = a.text();
            if (precision >= 0 && static_cast<std::size_t>(precision) < t.size())
                t = t.substr(0, static_cast<std::size_t>(precision));
            return std::string(t);
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'n':
        case 'N':
        case 'm':
        case 'M': {
            const FormatArg& a = valueArg();
            if (a.kind() != FormatArg::Kind::Float) badIndex();
            const char upper = static_cast<char>(type & ~0x20);
            return detail::formatFloat(upper, a.floating(), static_cast<int>(precision));
        }
        case '%':
            return "%";
        default:
            return {}; // an unknown type letter prints nothing
        }
    }

    std::string_view m_fmt;
    const FormatArg* m_args;
    std::int64_t m_count;
    std::size_t m_pos = 0;
    std::int64_t m_next = 0;
    std::optional<std::int64_t> m_index;
    std::string m_out;
};

} // namespace

std::string format(std::string_view fmt, const FormatArg* args, std::size_t count) {
    return Formatter(fmt, args, count).run();
}

std::string format(std::string_view fmt, std::initializer_list<FormatArg> args) {
    return format(fmt, args.begin(), args.size());
}

std::string intToStr(std::int64_t value) {
    return std::to_string(value);
}

} // namespace zerol
