/*
 * Turns the condition text into tokens and builds operator subtrees while scanning. nextToken
 * looks at the first non-space character and picks a routine. Operators and keywords read their
 * right operand at once through withRightOperand, which calls nextToken again, so the depth is
 * counted with Nesting and capped by nestingFull. Each routine advances the shared m_pos and sets
 * m_lastKind to the kind just read, which tells the next nextToken whether a "-" is a minus or a
 * sign. Bad input becomes ERROR tokens; only a reference with ":" or "^" and no number throws.
 */
#include "expression/scanner.h"

#include "base/utf8.h"
#include "expression/evaluate.h"
#include "expression/expression_error.h"

#include <cassert>

namespace zerol::detail {

namespace {

using enum TokenTypes;

// ASCII only: other letters fall through to ERROR tokens.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// After these a "-" is the minus operator, never the sign of a number.
bool endsOperand(TokenTypes k) {
    switch (k) {
    case IntValue: case FloatValue: case VARIABLE: case ValList: case StrVal:
    case RANGE: case ZRSpec: case RPAR: case COMMA: case BOOL:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<TToken> token(TokenTypes kind, std::string_view text) {
    return std::make_unique<TToken>(kind, std::string(text));
}

// Bytes of the character at the start of s: a whole UTF-8 sequence, or one
// byte when it is not a well-formed one.
std::size_t characterLength(std::string_view s) {
    unsigned char lead = static_cast<unsigned char>(s[0]);
    // The lead byte gives the expected length. A truncated or malformed sequence, or a stray
    // continuation byte, counts as one byte, so each bad byte becomes its own ERROR token.
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (n > 1 && (n > s.size() || !isValidUtf8(s.substr(0, n)))) n = 1;
    return n;
}

TokenTypes keywordKind(std::string_view word) {
    // The length test skips the comparisons for words that cannot be keywords. kinds runs in step
    // with TokenKeywords, which must list at most six words in this order.
    if (word.size() < 2 || word.size() > 4) return tkNull;
    static constexpr TokenTypes kinds[] = {TOR, TAND, TIF, TNOT, TIN, TELSE};
    for (std::size_t i = 0; i < TokenKeywords.size(); ++i)
        if (equalsIgnoreCase(word, TokenKeywords[i])) return kinds[i];
    return tkNull;
}

} // namespace

bool Scanner::nestingFull() {
    if (m_depth < MaxNesting) return false;
    // Unwinding by plain returns: every loop above stops at the end of the
    // text, which costs far less than an exception through hundreds of frames.
    m_tooDeep = true;
    // With pos at the end, every loop and routine on the stack ends at its next test. m_lastKind
    // marks the end state as an error.
    m_pos = m_text.size();
    m_lastKind = ERROR;
    return true;
}

std::unique_ptr<TToken> Scanner::nextToken(TokenTypes prevKind) {
    // The check comes before Nesting, so the depth never goes past MaxNesting.
    if (nestingFull()) return token(ERROR, NestingTooDeep);
    // The level stays counted through any group, list, reference or right operand read below this
    // call.
    Nesting nesting(*this);
    while (inside() && at() == ' ') ++m_pos;
    if (!inside()) {
        m_lastKind = tkNull;
        return token(tkNull, {});
    }
    char c = at();
    switch (c) {
    case '"':
        return parseString();
    case '#':
        return parseSpec();
    case '(':
        return parseGroup(true);
    case '[':
        return parseSet(']');
    case ',':
        // A comma is handed back as a token; the list parser treats it as the separator.
        ++m_pos;
        m_lastKind = COMMA;
        return token(COMMA, ",");
    case '-':
        // A "-" is a sign only after a non-operand and directly before a digit: "x=-5" reads the
        // literal -5, while "x-5" and "- 5" read the minus operator.
        if (!endsOperand(prevKind) && m_pos + 1 < m_text.size() && isDigit(m_text[m_pos + 1]))
            return parseNumber();
        return parseOperator();
    // ":" and "." reach parseOperator too; a lone one becomes an operator of kind tkNull.
    case '!': case '&': case '*': case '+': case '.': case '/': case ':':
    case '<': case '=': case '>': case '|': case '~':
        return parseOperator();
    default:
        break;
    }
    if (isDigit(c)) return parseNumber();
    if (isLetter(c)) return parseWord();
    // Any other character becomes one ERROR token of its whole UTF-8 sequence.
    std::size_t n = characterLength(m_text.substr(m_pos));
    auto t = token(ERROR, m_text.substr(m_pos, n));
    m_pos += n;
    m_lastKind = ERROR;
    return t;
}

// No decimal point is read: "1.5" gives 1, then the "." operator with 5 as its operand.
std::unique_ptr<TToken> Scanner::parseNumber() {
    std::size_t start = m_pos;
    if (inside() && at() == '-') ++m_pos;
    while (inside() && isDigit(at())) ++m_pos;
    m_lastKind = IntValue;
    return token(IntValue, from(start));
}

std::unique_ptr<TToken> Scanner::parseWord() {
    std::size_t start = m_pos;
    while (inside() && (isDigit(at()) || isLetter(at()) || at() == '_')) ++m_pos;
    std::string_view word = from(start);
    // Keywords match without regard to case and read their right operand at once.
    if (TokenTypes k = keywordKind(word); k != tkNull) {
        m_lastKind = k;
        return withRightOperand(std::make_unique<TOperand>(k, std::string(word)));
    }
    std::unique_ptr<TToken> t;
    if (equalsIgnoreCase(word, "TRUE") || equalsIgnoreCase(word, "FALSE")) {
        t = token(BOOL, word);
        // Both words have already matched, so the length alone tells them apart: 4 for TRUE, 5 for
        // FALSE.
        t->setValue(TzrValue::boolean(word.size() == 4));
    } else if (equalsIgnoreCase(word, "NULL")) {
        t = token(tkNull, word);
    } else {
        // Every other word becomes a variable, including words with digits or "_" after the first
        // letter.
        t = std::make_unique<TzrVar>(std::string(word));
    }
    m_lastKind = t->Kind();
    return t;
}

std::unique_ptr<TToken> Scanner::parseString() {
    stepOver();
    std::size_t start = m_pos;
    while (inside() && at() != '"') m_pos += at() == '\\' ? 2 : 1;
    if (!inside()) {
        // A backslash as the last byte moves pos one past the text; this puts it back at the end.
        m_pos = m_text.size();
        m_lastKind = ERROR;
        return token(ERROR, "Quotation (\") mismatch");
    }
    // The text lies between the quotes, with the backslashes kept as written.
    auto t = token(StrVal, from(start));
    ++m_pos;
    m_lastKind = StrVal;
    return t;
}

std::unique_ptr<TToken> Scanner::parseOperator() {
    struct Pair {
        char second;
        TokenTypes kind;
    };
    if (!inside()) return token(tkNull, {});
    char c = at();
    TokenTypes kind = tkNull;
    // Each operator character may pair with up to two second characters; '\0' marks an unused
    // slot.
    Pair pairs[2] = {{'\0', tkNull}, {'\0', tkNull}};
    switch (c) {
    case '!': kind = TNOT; pairs[0] = {'=', NE}; break;
    case '&': kind = TAND; break;
    case '*': kind = MULTIPLE; break;
    case '+': kind = PLUS; break;
    // "->" is TIF, and "||" below is TELSE, which together form "c -> a || b".
    case '-': kind = MINUS; pairs[0] = {'>', TIF}; break;
    case '.': kind = tkNull; pairs[0] = {'.', RANGE}; break;
    case '/': kind = DIVIDE; break;
    case '<': kind = LT; pairs[0] = {'=', LE}; pairs[1] = {'>', NE}; break;
    case '=': kind = EQ; break;
    case '>': kind = GT; pairs[0] = {'=', GE}; break;
    case '|': kind = TOR; pairs[0] = {'|', TELSE}; break;
    case '~': kind = TIN; break;
    default: kind = tkNull; break; // ':'
    }
    // pos steps over the first character before the second is looked at.
    std::size_t start = m_pos++;
    if (inside()) {
        for (const Pair& p : pairs) {
            if (p.second != '\0' && at() == p.second) {
                kind = p.kind;
                ++m_pos;
                break;
            }
        }
    }
    m_lastKind = kind;
    return withRightOperand(std::make_unique<TOperand>(kind, std::string(from(start))));
}

std::unique_ptr<TToken> Scanner::withRightOperand(std::unique_ptr<TToken> op) {
    TToken* self = op.get();
    // The operator's own kind is passed as prevKind, so a "-" right after it is a sign: "x=-5".
    std::unique_ptr<TToken> root = TToken::Attach(std::move(op), nextToken(self->Kind()), false);
    if (root.get() == self) return root;
    // The right operand was an operator binding no tighter (as in "!!x"),
    // which took this one as its left operand; this operator is the token
    // read here, and stays without a right operand.
    assert(root->Left() == self);
    return root->takeLeft();
}

std::unique_ptr<TZRSpec> Scanner::parseSpec() {
    auto spec = std::make_unique<TZRSpec>();
    // Too deep, an empty reference is returned; the caller sees tooDeep and drops it.
    if (nestingFull()) return spec;
    Nesting nesting(*this);
    std::size_t start = m_pos;
    stepOver();
    spec->setQPart(parseSpecHead());
    auto number = [&](char mark) {
        // An empty number or a lone "-" throws at once; expressionInt throws for digits outside 32
        // bits.
        std::unique_ptr<TToken> n = parseNumber();
        if (n->Text().empty() || n->Text() == "-")
            throw ExpressionError("Reference \"" + std::string(from(start)) + "\" has no number after \"" +
                                  mark + "\"");
        return expressionInt(n->Text());
    };
    bool more = true;
    // The parts may come in any order and may repeat; each "$" adds another sub part.
    while (more && inside()) {
        switch (at()) {
        case '$':
            spec->addSubPart(parseSpecPart());
            break;
        case '@':
            spec->setCodePart(parseSpecPart());
            break;
        case ':':
            ++m_pos;
            spec->setColonValue(number(':'));
            break;
        case '^':
            ++m_pos;
            // The number after "^" is stored in its canonical form: "^007" is stored as "7".
            spec->setCaretText(std::to_string(number('^')));
            break;
        default:
            more = false;
        }
    }
    if (spec->HasWildcard() && inside() && at() == '(') spec->setArgs(parseSet(')'));
    spec->setText(std::string(from(start)));
    m_lastKind = ZRSpec;
    return spec;
}

std::unique_ptr<TToken> Scanner::parseSpecHead() {
    if (inside()) {
        char c = at();
        if (c == '*') {
            ++m_pos;
            return token(StrVal, "*");
        }
        if (isDigit(c)) return parseNumber();
        if (isLetter(c)) return parseWord();
    }
    // pos does not move, so the character that follows is read by the loop in parseSpec.
    return token(ERROR, tokenName(ERROR));
}

std::unique_ptr<TToken> Scanner::parseSpecPart() {
    stepOver();
    // The "$" or "@" is stepped over first; at the end of the text the part is a tkNull token.
    if (!inside()) return token(tkNull, {});
    char c = at();
    switch (c) {
    case '#':
        return parseSpec();
    case '(':
        return parseGroup(true);
    case '[':
        return parseSet(']');
    case '*': case '?': case '_':
        ++m_pos;
        // token copies the character into its own string before c goes out of scope.
        return token(StrVal, std::string_view(&c, 1));
    default:
        if (isDigit(c)) return parseNumber();
        return token(ERROR, tokenName(ERROR));
    }
}

} // namespace zerol::detail
