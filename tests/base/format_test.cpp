// What the vectors leave open: argument order with "*" and "%n:", the
// error paths, 64-bit and pointer arguments, the float forms beyond "%f"
// and "%g", and the platform's integer and float text readers.
#include "base/error.h"
#include "base/format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace zerol;

namespace {

// A format, its arguments and the exact output or error text expected.
struct FormatCase {
    const char* fmt;
    std::vector<FormatArg> args;
    const char* expected;
};

std::string run(const FormatCase& c) {
    // Passes pointer and count separately, so the count alone bounds which arguments may be read.
    return format(c.fmt, c.args.data(), c.args.size());
}

} // namespace

TEST(Format, ArgumentOrderWidthAndPrecision) {
    // In "%1:*d", index 1 makes "*" take 4 as the width and "d" take 7, giving "   7|". In "%*:d",
    // "*" takes 1 as the index, so "d" prints 5. In "%2:s %:s %s", the output is c, then a (index
    // 0), then the next argument b.
    const FormatCase cases[] = {
        {"%*d|", {5, 42}, "   42|"},
        {"%-*d|", {5, 42}, "42   |"},
        {"%*d|", {-3, 2}, "  2|"}, // a negative width counts as its size
        {"%.*f", {2, 3.14159}, "3.14"},
        {"%.*s|", {-1, "abc"}, "|"},               // a negative precision is 0
        {"%1:*d|", {9, 4, 7}, "   7|"},            // "*" after "%1:" takes argument 1
        {"%*:d", {1, 5, 6}, "5"},                  // "*" as the index
        {"%2:s %:s %s", {"a", "b", "c"}, "c a b"}, // an empty index is 0
        {"%5-d|", {1}, "1    |"},                  // "-" after the width
        {"%5.1s|", {"abc"}, "    a|"},
        {"%5q|%d", {1}, "     |1"},        // unknown letter: empty text, no argument used
        {"%1:q%d|%1:%%d", {1, 2}, "1|%2"}, // an index is dropped when nothing is taken
        {"%5%|%-3%|", {}, "    %|%  |"},
        {"%.s|%.f|%4-", {"abc", 2.5}, "|3|    "}, // "." alone is 0; a cut-off type pads
        {"%*s|%*f|%*u|", {-3, "a", -3, 1.5, -3, 5}, "a|1.50|  5|"},
        {"%.1000x", {255}, "00000000000000FF"},
        {"%.3d|%8.3d|", {-7, -7}, "-007|    -007|"},
        {"%u %u", {-1, -1LL}, "4294967295 18446744073709551615"},
        {"%x %X", {-1LL, 0xFFFFFFFFu}, "FFFFFFFFFFFFFFFF FFFFFFFF"},
        {"%.20x|%.20x", {255, 255LL}, "00000000000000FF|000000000000000000FF"},
        {"%s|%.2s|%3s|", {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}, "\xC3\xA9|\xC3\xA9| \xC3\xA9|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(run(c), c.expected);
    }
    int x = 0;
    // A pointer prints as 16 hex digits, and null prints as all zeros.
    EXPECT_EQ(format("%p", {FormatArg::pointer(nullptr)}), "0000000000000000");
    EXPECT_EQ(format("%p", {FormatArg::pointer(&x)}).size(), 16u);
}

TEST(Format, ErrorsNameTheWholeFormat) {
    // A missing argument and an argument of the wrong type both give the index message. A "*"
    // index of -1 instead reports a missing argument. Malformed specifiers quote the whole format,
    // including "*" after a width and a non-integer "*" argument.
    const FormatCase cases[] = {
        {"%d %d", {1}, "Invalid argument index in format \"%d %d\""},
        {"%s", {1.5}, "Invalid argument index in format \"%s\""},
        {"%d", {"7"}, "Invalid argument index in format \"%d\""},
        {"%p", {5}, "Invalid argument index in format \"%p\""},
        {"%2:d", {1, 2}, "Invalid argument index in format \"%2:d\""},
        {"%*:d", {-2, 5}, "Invalid argument index in format \"%*:d\""},
        {"%*:d", {-1, 5}, "Missing argument in format \"%*:d\""},
        {"ab%5", {1}, "Invalid format specifier : \"ab%5\""},
        {"%0:", {1}, "Invalid format specifier : \"%0:\""},
        {"%d%.", {1}, "Invalid format specifier : \"%d%.\""},
        {"%5*d", {1, 2}, "Invalid format specifier : \"%5*d\""},
        {"%*d", {"5", 2}, "Invalid format specifier : \"%*d\""},
        {"%*d", {}, "Invalid format specifier : \"%*d\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fmt);
        try {
            run(c);
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), c.expected);
        }
    }
}

