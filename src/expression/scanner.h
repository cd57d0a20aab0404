#pragma once
// The scanner's working state, shared by the token routines and the group
// and list parsers. Not part of the layer's interface.

#include "expression/parser.h"

namespace zerol::detail {

struct TooDeep {};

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

    std::string_view text() const { return m_text; }
    std::size_t& pos() { return m_pos; }

private:
    friend class Nesting;

    bool inside() const { return m_pos < m_text.size(); }
    char at() const { return m_text[m_pos]; }
    // The source from start up to pos (both may lie past the end).
    std::string_view from(std::size_t start) const {
        return start < m_text.size() ? m_text.substr(start, m_pos - start) : std::string_view();
    }
    // An operator or keyword that scans its right operand at once.
    std::unique_ptr<TToken> withRightOperand(std::unique_ptr<TToken> op);

    std::string_view m_text;
    std::size_t& m_pos;
    int m_depth = 0;
    // Kind of the token that ends where the next one starts; decides
    // whether a "-" in a group is an operator or a sign.
    TokenTypes m_lastKind = TokenTypes::tkNull;
};

// Counts one level of nesting for as long as it lives.
class Nesting {
public:
    explicit Nesting(Scanner& s) : m_s(s) {
        if (++m_s.m_depth > MaxNesting) {
            --m_s.m_depth;
            throw TooDeep{};
        }
    }
    ~Nesting() { --m_s.m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Scanner& m_s;
};

} // namespace zerol::detail
