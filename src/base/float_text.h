#pragma once
// Float text of the format routine's "%f %e %g %n %m" and of floatToStr.
// Digits come from the exact binary value of the double, and a cut digit of
// 5 or more rounds away from zero, so 2.5 gives "3" and 0.125 with two
// decimals "0.13", while 1.005 (just below 1.005) gives "1.00".

#include <string>

namespace zerol::detail {

// type is one of 'F', 'E', 'G', 'N', 'M'; precision -1 means the default.
std::string formatFloat(char type, double value, int precision);

} // namespace zerol::detail
