/*
 * Builds request bodies for the survey server and reads its reply texts. Both list encoders go
 * through delimitedList, which quotes each line that needsQuotes flags by way of appendQuoted. The
 * two form builders join their parameters with ';' through parameterText. newBoundary draws a
 * boundary that does not occur in the content, and multipartBody wraps one file's bytes between
 * two copies of it, passing the names through appendHeaderSafe. readBoolean and readInteger turn
 * reply text into values and throw ConvertError, quoting a reply that quotedForMessage has cut
 * short.
 */
#include "access/wire_format.h"

#include "base/error.h"
#include "base/utf8.h"

#include <charconv>
#include <cstdio>
#include <random>

namespace zerol::wire {

namespace {

// Bytes are compared as unsigned, so UTF-8 bytes above 127 never count as blanks, while a byte of
// 0 forces quotes in both modes.
bool needsQuotes(std::string_view line, char delimiter, bool quoteBlanks) {
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == delimiter || u == 0 || (quoteBlanks && u <= 32)) return true;
    }
    return false;
}

void appendQuoted(std::string& out, std::string_view line) {
    out += '"';
    for (const char c : line) {
        // Doubling is the only escape, so a"b is written "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string delimitedList(const std::vector<std::string>& lines, char delimiter, bool quoteBlanks) {
    // Without this the single empty line would come out as an empty body, the same text an empty
    // list gives. Empty lines inside a longer list stay unquoted: {"", ""} gives ",".
    if (lines.size() == 1 && lines.front().empty()) return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += delimiter;
        if (needsQuotes(lines[i], delimiter, quoteBlanks))
            appendQuoted(out, lines[i]);
        else
            out += lines[i];
    }
    return out;
}

// A reply quoted in an error message; an error page would otherwise flood
// the message box.
std::string quotedForMessage(std::string_view text) {
    constexpr std::size_t limit = 100;
    std::string shown = cutChars(text, limit);
    // The ellipsis is added only when cutChars shortened the text, judged by comparing byte sizes.
    if (shown.size() < text.size()) shown += "...";
    return "\"" + shown + "\"";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as the platform's float reader takes it: sign, digits
// with an optional fraction, optional exponent. Sets zero when every digit
// of the mantissa is 0.
bool readDecimal(std::string_view s, bool& zero) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool anyDigit = false;
    // zero starts true and stays true only while every mantissa digit is '0'. "-0.00e5" leaves it
    // true, and "0.01" clears it.
    zero = true;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        anyDigit = true;
        if (s[i] != '0') zero = false;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            anyDigit = true;
            if (s[i] != '0') zero = false;
        }
    }
    // A lone sign or a lone '.' has no digit and fails. "5." and ".5" pass.
    if (!anyDigit) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent needs at least one digit, so "1e" and "1e+" fail.
        if (i >= s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i]))
            ++i;
    }
    // Any trailing character, a blank included, makes the whole text invalid.
    return i == s.size();
}

void appendHeaderSafe(std::string& out, std::string_view name) {
    for (const char c : name) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
}

} // namespace

std::string commaList(const std::vector<std::string>& lines) {
    return delimitedList(lines, ',', true);
}

std::string commaList(const StringList& lines) {
    return commaList(lines.lines());
}

std::string ampersandList(const std::vector<std::string>& lines, bool quoteBlanks) {
    return delimitedList(lines, '&', quoteBlanks);
}

std::string parameterText(const std::vector<std::string>& params) {
    std::string out;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0) out += ';';
        out += params[i];
    }
    return out;
}

std::string dataSetForm(std::string_view function, const std::vector<std::string>& params) {
    return "Name=" + std::string(function) + "&Params=" + parameterText(params);
}

std::string functionForm(std::string_view function, const std::vector<std::string>& params) {
    return "FunctionName=" + std::string(function) + "&Params=" + parameterText(params);
}

std::string newBoundary(std::string_view content) {
    // Each thread has its own generator, seeded once, so concurrent callers do not share generator
    // state.
    static thread_local std::mt19937 random{std::random_device{}()};
    std::string boundary;
    do {
        char hex[9];
        // %08X zero-pads the draw to exactly eight hexadecimal digits, and the ninth byte of hex
        // holds the terminator.
        std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(random()));
        boundary = std::string(hex) + "_Synapse_boundary";
    } while (content.find("--" + boundary) != std::string_view::npos);
    return boundary;
}

std::string multipartBody(std::string_view boundary, std::string_view fieldName,
                          std::string_view fileName, std::string_view bytes) {
    std::string out;
    // The 128 extra bytes make room for the fixed header text and the delimiter dashes and line
    // breaks.
    out.reserve(bytes.size() + 2 * boundary.size() + fieldName.size() + fileName.size() + 128);
    out += "--";
    out += boundary;
    out += "\r\ncontent-disposition: form-data; name=\"";
    appendHeaderSafe(out, fieldName);
    out += "\"; filename=\"";
    appendHeaderSafe(out, fileName);
    out += "\"\r\nContent-Type: Application/octet-string\r\n\r\n";
    out += bytes;
    out += "\r\n--";
    out += boundary;
    out += "--\r\n";
    return out;
}

std::string multipartContentType(std::string_view boundary) {
    return "multipart/form-data; boundary=" + std::string(boundary);
}

bool readBoolean(std::string_view text) {
    if (equalsIgnoreCase(text, "true")) return true;
    if (equalsIgnoreCase(text, "false")) return false;
    bool zero = false;
    // Once neither word matches, a numeric text decides. "0.0" is false, "-2e3" is true, and " 1"
    // throws.
    if (readDecimal(text, zero)) return !zero;
    throw ConvertError(quotedForMessage(text) + " is not a valid boolean.");
}

std::int32_t readInteger(std::string_view text) {
    std::string_view digits = text;
    // from_chars refuses a leading '+', so it is removed first. The later check rejects "+-5",
    // whose remainder would otherwise parse as negative.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    // ec reports both a non-number and overflow, so "2147483648" throws. The end comparison
    // rejects partial parses such as "12abc".
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        (digits.front() == '-' && text.front() == '+'))
        throw ConvertError(quotedForMessage(text) + " is an invalid integer");
    return value;
}

} // namespace zerol::wire
