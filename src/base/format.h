#pragma once
// The platform's format syntax ("%d", "%0:d", "%8.8x", "%.0f", "%0:.9g",
// "%-5s", "%%") and its shortest general float text.
//
// A specifier is "%" [index ":"] ["-"] [width] ["." precision] type, with
// index, width and precision also given as "*" (taken from the arguments,
// which must be 32-bit integers). Arguments are used in order; "%n:" makes
// the specifier's first argument n, and the ones after continue from there,
// so a plain specifier after "%n:d" takes argument n+1. Type
// letters (any case): d u x (upper-case hex of the 32- or 64-bit pattern),
// s (width and precision count bytes), f e g n m (float; n with thousands
// separators, m as money "1,234.50$"), p (FormatArg::pointer only). An
// unknown letter (or "%" in that place) prints nothing (resp. "%") and
// takes no argument; a lone "%" at the end prints nothing.
//
// A wrong argument type or a missing argument throws ConvertError
// 'Invalid argument index in format "<fmt>"', a malformed specifier
// 'Invalid format specifier : "<fmt>"'; the routine never reads past its
// arguments. Widths and precisions above 65536 count as 65536.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zerol {

class FormatArg {
public:
    enum class Kind { Int32, Int64, Float, String, Pointer };

    FormatArg(int v) : m_kind(Kind::Int32), m_int(v) {}
    FormatArg(long v) : m_kind(Kind::Int64), m_int(v) {}
    FormatArg(long long v) : m_kind(Kind::Int64), m_int(v) {}
    FormatArg(unsigned v) : m_kind(Kind::Int64), m_int(v) {}
    FormatArg(double v) : m_kind(Kind::Float), m_float(v) {}
    FormatArg(std::string_view v) : m_kind(Kind::String), m_text(v) {}
    FormatArg(const std::string& v) : m_kind(Kind::String), m_text(v) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_text(v) {}
    // The only argument "%p" takes; an address is never taken for an integer.
    static FormatArg pointer(const void* p) {
        FormatArg a(0);
        a.m_kind = Kind::Pointer;
        a.m_int = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p));
        return a;
    }

    Kind kind() const { return m_kind; }
    std::int64_t integer() const { return m_int; }
    double floating() const { return m_float; }
    std::string_view text() const { return m_text; }

private:
    Kind m_kind;
    std::int64_t m_int = 0;
    double m_float = 0;
    std::string_view m_text;
};

std::string format(std::string_view fmt, std::initializer_list<FormatArg> args);
std::string format(std::string_view fmt, const FormatArg* args, std::size_t count);

// The platform's FloatToStr: 15 significant digits, shortest form, exponent
// form ("1E15", "-2.5E-10") from 1E15 upward and below 1E-5.
std::string floatToStr(double value);

// Decimal text of an integer.
std::string intToStr(std::int64_t value);

// The platform's StrToInt / StrToIntDef / TryStrToInt on 32-bit integers:
// leading blanks and tabs (none after the number), an optional sign, then
// decimal digits, or hexadecimal after "$", "0x" or "x", octal after "&",
// binary after "%". A decimal outside the range is refused; hexadecimal,
// octal and binary text is a bit pattern of up to 32 bits (64 for the
// 64-bit form), so "$FFFFFFFF" is -1, as "%x" writes it.
// strToInt throws ConvertError ("\"abc\" is an invalid integer").
bool tryStrToInt(std::string_view text, std::int32_t& out);
std::int32_t strToInt(std::string_view text);
std::int32_t strToIntDef(std::string_view text, std::int32_t fallback);
bool tryStrToInt64(std::string_view text, std::int64_t& out);
// A decimal number with "." as separator and an optional exponent, blanks
// and control characters around it allowed; "inf" and "nan" (any case, with
// a sign) as the platform reads them. A value too large is refused, one too
// small reads as zero. out is left alone on failure.
bool tryStrToFloat(std::string_view text, double& out);

} // namespace zerol
