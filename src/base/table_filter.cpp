/*
 * Parses a filter text into one equality key per field and tests stored records against those
 * keys. A local Scanner walks the text with a single cursor. parse reads a field name, "=" and a
 * value, repeating while an "and" follows, and turns each value into a KeyPart according to the
 * field's type. The terms are then stably sorted by field index and merged, so each field appears
 * once, in ascending order. Two different values for one field set the never flag instead. Each
 * quoted text is kept in a heap string owned by the filter, so its address survives moves of the
 * filter.
 */
#include "base/table_filter.h"

#include "base/decimal.h"
#include "base/error.h"
#include "base/format.h"
#include "base/utf8.h"

#include <algorithm>
#include <cctype>

namespace zerol {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Every reader advances m_pos past what it consumed and skips leading blanks itself. The one
// exception is quoted(), which assumes the cursor sits on the opening quote.
class Scanner {
public:
    Scanner(std::string_view text) : m_text(text) {}

    // The position is reported 1-based, so an error at the first character says "position 1".
    [[noreturn]] void fail(const std::string& what) const {
        throw Error("Filter \"" + std::string(m_text) + "\": " + what + " at position " +
                    std::to_string(m_pos + 1));
    }
    void skipSpace() {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
            ++m_pos;
    }
    // Trailing blanks count as the end, so "a=1   " parses fully.
    bool atEnd() {
        skipSpace();
        return m_pos >= m_text.size();
    }
    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }

    // A bracketed name is taken verbatim up to the first "]", blanks included and with no
    // trimming, so such a name cannot contain "]".
    std::string name() {
        skipSpace();
        if (peek() == '[') {
            std::size_t end = m_text.find(']', m_pos);
            if (end == std::string_view::npos) fail("missing ]");
            std::string n(m_text.substr(m_pos + 1, end - m_pos - 1));
            m_pos = end + 1;
            return n;
        }
        // Bytes at or above 0x80 count as name characters, so a UTF-8 name is read whole without
        // being decoded.
        std::size_t start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        if (start == m_pos) fail("a field name is expected");
        return std::string(m_text.substr(start, m_pos - start));
    }

    void expect(char c) {
        skipSpace();
        if (peek() != c) fail(std::string("\"") + c + "\" is expected");
        ++m_pos;
    }

    // Matches without regard to letter case and only as a whole word: "andy" is not "and", and
    // "trueish" is not "true".
    bool keyword(std::string_view word) {
        skipSpace();
        // The size check comes first so that substr never reads past the end of the text.
        if (m_text.size() - m_pos < word.size() ||
            !equalsIgnoreCase(m_text.substr(m_pos, word.size()), word))
            return false;
        if (m_pos + word.size() < m_text.size() && isNameChar(m_text[m_pos + word.size()]))
            return false;
        m_pos += word.size();
        return true;
    }

