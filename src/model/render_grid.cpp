// The grid question's preview, print text and document table.

#include "base/format.h"
#include "model/document_sink.h"
#include "model/grid.h"
#include "model/render_util.h"

namespace zerol {

namespace {

// Every other row (or column) is tinted so that the eye keeps its line.
constexpr const char* kTint = "style=\"background-color:#E0E5FA\"";

// Odd 0-based indices are tinted, so the second, fourth and later rows or columns are tinted.
const char* tint(int i) {
    return i % 2 == 1 ? kTint : "";
}

// These two subtypes turn the grid: codes become rows and battery elements become columns.
bool isVertical(const TQuestion& q) {
    std::int32_t sub = q.getIntOptionValue(opSubType);
    return sub == kind::ExclusiveGrid || sub == kind::VerticalGrid;
}

} // namespace

std::string TGrid::getPreviewText() {
    const TCodeFrame* codes = codeFrameInUse();
    const TCodeFrame* battery = batteryInUse();
    const int n = render::count(codes);
    const int m = render::count(battery);
    const char* inputKind = getFlag(flag::MultiSelect) ? "CheckBox" : "Radio";

    render::Lines lines;
    lines << TQuestion::getPreviewText();
    lines << format("<table id=\"%s\" cellpadding=3 border=1 cellspacing=0>", {TableId()});
    // The corner cell above the row labels; a stray quote after "th" would
    // make it an unknown tag and shift the header one column left.
    lines << "<tr><th></th>";
    // In the horizontal layout the codes head the columns and each battery element is a row.
    if (!isVertical(*this)) {
        for (int i = 0; i < n; ++i)
            lines << format("<th width=\"%d%%\" align=\"center\" "
                            "style=\"background-color:#E3F4E3\">%s</th>",
                            {65 / n, codes->getData(i)});
        lines << "</tr>";
        for (int r = 0; r < m; ++r) {
            lines << format("<tr %s><th>%s</th>", {tint(r), battery->getData(r)});
            for (int i = 0; i < n; ++i) {
                // Each cell is an input for that column's code, or 0 when codeOr0 gives no code.
                TCodeItem cell = render::codeItem(Qnumber, inputKind, render::codeOr0(*codes, i));
                lines << format("<td align=center>%s</td>", {cell.InputHtml()});
            }
            lines << "</tr>";
        }
    } else {
        // In the vertical layout the battery elements head the columns, tinted by column index,
        // and each code is a row.
        for (int j = 0; j < m; ++j)
            lines << format("<th align=center %s>%s</th>", {tint(j), battery->getData(j)});
        lines << "</tr>";
        for (int i = 0; i < n; ++i) {
            lines << format("<tr><th style=\"background-color:#E3F4E3\">%s</th>",
                            {codes->getData(i)});
            for (int j = 0; j < m; ++j) {
                // Each element (column) is its own answer group, as on the page.
                TCodeItem cell = render::codeItem(Qnumber, inputKind, render::codeOr0(*battery, j));
                // A grid-element cell is rendered with the row's code as well as the column
                // element's code.
                cell.gridElement = true;
                lines << format("<td align=center %s>%s</td>",
                                {tint(j), cell.InputHtml(render::codeOr0(*codes, i))});
            }
            lines << "</tr>";
        }
    }
    lines << "</table>";
    // The "add other choice" button is named "B" followed by the item number, for example "B12",
    // and calls AppendGrid with itself.
    if (getFlag(flag::OwS))
        lines << format("<input type=\"button\" value=\"%s\" name=\"B%d\" "
                        "onclick=\"AppendGrid(this)\"> <br>",
                        {"Press here to add other choice", Qnumber});
    return lines.text();
}

std::string TGrid::getPrintText() {
    std::string r = TQuestion::getPrintText() + getBatteryPrintText();
    // This line is added on top of the "Randomize" that getBatteryPrintText already prints for the
    // same flag.
    if (getFlag(flag::RandB)) r += "\r\n\tRandomize Battery\r\n";
    return r + getRCodesPrintText(getFlag(flag::MultiSelect));
}

void TGrid::WriteToDocument(DocumentSink& document) {
    TQuestion::WriteToDocument(document);
    // The document table follows the preview's orientation. The vertical subtypes put codes down
    // the side and battery elements across the top.
    const TCodeFrame* rows = isVertical(*this) ? codeFrameInUse() : batteryInUse();
    const TCodeFrame* columns = isVertical(*this) ? batteryInUse() : codeFrameInUse();
    DocumentTable table;
    // One extra row and one extra column hold the labels. Three rows and four columns make a 4 × 5
    // table.
    table.rows = render::count(rows) + 1;
    table.columns = render::count(columns) + 1;
    // Only the label cells are filled, each as "name. text". The answer cells stay empty.
    for (int i = 0; i < render::count(rows); ++i)
        table.cells.emplace_back(render::cellName(0, i + 1),
                                 format("%s. %s", {rows->name(i), rows->getData(i)}));
    for (int j = 0; j < render::count(columns); ++j)
        table.cells.emplace_back(render::cellName(j + 1, 0),
                                 format("%s. %s", {columns->name(j), columns->getData(j)}));
    document.insertTable(table);
    document.insertParagraphBreak();
}

} // namespace zerol
