/*
 * Checks the wire helpers that build request text and read replies. The list tests join lines with
 * commas or ampersands and show when an item gets quoted. The form tests place parameters into
 * function and data-set forms. The multipart tests wrap file bytes in a body around a boundary,
 * and a new boundary is picked so that it does not occur in the content. The last tests read reply
 * text as booleans and integers. Each expectation is exact text, so any change in quoting,
 * separators or line ends shows up as a literal mismatch.
 */
#include "access/wire_format.h"
#include "base/error.h"

#include <gtest/gtest.h>
#include <regex>

using namespace zerol;

namespace {

// One input list with its three expected encodings. Per the rows below, a comma forces quotes only
// in the comma list, and an ampersand only in the two ampersand lists. Blanks, tabs and line
// breaks are quoted by the comma list and the recode form but left bare by the delete form.
// Embedded quotes and NUL bytes are quoted everywhere, with each quote doubled.
struct ListCase {
    std::vector<std::string> lines;
    std::string comma;     // comma list
    std::string ampStrict; // ampersand list, delete form
    std::string ampBlanks; // ampersand list, recode form
};

} // namespace

TEST(WireFormat, ListEncodings) {
    // An empty list gives empty text, while a list of one empty line gives a quoted empty pair, so
    // the two stay distinct. An empty item among others is left bare ("a=1,,b=2"). Non-ASCII bytes
    // and ';', '%' and '+' never trigger quoting.
    const ListCase cases[] = {
        {{}, "", "", ""},
        {{""}, "\"\"", "\"\"", "\"\""},
        {{"a=1", "", "b=2"}, "a=1,,b=2", "a=1&&b=2", "a=1&&b=2"},
        {{"Project_desc=Brand survey"},
         "\"Project_desc=Brand survey\"",
         "Project_desc=Brand survey",
         "\"Project_desc=Brand survey\""},
        {{"x=say \"hi\""}, "\"x=say \"\"hi\"\"\"", "\"x=say \"\"hi\"\"\"", "\"x=say \"\"hi\"\"\""},
        {{"a=1,2"}, "\"a=1,2\"", "a=1,2", "a=1,2"},
        {{"a=1&2"}, "a=1&2", "\"a=1&2\"", "\"a=1&2\""},
        {{"m=line1\r\nline2"}, "\"m=line1\r\nline2\"", "m=line1\r\nline2", "\"m=line1\r\nline2\""},
        {{"t=\ttab"}, "\"t=\ttab\"", "t=\ttab", "\"t=\ttab\""},
        {{std::string("z=a\0b", 5)},
         "\"" + std::string("z=a\0b", 5) + "\"",
         "\"" + std::string("z=a\0b", 5) + "\"",
         "\"" + std::string("z=a\0b", 5) + "\""},
        {{"k=\xEA\xB8\xB0;%+"}, "k=\xEA\xB8\xB0;%+", "k=\xEA\xB8\xB0;%+", "k=\xEA\xB8\xB0;%+"},
    };
    for (const auto& c : cases) {
        // Prints the input lines with any failure, so the failing row can be told apart.
        SCOPED_TRACE(testing::PrintToString(c.lines));
        EXPECT_EQ(wire::commaList(c.lines), c.comma);
        EXPECT_EQ(wire::ampersandList(c.lines, false), c.ampStrict);
        // The flag picks the form: false gives the delete form, true the recode form, which also
        // quotes on blanks and line breaks.
        EXPECT_EQ(wire::ampersandList(c.lines, true), c.ampBlanks);
    }
}

TEST(WireFormat, FormsCarryParametersUnescaped) {
    EXPECT_EQ(wire::functionForm("dbfProjectIsOpen", {"17"}),
              "FunctionName=dbfProjectIsOpen&Params=17");
    // With no parameters the form still ends in "Params=" with nothing after it.
    EXPECT_EQ(wire::functionForm("dbfUserCount", {}), "FunctionName=dbfUserCount&Params=");
    // Parameters are joined with ';' and inserted as they are. As the next check shows, ';', '&'
    // and ',' inside a parameter are not escaped.
    EXPECT_EQ(wire::dataSetForm("dbfSolStatuses", {"17", "3"}), "Name=dbfSolStatuses&Params=17;3");
    EXPECT_EQ(wire::dataSetForm("dbfFrequency", {"5", "0", "Q1;a&b", "-200,-103"}),
              "Name=dbfFrequency&Params=5;0;Q1;a&b;-200,-103");
    EXPECT_EQ(wire::parameterText({"", ""}), ";");
}

