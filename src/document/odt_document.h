#pragma once
// The printed questionnaire as an OpenDocument text file: a document sink
// that collects paragraphs and tables in memory and writes the package.
//
// It behaves like a word processor's text cursor: a paragraph break splits
// the paragraph at the cursor and the new one keeps its style; a table goes
// in at the cursor, after what the paragraph already holds, and the cursor
// stays in the paragraph behind it. In inserted text CR LF or a lone CR is a
// paragraph break and a lone LF a line break.

#include "model/document_sink.h"

#include <set>
#include <string>
#include <vector>

namespace zerol {

class OdtDocument : public DocumentSink {
public:
    OdtDocument() = default;

    void setParagraphStyle(std::string_view style) override;
    void insertText(std::string_view text) override;
    void insertParagraphBreak() override;
    void insertLineBreak() override;
    // Error when a cell name is not a cell of the table ("A1" is the top
    // left cell; columns A to Z, then AA, AB, ...).
    void insertTable(const DocumentTable& table) override;

    // The title in the document's properties.
    void setTitle(std::string_view title);

    // The parts of the package.
    std::string contentXml() const;
    std::string stylesXml() const;
    std::string metaXml() const;
    static std::string manifestXml();

    // Writes the package to path. An existing file is replaced only once
    // the new one is complete. Error naming the file when it cannot be
    // written.
    void save(const std::string& path) const;

private:
    struct Paragraph {
        std::string style = "Standard";
        std::vector<std::string> lines{std::string()}; // split at line breaks
        bool empty() const { return lines.size() == 1 && lines[0].empty(); }
    };

    static std::string paragraphXml(const Paragraph& p);
    // The body so far plus the paragraph at the cursor.
    std::string bodyXml() const;
    void endParagraph();

    std::string m_body;
    Paragraph m_current;
    std::set<std::string> m_styles{"Standard"};
    int m_tableCount = 0;
    std::string m_title;
};

// Column and row (from 0) of a cell name such as "B1" or "AA12"; false when
// the text is not one.
bool parseCellName(std::string_view name, int& column, int& row);

} // namespace zerol
