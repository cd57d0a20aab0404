// The numeric question's preview, print text and document paragraphs.

#include "base/format.h"
#include "model/document_sink.h"
#include "model/numeric.h"
#include "model/render_util.h"

namespace zerol {

namespace {

bool isConstantSum(const TQuestion& q) {
    return q.getIntOptionValue(opSubType) == kind::ConstantSum;
}

} // namespace

std::string TNumeric::getPreviewText() {
    const TCodeFrame* battery = batteryInUse();
    const std::string pre = getStringOptionValue(opPreText);
    const std::string post = getStringOptionValue(opPostText);
    // Every row is a Number input. Its pre and post texts are passed to the item as string options
    // 101 and 102.
    auto row = [&](std::int32_t code, std::string caption) {
        TCodeItem item = render::codeItem(Qnumber, "Number", code, std::move(caption));
        item.setStringOption(101, pre);
        item.setStringOption(102, post);
        return format("<tr><td>%s</td><td>%s</td></tr>", {item.LabelHtml(), item.InputHtml()});
    };

    render::Lines lines;
    lines << TQuestion::getPreviewText();
    lines << "<table>";
    for (int i = 0; i < render::count(battery); ++i)
        lines << row(render::codeOr0(*battery, i), battery->getData(i));
    // Without battery elements there is a single uncaptioned row with code 0.
    if (render::count(battery) == 0) lines << row(0, {});
    // A constant-sum question shows its target total in an extra row.
    if (isConstantSum(*this)) {
        lines << "<tr>";
        lines << format("<td>Sum must be this value: </td><td><input type=text value=%d></td>",
                        {getIntOptionValue(opConstantSum)});
        lines << "</tr>";
    }
    // endBatteryTable closes the table, given whether an "other, specify" element is wanted.
    render::endBatteryTable(lines, getFlag(flag::BOwS));
    return lines.text();
}

std::string TNumeric::getPrintText() {
    // The step is read from the option text and becomes 1 when strToIntDef cannot parse it.
    std::int32_t step = strToIntDef(getOptions(OptionText(opStepValue)), 1);
    std::string r = TQuestion::getPrintText() + getBatteryPrintText();
    r += "\t" + format("Format: %s ______ %s",
                       {getStringOptionValue(opPreText), getStringOptionValue(opPostText)});
    // Min and Max are the integer values of their options.
    r += "  (Min=" + intToStr(getIntOptionValue(opMinValue)) +
         ", Max=" + intToStr(getIntOptionValue(opMaxValue)) + ", Step=" + intToStr(step);
    if (isConstantSum(*this)) r += ", Sum=" + intToStr(getIntOptionValue(opConstantSum));
    r += ")\r\n";
    if (getFlag(flag::RandB)) r += "\t(Randomize Battery)";
    return r;
}

void TNumeric::WriteToDocument(DocumentSink& document) {
    TQuestion::WriteToDocument(document);
    const std::string pre = getStringOptionValue(opPreText);
    const std::string post = getStringOptionValue(opPostText);
    // Answer lines appear only when there is a battery frame. An empty frame still gets one blank
    // answer line between the pre and post texts.
    if (const TCodeFrame* battery = batteryInUse()) {
        document.setParagraphStyle("Index 3");
        for (int i = 0; i < battery->count(); ++i) {
            document.insertText(format("(%s) %s : %s (_________) %s",
                                       {battery->name(i), battery->getData(i), pre, post}));
            document.insertLineBreak();
        }
        if (battery->count() == 0) document.insertText(format("%s (__________) %s", {pre, post}));
        document.insertParagraphBreak();
    }
    document.setParagraphStyle("Caption");
    // The document prints the raw option texts, so a missing step stays empty here, whereas the
    // print text shows it as 1.
    document.insertText(format("      Options:  min=%s, max=%s, step=%s",
                               {getStringOptionValue(opMinValue), getStringOptionValue(opMaxValue),
                                getStringOptionValue(opStepValue)}));
    document.insertParagraphBreak();
}

} // namespace zerol
