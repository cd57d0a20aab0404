#pragma once
// Text pieces of an OpenDocument file: safe XML character data, paragraph
// content with its blanks and tabs kept, and style names.

#include <string>
#include <string_view>

namespace zerol {

// s as text an XML 1.0 file may hold: a byte sequence that is not UTF-8
// becomes U+FFFD, characters XML forbids (control characters other than
// tab, CR and LF, U+FFFE, U+FFFF) are dropped.
std::string xmlSafeText(std::string_view s);

// s with &, <, > and " written as entities (s must be XML-safe already).
std::string xmlEscape(std::string_view s);

// One line of paragraph text (no line breaks in it) as paragraph content:
// a tab becomes <text:tab/>, and every blank that a reader would otherwise
// collapse or drop (at either end, or after another blank or a tab) is
// written as <text:s/>, so the line reads back exactly as given.
std::string odfLineContent(std::string_view line);

// The style:name of a style shown as displayName ("Heading 6" gives
// "Heading_20_6"): every character other than an ASCII letter or digit
// becomes "_" + its code in hex + "_"; a name that would start with a
// digit gets a leading "_".
std::string odfStyleName(std::string_view displayName);

} // namespace zerol
