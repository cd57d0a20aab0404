/*
 * Builds groups and lists on the Scanner, and wraps each Scanner routine for callers that hold a
 * text and a position. Every wrapper makes a Scanner bound to the caller's pos, runs one routine,
 * and checks tooDeep: when nesting overflowed, the partial tree is dropped and a small result of
 * the same type carrying NestingTooDeep is returned. The group parser hands each token to
 * TExpression::add. The list parser chains the tokens between commas into one element with Attach.
 */
#include "expression/parser.h"

#include "expression/scanner.h"

namespace zerol {

namespace detail {

std::unique_ptr<TExpression> Scanner::parseGroup(bool skipOpen) {
    auto group = std::make_unique<TExpression>();
    std::size_t start = m_pos;
    if (skipOpen) stepOver();
    // A group starts with no operand before it, so "-1" at its start, or "(-1)", reads as a
    // negative literal.
    m_lastKind = skipOpen ? TokenTypes::LPAR : TokenTypes::tkNull;
    while (inside()) {
        char c = at();
        if (c == ' ') {
            ++m_pos;
        } else if (c == ')' && skipOpen) {
            ++m_pos;
            break;
        } else if (c == ')' || c == ',') {
            // A stray ")" at the top level, or a comma, ends the group with an error.
            group->add(std::make_unique<TToken>(TokenTypes::ERROR, std::string()));
            ++m_pos;
            break;
        } else {
            // The kind of the token just read, not of the last one attached:
            // in "x=5-1" the "-" follows the operand 5, not the operator "=".
            group->add(nextToken(m_lastKind));
        }
    }
    // The text is the source from start, parentheses included.
    group->setText(std::string(from(start)));
    // A finished group counts as an operand, so in "(1)-2" the "-" is the minus operator.
    m_lastKind = TokenTypes::RPAR;
    return group;
}

std::unique_ptr<TZRSet> Scanner::parseSet(char closeChar) {
    auto set = std::make_unique<TZRSet>();
    std::size_t start = m_pos;
    if (closeChar != '\0') stepOver();
    std::unique_ptr<TToken> element;
    // A "]" stops the loop whatever closeChar is.
    while (inside() && at() != ']') {
        char c = at();
        if (c == closeChar) break;
        if (c == ' ') {
            ++m_pos;
            continue;
        }
        // Read as after a comma: a "-" in a list is always an operator.
        std::unique_ptr<TToken> t = nextToken(TokenTypes::COMMA);
        if (t->Kind() == TokenTypes::COMMA) {
            if (element) set->addElement(std::move(element));
        } else if (element) {
            element = TToken::Attach(std::move(element), std::move(t), true);
        } else {
            element = std::move(t);
        }
    }
    // With a closer, the list is unclosed when the text ran out. A bare list is unclosed when the
    // loop stopped with text left, that is, at a "]" or a NUL byte.
    bool unclosed = closeChar != '\0' ? !inside() : inside();
    if (unclosed) {
        // On error the stopping character is stepped over and the pending element is not added.
        stepOver();
        set->setKind(TokenTypes::ERROR);
    } else {
        if (closeChar != '\0') stepOver();
        if (element) set->addElement(std::move(element));
    }
    set->setText(std::string(from(start)));
    // The next token sees a list or an error, which decides how a following "-" reads.
    m_lastKind = set->Kind();
    return set;
}

} // namespace detail

namespace {

using detail::Scanner;

// What a routine gives for a text nested too deeply: pos at the end, and
// an error token (the text NestingTooDeep) in place of the whole result.
std::unique_ptr<TToken> tooDeepToken() {
    return std::make_unique<TToken>(TokenTypes::ERROR, std::string(NestingTooDeep));
}

// A start at or past the end gives an empty view rather than throwing from substr.
std::string_view sourceFrom(std::string_view text, std::size_t start) {
    return start < text.size() ? text.substr(start) : std::string_view();
}

template <typename Parse>
std::unique_ptr<TToken> token(std::string_view text, std::size_t& pos, Parse parse) {
    // The Scanner holds pos by reference, so the routine advances the caller's pos directly; when
    // too deep, pos is already at the end.
    Scanner s(text, pos);
    std::unique_ptr<TToken> t = parse(s);
    return s.tooDeep() ? tooDeepToken() : std::move(t);
}

} // namespace

std::unique_ptr<TToken> NextToken(std::string_view text, std::size_t& pos, TokenTypes prevKind) {
    return token(text, pos, [&](Scanner& s) { return s.nextToken(prevKind); });
}

std::unique_ptr<TToken> ParseNumber(std::string_view text, std::size_t& pos) {
    return token(text, pos, [](Scanner& s) { return s.parseNumber(); });
}

std::unique_ptr<TToken> ParseWord(std::string_view text, std::size_t& pos) {
    return token(text, pos, [](Scanner& s) { return s.parseWord(); });
}

std::unique_ptr<TToken> ParseString(std::string_view text, std::size_t& pos) {
    return token(text, pos, [](Scanner& s) { return s.parseString(); });
}

std::unique_ptr<TToken> ParseOperator(std::string_view text, std::size_t& pos) {
    return token(text, pos, [](Scanner& s) { return s.parseOperator(); });
}

std::unique_ptr<TToken> ParseSpecHead(std::string_view text, std::size_t& pos) {
    return token(text, pos, [](Scanner& s) { return s.parseSpecHead(); });
}

std::unique_ptr<TToken> ParseSpecPart(std::string_view text, std::size_t& pos) {
    return token(text, pos, [](Scanner& s) { return s.parseSpecPart(); });
}

std::unique_ptr<TZRSpec> ParseSpec(std::string_view text, std::size_t& pos) {
    std::size_t start = pos;
    Scanner s(text, pos);
    std::unique_ptr<TZRSpec> spec = s.parseSpec();
    if (!s.tooDeep()) return spec;
    // The replacement has an error question part, and its text is the source from start, which
    // runs to the end because pos was moved there.
    spec = std::make_unique<TZRSpec>();
    spec->setQPart(tooDeepToken());
    spec->setText(std::string(sourceFrom(text, start)));
    return spec;
}

std::unique_ptr<TZRSpec> ParseSpec(std::string_view text, std::size_t& pos, TSample* sample) {
    std::unique_ptr<TZRSpec> spec = ParseSpec(text, pos);
    // SetSample is also called on a too-deep replacement.
    spec->SetSample(sample);
    return spec;
}

std::unique_ptr<TExpression> ParseGroup(std::string_view text, bool skipOpen, std::size_t& pos) {
    std::size_t start = pos;
    Scanner s(text, pos);
    std::unique_ptr<TExpression> group = s.parseGroup(skipOpen);
    if (!s.tooDeep()) return group;
    group = std::make_unique<TExpression>();
    // The replacement group holds the single error token, so it evaluates to that error.
    group->add(tooDeepToken());
    group->setText(std::string(sourceFrom(text, start)));
    return group;
}

std::unique_ptr<TZRSet> ParseSet(std::string_view text, char closeChar, std::size_t& pos) {
    Scanner s(text, pos);
    std::unique_ptr<TZRSet> set = s.parseSet(closeChar);
    if (!s.tooDeep()) return set;
    // Unlike the group, the replacement set's text is NestingTooDeep itself, which
    // TZRSet::evaluateSelf turns into the error message.
    set = std::make_unique<TZRSet>();
    set->setKind(TokenTypes::ERROR);
    set->setText(std::string(NestingTooDeep));
    return set;
}

std::unique_ptr<TExpression> ParseExpression(std::string_view text) {
    std::size_t pos = 0;
    return ParseGroup(text, false, pos);
}

} // namespace zerol
