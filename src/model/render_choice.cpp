// The choice question's preview, print text and document paragraphs.

#include "base/format.h"
#include "model/choice.h"
#include "model/render_util.h"

#include <algorithm>

namespace zerol {

std::string TChoice::getPreviewText() {
    const TCodeFrame* frame = codeFrameInUse();
    const int n = render::count(frame);
    render::Lines lines;
    // One column of a shared battery page gets only a drop-down list. Its option values are the
    // code names, and there is no question text or table.
    if (getFlag(flag::ShareBattery)) {
        // One column of a shared battery page: a drop-down list only.
        lines << format("<select name=\"Q%d\" id=\"Q%d\">", {Qnumber, Qnumber});
        for (int i = 0; i < n; ++i)
            lines << format("<option value=\"%s\">%s</option>",
                            {frame->name(i), frame->getData(i)});
        lines << "</select>";
        return lines.text();
    }

    const char* inputKind = getFlag(flag::MultiSelect) ? "CheckBox" : "Radio";
    // At least one column, however the option is set.
    const int columns = std::max(1, getIntOptionValue(opColumnNumber));
    lines << TQuestion::getPreviewText();
    lines << "<table width=\"80%\"><tr>";
    int next = 0;
    for (int c = 0; c < columns; ++c) {
        // The first n % columns columns take one extra code. With 7 codes in 3 columns this gives
        // 3, 2, 2, each 100 / 3 = 33% wide.
        int inColumn = n / columns + (c < n % columns ? 1 : 0);
        lines << format("<td width=%d%%>", {100 / columns});
        for (int k = 0; k < inColumn; ++k, ++next) {
            TCodeItem item = render::codeItem(Qnumber, inputKind, render::codeOr0(*frame, next),
                                              frame->getData(next));
            lines << format("%s %s<br>", {item.InputHtml(), item.getCaption()});
        }
        lines << "</td>";
    }
    lines << "</tr>";
    // An "other, specify" choice adds a full-width row holding only a button.
    if (getFlag(flag::OwS)) {
        lines << "<tr><td colspan=100>";
        lines << "<input type=\"button\" value=\"Press to add other response\">";
        lines << "</td></tr>";
    }
    lines << "</table>";
    return lines.text();
}

std::string TChoice::getPrintText() {
    // The multi-select flag picks the ", " separator in the code list.
    return TQuestion::getPrintText() + getRCodesPrintText(getFlag(flag::MultiSelect));
}

void TChoice::WriteToDocument(DocumentSink& document) {
    TQuestion::WriteToDocument(document);
    if (const TCodeFrame* frame = codeFrameInUse()) writeCodeFrameToDocument(*frame, document);
}

} // namespace zerol
