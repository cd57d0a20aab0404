#pragma once
// Reading the designer's request bodies. None of them is percent-encoded:
// - comma list ("GetQuery", "ExecQuery", "InsertRecord", "SetRecord"):
//   lines joined by ","; a line holding a blank, a control character, a
//   double quote or the delimiter travels between double quotes with inner
//   quotes doubled; "" alone is one empty line;
// - ampersand list (the delete and recode functions): the same with "&";
// - form text "Name=X&Params=A;B;C" / "FunctionName=X&Params=...", whose
//   parameters are joined by ";" and never quoted.

#include <string>
#include <string_view>
#include <vector>

namespace zerol::surveyd {

// Splits a delimited list as the designer writes it. Blanks do not
// separate; a quoted item runs to its closing quote (text after the closing
// quote up to the next delimiter is kept as is).
std::vector<std::string> parseDelimitedList(std::string_view text, char delimiter);

// One "name=value" line split at its first "="; a line without "=" has an
// empty name.
struct NameValue {
    std::string name;
    std::string value;
};
NameValue splitNameValue(std::string_view line);

// "Key=NAME&Params=P" with Key "Name" or "FunctionName". Params is
// everything after the first "&Params=", unchanged. Returns false when the
// body does not have this form.
struct NamedCall {
    std::string name;
    std::string params;
};
bool parseNamedCall(std::string_view body, std::string_view key, NamedCall& out);

// The parameter text split at ";"; an empty text gives no parameters.
std::vector<std::string> splitParams(std::string_view params);

// One file part of a multipart/form-data body.
struct UploadedFile {
    std::string fieldName;
    std::string fileName;
    std::string bytes;
};

} // namespace zerol::surveyd
