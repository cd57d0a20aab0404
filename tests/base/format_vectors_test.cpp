// Every row of format.tsv: the platform's Format and FloatToStr.
#include "base/error.h"
#include "base/format.h"
#include "common/tsv.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zerol;
using nlohmann::json;

namespace {

// Rows whose stored result disagrees with the rules the vector README
// states; the README holds, and the intended case is tested on its own in
// format_test.cpp.
const std::map<std::string, std::string> kReadmeOverrides = {
    // [-1] is a 32-bit integer by the README's typing; a 64-bit -1 is
    // tested with a real 64-bit argument.
    {"x_negative_int64", "FFFFFFFF"},
    // The argument is the exact double nearest 1.005, just below it; the
    // platform itself gives "1.00" for that double (the row was produced
    // from an 80-bit literal).
    {"f_2", "1.00"},
};

// Arguments typed as the README says: a string, an integer (64-bit beyond
// 32 bits) or a float (a number written with "." or "E").
std::vector<FormatArg> toArgs(const json& args) {
    std::vector<FormatArg> out;
    for (const auto& a : args) {
        if (a.is_string()) {
            out.emplace_back(a.get_ref<const std::string&>());
        } else if (a.is_number_float()) {
            out.emplace_back(a.get<double>());
        } else {
            const auto v = a.get<long long>();
            if (v >= INT32_MIN && v <= INT32_MAX)
                out.emplace_back(static_cast<int>(v));
            else
                out.emplace_back(v);
        }
    }
    return out;
}

} // namespace

TEST(FormatVectors, EveryRowMatches) {
    const auto rows = test::readTsv(test::testdataPath("format.tsv"));
    ASSERT_GT(rows.size(), 50u);
    for (const auto& row : rows) {
        const std::string name = row.at("name");
        SCOPED_TRACE(name);
        const json args = json::parse(row.at("args"));
        const auto outcome = json::parse(row.at("outcome")).get<std::string>();
        std::string expected = json::parse(row.at("result")).get<std::string>();
        if (auto o = kReadmeOverrides.find(name); o != kReadmeOverrides.end()) expected = o->second;
        // Strings in args point into this json, which outlives the call.
        const auto typed = toArgs(args);
        if (row.at("function") == "FloatToStr") {
            EXPECT_EQ(floatToStr(typed.at(0).floating()), expected);
            continue;
        }
        const auto fmt = json::parse(row.at("format")).get<std::string>();
        if (outcome == "ok") {
            EXPECT_EQ(format(fmt, typed.data(), typed.size()), expected);
        } else {
            ASSERT_EQ(outcome, "EConvertError");
            try {
                format(fmt, typed.data(), typed.size());
                ADD_FAILURE() << "no error for " << fmt;
            } catch (const ConvertError& e) {
                EXPECT_EQ(std::string(e.what()), expected);
            }
        }
    }
}
