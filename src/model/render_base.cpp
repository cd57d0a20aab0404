// The base item's preview, print texts and document paragraphs, which the
// item classes extend.

#include "base/format.h"
#include "base/utf8.h"
#include "model/document_sink.h"
#include "model/question.h"
#include "model/render_util.h"

namespace zerol {

namespace {

constexpr const char* kCrLf = "\r\n";

// The list of a frame for a print text: its lines, "(None)" when it has
// none, or the frame it is synced to when it belongs to another item.
std::string printedFrame(const TCodeFrame* frame, std::int32_t qnumber, std::string_view separator,
                         const char* syncedPrefix) {
    // An item with no frame in use prints "(None)".
    if (!frame) return "(None)";
    // A frame whose id is the item's number, or its negative as battery ids are, is the item's
    // own. Item 7 with battery id -7 prints a line break and then its lines. An own frame with no
    // lines prints "(None)".
    if (frame->id == qnumber || frame->id == -qnumber)
        return frame->count() > 0 ? kCrLf + frame->PrintText(separator) : std::string("(None)");
    // A frame owned by another item prints only its id, after the prefix. A battery synced to item
    // 5 gives "Synced to #-5".
    return syncedPrefix + format("Synced to #%d", {frame->id});
}

// The heading prefix for each kind that has one; other kinds get none. Sections get their banner
// in WriteToDocument instead.
const char* documentMarker(std::int32_t kind) {
    switch (kind) {
    case kind::Variable:
        return "(Variable) ";
    case kind::Skip:
        return "(Jump/Skip if) ";
    case kind::IfBlock:
        return "(IF Block Start) ";
    case kind::LoopStart:
        return "(Loop Start) ";
    case kind::PageStart:
        return "(Page Block Start) ";
    case kind::QuotaCheck:
        return "(Quota Check) ";
    default:
        return "";
    }
}

} // namespace

// The question text's CRLFs become "<br />". A user-defined form is written unwrapped, with "#@"
// made item-specific: item 12 gives "#12@". Every other kind is wrapped in a "qtext" paragraph.
std::string TQuestion::getPreviewText() {
    StringList lines;
    lines.add("<br><br>");
    std::string text = replaceAll(getQText(), "\r\n", "<br />");
    if (QType() == kind::UserDefinedForm)
        lines.add(replaceAll(text, "#@", format("#%d@", {Qnumber})));
    else
        lines.add("<p class=\"qtext\">" + text + "</p>");
    return lines.text();
}

std::string TQuestion::getPrintText() {
    std::string title = getStringOptionValue(opTitle);
    // A block end prints only a closing line when Flags holds the kind of its block, which
    // writeTreeLinks sets. FSize names the partner item, as in "{REPEAT FROM 3} title]". Any other
    // block end falls through to the normal text with one extra blank line.
    if (QType() == kind::BlockEnd) {
        const char* closing = Flags == kind::IfBlock     ? "{CONTINUE FROM %d} %s]"
                              : Flags == kind::LoopStart ? "{REPEAT FROM %d} %s]"
                              : Flags == kind::PageStart ? "{End of page from %d} %s]"
                                                         : nullptr;
        if (closing) return format(closing, {FSize, title}) + kCrLf;
    }
    std::string askIf = getStringOptionValue(opAskIf);
    // An ask-if that trimControl leaves empty is printed as "ASK: ALL".
    std::string header = trimControl(askIf).empty()
                             ? format("{%s. ASK: ALL}", {QTypeText(QType())})
                             : format("{%s. ASK: %s}", {QTypeText(QType()), askIf});
    std::string r = kCrLf;
    // A "*" right after the number marks a required item.
    r += format("#%d%s. [%s] %s %s\r\n",
                {Qnumber, getFlag(flag::Required) ? "*" : "", QName(), header, title});
    r += getQText() + kCrLf + kCrLf;
    if (QType() == kind::BlockEnd) r += kCrLf;
    return r;
}

std::string TQuestion::getBatteryPrintText() const {
    std::string r = "\tELEMENTS: ";
    // "Randomize" is followed directly by the frame text, with no separator between them.
    if (getFlag(flag::RandB)) r += "Randomize";
    r += printedFrame(batteryInUse(), Qnumber, ". ", "\t");
    // Each "other" flag adds its own line, so both flags give two lines.
    if (getFlag(flag::BOwoS)) r += format("\t%d%s %s%s", {99003, ". ", "기타", kCrLf});
    if (getFlag(flag::BOwS)) r += format("\t%d%s %s%s", {99003, ". ", "기타(specify:)", kCrLf});
    r += kCrLf;
    if (ValidB.count() > 0) r += "\tValid Codes: " + ValidB.delimitedText();
    return r;
}

std::string TQuestion::getRCodesPrintText(bool mr) const {
    std::string r = "\tCHOICES: ";
    if (getFlag(flag::RandC)) r += "Randomize";
    // A multi-select lists codes as "1, text"; a single choice lists them as "1) text".
    std::string separator = mr ? ", " : ") ";
    r += printedFrame(codeFrameInUse(), Qnumber, separator, "");
    if (getFlag(flag::OwoS)) r += format("\t%d%s %s%s", {99008, separator, "기타", kCrLf});
    if (getFlag(flag::OwS)) r += format("\t%d%s %s%s", {99008, separator, "기타(specify:)", kCrLf});
    r += kCrLf;
    // Unlike the battery's valid codes, this line has no leading tab.
    if (ValidC.count() > 0) r += "Valid Codes: " + ValidC.delimitedText();
    return r;
}

void TQuestion::WriteToDocument(DocumentSink& document) {
    std::string title = getStringOptionValue(opTitle);
    std::string head = format("#%d", {Qnumber});
    if (!QName().empty()) head += format(" [%s]", {QName()});
    head += ". ";
    if (QType() == kind::Section)
        head += "!!!!!!!!  Section " + title + " !!!!!!!";
    else
        head += documentMarker(QType());
    head += title;
    document.setParagraphStyle("Heading 6");
    document.insertText(head);
    document.insertParagraphBreak();

    std::string askIf = getStringOptionValue(opAskIf);
    // The caption appears only when the option is not empty; here there is no trimming, unlike in
    // the print text.
    if (!askIf.empty()) {
        document.setParagraphStyle("Caption");
        document.insertText(format("askif: %s", {askIf}));
        document.insertParagraphBreak();
    }
    // Each text line is its own Standard run ending in a line break. One paragraph break closes
    // them all.
    for (int i = 0; i < QTexts.count(); ++i) {
        document.setParagraphStyle("Standard");
        document.insertText(QTexts[i]);
        document.insertLineBreak();
    }
    document.insertParagraphBreak();
}

} // namespace zerol
