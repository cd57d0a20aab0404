// The base item's page text: the error line, the question text and a break.
// The preview of the reaction-time and trade-off items shows their pages.

#include "base/format.h"
#include "model/question.h"

namespace zerol {

std::string TQuestion::getWebText() {
    if (!DesignMode) return {};
    std::string qtext = QName().empty() ? WebQText : format("[%s] %s", {QName(), WebQText});
    StringList lines;
    lines.add(format("<div id=E%d class=\"ErrorMessage\">** %s</div>",
                     {Qnumber, "You have to answer to this question"}));
    lines.add(format("<p class=\"qtext\">%s</p>", {qtext}));
    lines.add("<br />");
    return lines.text();
}

} // namespace zerol
