// The scale question's preview (print text and document are the base ones).

#include "base/format.h"
#include "model/render_util.h"
#include "model/scale.h"

namespace zerol {

namespace {

// One horizontal-scale row is a header cell with the label, then size unnamed radio cells, one per
// scale point.
std::string oneHScaleRow(std::string_view label, int size) {
    std::string row = format("<tr><th>%s</th>", {label});
    for (int i = 0; i < size; ++i)
        row += "<td align=center><input type=radio></td>";
    return row + "</tr>";
}

// One slider row is the label, then a single cell with min, a range input and max; for options 1
// and 10 the cell reads "1 <range> 10".
std::string oneSlideRow(std::string_view label, std::int32_t min, std::int32_t max) {
    return format("<tr><th>%s</th>", {label}) +
           format("<td align=center>%d <input type=\"range\" size=40> %d</td>", {min, max}) +
           "</tr>";
}

} // namespace

// The scale preview appends a table to the base preview; its content is chosen by QType, and any
// other kind gets an empty table.
std::string TSCale::getPreviewText() {
    const TCodeFrame* points = codeFrameInUse();
    const TCodeFrame* battery = batteryInUse();
    const int n = render::count(points);
    const int rows = render::count(battery);
    render::Lines lines;
    lines << TQuestion::getPreviewText();
    lines << "<table>";
    if (QType() == kind::HorizontalScale) {
        lines << "<tr>";
        lines << "<th></th>";
        // Each point header gets 65 / n percent, so four points give 16 each; the division sits
        // inside the loop and is skipped when the frame has no points.
        for (int i = 0; i < n; ++i)
            lines << format("<th width=\"%d%%\" align=\"center\" "
                            "style=\"background-color:#E3F4E3\">%s</th>",
                            {65 / n, points->getData(i)});
        lines << "</tr>";
        for (int i = 0; i < rows; ++i)
            lines << oneHScaleRow(battery->getData(i), n);
        // A scale without battery elements still shows one unlabelled row, so the answer layout
        // stays visible in the preview.
        if (rows == 0) lines << oneHScaleRow("", n);
    } else if (QType() == kind::SlideScale) {
        // Both slider ends come from the item's integer options and are the same on every row.
        std::int32_t min = getIntOptionValue(opMinValue), max = getIntOptionValue(opMaxValue);
        for (int i = 0; i < rows; ++i)
            lines << oneSlideRow(battery->getData(i), min, max);
        if (rows == 0) lines << oneSlideRow("", min, max);
    }
    lines << "</table>";
    return lines.text();
}

} // namespace zerol
