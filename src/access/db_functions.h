#pragma once
// The named functions of the survey server. A request names a member by its
// identifier text ("dbfQDef"), never by its number, so the identifiers are
// the wire contract and the numbers only keep the order.

#include <string_view>

namespace zerol {

enum class TdbFunctions {
    dbfProjectList = 0,
    dbfQDef = 1,
    dbfTexts = 2,
    dbfCodeOptions = 3,
    dbfSolicitors = 4,
    dbfSolStatuses = 5,
    dbfSampleList = 6,
    dbfRespondents = 7,
    dbfOneQuestionData = 8,
    dbfOpenData = 9,
    dbfOpenLabels = 10,
    dbfVarList2 = 11,
    dbfDataOfRid = 12,
    dbfFrequency = 13,
    dbfNextSequence = 14,
    dbfOpenText = 15,
    dbfCFText = 16,
    dbfProjectIsOpen = 17,
    dbfUserCount = 18,
    dbfKeyCode = 19,
    dbfCloseProject = 20,
    dbfCopyQnnr = 21,
    dbfLogIn = 22,
    dbfLogOut = 23,
    dbfClearSampleData = 24,
    dbfUpdateRecodes = 25,
    dbfDeleteARecord = 26,
    dbfQuotaStatuses = 27,
    dbfCFofCFID = 28,
};

inline constexpr int dbFunctionCount = 29;

// The identifier text of a member ("dbfQDef").
std::string_view dbFunctionName(TdbFunctions f);

} // namespace zerol
