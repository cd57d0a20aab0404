// Respondent records, sample-file headers and references.

#include "base/error.h"
#include "model/rzr_spec.h"
#include "model/sample.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace zerol {
namespace {

// A quoted header cell such as "a,b" counts as one column, and only whole names match, so pkid2
// passes. Refused names are listed in the out string as they stand, joined by commas, with
// surrounding spaces kept and quotes removed. A leading UTF-8 byte-order mark stays part of the
// reported name.
TEST(Sample, ReservedColumnNames) {
    struct Case {
        const char* header;
        bool ok;
        const char* invalid;
    };
    const Case cases[] = {
        {"name,email,Status", false, "Status"},
        {"name, EMAIL ,phone", true, ""},
        {"\xEF\xBB\xBFPKID,name", false, "\xEF\xBB\xBFPKID"},
        {"keycode,name, project_id ,\"Created\"", false, "keycode, project_id ,Created"},
        {"\"a,b\",pkid2", true, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        // Starting from "stale" shows that the out string is overwritten on success too; it ends
        // up empty.
        std::string invalid = "stale";
        EXPECT_EQ(TSample::checkColumns(c.header, invalid), c.ok) << c.header;
        EXPECT_EQ(invalid, c.invalid) << c.header;
    }
}

TEST(Sample, ChecksTheFirstLineOfAFile) {
    std::string path = ::testing::TempDir() + "sample_header.csv";
    {
        std::ofstream out(path, std::ios::binary);
        // Only the first line is the header. "Status" on the second line is data and is not
        // checked.
        out << "name,ETCS\r\nAnn,Status\r\n";
    }
    std::string invalid;
    EXPECT_FALSE(TSample::checkSampleFileColumns(path, invalid));
    EXPECT_EQ(invalid, "ETCS");
    std::remove(path.c_str());
    // Once the file has been removed, the check throws Error instead of returning false.
    EXPECT_THROW(TSample::checkSampleFileColumns(path, invalid), Error);
}

TEST(Sample, SequenceNamesAndItemNumbers) {
    EXPECT_EQ(Gen_rid("1234"), "RID_1234");
    EXPECT_EQ(Gen_Opencode("1234"), "OC_1234");
    // Only the number between "#" and "@" is taken. A reference by name gives 0.
    EXPECT_EQ(itemNumberOfReference("#12@3$2"), 12);
    EXPECT_EQ(itemNumberOfReference("no reference"), 0);
    EXPECT_EQ(itemNumberOfReference("#Q5"), 0);
}

// RzrSpec::parse reads the "#qno", "@element", "$sub" parts, "~tilde", "^caret" and a trailing
// "(args)", and trims spaces. A "?" becomes Wildcard. WildcardPos is 0 for the element and counts
// subs from 1, so "#7$?$3" gives 1. A non-numeric sub reads as 0. Text that does not parse gives
// QNo 0 and the forms "#0".
TEST(RzrSpec, ParseAndTextForms) {
    struct Case {
        const char* text;
        int qno, element, tilde;
        std::vector<std::int32_t> subs;
        bool wildcard;
        int wildcardPos;
        const char* args;
        const char* caret;
        const char* qne;
        const char* qnens;
    };
    const int W = RzrSpec::Wildcard;
    const Case cases[] = {
        {"#12@3$2$1", 12, 3, 0, {2, 1}, false, -1, "", "", "#12@3", "#12@3$2$1"},
        {"#12", 12, 0, 0, {}, false, -1, "", "", "#12", "#12"},
        {"#7@?$ 2 ", 7, W, 0, {2}, true, 0, "", "", "#7@?", "#7@?$2"},
        {"#7$?$3(1,2)", 7, 0, 0, {W, 3}, true, 1, "1,2", "", "#7", "#7$?$3"},
        {"#9~4^15", 9, 0, 4, {}, false, -1, "", "15", "#9", "#9"},
        {"#9$x$$-2", 9, 0, 0, {0, 0, -2}, false, -1, "", "", "#9", "#9$$"},
        {"#5@-1", 5, 0, 0, {}, false, -1, "", "", "#5", "#5"},
        {"#@3", 0, 3, 0, {}, false, -1, "", "", "#0@3", "#0@3"},
        {"x(a", 0, 0, 0, {}, false, -1, "", "", "#0", "#0"},
        {"", 0, 0, 0, {}, false, -1, "", "", "#0", "#0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RzrSpec r = RzrSpec::parse(c.text);
        EXPECT_EQ(r.QNo, c.qno);
        EXPECT_EQ(r.Element, c.element);
        EXPECT_EQ(r.Tilde, c.tilde);
        EXPECT_EQ(r.Subs, c.subs);
        EXPECT_EQ(r.HasWildcard, c.wildcard);
        EXPECT_EQ(r.WildcardPos, c.wildcardPos);
        EXPECT_EQ(r.Args, c.args);
        EXPECT_EQ(r.Caret, c.caret);
        EXPECT_EQ(r.QnE(), c.qne);
        EXPECT_EQ(r.QnEnS(), c.qnens);
    }
}

} // namespace
} // namespace zerol
