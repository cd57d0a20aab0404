/*
 * Checks OdtDocument by saving it into a per-test temporary directory and reading the package back
 * with test::readOdt, which yields the zip entries, a style map and the body as a list of
 * paragraph and table blocks. Each case builds a document through the cursor calls, then compares
 * the blocks read back against expected ones made with para and OdtBlock, so styles are compared
 * by display name. Two cases test the text-escaping and cell-name helpers directly, and the last
 * hands the file to an installed office suite.
 */
#include "base/error.h"
#include "document/odf_text.h"
#include "document/odt_document.h"
#include "document/odt_reader.h"
#include "document/office_convert.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zerol {
namespace {

namespace fs = std::filesystem;
using test::OdtBlock;

class OdtDocumentTest : public ::testing::Test {
protected:
    // The directory name holds the process id and the test name, so concurrent runs and separate
    // tests each get their own; remove_all first clears anything left by an earlier run.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zerol-odt-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Saves into the test directory and reads the package back; readOdt throws if the file is not
    // a zip or lacks content.xml or styles.xml.
    test::OdtFile saveAndRead(const OdtDocument& doc, const std::string& name = "doc.odt") {
        std::string path = (dir / name).string();
        doc.save(path);
        return test::readOdt(path);
    }

    fs::path dir;
};

OdtBlock para(std::string style, std::string text) {
    return OdtBlock{false, std::move(style), std::move(text), {}};
}

// ASSERT_EQ ends the function on a size mismatch, before the loop could index past the shorter
// list; SCOPED_TRACE tags each failure with the block's index.
void expectBody(const std::vector<OdtBlock>& got, const std::vector<OdtBlock>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        EXPECT_EQ(got[i].isTable, want[i].isTable);
        EXPECT_EQ(got[i].style, want[i].style);
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].rows, want[i].rows);
    }
}

// The writes of an item as the export makes them: a break keeps the style
// of the paragraph it splits, line breaks stay inside the paragraph, blanks
// and tabs read back exactly.
TEST_F(OdtDocumentTest, ParagraphsKeepStylesBreaksAndBlanks) {
    // Each \r in the text is a paragraph break: the first ends the Appendix paragraph, the second
    // an empty one, and the third paragraph, still empty, takes Heading 6 when its style is set.
    OdtDocument doc;
    doc.setParagraphStyle("Appendix");
    doc.insertText("Brand tracking\r\r");
    doc.setParagraphStyle("Heading 6");
    doc.insertText("#4 [Q4]. Age");
    doc.insertParagraphBreak();
    doc.setParagraphStyle("Standard");
    doc.insertText("How old");
    // A line break followed by a paragraph break leaves a trailing newline in the read-back text,
    // as in the expected Standard paragraph.
    doc.insertLineBreak();
    doc.insertText("are you?");
    doc.insertLineBreak();
    doc.insertParagraphBreak();
    doc.setParagraphStyle("Caption");
    doc.insertText("      Options:  min=1, max=\t<99> & \"more\" ");
    doc.insertParagraphBreak();
    // A \n inside inserted text is a line break, and the paragraph started by the break before it
    // keeps Caption.
    doc.insertText("a\nb");

    auto f = saveAndRead(doc);
    expectBody(f.body, {
                           para("Appendix", "Brand tracking"),
                           para("Appendix", ""),
                           para("Heading 6", "#4 [Q4]. Age"),
                           para("Standard", "How old\nare you?\n"),
                           para("Caption", "      Options:  min=1, max=\t<99> & \"more\" "),
                           para("Caption", "a\nb"),
                       });
}

