#pragma once
// The byte forms of the server protocol: how a request body is written and
// how a reply text is read. Every byte here is part of the contract with the
// survey server; nothing is percent-encoded.

#include "base/string_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerol::wire {

// The lines joined by ','. A line holding a character of code 0 to 32, a
// double quote or a comma travels between double quotes with inner double
// quotes doubled; a list of one empty line is written "\"\"".
std::string commaList(const std::vector<std::string>& lines);
std::string commaList(const StringList& lines);

// The lines joined by '&' and quoted as in commaList with '&' in place of
// ','. quoteBlanks false: only code 0, a double quote and '&' force quotes
// (the delete form); true: code 0 to 32 as well (the recode form).
std::string ampersandList(const std::vector<std::string>& lines, bool quoteBlanks);

// The "Params" text: the texts joined by ';', nothing quoted or escaped.
std::string parameterText(const std::vector<std::string>& params);

// "Name=<function>&Params=<params>" and "FunctionName=<function>&Params=<params>".
std::string dataSetForm(std::string_view function, const std::vector<std::string>& params);
std::string functionForm(std::string_view function, const std::vector<std::string>& params);

// A random boundary: eight upper-case hexadecimal digits followed by
// "_Synapse_boundary", drawn again while "--" + boundary occurs in content.
std::string newBoundary(std::string_view content);

// The body of a one-file multipart upload. A double quote, CR or LF in the
// field or file name is written %22, %0D, %0A, so that neither can end the
// part header early.
std::string multipartBody(std::string_view boundary, std::string_view fieldName,
                          std::string_view fileName, std::string_view bytes);
std::string multipartContentType(std::string_view boundary);

// A reply as Boolean: a decimal number (zero false, any other true) or True /
// False in any letter case. Anything else throws ConvertError
// "\"<text>\" is not a valid boolean.".
bool readBoolean(std::string_view text);

// A reply as a 32-bit decimal integer (optional sign). Anything else throws
// ConvertError "\"<text>\" is an invalid integer".
std::int32_t readInteger(std::string_view text);

} // namespace zerol::wire
