/*
 * Maps numbered code options onto named name=value lines of a TCodeItem, with separate tables for
 * text and integer options, and defaults for integer options that are absent or not numeric. Input
 * types are stored as their identifier text and read back by a case-insensitive search. The
 * InputID, InputName, InputHtml and LabelHtml helpers build HTML for one code from questionNumber,
 * the code and inputKind. The property table exposes the same options to the published-property
 * layer through these getters and setters.
 */
#include "model/code_item.h"

#include "base/format.h"
#include "base/utf8.h"

namespace zerol {

namespace {

// Text and integer options are numbered separately, so 1 is InputType here but MinLength in
// intOption.
const char* textOptionName(int n) {
    switch (n) {
    case 1:
        return "InputType";
    case 2:
        return "Pattern";
    case 3:
        return "PlaceHolder";
    case 4:
        return "Title";
    case 101:
        return "PreText";
    case 102:
        return "PostText";
    }
    return nullptr;
}

struct IntOption {
    const char* name;
    std::int32_t fallback;
};

const IntOption* intOption(int n) {
    // Fallbacks for options that are absent or not numeric; they are statics, so the returned
    // pointers stay valid.
    static const IntOption minLength{"MinLength", 40}, min{"Min", 0}, max{"Max", 9999999},
        step{"Step", 1};
    switch (n) {
    case 1:
        return &minLength;
    case 11:
        return &min;
    case 12:
        return &max;
    case 13:
        return &step;
    }
    return nullptr;
}

} // namespace

const std::vector<std::string>& inputTypeIdentifiers() {
    static const std::vector<std::string> ids = {
        "itText", "itPassWord", "itRadio",  "itCheckbox", "itHidden", "itTel", "itNumber",
        "itUrl",  "itEmail",    "itRrange", "itDate",     "itMonth",  "itWeek"};
    return ids;
}

std::string inputTypeScriptName(TInputTypes t) {
    const auto& ids = inputTypeIdentifiers();
    auto i = static_cast<std::size_t>(t);
    // Dropping the first two characters turns "itNumber" into "Number"; an ordinal out of range
    // gives an empty string.
    return i < ids.size() ? ids[i].substr(2) : std::string();
}

std::string TCodeItem::getStringOption(int n) const {
    const char* name = textOptionName(n);
    return name ? value(name) : std::string();
}

void TCodeItem::setStringOption(int n, const std::string& v) {
    if (const char* name = textOptionName(n)) setValue(name, v);
}

std::int32_t TCodeItem::getIntOption(int n) const {
    const IntOption* o = intOption(n);
    if (!o) return 0;
    std::int32_t v;
    // With Max absent, or holding text that is not a number, this returns 9999999.
    return tryStrToInt(value(o->name), v) ? v : o->fallback;
}

void TCodeItem::setIntOption(int n, std::int32_t v) {
    if (const IntOption* o = intOption(n)) setValue(o->name, intToStr(v));
}

TInputTypes TCodeItem::inputType() const {
    std::string id = value("InputType");
    const auto& ids = inputTypeIdentifiers();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (equalsIgnoreCase(ids[i], id)) return static_cast<TInputTypes>(i);
    return itText;
}

void TCodeItem::setInputType(TInputTypes t) {
    const auto& ids = inputTypeIdentifiers();
    auto i = static_cast<std::size_t>(t);
    // An ordinal out of range leaves the stored value unchanged.
    if (i < ids.size()) setValue("InputType", ids[i]);
}

bool TCodeItem::required() const {
    // "True" in any case, or any non-zero integer, counts as required; "False", "0", empty or any
    // other text does not.
    std::string v = trimControl(value("Required"));
    if (equalsIgnoreCase(v, "True")) return true;
    std::int32_t n;
    return tryStrToInt(v, n) && n != 0;
}

void TCodeItem::setRequired(bool on) {
    setValue("Required", on ? "True" : "False");
}

std::string TCodeItem::InputID(std::int32_t v) const {
    // Question 12, code 3 gives "$12_3"; with value 2 it gives "$12_3_2".
    std::string id = format("$%d_%d", {questionNumber, m_code});
    if (v != 0) id += "_" + intToStr(v);
    return id;
}

std::string TCodeItem::InputName() const {
    std::string name = format("$%d", {questionNumber});
    std::string k = upperAscii(inputKind);
    // The comparison is in upper case, so "CheckBox" and "Radio" both share a group name such as
    // "$12"; a grid element or any other kind gets "$12_3".
    if (gridElement || (k != "RADIO" && k != "CHECKBOX")) name += format("_%d", {m_code});
    return name;
}

std::string TCodeItem::InputHtml(std::int32_t v) const {
    // The comparison is case-sensitive, so only "Number" gets size 3.
    int size = inputKind == "Number" ? 3 : 40;
    std::string pre = getStringOption(101), post = getStringOption(102);
    std::string name = InputName(), id = InputID(v);
    // The two parts are formatted separately and then joined.
    return format("%s <input type=\"%s\" name=\"%s\" id=\"%s\" size=%d",
                  {pre, inputKind, name, id, size}) +
           format("> %s", {post});
}

std::string TCodeItem::LabelHtml(std::int32_t v) const {
    std::string id = InputID(v);
    return format("<label for=\"%s\">%s</label>", {id, m_caption});
}

const PropertyTable& TCodeItem::publishedProperties() const {
    return propertyTable();
}

const PropertyTable& TCodeItem::propertyTable() {
    using T = TCodeItem;
    // Each lambda captures its option number, so one entry per name covers its getter and setter.
    auto textOpt = [](const char* name, int n) {
        return prop::text<T>(
            name, [n](const T& c) { return c.getStringOption(n); },
            [n](T& c, const std::string& v) { c.setStringOption(n, v); });
    };
    auto intOpt = [](const char* name, int n) {
        return prop::integer<T>(
            name, [n](const T& c) { return c.getIntOption(n); },
            [n](T& c, std::int32_t v) { c.setIntOption(n, v); });
    };
    // No parent table: TCodeItem publishes only these entries, and InputType is published as an
    // enumeration over the identifier list.
    static const PropertyTable table(
        "TCodeItem", nullptr,
        {
            prop::enumeration<T>(
                "InputType", inputTypeIdentifiers(),
                [](const T& c) { return static_cast<std::int32_t>(c.inputType()); },
                [](T& c, std::int32_t v) { c.setInputType(static_cast<TInputTypes>(v)); }),
            textOpt("Pattern", 2),
            textOpt("PlaceHolder", 3),
            textOpt("Title", 4),
            prop::boolean<T>(
                "Required", [](const T& c) { return c.required(); },
                [](T& c, bool v) { c.setRequired(v); }),
            intOpt("MinLength", 1),
            intOpt("Min", 11),
            intOpt("Max", 12),
            intOpt("Step", 13),
            textOpt("PreText", 101),
            textOpt("PostText", 102),
        });
    return table;
}

} // namespace zerol
