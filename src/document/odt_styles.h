#pragma once
// styles.xml of the printed questionnaire: the page, and the paragraph
// styles the export uses with their looks.

#include <set>
#include <string>

namespace zerol {

// Declares every style of used (display names); the export's own styles get
// their looks, any other name a plain paragraph style based on "Standard".
std::string odtStylesXml(const std::set<std::string>& used);

} // namespace zerol
