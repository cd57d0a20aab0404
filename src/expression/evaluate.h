#pragma once
// Evaluating a condition text, and the two hooks that resolve the values of
// references and variables left in a text.

#include "expression/token.h"
#include "expression/zr_value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zerol {

class TzrVar;
class TZRSpec;

// The value of a reference or variable when no hook is installed.
inline constexpr std::string_view UnresolvedValue = "-999999999";

// The text value of a question reference (sample: what SetSample gave it,
// or null). Install before evaluating; not per thread.
using SpecValueHook = std::function<std::string(TZRSpec& spec, TSample* sample)>;
extern SpecValueHook OnSpecValue;

// The text value of a variable name.
using VariableValueHook = std::function<std::string(TzrVar& variable)>;
extern VariableValueHook OnVariableValue;

// The value of a condition text; null when the trimmed text is empty.
// Unreadable input gives an error value; a number outside 32 bits, integer
// overflow, division by zero and a ":" or "^" without digits in a reference
// raise ExpressionError. A condition holds when the result is the Y/N value
// true.
TzrValue EvaluateText(std::string_view text);

// The text as a signed 32-bit decimal; ExpressionError when it is not one.
std::int32_t expressionInt(std::string_view text);

} // namespace zerol
