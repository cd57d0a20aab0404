// Print text and document paragraphs of block starts and computing items;
// their previews are the base one.

#include "model/block_start.h"
#include "model/controls.h"
#include "model/render_util.h"

namespace zerol {

std::string TBlockStart::getPrintText() {
    return TQuestion::getPrintText() + getBatteryPrintText();
}

void TBlockStart::WriteToDocument(DocumentSink& document) {
    TQuestion::WriteToDocument(document);
    if (const TCodeFrame* battery = batteryInUse()) writeCodeFrameToDocument(*battery, document);
}

void TControls::WriteToDocument(DocumentSink& document) {
    TQuestion::WriteToDocument(document);
    if (const TCodeFrame* rules = codeFrameInUse()) writeCodeFrameToDocument(*rules, document);
}

} // namespace zerol
