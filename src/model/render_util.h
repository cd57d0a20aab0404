#pragma once
// Small pieces the item classes' previews, print texts and document writes
// share.

#include "model/code_frame.h"
#include "model/code_item.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zerol {

class DocumentSink;

namespace render {

// The lines of an item class's rendering, each ended with CR LF.
class Lines {
public:
    Lines& operator<<(std::string_view line) {
        m_text.append(line).append("\r\n");
        return *this;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// The end of a battery's preview table: the row with the button that adds
// other answers when the item has that flag, then "</table>".
void endBatteryTable(Lines& lines, bool addOthers);

// Number of lines of a frame that may be absent.
inline int count(const TCodeFrame* frame) {
    return frame ? frame->count() : 0;
}

// The code of line i as the preview reads it: 0 when it is not a number.
std::int32_t codeOr0(const TCodeFrame& frame, int i);

// A temporary code item for one input of a preview: item number, input
// kind, code and caption, and no options of its own.
TCodeItem codeItem(std::int32_t qnumber, std::string_view inputKind, std::int32_t code,
                   std::string caption = {});

// The cell name a spreadsheet gives column and row, both from 0 ("A1",
// "B1", ..., "Z1", "AA1").
std::string cellName(int column, int row);

} // namespace render

// The code-frame paragraph of the printed questionnaire: style "Index 3",
// "(code) caption" per line, each followed by a line break, then a
// paragraph break.
void writeCodeFrameToDocument(const TCodeFrame& frame, DocumentSink& document);

} // namespace zerol