// A table goes in after the text the paragraph holds; the cursor then sits
// in the paragraph behind it. In an empty paragraph, the table comes first.
TEST_F(OdtDocumentTest, TablesAtTheCursor) {
    OdtDocument doc;
    doc.setParagraphStyle("Standard");
    doc.insertText("before");
    // Cells are named as in a spreadsheet, letter for column and number from 1 for row: B1 and C1
    // fill the first row, A2 and A3 the first column, so the top-left cell reads back empty.
    DocumentTable grid{3,
                       3,
                       {{"A2", "1. Brand A"},
                        {"A3", "2. Brand B"},
                        {"B1", "1. Good"},
                        {"C1", "2. Bad"},
                        {"C3", "two\nlines"}}};
    // The table goes after the text "before"; the break then ends the empty paragraph behind the
    // table, and the second table goes into the next, empty paragraph ahead of its text, so
    // "after" lands behind it.
    doc.insertTable(grid);
    doc.insertParagraphBreak();
    doc.insertTable(DocumentTable{1, 1, {{"A1", "only"}}});
    doc.insertText("after");

    auto f = saveAndRead(doc);
    std::vector<std::vector<std::string>> rows{
        {"", "1. Good", "2. Bad"}, {"1. Brand A", "", ""}, {"2. Brand B", "", "two\nlines"}};
    expectBody(f.body, {
                           para("Standard", "before"),
                           OdtBlock{true, "", "", rows},
                           para("Standard", ""),
                           OdtBlock{true, "", "", {{"only"}}},
                           para("Standard", "after"),
                       });
}

// Each table is wrong in one way: column C outside two columns, row 3 outside two rows, a name not
// in letter-number form, and a zero size. Each must throw Error and leave the content XML byte for
// byte as it was.
TEST_F(OdtDocumentTest, BadTableIsRefusedAndChangesNothing) {
    OdtDocument doc;
    doc.insertText("kept");
    std::string before = doc.contentXml();
    for (const DocumentTable& t :
         {DocumentTable{2, 2, {{"C1", "x"}}}, DocumentTable{2, 2, {{"A3", "x"}}},
          DocumentTable{2, 2, {{"1A", "x"}}}, DocumentTable{0, 2, {}}}) {
        EXPECT_THROW(doc.insertTable(t), Error);
        EXPECT_EQ(doc.contentXml(), before);
    }
}

// The package a word processor expects: the media type first and stored,
// the manifest, and every style the body names declared with its shown
// name, the export's five with their own looks.
TEST_F(OdtDocumentTest, PackageAndStyles) {
    OdtDocument doc;
    // The angle brackets in the title must reach meta.xml escaped.
    doc.setTitle("Brand <tracking>");
    for (const char* style :
         {"Appendix", "Heading 6", "Caption", "Standard", "Index 3", "My Style"}) {
        doc.setParagraphStyle(style);
        doc.insertText(style);
        doc.insertParagraphBreak();
    }
    auto f = saveAndRead(doc);

    ASSERT_FALSE(f.entries.empty());
    // The media type entry must be first in the zip and stored uncompressed.
    EXPECT_EQ(f.entries[0].name, "mimetype");
    EXPECT_TRUE(f.entries[0].stored);
    EXPECT_EQ(f.entries[0].data, "application/vnd.oasis.opendocument.text");
    const auto* manifest = f.entry("META-INF/manifest.xml");
    ASSERT_NE(manifest, nullptr);
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"})
        EXPECT_NE(manifest->data.find(std::string("full-path=\"") + part), std::string::npos);
    ASSERT_NE(f.entry("meta.xml"), nullptr);
    EXPECT_NE(f.entry("meta.xml")->data.find("Brand &lt;tracking&gt;"), std::string::npos);

    for (const char* style :
         {"Appendix", "Heading 6", "Caption", "Standard", "Index 3", "My Style"}) {
        // The reader's style map goes from odfStyleName's internal name to the declared display
        // name, so each lookup must give back the name the body used.
        EXPECT_EQ(f.styles[odfStyleName(style)], style);
    }
    const std::string& styles = f.entry("styles.xml")->data;
    EXPECT_NE(styles.find("style:name=\"Heading_20_6\" style:display-name=\"Heading 6\""
                          " style:family=\"paragraph\" style:parent-style-name=\"Standard\""
                          " style:default-outline-level=\"6\""),
              std::string::npos);
    // Six paragraphs plus the empty one left by the last break make seven blocks; My Style is the
    // sixth.
    ASSERT_EQ(f.body.size(), 7u);
    EXPECT_EQ(f.body[5].style, "My Style");
}

