#pragma once
// The two decimal forms of the dataset packet: BCD (a signed 64-bit integer
// holding the value times 10000) and formatted BCD (a 34-byte record:
// precision, sign bit 0x80 plus scale, then up to 64 packed digits, high
// nibble first).

#include <cstdint>
#include <string>
#include <string_view>

namespace zerol {

constexpr std::size_t kFmtBcdSize = 34;

// "1.25", "-99999.9999", "0": the value of a BCD image in plain decimal.
std::string bcdToText(std::int64_t scaled);
// Decimal text (optional sign, digits, optional fraction) to the BCD image;
// fraction digits beyond four are rounded half to even. False when the text
// is not a decimal number or does not fit.
bool textToBcd(std::string_view text, std::int64_t& scaled);

// The value of a formatted BCD record in plain decimal; "" when the record
// is not well formed.
std::string fmtBcdToText(std::string_view image);
// Decimal text to a formatted BCD record (leading and trailing zeros
// dropped, as the platform stores them). False when the text is not a
// decimal number or has more than 64 digits.
bool textToFmtBcd(std::string_view text, std::string& image);

} // namespace zerol
