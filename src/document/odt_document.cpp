/*
 * OdtDocument keeps the finished XML in m_body and the paragraph at the cursor in m_current, which
 * holds a style plus lines split at line breaks. Each paragraph break or table turns the current
 * paragraph into a text:p and appends it to m_body. content.xml is m_body plus the still open
 * paragraph, so it can be produced at any time without closing that paragraph. Style names in use
 * are gathered in m_styles for styles.xml. save packs the manifest, content, styles and meta parts
 * into a zip, with the mimetype entry first.
 */
#include "document/odt_document.h"

#include "base/error.h"
#include "document/odf_text.h"
#include "document/odt_styles.h"
#include "document/zip_package.h"

#include <climits>

namespace zerol {

namespace {

// The root declares the namespaces once for every element the body uses; version 1.2 matches the
// manifest.
constexpr const char* kContentHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content"
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " office:version=\"1.2\">\n";

// Grid tables: full text width, thin black lines, a little air in the cells.
constexpr const char* kTableStyles =
    "<office:automatic-styles>\n"
    "<style:style style:name=\"ZTable\" style:family=\"table\">"
    "<style:table-properties style:width=\"17cm\" table:align=\"margins\""
    " fo:margin-top=\"0.1cm\" fo:margin-bottom=\"0.25cm\"/></style:style>\n"
    "<style:style style:name=\"ZTableCell\" style:family=\"table-cell\">"
    "<style:table-cell-properties fo:padding=\"0.08cm\" fo:border=\"0.5pt solid #000000\"/>"
    "</style:style>\n"
    "</office:automatic-styles>\n";

// Splits text at CR LF / CR (paragraph breaks) and lone LF (line breaks);
// calls piece(text) for every run between them and brk(paragraph) for every
// break.
template <class Piece, class Break>
void splitBreaks(std::string_view text, Piece piece, Break brk) {
    // Example: "a\r\nb\nc" gives piece a, brk(true), piece b, brk(false), piece c. The last piece
    // is passed even when it is empty.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        piece(text.substr(start, i - start));
        // CR LF is consumed as one paragraph break, so its LF does not also count as a line break.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        brk(c == '\r');
        start = i + 1;
    }
    piece(text.substr(start));
}

} // namespace

bool parseCellName(std::string_view name, int& column, int& row) {
    std::size_t i = 0;
    long long col = 0;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z') {
        // Letters count in base 26 with no zero digit: "AA" is 1*26+1 = 27, which is column 26
        // from 0. The value is checked against INT_MAX at each step, so the long long cannot
        // overflow.
        col = col * 26 + (name[i] - 'A' + 1);
        if (col > INT_MAX) return false;
        ++i;
    }
    // The name needs both letters and digits; a lowercase letter ends the letter part and then
    // fails the digit check.
    if (i == 0 || i == name.size()) return false;
    long long r = 0;
    for (std::size_t k = i; k < name.size(); ++k) {
        if (name[k] < '0' || name[k] > '9') return false;
        r = r * 10 + (name[k] - '0');
        if (r > INT_MAX) return false;
    }
    // Row 0 and digits with a leading zero, such as "A01", are refused, so each cell has only one
    // name.
    if (r < 1 || name[i] == '0') return false;
    column = static_cast<int>(col - 1);
    row = static_cast<int>(r - 1);
    return true;
}

void OdtDocument::setParagraphStyle(std::string_view style) {
    // Restyles the whole current paragraph, including text already inserted, since the paragraph
    // is written only when it ends.
    m_current.style = xmlSafeText(style);
    // The name is recorded so that styles.xml declares it; the set keeps a repeated name once.
    m_styles.insert(m_current.style);
}

void OdtDocument::insertText(std::string_view text) {
    // lines.back() always exists, because a Paragraph starts with one line and endParagraph resets
    // it to one.
    splitBreaks(
        text, [&](std::string_view piece) { m_current.lines.back().append(piece); },
        [&](bool paragraph) {
            if (paragraph)
                insertParagraphBreak();
            else
                insertLineBreak();
        });
}

void OdtDocument::insertParagraphBreak() {
    endParagraph();
}

void OdtDocument::insertLineBreak() {
    m_current.lines.emplace_back();
}

void OdtDocument::endParagraph() {
    m_body += paragraphXml(m_current);
    // Only the lines are reset, so the next paragraph keeps the style.
    m_current.lines.assign(1, std::string());
}

