/*
 * Turns a reference text into an RzrSpec in three stages: it cuts off a parenthesised argument
 * list, splits the rest at "$" into iteration parts, then reads the item number, element, "~" and
 * "^" values from the first part. QnE and QnEnS rebuild a canonical text from the parsed fields.
 */
#include "model/rzr_spec.h"

#include "base/format.h"
#include "base/utf8.h"

namespace zerol {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of characters accepted by pred that starts at from.
std::string_view runAt(std::string_view s, std::size_t from, bool (*pred)(char)) {
    std::size_t e = from;
    while (e < s.size() && pred(s[e]))
        ++e;
    return s.substr(from, e - from);
}

// The digits after the first occurrence of mark past the first character;
// nullopt-like empty view plus a flag when the mark is absent.
bool digitsAfter(std::string_view q, char mark, std::string_view& digits) {
    // The search starts at index 1 to skip the leading "#"; a mark followed by no digit still
    // returns true with an empty run.
    std::size_t p = q.find(mark, 1);
    if (p == std::string_view::npos) return false;
    digits = runAt(q, p + 1, isDigit);
    return true;
}

} // namespace

RzrSpec RzrSpec::parse(std::string_view text) {
    RzrSpec r;
    std::string_view head = text;
    // Args is kept only when a ")" comes after the "("; whatever follows the "(" is cut from the
    // head in either case.
    if (std::size_t open = text.find('('); open != std::string_view::npos) {
        std::size_t close = text.find(')');
        if (close != std::string_view::npos && close > open)
            r.Args = std::string(text.substr(open + 1, close - open - 1));
        head = text.substr(0, open);
    }

    std::vector<std::string_view> parts;
    // "#12@3$2$1" splits into "#12@3", "2" and "1"; a trailing "$" adds an empty part.
    for (std::size_t from = 0;;) {
        std::size_t p = head.find('$', from);
        parts.push_back(
            head.substr(from, p == std::string_view::npos ? std::string_view::npos : p - from));
        if (p == std::string_view::npos) break;
        from = p + 1;
    }
    for (std::size_t k = 1; k < parts.size(); ++k) {
        // Iteration parts are trimmed; an empty or non-numeric part falls back to 0, and when
        // several parts are "?", WildcardPos ends at the last of them.
        std::string part = trimControl(parts[k]);
        if (part == "?") {
            r.Subs.push_back(Wildcard);
            r.HasWildcard = true;
            r.WildcardPos = static_cast<int>(k);
        } else {
            r.Subs.push_back(strToIntDef(part, 0));
        }
    }

    std::string_view q = parts[0];
    // Without a leading "#", only Args and Subs are filled, and QNo stays 0.
    if (q.empty() || q[0] != '#') return r;
    r.QNo = strToIntDef(runAt(q, 1, isDigit), 0);
    if (std::size_t at = q.find('@', 1); at != std::string_view::npos) {
        // The run takes digits and "?" so that "@?" can be recognised, and the capture-less lambda
        // converts to the function pointer runAt expects; a mixed run such as "3?" falls back to
        // 0.
        std::string_view run = runAt(q, at + 1, [](char c) { return isDigit(c) || c == '?'; });
        if (run == "?") {
            r.Element = Wildcard;
            r.HasWildcard = true;
            r.WildcardPos = 0;
        } else {
            r.Element = strToIntDef(run, 0);
        }
    }
    std::string_view digits;
    if (digitsAfter(q, '~', digits)) r.Tilde = strToIntDef(digits, 0);
    // Unlike Tilde, Caret keeps its digits as text, so leading zeros survive.
    if (digitsAfter(q, '^', digits)) r.Caret = std::string(digits);
    return r;
}

std::string RzrSpec::QnE() const {
    std::string r = "#" + intToStr(QNo);
    // An element of 0 or below is left out, so "#12" is rebuilt without "@".
    if (Element == Wildcard)
        r += "@?";
    else if (Element > 0)
        r += "@" + intToStr(Element);
    return r;
}

std::string RzrSpec::QnEnS() const {
    std::string r = QnE();
    // A 0 iteration still writes a bare "$" to keep later positions in place, while negative
    // values are dropped; Subs {2, 0, Wildcard} gives "$2$$?".
    for (std::int32_t s : Subs) {
        if (s == 0)
            r += "$";
        else if (s == Wildcard)
            r += "$?";
        else if (s > 0)
            r += "$" + intToStr(s);
    }
    return r;
}

} // namespace zerol