    // A quoted text; inner quotes are doubled.
    std::string quoted() {
        std::string out;
        // Steps over the opening quote, which the caller has already seen with peek().
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size()) fail("the text has no closing quote");
            char c = m_text[m_pos++];
            // A quote followed by another quote adds one quote to the output and continues:
            // 'it''s' yields it's.
            if (c == '\'') {
                if (peek() != '\'') return out;
                ++m_pos;
            }
            out += c;
        }
    }

    // Collects a sign, digits, dots, e/E and a sign directly after e/E without checking the form.
    // Whether the result is a number is decided by the caller.
    std::string number() {
        std::size_t start = m_pos;
        if (peek() == '-' || peek() == '+') ++m_pos;
        while (m_pos < m_text.size() &&
               (std::isdigit(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '.' ||
                m_text[m_pos] == 'e' || m_text[m_pos] == 'E' ||
                ((m_text[m_pos] == '-' || m_text[m_pos] == '+') &&
                 (m_text[m_pos - 1] == 'e' || m_text[m_pos - 1] == 'E'))))
            ++m_pos;
        return std::string(m_text.substr(start, m_pos - start));
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

TableFilter TableFilter::parse(std::string_view text, const RowCodec& codec) {
    TableFilter f;
    Scanner sc(text);
    // Blank text gives a filter with no terms, which passes every record.
    if (sc.atEnd()) return f;
    std::vector<std::pair<int, KeyPart>> terms;
    do {
        std::string fieldName = sc.name();
        int field = -1;
        // The field name is looked up without regard to letter case, and the first matching field
        // wins.
        for (int i = 0; i < codec.fieldCount() && field < 0; ++i)
            if (equalsIgnoreCase(codec.defs()[static_cast<std::size_t>(i)].name, fieldName))
                field = i;
        if (field < 0) sc.fail("field \"" + fieldName + "\" not found");
        const FieldDef& def = codec.defs()[static_cast<std::size_t>(field)];
        sc.expect('=');
        sc.skipSpace();
        KeyPart key;
        auto mismatch = [&](const char* what) {
            sc.fail(std::string(what) + " cannot be compared with field \"" + def.name + "\"");
        };
        if (sc.peek() == '\'') {
            auto t = std::make_unique<std::string>(sc.quoted());
            // Text and variable-length fields take the quoted bytes as they are. Date and time
            // fields convert the text through keyOfValue, and a ConvertError becomes a positioned
            // Error.
            if (isTextType(def.type) || isVarLengthType(def.type)) {
                key.kind = KeyPart::Bytes;
                key.s = *t;
            } else if (def.type == FieldType::Date || def.type == FieldType::Time ||
                       def.type == FieldType::DateTime) {
                std::string storage;
                try {
                    key = keyOfValue(def, Value(*t), storage);
                } catch (const ConvertError&) {
                    sc.fail("'" + *t + "' is not a date");
                }
            } else {
                mismatch("a text");
            }
            f.m_texts.push_back(std::move(t));
        } else if (bool yes = sc.keyword("true"); yes || sc.keyword("false")) {
            if (def.type != FieldType::Boolean) mismatch("a Boolean");
            key.kind = KeyPart::Bool;
            key.i = yes ? 1 : 0;
        } else {
            std::string n = sc.number();
            double d;
            // An empty token means the value started with something other than a quote, a keyword
            // or a number character.
            if (n.empty() || !tryStrToFloat(n, d))
                sc.fail("a number, a quoted text, True or False is expected");
            std::int64_t i;
            std::string storage;
            if (def.type == FieldType::BCD) {
                if (!textToBcd(n, i)) sc.fail(n + " is not a valid BCD value");
                key.kind = KeyPart::Int;
                key.i = i;
            } else if (isIntegerType(def.type) || isFloatType(def.type)) {
                // Integral text becomes an integer Value and anything else a double: "3" becomes
                // Value(3), while "3.5" and "1e2" become doubles.
                key = tryStrToInt64(n, i) ? keyOfValue(def, Value(i), storage)
                                          : keyOfValue(def, Value(d), storage);
            } else {
                mismatch("a number");
            }
        }
        terms.push_back({field, key});
    } while (sc.keyword("and"));
    // Anything left after the last term other than blanks is an error, for example "a=1 b=2".
    if (!sc.atEnd()) sc.fail("\"and\" or the end is expected");

    // The sort is stable, so text order is kept among the terms of one field.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [field, key] : terms) {
        // A repeated field is compared with its first value. "a=1 and a=2" sets never, while "a=1
        // and a=1" keeps one term.
        if (!f.m_fields.empty() && f.m_fields.back() == field) {
            if (!equalKeys(f.m_query.back(), key, false)) f.m_never = true;
            continue;
        }
        f.m_fields.push_back(field);
        f.m_query.push_back(key);
    }
    return f;
}

bool TableFilter::matches(const TableStore& store, std::uint32_t id) const {
    // The never check comes first because a never filter still holds its fields and keys.
    if (m_never) return false;
    if (m_fields.empty()) return true;
    return RowKeys(store, id, m_fields).equals(m_query.data(), false);
}

} // namespace zerol
