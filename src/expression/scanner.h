#pragma once
// The scanner's working state, shared by the token routines and the group
// and list parsers. Not part of the layer's interface.

#include "expression/parser.h"

namespace zerol::detail {

class Scanner {
public:
    Scanner(std::string_view text, std::size_t& pos) : m_text(text), m_pos(pos) {}

    std::unique_ptr<TToken> nextToken(TokenTypes prevKind);
    std::unique_ptr<TToken> parseNumber();
    std::unique_ptr<TToken> parseWord();
    std::unique_ptr<TToken> parseString();
    std::unique_ptr<TToken> parseOperator();
    std::unique_ptr<TZRSpec> parseSpec();
    std::unique_ptr<TToken> parseSpecHead();
    std::unique_ptr<TToken> parseSpecPart();
    std::unique_ptr<TExpression> parseGroup(bool skipOpen);
    std::unique_ptr<TZRSet> parseSet(char closeChar);

    // Nesting went past MaxNesting: pos was moved to the end of the text so
    // that every open level ends at once, and the result is to be dropped.
    bool tooDeep() const { return m_tooDeep; }

private:
    friend class Nesting;

    bool inside() const { return m_pos < m_text.size(); }
    char at() const { return m_text[m_pos]; }
    // Steps over the character at pos; never past the end of the text.
    void stepOver() {
        if (inside()) ++m_pos;
    }
    // The source from start up to pos (both may lie past the end).
    std::string_view from(std::size_t start) const {
        return start < m_text.size() ? m_text.substr(start, m_pos - start) : std::string_view();
    }
    // At MaxNesting: gives up on the text (see tooDeep) and answers true.
    bool nestingFull();
    // An operator or keyword that scans its right operand at once.
    std::unique_ptr<TToken> withRightOperand(std::unique_ptr<TToken> op);

    std::string_view m_text;
    std::size_t& m_pos;
    int m_depth = 0;
    bool m_tooDeep = false;
    // Kind of the token that ends where the next one starts; decides
    // whether a "-" in a group is an operator or a sign.
    TokenTypes m_lastKind = TokenTypes::tkNull;
};

// Counts one level of nesting for as long as it lives.
class Nesting {
public:
    explicit Nesting(Scanner& s) : m_s(s) { ++m_s.m_depth; }
    ~Nesting() { --m_s.m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Scanner& m_s;
};

} // namespace zerol::detail
