#pragma once
// A parse tree as one line, for users checking how a condition was read and
// for tests. A token with a Left or a Right prints as its kind's identifier
// and (left,right), "_" for a missing side: q1=1 & q2=2 reads
// TAND(EQ(q1,1),EQ(q2,2)). A token without children prints its Text, an
// error token as ERR"text". A nested group prints as ( root ), a list as
// [ elements joined by "," ], a reference as its Text; one of these that
// has a Left prints as KIND(left,form). A top-level group prints its root
// alone, "_" when it has none.

#include "expression/token.h"

#include <string>

namespace zerol {

std::string TreeText(const TExpression& group);
std::string TreeText(const TToken& token);

} // namespace zerol
