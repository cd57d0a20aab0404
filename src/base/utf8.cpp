/*
 * Provides byte-level string helpers: UTF-8 aware character counting and cutting, trimming of
 * bytes at or below 32, ASCII-only case mapping and comparison, substring replacement, and strict
 * UTF-8 validation. nextChar takes a lead byte's declared length but stops at the first byte that
 * is not a continuation byte. As a result, malformed input still advances by at least one byte and
 * never past the end.
 */
#include "base/utf8.h"

namespace zerol {
namespace {

// Length of the UTF-8 sequence that starts with byte c, 1 for a byte that
// cannot start one.
std::size_t sequenceLength(unsigned char c) {
    // ASCII and stray continuation bytes each count as one character.
    if (c < 0xC0) return 1;
    if (c < 0xE0) return 2;
    if (c < 0xF0) return 3;
    if (c < 0xF8) return 4;
    return 1;
}

std::size_t nextChar(std::string_view s, std::size_t i) {
    std::size_t len = sequenceLength(static_cast<unsigned char>(s[i]));
    std::size_t j = i + 1;
    while (j < s.size() && j < i + len && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    return j;
}

// Only ASCII letters change, so bytes of multibyte characters pass through untouched.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

} // namespace

// A cut by bytes can split a multibyte character.
std::string cutBytes(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, n));
}

// Counts whole characters: for "éa" with n = 1 the result is the 2 bytes of "é".
std::string cutChars(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < s.size() && count < n; ++count) i = nextChar(s, i);
    return std::string(s.substr(0, i));
}

std::size_t charCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i = nextChar(s, i)) ++count;
    return count;
}

// Bytes at or below 32 are the space and the control bytes below it; 127 is kept.
std::string trimLeftControl(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && static_cast<unsigned char>(s[b]) <= 32) ++b;
    return std::string(s.substr(b));
}

std::string trimRightControl(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return std::string(s.substr(0, e));
}

std::string trimControl(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return std::string(s.substr(b, e - b));
}

std::string upperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = upper(c);
    return r;
}

std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lower(c);
    return r;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// Bytes are compared unsigned after uppercasing, so "a" (0x41 once uppercased) sorts before "_"
// (0x5F). A proper prefix sorts first.
int compareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(upper(a[i]));
        auto y = static_cast<unsigned char>(upper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (true) {
        std::size_t p = s.find(from, i);
        // An empty pattern ends the loop at once, so the text is returned unchanged.
        if (p == std::string_view::npos || from.empty()) break;
        r.append(s.substr(i, p - i));
        r.append(to);
        i = p + from.size();
    }
    r.append(s.substr(i));
    return r;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        unsigned cp;
        if (c < 0x80) { ++i; continue; }
        // Starting at 0xC2 rules out overlong 2-byte forms, and leads from 0xF5 up are rejected.
        if (c >= 0xC2 && c < 0xE0) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c < 0xF0) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c < 0xF5) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects overlong 3- and 4-byte forms, surrogates and values above 0x10FFFF: ED A0 80
        // decodes to 0xD800 and fails.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

} // namespace zerol
