/*
 * Shared building blocks for previews and the printed document: the closing of a battery table,
 * lenient reading of a frame line's code, temporary code items, spreadsheet cell names, and
 * writing a code frame as one paragraph.
 */
#include "model/render_util.h"

#include "base/format.h"
#include "model/document_sink.h"

namespace zerol {
namespace render {

void endBatteryTable(Lines& lines, bool addOthers) {
    if (addOthers) {
        lines << "<tr><td colspan=2>";
        lines << format("<input type=\"button\" value=\"%s\"><br>", {"Press to Add Others"});
        lines << "</td></tr>";
    }
    lines << "</table>";
}

std::int32_t codeOr0(const TCodeFrame& frame, int i) {
    // A name that does not parse as an integer gives the default 0 instead of failing the preview.
    return strToIntDef(frame.name(i), 0);
}

TCodeItem codeItem(std::int32_t qnumber, std::string_view inputKind, std::int32_t code,
                   std::string caption) {
    TCodeItem item(code, std::move(caption));
    item.questionNumber = qnumber;
    item.inputKind = std::string(inputKind);
    return item;
}

std::string cellName(int column, int row) {
    std::string letters;
    // Column letters are built in bijective base 26, from the last letter backwards: column 0
    // gives "A" and 25 gives "Z"; 27 starts with c = 28, takes 'B', then c = 1 takes 'A', so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    // Rows count from 0 but the names count from 1, so column 27 and row 4 give "AB5".
    return letters + intToStr(row + 1);
}

} // namespace render

void writeCodeFrameToDocument(const TCodeFrame& frame, DocumentSink& document) {
    document.setParagraphStyle("Index 3");
    for (int i = 0; i < frame.count(); ++i) {
        document.insertText(format("(%s) %s", {frame.name(i), frame.getData(i)}));
        document.insertLineBreak();
    }
    // The closing paragraph break is written even for a frame with no lines.
    document.insertParagraphBreak();
}

} // namespace zerol
