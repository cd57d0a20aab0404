// The printed questionnaire of a small questionnaire, written as an
// OpenDocument file and opened back: paragraphs, styles and table cells.

#include "document/odt_document.h"
#include "document/odt_reader.h"
#include "document/office_convert.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "model/questionnaire_document.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zerol {
namespace {

namespace fs = std::filesystem;

// Makes an item of the given kind with CreateItem and sets its number, name and text. It then
// applies each line of the options text as a name=value pair. The item goes into design mode
// before Add takes it. Add returns the stored item, so callers can still set fields afterwards, as
// fill does for the last item.
TQuestion& addItem(TQuestionnaire& qnnr, int kind, int number, const char* name, const char* text,
                   const char* options) {
    auto q = CreateItem(kind);
    q->Qnumber = number;
    q->setQName(name);
    q->setQText(text);
    // The options text is split into lines read as name=value pairs. For example,
    // "Title=Awareness\r\nAskIf=#1=1" gives Title→Awareness and AskIf→"#1=1", because only the
    // first "=" separates; the expected caption "askif: #1=1" shows this.
    StringList opts(options);
    for (int i = 0; i < opts.count(); ++i)
        q->setOptions(opts.name(i), opts.valueFromIndex(i));
    q->DesignMode = true;
    return qnnr.Add(std::move(q));
}

// A section, a choice asked only of some, a numeric with rows, a grid and
// a page block closed by its end: one of each kind of paragraph.
void fill(TQuestionnaire& qnnr) {
    qnnr.title = "Brand tracking 2026";
    addItem(qnnr, 28, 1, "", "", "Title=Screening");
    addItem(qnnr, 2, 2, "Q1", "Which brands do you know?\r\nPick all that apply.",
            "Title=Awareness\r\nAskIf=#1=1");
    // Frames are keyed by question number. The expected output shows that the positive key gives
    // the answer list or grid columns, and the negative key gives the rows (Water/Juice for
    // question 3, Alpha/Beta/Gamma for question 4).
    qnnr.frames.setFrame(2, StringList{"1=Alpha", "2=Beta", "99098=Don't know"});
    addItem(qnnr, 4, 3, "Q2", "How many bottles per week?", "Pre_Text=about\r\nPost_Text=bottles");
    qnnr.frames.setFrame(-3, StringList{"1=Water", "2=Juice"});
    addItem(qnnr, 16, 4, "Q3", "How do you rate them?", "Title=Rating");
    qnnr.frames.setFrame(4, StringList{"1=Good", "2=Bad"});
    qnnr.frames.setFrame(-4, StringList{"1=Alpha", "2=Beta", "3=Gamma"});
    addItem(qnnr, 26, 5, "", "", "Title=Last page");
    // Flags and FSize are set on the item held by the questionnaire, through the reference that
    // addItem returns.
    TQuestion& end = addItem(qnnr, 30, 6, "", "", "");
    end.Flags = 26;
    end.FSize = 5;
}

// One expected body paragraph, given as the style's display name and its text. Plain pointers let
// the expectations be written as aggregate arrays.
struct Para {
    const char* style;
    const char* text;
};

class QuestionnaireDocumentTest : public ::testing::Test {
protected:
    // The folder name carries the process id, so parallel test processes each write their own
    // files.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zerol-qdoc-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // ZEROL_KEEP_DOCUMENTS names a folder that keeps the files to look at.
        if (const char* keep = std::getenv("ZEROL_KEEP_DOCUMENTS"); keep && *keep)
            fs::copy(dir, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Removal comes after the optional copy, so a kept copy holds every file the test wrote.
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(QuestionnaireDocumentTest, ParagraphsStylesAndTableCells) {
    TQuestionnaire qnnr("p1");
    fill(qnnr);
    OdtDocument doc;
    writeQuestionnaireDocument(qnnr, doc);
    std::string path = (dir / "questionnaire.odt").string();
    doc.save(path);
    test::OdtFile f = test::readOdt(path);

    // Paragraphs expected before the grid table, in order. Line breaks read back as "\n", so Q1's
    // "\r\n" appears as "\n", and each question text ends with one more break.
    const Para before[] = {
        {"Appendix", "Brand tracking 2026"},
        {"Appendix", ""},
        {"Heading 6", "#1. !!!!!!!!  Section Screening !!!!!!!Screening"},
        {"Heading 6", ""},
        {"Heading 6", "#2 [Q1]. Awareness"},
        {"Caption", "askif: #1=1"},
        {"Standard", "Which brands do you know?\nPick all that apply.\n"},
        {"Index 3", "(1) Alpha\n(2) Beta\n(99098) Don't know\n"},
        {"Heading 6", "#3 [Q2]. "},
        {"Standard", "How many bottles per week?\n"},
        {"Index 3",
         "(1) Water : about (_________) bottles\n(2) Juice : about (_________) bottles\n"},
        {"Caption", "      Options:  min=, max=, step="},
        {"Heading 6", "#4 [Q3]. Rating"},
        {"Standard", "How do you rate them?\n"},
    };
    const Para after[] = {
        {"Standard", ""},  {"Heading 6", "#5. (Page Block Start) Last page"},
        {"Heading 6", ""}, {"Heading 6", "#6. "},
        {"Heading 6", ""},
    };
    const std::size_t n = std::size(before), m = std::size(after);
    // The body holds the paragraphs before, one table, the paragraphs after, and a final empty
    // paragraph: 14 + 1 + 5 + 1 = 21 blocks here.
    ASSERT_EQ(f.body.size(), n + 1 + m + 1);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(f.body[i].isTable);
        EXPECT_EQ(f.body[i].style, before[i].style);
        EXPECT_EQ(f.body[i].text, before[i].text);
    }
    const test::OdtBlock& grid = f.body[n];
    ASSERT_TRUE(grid.isTable);
    // The first row is the header: an empty corner cell, then the numbered column labels. Each
    // later row starts with its row label, and its answer cells are empty.
    EXPECT_EQ(grid.rows, (std::vector<std::vector<std::string>>{{"", "1. Good", "2. Bad"},
                                                                {"1. Alpha", "", ""},
                                                                {"2. Beta", "", ""},
                                                                {"3. Gamma", "", ""}}));
    for (std::size_t i = 0; i < m; ++i) {
        SCOPED_TRACE(n + 1 + i);
        EXPECT_EQ(f.body[n + 1 + i].style, after[i].style);
        EXPECT_EQ(f.body[n + 1 + i].text, after[i].text);
    }
    EXPECT_EQ(f.body.back().text, ""); // the paragraph at the cursor

    // The PDF check is optional. Without the office suite the test is skipped; without pdftotext
    // it ends after the conversion succeeds, since the structure was already checked above.
    if (!test::haveProgram("soffice")) GTEST_SKIP() << "no office suite installed";
    std::string pdf = test::convertToPdf(path, dir);
    ASSERT_FALSE(pdf.empty()) << "the office suite could not convert the document";
    if (!test::haveProgram("pdftotext")) return;
    std::string text = test::pdfText(pdf);
    // Each string must survive rendering. On failure the whole extracted text is printed after the
    // missing string.
    for (const char* s : {"Brand tracking 2026", "askif: #1=1", "(99098) Don't know", "1. Good",
                          "3. Gamma", "#5. (Page Block Start) Last page"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
}

// With no items, only the first paragraph may carry text. Any number of further paragraphs is
// allowed, as long as each is empty.
TEST_F(QuestionnaireDocumentTest, EmptyQuestionnaireHoldsOnlyTheTitle) {
    TQuestionnaire qnnr("p1");
    qnnr.title = "Nothing yet";
    OdtDocument doc;
    writeQuestionnaireDocument(qnnr, doc);
    std::string path = (dir / "empty.odt").string();
    doc.save(path);
    test::OdtFile f = test::readOdt(path);
    ASSERT_FALSE(f.body.empty());
    EXPECT_EQ(f.body[0].style, "Appendix");
    EXPECT_EQ(f.body[0].text, "Nothing yet");
    for (std::size_t i = 1; i < f.body.size(); ++i)
        EXPECT_EQ(f.body[i].text, "") << i;
}

} // namespace
} // namespace zerol
