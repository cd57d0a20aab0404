#pragma once
// The options of one code of a code frame (input type, pattern, limits, ...)
// as name=value lines, attached to the code's line of the frame, and the
// HTML input that such a code gives on a page or in the preview.

#include "base/string_list.h"
#include "model/published.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zerol {

enum TInputTypes : int {
    itText,
    itPassWord,
    itRadio,
    itCheckbox,
    itHidden,
    itTel,
    itNumber,
    itUrl,
    itEmail,
    itRrange,
    itDate,
    itMonth,
    itWeek,
};

// "itText", "itPassWord", ... by ordinal.
const std::vector<std::string>& inputTypeIdentifiers();
// The form a page script uses: the identifier without "it" ("Text", ...).
std::string inputTypeScriptName(TInputTypes t);

class TCodeItem : public StringList, public LineObject, public Published {
public:
    TCodeItem() = default;
    TCodeItem(std::int32_t code, std::string caption)
        : m_code(code), m_caption(std::move(caption)) {}

    std::unique_ptr<LineObject> clone() const override {
        return std::make_unique<TCodeItem>(*this);
    }
    const PropertyTable& publishedProperties() const override;
    static const PropertyTable& propertyTable();

    std::int32_t code() const { return m_code; }
    void setCode(std::int32_t c) { m_code = c; }
    const std::string& getCaption() const { return m_caption; }
    void setCaption(std::string c) { m_caption = std::move(c); }

    std::string project_id;
    // Number under which the code's options are stored, and the number in
    // the page's input names.
    std::int32_t questionNumber = 0;
    // The HTML input type of InputHtml ("Radio", "CheckBox", "Number", ...).
    std::string inputKind;
    // A grid cell: the input name keeps the element's code even for radio
    // buttons and check boxes, so that every element is its own group.
    bool gridElement = false;

    // Options by number: text 1 InputType, 2 Pattern, 3 PlaceHolder,
    // 4 Title, 101 PreText, 102 PostText; integer 1 MinLength, 11 Min,
    // 12 Max, 13 Step. Other numbers read empty / 0 and write nothing.
    std::string getStringOption(int n) const;
    void setStringOption(int n, const std::string& value);
    std::int32_t getIntOption(int n) const;
    void setIntOption(int n, std::int32_t value);

    TInputTypes inputType() const;
    void setInputType(TInputTypes t);
    bool required() const;
    void setRequired(bool on);

    std::string InputID(std::int32_t value = 0) const;
    std::string InputName() const;
    std::string InputHtml(std::int32_t value = 0) const;
    std::string LabelHtml(std::int32_t value = 0) const;

private:
    std::int32_t m_code = 0;
    std::string m_caption;
};

} // namespace zerol