TEST(Format, NeverReadsPastTheArguments) {
    // The count, not the array, bounds the arguments: the element after it
    // is never used (and a sanitizer build would catch a read of it).
    const std::vector<FormatArg> args = {1, 2};
    EXPECT_THROW(format("%d %d", args.data(), 1), ConvertError);
    EXPECT_THROW(format("%1:d", args.data(), 1), ConvertError);
    EXPECT_THROW(format("%*d", args.data(), 1), ConvertError);
    // A null array with count 0 is accepted and simply has no arguments.
    EXPECT_THROW(format("%d", nullptr, 0), ConvertError);
    EXPECT_EQ(format("%%%d", args.data(), 1), "%1");
    // A huge width is capped at 65536 characters, plus the '|'.
    EXPECT_EQ(format("%999999999999d|", {1}).size(), (1u << 16) + 1); // width is bounded
}

TEST(Format, FloatForms) {
    // "%e" writes 17 significant digits and a signed exponent of at least three digits. For "%e"
    // and "%g" the precision counts significant digits: -9.9999 at ".3" is "-1.00E+001", and
    // 1234.5 at ".3" switches to "1.23E3".
    const FormatCase cases[] = {
        {"%e", {1234.5}, "1.2345000000000000E+003"},
        {"%.3e|%.0e", {-9.9999, 1234.5}, "-1.00E+001|1.2E+003"},
        {"%e", {0.0}, "0.0000000000000000E+000"},
        {"%g|%.0g|%.3g", {1.0 / 3, 1.0 / 3, 1234.5}, "0.33333333333333331|0.33|1.23E3"},
        {"%g|%g", {1e16, 1e17}, "10000000000000000|1E17"},
        {"%n|%.0n|%.3n", {-1234567.5, 1234567.5, 0.5}, "-1,234,567.50|1,234,568|0.500"},
        {"%m|%.0m|%.0m", {1234567.5, -0.5, -0.25}, "1,234,567.50$|-1$|-0$"},
        {"%.2f|%.0f|%.1f", {-0.001, -0.4, 99.95}, "0.00|0|100.0"},
        {"%.2f|%.2f|%.2f", {2.675, 0.125, 1.125}, "2.67|0.13|1.13"},
        {"%.30f", {1.0}, "1.000000000000000000"},
        {"%.0f", {1e30}, "1000000000000000019880000000000"}, // 21 significant digits
        {"%f|%e|%g|%m", {HUGE_VAL, -HUGE_VAL, std::nan(""), HUGE_VAL}, "+Inf|-Inf|Nan|+Inf$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(run(c), c.expected);
    }
    // 255 characters of fixed text still fit; one more falls back.
    EXPECT_EQ(format("%.2f", {1e251}), "100000000000000004828" + std::string(231, '0') + ".00");
    // -1e251 needs 256 characters, one over the limit, so it falls back to the exponent form.
    EXPECT_EQ(format("%.2f|%.3n|%m", {-1e251, 1e251, 1e300}), "-1.0E+0251|1.0E+0251| 1.0E+0300$");
    // floatToStr keeps 15 significant digits, so the trailing .5 rounds the integer part up.
    EXPECT_EQ(floatToStr(100000000000000.5), "100000000000001");
    EXPECT_EQ(floatToStr(-0.01442807749098435), "-0.0144280774909844"); // rounds at 17 digits first
    EXPECT_EQ(floatToStr(5e-324), "4.94065645841247E-324");
    // Negative zero prints without a sign.
    EXPECT_EQ(floatToStr(-0.0), "0");
}

TEST(NumberText, Integers) {
    struct Case {
        const char* text;
        bool ok32;
        std::int32_t v32;
        bool ok64;
        std::int64_t v64;
    };
    // '$', 'x' and '0x' mark hex, '&' octal and '%' binary. "$FFFFFFFF" wraps to -1 as 32-bit but
    // stays 4294967295 as 64-bit, while decimal overflow fails. Leading blanks and tabs pass, but
    // a newline or a trailing blank does not.
    const Case cases[] = {
        {"12", true, 12, true, 12},
        {" \t-12", true, -12, true, -12},
        {"+5", true, 5, true, 5},
        {"$1F", true, 31, true, 31},
        {"0X1f", true, 31, true, 31},
        {"x1F", true, 31, true, 31},
        {"-$1F", true, -31, true, -31},
        {"&17", true, 15, true, 15},
        {"%101", true, 5, true, 5},
        {"007", true, 7, true, 7},
        {"$FFFFFFFF", true, -1, true, 4294967295},
        {"$FFFFFFFFFFFFFFFF", false, 0, true, -1},
        {"2147483647", true, 2147483647, true, 2147483647},
        {"-2147483648", true, INT32_MIN, true, -2147483648LL},
        {"2147483648", false, 0, true, 2147483648LL},
        {"-9223372036854775808", false, 0, true, INT64_MIN},
        {"9223372036854775808", false, 0, false, 0},
        {"12 ", false, 0, false, 0},
        {"\n12", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"0x", false, 0, false, 0},
        {"$", false, 0, false, 0},
        {"- 5", false, 0, false, 0},
        {"+-5", false, 0, false, 0},
        {"1e3", false, 0, false, 0},
        {"12a", false, 0, false, 0},
        {"0b101", false, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // -99 shows whether a value was written. Only the success rows check it.
        std::int32_t v32 = -99;
        std::int64_t v64 = -99;
        EXPECT_EQ(tryStrToInt(c.text, v32), c.ok32);
        EXPECT_EQ(tryStrToInt64(c.text, v64), c.ok64);
        if (c.ok32) {
            EXPECT_EQ(v32, c.v32);
            EXPECT_EQ(strToInt(c.text), c.v32);
        }
        if (c.ok64) {
            EXPECT_EQ(v64, c.v64);
        }
        // strToIntDef returns the default exactly where the 32-bit read fails.
        EXPECT_EQ(strToIntDef(c.text, -99), c.ok32 ? c.v32 : -99);
    }
    try {
        strToInt("abc");
        ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "\"abc\" is an invalid integer");
    }
}

TEST(NumberText, Floats) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const double inf = HUGE_VAL;
    // Unlike integers, surrounding whitespace including a newline is accepted. Underflow reads as
    // 0 and succeeds, but overflow fails. "-INF" is accepted but "Infinity" and a decimal comma
    // are not.
    const Case cases[] = {
        {"1.5", true, 1.5},
        {" \t1.5\n", true, 1.5},
        {"-.5", true, -0.5},
        {"+5.", true, 5},
        {"1E+3", true, 1000},
        {"1e-400", true, 0},
        {"12345678901234567890", true, 12345678901234567890.0},
        {"-INF", true, -inf},
        {"1,5", false, 0},
        {"1.5x", false, 0},
        {"1.5e400", false, 0},
        {"0x10", false, 0},
        {"Infinity", false, 0},
        {".", false, 0},
        {"1e+", false, 0},
        {"1.2.3", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -7;
        EXPECT_EQ(tryStrToFloat(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -7); // left alone on failure
    }
    double v = 0;
    // "nan" is accepted, and the result can only be tested with isnan, since NaN never equals
    // itself.
    EXPECT_TRUE(tryStrToFloat("nan", v));
    EXPECT_TRUE(std::isnan(v));
}
