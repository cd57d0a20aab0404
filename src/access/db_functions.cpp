/*
 * Turns a TdbFunctions value into its name by using the value as an index into a fixed table of
 * names, with an empty view for any value outside the table.
 */
#include "access/db_functions.h"

#include <array>

namespace zerol {

namespace {

// Position is the lookup key, so entries must follow the enum's order: the value 1 reads
// "dbfQDef".
constexpr std::array<std::string_view, dbFunctionCount> names = {
    "dbfProjectList",     "dbfQDef",          "dbfTexts",         "dbfCodeOptions",
    "dbfSolicitors",      "dbfSolStatuses",   "dbfSampleList",    "dbfRespondents",
    "dbfOneQuestionData", "dbfOpenData",      "dbfOpenLabels",    "dbfVarList2",
    "dbfDataOfRid",       "dbfFrequency",     "dbfNextSequence",  "dbfOpenText",
    "dbfCFText",          "dbfProjectIsOpen", "dbfUserCount",     "dbfKeyCode",
    "dbfCloseProject",    "dbfCopyQnnr",      "dbfLogIn",         "dbfLogOut",
    "dbfClearSampleData", "dbfUpdateRecodes", "dbfDeleteARecord", "dbfQuotaStatuses",
    "dbfCFofCFID",
};

} // namespace

std::string_view dbFunctionName(TdbFunctions f) {
    const auto i = static_cast<std::size_t>(f);
    // A value at or past the table's size, such as 40, gives an empty view instead of reading out
    // of bounds.
    return i < names.size() ? names[i] : std::string_view();
}

} // namespace zerol