// Texts come from users and the server: whatever bytes they hold, the file
// stays well-formed and the readable part survives.
TEST_F(OdtDocumentTest, AnyBytesGiveAWellFormedFile) {
    // The control bytes vanish, each byte of an invalid UTF-8 sequence becomes one fixed
    // substitute sequence, \xef\xbf\xbf is dropped, and the valid multibyte text survives; the
    // style name is cleaned the same way.
    OdtDocument doc;
    doc.setParagraphStyle("Sty\x01le\xff");
    doc.insertText("ok \x01\x02\x1b bad\xc3 \xed\xa0\x80 end");
    doc.insertText("\xef\xbf\xbf"
                   "기타");
    auto f = saveAndRead(doc);
    ASSERT_EQ(f.body.size(), 1u);
    EXPECT_EQ(f.body[0].text, "ok  bad\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd end기타");
    EXPECT_EQ(f.body[0].style, "Style\xef\xbf\xbd");
}

TEST_F(OdtDocumentTest, UnwritablePathIsAnErrorAndSaveReplacesAFile) {
    OdtDocument doc;
    doc.insertText("x");
    try {
        // A save into a directory that does not exist must throw Error whose message names the
        // path.
        doc.save((dir / "missing" / "doc.odt").string());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("missing/doc.odt"), std::string::npos) << e.what();
    }
    std::string path = (dir / "doc.odt").string();
    // Saving a second document to an existing path replaces the first, so the read-back text is y.
    doc.save(path);
    OdtDocument other;
    other.insertText("y");
    other.save(path);
    EXPECT_EQ(test::readOdt(path).body[0].text, "y");
}

// Blanks become text:s wherever a plain blank would not survive: at either end, in runs, where a
// run of two becomes one element with a count, and after a tab; the four XML special characters
// are escaped, and empty stays empty.
TEST(OdfText, LineContent) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a b", "a b"},
        {" a", "<text:s/>a"},
        {"a ", "a<text:s/>"},
        {"a  b", "a<text:s text:c=\"2\"/>b"},
        {"a\t b", "a<text:tab/><text:s/>b"},
        {"<&>\"", "&lt;&amp;&gt;&quot;"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(odfLineContent(c.in), c.out) << c.in;
}

// Letters give a zero-based column, with Z 25 and AA 26, and the number a one-based row turned
// zero-based: A12 is column 0, row 11. Lower-case letters, row 0, a missing part, a leading zero
// or trailing text are refused; col and row are checked only on success.
TEST(OdfText, CellNames) {
    struct Case {
        const char* name;
        bool ok;
        int column, row;
    } cases[] = {
        {"A1", true, 0, 0},   {"B1", true, 1, 0},   {"A12", true, 0, 11}, {"Z3", true, 25, 2},
        {"AA1", true, 26, 0}, {"a1", false, 0, 0},  {"A0", false, 0, 0},  {"A", false, 0, 0},
        {"1", false, 0, 0},   {"A01", false, 0, 0}, {"A1x", false, 0, 0}, {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        int col = -1, row = -1;
        EXPECT_EQ(parseCellName(c.name, col, row), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(col, c.column) << c.name;
            EXPECT_EQ(row, c.row) << c.name;
        }
    }
}

// The office suite opens what we write: it converts it to PDF and the text
// is there. Skipped where no office suite is installed.
TEST_F(OdtDocumentTest, OfficeSuiteOpensTheFile) {
    // Skipped without soffice; after a good conversion the case passes without checking the text
    // when pdftotext is missing.
    if (!test::haveProgram("soffice")) GTEST_SKIP() << "no office suite installed";
    OdtDocument doc;
    doc.setParagraphStyle("Appendix");
    doc.insertText("Converted title");
    doc.insertParagraphBreak();
    doc.setParagraphStyle("Index 3");
    doc.insertText("(1) 기타");
    doc.insertTable(DocumentTable{2, 2, {{"B1", "cell text"}}});
    std::string path = (dir / "convert.odt").string();
    doc.save(path);
    std::string pdf = test::convertToPdf(path, dir);
    ASSERT_FALSE(pdf.empty()) << "conversion failed";
    if (!test::haveProgram("pdftotext")) return;
    std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("Converted title"), std::string::npos) << text;
    EXPECT_NE(text.find("cell text"), std::string::npos) << text;
}

} // namespace
} // namespace zerol