TEST(WireFormat, MultipartBody) {
    // Built with an explicit length of 12 so that the NUL byte does not end the string. The body
    // must carry the NUL, CRLF and "--x" byte for byte.
    const std::string bytes("BinBuf\0\r\n--x", 12);
    EXPECT_EQ(wire::multipartBody("0A1B2C3D_Synapse_boundary", "qdef", "17.bds", bytes),
              "--0A1B2C3D_Synapse_boundary\r\n"
              "content-disposition: form-data; name=\"qdef\"; filename=\"17.bds\"\r\n"
              "Content-Type: Application/octet-string\r\n"
              "\r\n" +
                  bytes + "\r\n--0A1B2C3D_Synapse_boundary--\r\n");
    // The content type repeats the same boundary text, without the leading dashes, that delimits
    // the parts of the body.
    EXPECT_EQ(wire::multipartContentType("0A1B2C3D_Synapse_boundary"),
              "multipart/form-data; boundary=0A1B2C3D_Synapse_boundary");
    // A name cannot end the part header early.
    EXPECT_EQ(wire::multipartBody("B", "f", "a\"b\r\nc.png", ""),
              "--B\r\ncontent-disposition: form-data; name=\"f\"; filename=\"a%22b%0D%0Ac.png\"\r\n"
              "Content-Type: Application/octet-string\r\n\r\n\r\n--B--\r\n");
}

TEST(WireFormat, BoundaryIsRandomAndAbsentFromContent) {
    const std::regex form("[0-9A-F]{8}_Synapse_boundary");
    // With empty content, any boundary fits. It must be eight uppercase hex digits followed by the
    // fixed suffix.
    const std::string a = wire::newBoundary("");
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    std::string content;
    for (int i = 0; i < 8; ++i)
        content += "--" + wire::newBoundary("") + "\r\n";
    // Across 20 draws, at least one must differ from the first, which shows the boundary is not
    // fixed.
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const std::string b = wire::newBoundary(content);
        EXPECT_TRUE(std::regex_match(b, form)) << b;
        // The content holds eight delimiter lines. A new boundary is only acceptable if "--" plus
        // it occurs nowhere in them.
        EXPECT_EQ(content.find("--" + b), std::string::npos);
        differs = differs || b != a;
    }
    EXPECT_TRUE(differs);
}

TEST(WireFormat, ReadBoolean) {
    // Words are matched without regard to case. Any number is accepted, including decimals and
    // exponents: zero reads as false and every other value, negatives included, as true.
    const std::pair<const char*, bool> good[] = {
        {"True", true},   {"true", true}, {"TRUE", true}, {"False", false},
        {"fAlSe", false}, {"1", true},    {"0", false},   {"-1", true},
        {"2", true},      {"0.0", false}, {"1.5", true},  {"1e3", true},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(wire::readBoolean(text), value) << text;
    // Refused input includes partial words ("T"), a '$' prefix, trailing text after a word, inner
    // spaces and an exponent with no digits before it.
    for (const char* bad : {"", "yes", "T", "$10", "True.", "1 0", "e5", "Not logged in"}) {
        EXPECT_THROW(wire::readBoolean(bad), ConvertError) << bad;
    }
    try {
        wire::readBoolean("Not logged in");
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "\"Not logged in\" is not a valid boolean.");
    }
    // An error page is named, not pasted whole into the message.
    try {
        // FAIL() fails the test if a 5000-character reply is accepted instead of throwing.
        wire::readBoolean(std::string(5000, 'x'));
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
    }
}

TEST(WireFormat, ReadInteger) {
    // The full 32-bit range is accepted, with one leading sign.
    const std::pair<const char*, int> good[] = {
        {"0", 0},  {"100000", 100000},         {"-7", -7},
        {"+5", 5}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, value] : good)
        EXPECT_EQ(wire::readInteger(text), value) << text;
    // Only decimal digits are read here: "0x10" and "$10" are refused, as are decimals, trailing
    // letters and one past INT32_MAX.
    for (const char* bad : {"", "-", "+-5", "1.0", "$10", "0x10", "2147483648", "12a", "True"}) {
        EXPECT_THROW(wire::readInteger(bad), ConvertError) << bad;
    }
    try {
        wire::readInteger("abc");
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "\"abc\" is an invalid integer");
    }
}
