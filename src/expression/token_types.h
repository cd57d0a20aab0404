#pragma once
// The kinds of tokens and values of the condition language, with the tables
// the tree builder is steered by.

#include <array>
#include <cstdint>
#include <string_view>

namespace zerol {

// Ordinals are stable: values and tokens share this enumeration.
enum class TokenTypes : std::uint8_t {
    tkNull, GE, LE, GT, LT, NE, EQ, MINUS, PLUS, MULTIPLE, DIVIDE, TOR, TAND,
    TIF, TNOT, TIN, TELSE, IntValue, FloatValue, VARIABLE, ValList, StrVal,
    RANGE, ZRSpec, Expr, LPAR, RPAR, COMMA, BOOL, ERROR
};

inline constexpr std::size_t TokenTypeCount = 30;

constexpr std::size_t ord(TokenTypes k) { return static_cast<std::size_t>(k); }

// Display names; also the text of error tokens ("ERR").
inline constexpr std::array<std::string_view, TokenTypeCount> TokenNames = {
    "Null", ">=", "<=", ">", "<", "!=", "=", "-", "+", "*", "/", "|", "&",
    "->", "!", " in ", "||", "IntValue", "FloatValue", "Variable", "ValList",
    "StrVal", "..", "ZRSpec", "Expr", "(", ")", ",", "Y/N", "ERR"};

// The enumerators' own identifiers, for printing parse trees.
inline constexpr std::array<std::string_view, TokenTypeCount> TokenIdents = {
    "tkNull", "GE", "LE", "GT", "LT", "NE", "EQ", "MINUS", "PLUS", "MULTIPLE",
    "DIVIDE", "TOR", "TAND", "TIF", "TNOT", "TIN", "TELSE", "IntValue",
    "FloatValue", "VARIABLE", "ValList", "StrVal", "RANGE", "ZRSpec", "Expr",
    "LPAR", "RPAR", "COMMA", "BOOL", "ERROR"};

// Binding strength; greater binds tighter, operands are 0.
inline constexpr std::array<std::uint8_t, TokenTypeCount> TokenPrecedence = {
    0, 3, 3, 3, 3, 3, 3, 4, 4, 5, 5, 1, 2, 1, 6, 3, 2, 0, 0, 0, 0, 0, 8, 0,
    0, 0, 0, 0, 0, 0};

// The keywords, in the order the scanner knows them.
inline constexpr std::array<std::string_view, 6> TokenKeywords = {
    "OR", "AND", "IF", "NOT", "IN", "ELSE"};

constexpr std::uint8_t precedence(TokenTypes k) { return TokenPrecedence[ord(k)]; }

constexpr bool IsOperandKind(TokenTypes k) {
    using enum TokenTypes;
    switch (k) {
    case tkNull: case IntValue: case FloatValue: case VARIABLE: case ValList:
    case StrVal: case ZRSpec: case Expr: case BOOL:
        return true;
    default:
        return false;
    }
}

constexpr bool IsOperatorKind(TokenTypes k) {
    return (k >= TokenTypes::GE && k <= TokenTypes::TELSE) || k == TokenTypes::RANGE;
}

inline std::string_view tokenName(TokenTypes k) { return TokenNames[ord(k)]; }
inline std::string_view tokenIdent(TokenTypes k) { return TokenIdents[ord(k)]; }

} // namespace zerol
