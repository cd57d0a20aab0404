// The published properties through which the editor and the property grid
// reach items and code options.

#include "base/error.h"
#include "model/item_factory.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

// Checks the published-property tables that let the editor and property grid read and write items
// and code options by name. The base list below is the question class's table in declaration
// order. Each item class appends its own names after it. Reads and writes go through property,
// propertyText, setProperty and setPropertyText. A refused read or write raises Error or
// ConvertError and leaves the item unchanged. These 36 names are expected from every item class
// first.
const std::vector<std::string> kQuestionProperties = {
    "ETCS",          "QType",      "SubType",     "Qnumber",        "QName",        "QText",
    "OptionsText",   "RCodesText", "BatteryText", "ValidCText",     "ValidBText",   "ValidCDText",
    "ValidBDText",   "SyncB",      "SyncC",       "ValidationDefs", "QTexts",       "Required",
    "RandB",         "RandC",      "SortB",       "SortC",          "ShareBattery", "DisplayQName",
    "DisplayQTitle", "AskIf",      "Title",       "OwoSText",       "OwSText",      "DKText",
    "noaText",       "NoneText",   "MinDef",      "MaxDef",         "StepDef",      "ConstSumDef"};

TEST(Properties, BaseItemListsItsPropertiesInDeclarationOrder) {
    // Order matters: the table is compared as a sequence, not as a set.
    EXPECT_EQ(TQuestion::propertyTable().names(), kQuestionProperties);
}

// Each class's table is the base list followed by its own names. Class 18 adds none.
TEST(Properties, ItemClassesInheritAndAdd) {
    struct Case {
        int kind;
        std::vector<std::string> own;
    };
    const Case cases[] = {
        {2,
         {"MultiSelect", "OwS", "OwoS", "None", "DK", "RandomizeC", "Disp_cols", "MinValue",
          "MaxValue"}},
        {4,
         {"BOwS", "BOwoS", "DK", "ShowSum", "MinValue", "MaxValue", "Stepvalue", "ConstantSum",
          "ResidualCode", "Pre_Text", "Post_Text"}},
        {5, {"BOwS", "BOwoS", "DoubleCheck", "InputPattern", "Pre_Text", "Post_Text"}},
        {16, {"MultiSelect", "OwS", "OwoS", "BOwS", "BOwoS", "None", "DK", "DisableInputs"}},
        {18, {}},
    };
    for (const Case& c : cases) {
        auto q = CreateItem(c.kind);
        const PropertyTable& t = q->publishedProperties();
        // The table must report the same class name as the item it was taken from.
        EXPECT_EQ(t.className(), q->className());
        std::vector<std::string> expected = kQuestionProperties;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(t.names(), expected);
    }
}

TEST(Properties, ReadAndWriteThroughTheItem) {
    auto q = CreateItem(2);
    q->Qnumber = 7;
    // On a class 2 item, writing QType 3 switches on the MultiSelect flag instead of changing the
    // class.
    q->setProperty("QType", 3);
    EXPECT_TRUE(q->getFlag(flag::MultiSelect));
    // Property names are matched without regard to case.
    EXPECT_EQ(std::get<bool>(q->property("multiselect")), true);
    // SyncC reads the frame in use and writes the stored link.
    EXPECT_EQ(std::get<std::int32_t>(q->property("SyncC")), 7);
    q->setProperty("SyncC", 5);
    EXPECT_EQ(q->SyncC, 5);
    q->setProperty("AskIf", std::string("#3=1"));
    // Options written as properties land in the options text in the order they were set. Disp_cols
    // is stored under the key ColumnNumber.
    q->setProperty("Disp_cols", 4);
    q->setPropertyText("RandomizeC", "true");
    EXPECT_EQ(q->getOptionsText(), "AskIf=#3=1\r\nColumnNumber=4");
    EXPECT_EQ(q->Flags, flag::MultiSelect | flag::RandC);
    EXPECT_EQ(q->propertyText("SubType"), "2");
    // Boolean properties read back as "True" or "False" whatever case was written.
    EXPECT_EQ(q->propertyText("RandC"), "True");
    q->setProperty("QName", std::string("A label longer than twenty"));
    // QName keeps only its first 20 characters: "A label longer than " is exactly 20, including
    // the trailing space.
    EXPECT_EQ(q->QName(), "A label longer than ");
}

TEST(Properties, RefusesWhatTheClassDoesNotAllow) {
    // A class 1 item is used because it publishes none of the choice properties.
    auto q = CreateItem(1);
    EXPECT_THROW(q->property("MultiSelect"), Error); // not published by a text display
    EXPECT_THROW(q->setProperty("ETCS", std::string("x")), Error);
    EXPECT_THROW(q->setProperty("Required", 1), Error);
    EXPECT_THROW(q->setPropertyText("Qnumber", "twelve"), ConvertError);
    EXPECT_THROW(q->setPropertyText("Required", "maybe"), ConvertError);
    // After every refused call, Qnumber and Flags still hold their starting zeros.
    EXPECT_EQ(q->Qnumber, 0);
    EXPECT_EQ(q->Flags, 0);
}

TEST(Properties, CodeItemOptions) {
    // A code item publishes eleven options. When unset, they read as defaults: itText, 40,
    // 9999999, 1 and False.
    TCodeItem c;
    const char* names[] = {"InputType", "Pattern",   "PlaceHolder", "Title",
                           "Required",  "MinLength", "Min",         "Max",
                           "Step",      "PreText",   "PostText"};
    EXPECT_EQ(c.publishedProperties().names(),
              std::vector<std::string>(std::begin(names), std::end(names)));
    EXPECT_EQ(c.propertyText("InputType"), "itText");
    EXPECT_EQ(c.propertyText("MinLength"), "40");
    EXPECT_EQ(c.propertyText("Max"), "9999999");
    EXPECT_EQ(c.propertyText("Step"), "1");
    EXPECT_EQ(c.propertyText("Required"), "False");

    c.setPropertyText("InputType", "itNumber");
    c.setProperty("Required", true);
    c.setProperty("Min", 3);
    c.setProperty("Pattern", std::string("[0-9]+"));
    // Only options that were set appear in the text, in the order they were set.
    EXPECT_EQ(c.text(), "InputType=itNumber\r\nRequired=True\r\nMin=3\r\nPattern=[0-9]+");
    EXPECT_EQ(c.inputType(), itNumber);
    // An enumeration name the type does not know is refused with ConvertError.
    EXPECT_THROW(c.setPropertyText("InputType", "itNothing"), ConvertError);

    c.setValue("Max", "lots");
    // Max was stored as text that is not a number, so the integer read falls back to 9999999.
    EXPECT_EQ(c.getIntOption(12), 9999999);
}

} // namespace
} // namespace zerol
