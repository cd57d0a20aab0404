/*
 * Normalises statement text and matches it against a fixed table of known statements.
 * recognizeStatement normalises its input once, compares it with each entry's already normalised
 * text, and returns a pointer into the static table or null.
 */
#include "surveyd/statements.h"

namespace zerol::surveyd {

std::string normalizeStatement(std::string_view sql) {
    auto tight = [](char c) { return c == '(' || c == ')' || c == ',' || c == ';'; };
    std::string out;
    bool blank = false;
    for (char ch : sql) {
        unsigned char u = static_cast<unsigned char>(ch);
        if (u <= ' ') {
            blank = true;
            continue;
        }
        char c = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        // A blank is kept only between two characters that are not tight, so "get_open_qlist( :pid
        // )" becomes "get_open_qlist(:pid)"; leading blanks add nothing because out is still
        // empty.
        if (blank && !out.empty() && !tight(out.back()) && !tight(c)) out += ' ';
        blank = false;
        out += c;
    }
    while (!out.empty() && out.back() == ';')
        out.pop_back();
    return out;
}

const KnownStatement* recognizeStatement(std::string_view sql) {
    // Each entry's text must already be in normalised form, or no input can ever equal it.
    static const std::vector<KnownStatement> known = {
        {StatementId::Messages, "select * from messages", {}, true},
        {StatementId::OpenQuestionList, "select * from get_open_qlist(:pid)", {"pid"}, true},
        {StatementId::RestoreKeycode,
         "execute procedure restore_keycode(:pid,:sid,:rid)",
         {"pid", "sid", "rid"},
         false},
    };
    const std::string n = normalizeStatement(sql);
    for (const auto& k : known)
        if (k.text == n) return &k;
    return nullptr;
}

} // namespace zerol::surveyd