void OdtDocument::insertTable(const DocumentTable& table) {
    if (table.rows < 1 || table.columns < 1)
        throw Error("A table needs at least one row and one column");
    // Every cell is checked before the document changes, so a thrown Error leaves the body as it
    // was. A cell named twice keeps its last text, and unnamed cells stay empty.
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(table.rows),
                                                std::vector<std::string>(table.columns));
    for (const auto& [name, text] : table.cells) {
        int c = 0, r = 0;
        if (!parseCellName(name, c, r) || c >= table.columns || r >= table.rows)
            throw Error("\"" + name + "\" is not a cell of a table of " +
                        std::to_string(table.rows) + " rows and " + std::to_string(table.columns) +
                        " columns");
        cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = text;
    }

    // An empty current paragraph is not written before the table, and its style stays for the text
    // after it.
    if (!m_current.empty()) endParagraph();
    // The count gives each table a distinct name: Table1, Table2, and so on.
    ++m_tableCount;
    m_styles.insert("Table Contents");
    std::string xml = "<table:table table:name=\"Table" + std::to_string(m_tableCount) +
                      "\" table:style-name=\"ZTable\">"
                      "<table:table-column table:number-columns-repeated=\"" +
                      std::to_string(table.columns) + "\"/>\n";
    for (const auto& row : cells) {
        xml += "<table:table-row>";
        for (const auto& text : row) {
            Paragraph p;
            p.style = "Table Contents";
            // Each cell holds one paragraph here, so every break, CR or LF alike, becomes a line
            // break.
            splitBreaks(
                text, [&](std::string_view piece) { p.lines.back().append(piece); },
                [&](bool) { p.lines.emplace_back(); });
            xml +=
                "<table:table-cell table:style-name=\"ZTableCell\" office:value-type=\"string\">" +
                paragraphXml(p) + "</table:table-cell>";
        }
        xml += "</table:table-row>\n";
    }
    xml += "</table:table>\n";
    m_body += xml;
}

void OdtDocument::setTitle(std::string_view title) {
    m_title = xmlSafeText(title);
}

std::string OdtDocument::paragraphXml(const Paragraph& p) {
    // The paragraph stores the display name, and the element refers to the encoded name that
    // styles.xml declares.
    std::string xml = "<text:p text:style-name=\"" + odfStyleName(p.style) + "\">";
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        if (i > 0) xml += "<text:line-break/>";
        xml += odfLineContent(p.lines[i]);
    }
    xml += "</text:p>\n";
    return xml;
}

std::string OdtDocument::bodyXml() const {
    // The open paragraph is always written, even when empty, so a document ending in a table still
    // has a paragraph after it.
    return m_body + paragraphXml(m_current);
}

std::string OdtDocument::contentXml() const {
    return std::string(kContentHead) + kTableStyles + "<office:body><office:text>\n" + bodyXml() +
           "</office:text></office:body></office:document-content>\n";
}

std::string OdtDocument::stylesXml() const {
    return odtStylesXml(m_styles);
}

std::string OdtDocument::metaXml() const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document-meta"
                      " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                      " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
                      " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.2\">"
                      "<office:meta><meta:generator>Zerol Questionnaire Designer</meta:generator>";
    // m_title is already XML-safe from setTitle; escaping it here makes it character data.
    if (!m_title.empty()) xml += "<dc:title>" + xmlEscape(m_title) + "</dc:title>";
    xml += "</office:meta></office:document-meta>\n";
    return xml;
}

std::string OdtDocument::manifestXml() {
    // Lists the package root and the three XML parts; the mimetype entry itself is not listed.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest:manifest"
           " xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
           " manifest:version=\"1.2\">\n"
           " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
           " manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>\n"
           " <manifest:file-entry manifest:full-path=\"content.xml\""
           " manifest:media-type=\"text/xml\"/>\n"
           " <manifest:file-entry manifest:full-path=\"styles.xml\""
           " manifest:media-type=\"text/xml\"/>\n"
           " <manifest:file-entry manifest:full-path=\"meta.xml\""
           " manifest:media-type=\"text/xml\"/>\n"
           "</manifest:manifest>\n";
}

void OdtDocument::save(const std::string& path) const {
    ZipPackage zip;
    // The media type comes first and uncompressed, so that a reader can
    // tell the file's type from its first bytes.
    zip.add("mimetype", "application/vnd.oasis.opendocument.text", false);
    zip.add("META-INF/manifest.xml", manifestXml());
    zip.add("content.xml", contentXml());
    zip.add("styles.xml", stylesXml());
    zip.add("meta.xml", metaXml());
    zip.write(path);
}

} // namespace zerol
