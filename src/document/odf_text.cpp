/*
 * Turns arbitrary bytes into OpenDocument text. xmlSafeText decodes UTF-8 and filters out
 * characters XML cannot hold, and xmlEscape writes markup characters as entities. odfLineContent
 * runs the first on a line, then escapes its non-blank stretches while turning tabs and runs of
 * blanks into ODF elements. odfStyleName encodes a display name into one made only of ASCII
 * letters, digits and underscores.
 */
#include "document/odf_text.h"

#include <cstdint>
#include <cstdio>

namespace zerol {

namespace {

// Length of the well-formed UTF-8 sequence at s[i] and its code point; 0
// when the bytes there are not one.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    std::size_t n;
    char32_t min;
    // The lead byte fixes the sequence length and the smallest code point that length may carry.
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        n = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six payload bits: E2 82 AC gives 0x2, then 0x82, then
        // 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (C0 80 would give 0, below 0x80), values past Unicode and UTF-16
    // surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool xmlAllows(char32_t cp) {
    if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
    return cp != 0xFFFE && cp != 0xFFFF;
}

} // namespace

std::string xmlSafeText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        std::size_t n = decodeUtf8(s, i, cp);
        if (n == 0) {
            // Writes one U+FFFD per bad byte and steps a single byte, so decoding resumes at the
            // next possible lead byte.
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        // A well-formed but forbidden character is dropped without a replacement.
        if (xmlAllows(cp)) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string xmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string odfLineContent(std::string_view line) {
    std::string safe = xmlSafeText(line);
    std::string out;
    std::size_t i = 0;
    while (i < safe.size()) {
        char c = safe[i];
        if (c == '\t') {
            out += "<text:tab/>";
            ++i;
        } else if (c == ' ') {
            std::size_t end = safe.find_first_not_of(' ', i);
            if (end == std::string::npos) end = safe.size();
            std::size_t run = end - i;
            // A single blank with a non-tab character on each side is kept as is; a leading,
            // trailing or tab-adjacent blank, and any longer run, become space elements. Example:
            // "a  b" gives a, <text:s text:c="2"/>, b.
            bool betweenWords =
                run == 1 && i > 0 && safe[i - 1] != '\t' && end < safe.size() && safe[end] != '\t';
            if (betweenWords)
                out += ' ';
            else if (run == 1)
                out += "<text:s/>";
            else
                out += "<text:s text:c=\"" + std::to_string(run) + "\"/>";
            i = end;
        } else if (c == '\r' || c == '\n') {
            ++i; // line breaks are the caller's; a stray one is dropped
        } else {
            // Non-blank stretches are escaped whole rather than character by character.
            std::size_t end = safe.find_first_of(" \t\r\n", i);
            if (end == std::string::npos) end = safe.size();
            out += xmlEscape(std::string_view(safe).substr(i, end - i));
            i = end;
        }
    }
    return out;
}

std::string odfStyleName(std::string_view displayName) {
    std::string out;
    for (char ch : displayName) {
        auto c = static_cast<unsigned char>(ch);
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alnum) {
            out += static_cast<char>(c);
        } else {
            // A byte is at most 0xff, so "_ff_" plus the terminator fits in eight.
            char hex[8];
            std::snprintf(hex, sizeof hex, "_%x_", c);
            out += hex;
        }
    }
    // An empty name becomes "_", and "6a" becomes "_6a".
    if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out.insert(0, "_");
    return out;
}

} // namespace zerol
