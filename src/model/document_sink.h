#pragma once
// Where an item writes itself when the questionnaire is exported as a
// word-processor document. The model only states what is written, in which
// order and in which paragraph style; a document writer implements it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zerol {

// A table inserted at the cursor: rows x columns cells, of which the named
// ones ("A2", "B1", as a spreadsheet names them) get a text.
struct DocumentTable {
    int rows = 0;
    int columns = 0;
    std::vector<std::pair<std::string, std::string>> cells; // cell name, text
};

class DocumentSink {
public:
    virtual ~DocumentSink() = default;

    // Style of the paragraph at the cursor ("Heading 6", "Standard", ...).
    virtual void setParagraphStyle(std::string_view style) = 0;
    virtual void insertText(std::string_view text) = 0;
    virtual void insertParagraphBreak() = 0;
    virtual void insertLineBreak() = 0;
    virtual void insertTable(const DocumentTable& table) = 0;
};

} // namespace zerol
