#pragma once
// The scanner and the tree builder of the condition language. They are
// interleaved: an operator scans its right operand at once, and a bracket or
// parenthesis runs the list or group parser.
//
// Every routine takes the text and a 0-based byte position that it advances,
// and returns a new token that the caller owns. None of them fails on bad
// input: unreadable pieces become tokens of kind ERROR. Input nested more
// than MaxNesting deep (brackets, parentheses, chains of operators or of
// references) gives an error token with the text "Expression nested too
// deeply" in place of the whole result and moves pos to the end of the text.
// The one exception is ExpressionError from a reference whose ":" or "^" is
// not followed by a 32-bit number.

#include "expression/token.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace zerol {

inline constexpr int MaxNesting = 256;
inline constexpr std::string_view NestingTooDeep = "Expression nested too deeply";

// One token at pos, spaces before it skipped (only the space character).
// prevKind is the kind of the token before it: after an operand a "-" is
// the minus operator, elsewhere the sign of a number that follows at once.
// Past the end of the text: a token of kind tkNull with empty text.
std::unique_ptr<TToken> NextToken(std::string_view text, std::size_t& pos, TokenTypes prevKind);

// An optional "-" and the digits that follow (kind IntValue; the text may be
// empty or "-", which fails only when evaluated).
std::unique_ptr<TToken> ParseNumber(std::string_view text, std::size_t& pos);
// A word of letters, digits and "_": a keyword operator (with its right
// operand), TRUE, FALSE, NULL or a TzrVar.
std::unique_ptr<TToken> ParseWord(std::string_view text, std::size_t& pos);
// A double-quoted string (pos at the opening quote); a backslash keeps the
// next character in the string. Unclosed: an error token.
std::unique_ptr<TToken> ParseString(std::string_view text, std::size_t& pos);
// An operator of one or two characters, with its right operand.
std::unique_ptr<TToken> ParseOperator(std::string_view text, std::size_t& pos);

// A question reference; pos is at its "#". The reference's Text is its
// source, from the "#" up to the new pos. With a sample, SetSample(sample)
// is called on it.
std::unique_ptr<TZRSpec> ParseSpec(std::string_view text, std::size_t& pos);
std::unique_ptr<TZRSpec> ParseSpec(std::string_view text, std::size_t& pos, TSample* sample);
// The question part, pos just after "#".
std::unique_ptr<TToken> ParseSpecHead(std::string_view text, std::size_t& pos);
// A part after "$" or "@"; pos at that character.
std::unique_ptr<TToken> ParseSpecPart(std::string_view text, std::size_t& pos);

// A group; with skipOpen, pos is at "(" and the group ends after its ")".
// Without, it runs to the end of the text or to a stray ")" or ",".
std::unique_ptr<TExpression> ParseGroup(std::string_view text, bool skipOpen, std::size_t& pos);
// A list; closeChar is ']' (pos at "["), ')' for the arguments of a
// reference (pos at "("), or '\0' for a bare list running to the end of the
// text such as "1,3..5,7". Unclosed, the list has kind ERROR.
std::unique_ptr<TZRSet> ParseSet(std::string_view text, char closeChar, std::size_t& pos);
// The whole text as one group.
std::unique_ptr<TExpression> ParseExpression(std::string_view text);

} // namespace zerol
