#pragma once
// Piping: references to earlier answers inside texts ("#12", "#12@3$2",
// "{#12}" for the answer's text) replaced by a respondent's answers while a
// page is produced, and the conditions that decide which codes a page
// shows. The answers come from an answer store; the designer attaches none,
// and then every operation gives its fixed design-time value.

#include "expression/zr_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zerol {

class MemTable;
class TSample;
class TZRSpec;

// Where a respondent's answers are kept (the survey server's database).
class IDataCollection {
public:
    virtual ~IDataCollection() = default;

    // The text of open-answer code `code` of a project.
    virtual std::string openText(const std::string& projectId, std::int32_t code) = 0;
    // The answer of a respondent to a reference: its codes as text, or with
    // asText the text answered.
    virtual std::string answer(TSample* sample, TZRSpec& reference, bool asText) = 0;
    // The answer rows ("Subs", "RCode", "RText", "Ele", "rcode") of an item
    // for a respondent and loop tag, kept by the store; nullptr for none.
    virtual MemTable* answerRows(const std::string& projectId, std::int32_t runNo,
                                 std::int32_t qnumber, const std::string& loopTag) = 0;
    // The respondent passed the item over.
    virtual void passedOver(const std::string& projectId, std::int32_t runNo, std::int32_t qnumber,
                            const std::string& loopTag) = 0;
    // The codes a respondent answered to a reference or a variable.
    virtual TzrList answeredCodes(TSample* sample, std::string_view reference) = 0;
};

// The answer store of this program; none unless one is attached.
IDataCollection* dataCollection();
void setDataCollection(IDataCollection* store);

// The first reference in text (its "#" and what follows), handed the sample;
// nullptr when the text has no "#". braced: the "#" follows a "{".
// ExpressionError for a ":" or "^" in the reference without a number.
std::unique_ptr<TZRSpec> findReference(std::string_view text, bool& braced, TSample* sample);

// The value of an option expression for a respondent: the text piped and
// evaluated; 0 when the result is not an integer or cannot be computed.
std::int32_t optionExpressionValue(TSample* sample, const std::string& text);

} // namespace zerol
