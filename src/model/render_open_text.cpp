// The open text question's preview, print text and document paragraphs.

#include "base/format.h"
#include "model/document_sink.h"
#include "model/open_text.h"
#include "model/render_util.h"

namespace zerol {

std::string TOpenText::getPreviewText() {
    render::Lines lines;
    // One column of a shared battery page gets only a bare text input.
    if (getFlag(flag::ShareBattery)) {
        lines << "<input type=text size=30>";
        return lines.text();
    }
    const TCodeFrame* battery = batteryInUse();
    const std::string pre = getStringOptionValue(opPreText);
    const std::string post = getStringOptionValue(opPostText);
    auto row = [&](std::string_view inputKind, std::int32_t code, std::string caption) {
        TCodeItem item = render::codeItem(Qnumber, inputKind, code, std::move(caption));
        item.setStringOption(101, pre);
        item.setStringOption(102, post);
        return format("<tr><td>%s</td><td>%s</td></tr>", {item.LabelHtml(), item.InputHtml()});
    };

    lines << TQuestion::getPreviewText();
    lines << "<table>";
    // Each battery element gets a single-line Text input.
    for (int i = 0; i < render::count(battery); ++i)
        lines << row("Text", render::codeOr0(*battery, i), battery->getData(i));
    // Without elements there is one input: single-line for ShortString and multi-line for every
    // other kind.
    if (render::count(battery) == 0)
        lines << row(QType() == kind::ShortString ? "Text" : "TextArea", 0, {});
    render::endBatteryTable(lines, getFlag(flag::BOwS));
    return lines.text();
}

std::string TOpenText::getPrintText() {
    std::string r = TQuestion::getPrintText();
    // A long text question prints only its base text and a 33-underscore answer line, with no
    // battery or format lines.
    if (QType() == kind::LongText) return r + "\r\n" + std::string(33, '_') + "\r\n";
    r += getBatteryPrintText();
    r += "\t" +
         format("Format: %s ______ %s",
                {getStringOptionValue(opPreText), getStringOptionValue(opPostText)}) +
         "\r\n";
    // The closing line is a lone tab, followed by "Randomize Battery" when that flag is set.
    r += "\r\n\t";
    if (getFlag(flag::RandB)) r += "Randomize Battery";
    return r + "\r\n\r\n";
}

void TOpenText::WriteToDocument(DocumentSink& document) {
    TQuestion::WriteToDocument(document);
    const TCodeFrame* battery = batteryInUse();
    // Without a battery frame only the base paragraphs are written.
    if (!battery) return;
    const std::string pre = getStringOptionValue(opPreText);
    const std::string post = getStringOptionValue(opPostText);
    document.setParagraphStyle("Index 3");
    for (int i = 0; i < battery->count(); ++i) {
        // Each element gets its own line with a 28-underscore blank between the pre and post
        // texts.
        document.insertText(format("(%s) %s : %s (%s) %s", {battery->name(i), battery->getData(i),
                                                            pre, std::string(28, '_'), post}));
        document.insertLineBreak();
    }
    // An empty frame still gets one answer line, with 27 underscores.
    if (battery->count() == 0)
        document.insertText(format("%s (%s) %s", {pre, std::string(27, '_'), post}));
    document.insertParagraphBreak();
}

} // namespace zerol
