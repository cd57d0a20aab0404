#pragma once
// Piping: references to earlier answers inside texts, replaced by the
// respondent's answers while a page is produced; option expressions.

#include <cstdint>
#include <string>

namespace zerol {

class TSample;

// The value of an option expression for a respondent: the text piped and
// evaluated; 0 when the result is not an integer.
std::int32_t optionExpressionValue(TSample* sample, const std::string& text);

} // namespace zerol
