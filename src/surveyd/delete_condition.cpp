/*
 * Reads a delete condition with a small scanner instead of passing it to SQL, and turns each term
 * into a column of the table and a value typed for that column. Reader walks the text once by
 * index, skipping blanks before each token. Every failure goes through fail, which reports the
 * token it expected and the 1-based character position. parseDeleteCondition drives it: a name,
 * "=", a literal, then either the end or "and" before the next term.
 */
#include "surveyd/delete_condition.h"

#include "base/utf8.h"
#include "surveyd/request_error.h"

namespace zerol::surveyd {
namespace {

class Reader {
public:
    explicit Reader(std::string_view s) : m_s(s) {}

    void skipBlanks() {
        // Every byte up to and including the space counts as a blank, so tabs and line breaks also
        // separate tokens.
        while (m_i < m_s.size() && static_cast<unsigned char>(m_s[m_i]) <= ' ')
            ++m_i;
    }
    bool atEnd() {
        skipBlanks();
        return m_i >= m_s.size();
    }
    std::string identifier() {
        skipBlanks();
        std::size_t start = m_i;
        while (m_i < m_s.size() && (isAlnum(m_s[m_i]) || m_s[m_i] == '_'))
            ++m_i;
        // A name needs at least one letter, digit or underscore and may not start with a digit, so
        // "1a" and "=" both fail here.
        if (m_i == start || isDigit(m_s[start])) fail("a column name");
        return std::string(m_s.substr(start, m_i - start));
    }
    void expect(char c, const char* what) {
        skipBlanks();
        if (m_i >= m_s.size() || m_s[m_i] != c) fail(what);
        ++m_i;
    }
    // A number or a quoted text, as the text it stands for.
    std::string literal() {
        skipBlanks();
        if (m_i < m_s.size() && m_s[m_i] == '\'') {
            ++m_i;
            std::string out;
            for (;;) {
                if (m_i >= m_s.size()) fail("the closing quote");
                char c = m_s[m_i++];
                if (c == '\'') {
                    // Two quotes in a row stand for one quote inside the text: 'O''Brien' gives
                    // O'Brien.
                    if (m_i < m_s.size() && m_s[m_i] == '\'') {
                        out += '\'';
                        ++m_i;
                        continue;
                    }
                    return out;
                }
                out += c;
            }
        }
        std::size_t start = m_i;
        if (m_i < m_s.size() && (m_s[m_i] == '-' || m_s[m_i] == '+')) ++m_i;
        std::size_t digits = m_i;
        while (m_i < m_s.size() && isDigit(m_s[m_i]))
            ++m_i;
        if (m_i == digits) fail("a number or a quoted text");
        // Only whole numbers pass: "12.5" and "12abc" fail here, while "-7" gives "-7".
        if (m_i < m_s.size() && (isAlnum(m_s[m_i]) || m_s[m_i] == '.')) fail("a whole number");
        return std::string(m_s.substr(start, m_i - start));
    }
    void conjunction() {
        skipBlanks();
        std::size_t start = m_i;
        while (m_i < m_s.size() && isAlnum(m_s[m_i]))
            ++m_i;
        if (!equalsIgnoreCase(m_s.substr(start, m_i - start), "and")) {
            // Rewinds so that the error points at the start of the word that is not "and".
            m_i = start;
            fail("\"and\"");
        }
    }
    [[noreturn]] void fail(const char* expected) {
        badRequest("The delete condition is not understood: " + std::string(expected) +
                   " expected at character " + std::to_string(m_i + 1));
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isAlnum(char c) {
        return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }

    std::string_view m_s;
    std::size_t m_i = 0;
};

} // namespace

std::vector<ConditionTerm> parseDeleteCondition(const RecordTable& table, std::string_view where) {
    Reader r(where);
    std::vector<ConditionTerm> terms;
    if (r.atEnd()) badRequest("The delete condition is empty");
    for (;;) {
        std::string name = r.identifier();
        bool allowed = false;
        for (auto c : table.deleteColumns)
            allowed = allowed || equalsIgnoreCase(c, name);
        // The column must both be listed in deleteColumns (compared case-insensitively) and be
        // found among the table's columns. Either failure gives the same refusal.
        const Column* col = allowed ? findColumn(*table.columns, name) : nullptr;
        if (!col)
            badRequest("The delete condition may not name " + name + " in table " +
                       std::string(table.name));
        // Terms hold column pointers, so a name repeated in other letter case is still caught as
        // the same column.
        for (const auto& t : terms)
            if (t.column == col) badRequest("The delete condition names " + name + " twice");
        r.expect('=', "\"=\"");
        std::string text = r.literal();
        // An empty quoted text '' is refused, so every term compares the column with some value.
        if (text.empty()) badRequest("The delete condition compares " + name + " with nothing");
        terms.push_back({col, valueFromText(*col, text)});
        if (r.atEnd()) break;
        r.conjunction();
    }
    return terms;
}

} // namespace zerol::surveyd
