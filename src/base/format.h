#pragma once
// The platform's format syntax ("%d", "%0:d", "%8.8x", "%.0f", "%0:.9g",
// "%-5s", "%%") and its shortest general float text.
//
// A specifier is "%" [index ":"] ["-"] [width] ["." precision] type, with
// width and precision also given as "*" (taken from the arguments). After
// "%n:" a plain specifier takes argument n+1. Type letters: d u x s f g e n
// m p (any case). A wrong argument type, a missing argument or a bad
// specifier throws ConvertError with the platform's message, for example
// Invalid argument index in format "%d"; the routine never reads past its
// arguments.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zerol {

class FormatArg {
public:
    enum class Kind { Int32, Int64, Float, String };

    FormatArg(int v) : m_kind(Kind::Int32), m_int(v) {}
    FormatArg(long v) : m_kind(Kind::Int64), m_int(v) {}
    FormatArg(long long v) : m_kind(Kind::Int64), m_int(v) {}
    FormatArg(unsigned v) : m_kind(Kind::Int64), m_int(v) {}
    FormatArg(double v) : m_kind(Kind::Float), m_float(v) {}
    FormatArg(std::string_view v) : m_kind(Kind::String), m_text(v) {}
    FormatArg(const std::string& v) : m_kind(Kind::String), m_text(v) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_text(v) {}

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
// optional blanks? no; an optional sign, decimal digits, or "$"/"0x" hex.
// strToInt throws ConvertError ("\"abc\" is an invalid integer").
bool tryStrToInt(std::string_view text, std::int32_t& out);
std::int32_t strToInt(std::string_view text);
std::int32_t strToIntDef(std::string_view text, std::int32_t fallback);
bool tryStrToInt64(std::string_view text, std::int64_t& out);
bool tryStrToFloat(std::string_view text, double& out);

} // namespace zerol
