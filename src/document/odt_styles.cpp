/*
 * Builds styles.xml as one string. It starts with the font declarations and the default paragraph
 * style, then writes a style:style for each entry of a built-in table of looks. Next comes a plain
 * style for each used name the table lacks, and last the A4 page layout and master page. Each Look
 * holds ready-made attribute text that styleXml pastes into the element. Display names go through
 * odfStyleName, so they match the names that content.xml refers to.
 */
#include "document/odt_styles.h"

#include "document/odf_text.h"

#include <map>

namespace zerol {

namespace {

// The two font faces declared here are the names that the default style's font-name attributes
// refer to.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-styles"
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.2\">\n"
    "<office:font-face-decls>"
    "<style:font-face style:name=\"DejaVu Sans\" svg:font-family=\"'DejaVu Sans'\""
    " style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/>"
    "<style:font-face style:name=\"NanumGothic\" svg:font-family=\"NanumGothic\""
    " style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/>"
    "</office:font-face-decls>\n";

// Text in a sans face; Korean captions and texts in a Hangul face.
constexpr const char* kDefaultStyle =
    "<style:default-style style:family=\"paragraph\">"
    "<style:paragraph-properties style:tab-stop-distance=\"1.25cm\"/>"
    "<style:text-properties style:font-name=\"DejaVu Sans\" fo:font-size=\"10pt\""
    " style:font-name-asian=\"NanumGothic\" style:font-size-asian=\"10pt\""
    " fo:language=\"en\" fo:country=\"US\" style:language-asian=\"ko\""
    " style:country-asian=\"KR\"/>"
    "</style:default-style>\n";

// Fields are raw attribute text pasted into the XML without escaping; an empty string leaves that
// element or attribute out.
struct Look {
    const char* parent;    // display name, or "" for none
    const char* paragraph; // attributes of style:paragraph-properties
    const char* text;      // attributes of style:text-properties
    const char* extra;     // further attributes of style:style
};

// The styles the export writes, looked as a printed questionnaire reads
// best: a centred title, each item's heading bold and coloured, its ask-if
// condition small and grey, its code list indented below the text.
const std::map<std::string, Look>& looks() {
    // Built once, on the first call. Being a std::map, the table writes styles in order of their
    // display names and serves the name lookup in odtStylesXml.
    static const std::map<std::string, Look> table{
        {"Standard", {"", "fo:margin-top=\"0cm\" fo:margin-bottom=\"0.1cm\"", "", ""}},
        {"Appendix",
         {"Standard", "fo:text-align=\"center\" fo:margin-bottom=\"0.2cm\"",
          "fo:font-size=\"17pt\" fo:font-weight=\"bold\" style:font-size-asian=\"17pt\""
          " style:font-weight-asian=\"bold\"",
          ""}},
        {"Heading 6",
         {"Standard",
          "fo:margin-top=\"0.35cm\" fo:margin-bottom=\"0.1cm\" fo:keep-with-next=\"always\"",
          "fo:font-size=\"10.5pt\" fo:font-weight=\"bold\" fo:color=\"#1F3864\""
          " style:font-size-asian=\"10.5pt\" style:font-weight-asian=\"bold\"",
          " style:default-outline-level=\"6\" style:class=\"text\""}},
        {"Caption",
         {"Standard", "fo:margin-bottom=\"0.08cm\" fo:keep-with-next=\"always\"",
          "fo:font-size=\"9pt\" fo:font-style=\"italic\" fo:color=\"#6B6B6B\""
          " style:font-size-asian=\"9pt\" style:font-style-asian=\"italic\"",
          " style:class=\"extra\""}},
        {"Index 3",
         {"Standard", "fo:margin-left=\"1cm\" fo:margin-top=\"0.05cm\" fo:margin-bottom=\"0.2cm\"",
          "fo:font-size=\"9.5pt\" style:font-size-asian=\"9.5pt\"", " style:class=\"index\""}},
        {"Table Contents",
         {"Standard", "fo:margin-bottom=\"0cm\"",
          "fo:font-size=\"9pt\" style:font-size-asian=\"9pt\"", " style:class=\"extra\""}},
        {"Footer",
         {"Standard", "fo:text-align=\"center\"",
          "fo:font-size=\"8pt\" fo:color=\"#808080\" style:font-size-asian=\"8pt\"",
          " style:class=\"extra\""}},
    };
    return table;
}

std::string styleXml(const std::string& display, const Look& look) {
    std::string xml = "<style:style style:name=\"" + odfStyleName(display) + "\"";
    // Only a name that encoding changed gets a display name: "Standard" gets none, while "Heading
    // 6" is declared as Heading_20_6 and shown as "Heading 6".
    if (odfStyleName(display) != display)
        xml += " style:display-name=\"" + xmlEscape(display) + "\"";
    xml += " style:family=\"paragraph\"";
    // parent is a display name too and is encoded the same way, so it matches the parent's
    // style:name.
    if (*look.parent) xml += " style:parent-style-name=\"" + odfStyleName(look.parent) + "\"";
    // Each extra string begins with a space because it is appended right after the previous
    // attribute.
    xml += look.extra;
    xml += ">";
    // An empty property string produces no element at all rather than an empty one.
    if (*look.paragraph) xml += std::string("<style:paragraph-properties ") + look.paragraph + "/>";
    if (*look.text) xml += std::string("<style:text-properties ") + look.text + "/>";
    xml += "</style:style>\n";
    return xml;
}

// A4 with two-centimetre margins and the page number in the footer.
constexpr const char* kPage =
    "<office:automatic-styles>"
    "<style:page-layout style:name=\"ZPage\">"
    "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\""
    " style:print-orientation=\"portrait\" fo:margin-top=\"2cm\" fo:margin-bottom=\"1.5cm\""
    " fo:margin-left=\"2cm\" fo:margin-right=\"2cm\"/>"
    "<style:footer-style><style:header-footer-properties fo:min-height=\"0.6cm\""
    " fo:margin-top=\"0.3cm\"/></style:footer-style>"
    "</style:page-layout>"
    "</office:automatic-styles>\n"
    "<office:master-styles>"
    "<style:master-page style:name=\"Standard\" style:page-layout-name=\"ZPage\">"
    "<style:footer><text:p text:style-name=\"Footer\">"
    "<text:page-number text:select-page=\"current\">1</text:page-number>"
    "</text:p></style:footer>"
    "</style:master-page>"
    "</office:master-styles>\n";

} // namespace

std::string odtStylesXml(const std::set<std::string>& used) {
    std::string xml = kHead;
    xml += "<office:styles>\n";
    xml += kDefaultStyle;
    // Every look is declared whether the document used it or not, including Footer, which the
    // footer in kPage refers to.
    for (const auto& [name, look] : looks())
        xml += styleXml(name, look);
    // A style without a look has no properties of its own and takes everything from Standard.
    static const Look plain{"Standard", "", "", ""};
    // Used names that have a look are skipped here, so no style is declared twice; "Standard",
    // which an OdtDocument's set always holds, is one of them.
    for (const std::string& name : used)
        if (!looks().count(name)) xml += styleXml(name, plain);
    xml += "</office:styles>\n";
    xml += kPage;
    xml += "</office:document-styles>\n";
    return xml;
}

} // namespace zerol
