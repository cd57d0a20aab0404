#pragma once
// The condition of "dbfDeleteARecord", read in a restricted form instead of
// being run as SQL: terms "column = number" or "column = 'text'" (inner
// quotes doubled) joined by "and", blanks anywhere between tokens, each
// column at most once and only the columns the table allows.

#include "surveyd/catalogue.h"

#include <string_view>
#include <vector>

namespace zerol::surveyd {

struct ConditionTerm {
    const Column* column;
    Value value; // as stored: integer columns hold integers
};

// Throws RequestError (400) saying what is wrong and where.
std::vector<ConditionTerm> parseDeleteCondition(const RecordTable& table, std::string_view where);

} // namespace zerol::surveyd
