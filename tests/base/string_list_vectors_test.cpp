// Every row of stringlist.tsv: the platform's string list.
#include "base/string_list.h"
#include "common/tsv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zerol;
using nlohmann::json;

namespace {

// The check records a failure for any length other than one but returns anyway: the first
// character, or '\0' when the text is empty, so the string is never read past its end.
char settingChar(const json& settings, const char* key) {
    const auto s = settings.at(key).get<std::string>();
    EXPECT_EQ(s.size(), 1u) << key;
    return s.empty() ? '\0' : s[0];
}

// settings.at throws when a key is missing, which fails the row; every list is built from all five
// settings and then the given lines.
StringList newList(const json& settings, const json& lines) {
    StringList l;
    l.delimiter = settingChar(settings, "Delimiter");
    l.quoteChar = settingChar(settings, "QuoteChar");
    l.strictDelimiter = settings.at("StrictDelimiter").get<bool>();
    l.nameValueSeparator = settingChar(settings, "NameValueSeparator");
    l.trailingLineBreak = settings.at("TrailingLineBreak").get<bool>();
    for (const auto& line : lines)
        l.add(line.get<std::string>());
    return l;
}

} // namespace

TEST(StringListVectors, EveryRowMatches) {
    const auto rows = test::readTsv(test::testdataPath("stringlist.tsv"));
    // A floor on the row count, so a missing or cut-short table cannot pass with no checks.
    ASSERT_GT(rows.size(), 50u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at("name"));
        const std::string op = row.at("op");
        const json settings = json::parse(row.at("settings"));
        const json input = json::parse(row.at("input"));
        const json output = json::parse(row.at("output"));
        if (op == "get_text") {
            EXPECT_EQ(newList(settings, input).text(), output.get<std::string>());
        } else if (op == "set_text" || op == "set_delimited" || op == "set_comma") {
            // A "stale" line is added first, so each setter must replace the lines, not add to
            // them.
            StringList l = newList(settings, json::array({"stale"}));
            const auto text = input.get<std::string>();
            if (op == "set_text")
                l.setText(text);
            else if (op == "set_delimited")
                l.setDelimitedText(text);
            else
                l.setCommaText(text);
            // Comparing as JSON arrays lets the expected list come straight from the row.
            EXPECT_EQ(json(l.lines()), output);
        } else if (op == "get_value") {
            const StringList l = newList(settings, input.at("lines"));
            EXPECT_EQ(l.value(input.at("name").get<std::string>()), output.get<std::string>());
        } else if (op == "set_value") {
            StringList l = newList(settings, input.at("lines"));
            l.setValue(input.at("name").get<std::string>(), input.at("value").get<std::string>());
            EXPECT_EQ(json(l.lines()), output);
        } else if (op == "names") {
            const StringList l = newList(settings, input);
            // Names and ValueFromIndex are collected for the same index in one pass, so the two
            // arrays line up entry for entry.
            json names = json::array(), values = json::array();
            for (int i = 0; i < l.count(); ++i) {
                names.push_back(l.name(i));
                values.push_back(l.valueFromIndex(i));
            }
            EXPECT_EQ(names, output.at("Names"));
            EXPECT_EQ(values, output.at("ValueFromIndex"));
        } else if (op == "index_of_name") {
            const StringList l = newList(settings, input.at("lines"));
            EXPECT_EQ(l.indexOfName(input.at("name").get<std::string>()), output.get<int>());
        } else if (op == "get_delimited") {
            EXPECT_EQ(newList(settings, input).delimitedText(), output.get<std::string>());
        } else if (op == "get_comma") {
            EXPECT_EQ(newList(settings, input).commaText(), output.get<std::string>());
        } else {
            // A row with an op this switch does not know fails instead of being skipped.
            ADD_FAILURE() << "unknown op " << op;
        }
    }
}
