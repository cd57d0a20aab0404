#pragma once
// The one exception the condition language raises: a number that is not a
// 32-bit integer (a literal, or the digits after ":" or "^" in a reference)
// and integer overflow or division by zero while evaluating. Unreadable input
// does not raise; it becomes an error value.

#include "base/error.h"

namespace zerol {

class ExpressionError : public Error {
public:
    using Error::Error;
};

} // namespace zerol
