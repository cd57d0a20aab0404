/*
 * Splits the designer's request bodies into their parts: delimited lists with optional
 * double-quoted items, single name=value lines, named calls with a parameter text, and
 * semicolon-separated parameters. Each function works only on its own input and keeps no state.
 */
#include "surveyd/wire.h"

namespace zerol::surveyd {

std::vector<std::string> parseDelimitedList(std::string_view text, char delimiter) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t i = 0;
    for (;;) {
        std::string item;
        if (i < text.size() && text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // A doubled quote inside a quoted item stands for one quote, so "a""b" gives
                    // the item a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        }
        // An unquoted item, or text after a closing quote, runs to the next delimiter with its
        // blanks kept.
        while (i < text.size() && text[i] != delimiter)
            item += text[i++];
        out.push_back(std::move(item));
        if (i >= text.size()) break;
        ++i; // the delimiter; a trailing one gives a last empty item
    }
    return out;
}

NameValue splitNameValue(std::string_view line) {
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return {"", std::string(line)};
    return {std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))};
}

bool parseNamedCall(std::string_view body, std::string_view key, NamedCall& out) {
    // The key must be followed at once by '='; a body equal to the key alone fails the size test
    // before body[key.size()] is read.
    if (body.size() <= key.size() || body.substr(0, key.size()) != key || body[key.size()] != '=')
        return false;
    std::string_view rest = body.substr(key.size() + 1);
    constexpr std::string_view kParams = "&Params=";
    auto p = rest.find(kParams);
    if (p == std::string_view::npos) {
        out.name = std::string(rest);
        out.params.clear();
        // Without "&Params=" the whole rest is the name, so any other '&' means the body is not of
        // this form.
        return out.name.find('&') == std::string::npos;
    }
    out.name = std::string(rest.substr(0, p));
    out.params = std::string(rest.substr(p + kParams.size()));
    return true;
}

std::vector<std::string> splitParams(std::string_view params) {
    std::vector<std::string> out;
    if (params.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        auto p = params.find(';', start);
        if (p == std::string_view::npos) {
            out.emplace_back(params.substr(start));
            break;
        }
        out.emplace_back(params.substr(start, p - start));
        start = p + 1;
    }
    return out;
}

} // namespace zerol::surveyd
