/*
 * Gives name-based access to an object's published properties. A PropertyTable flattens its
 * parent's entries and its own into one pointer list, searched by name without regard to case.
 * Published resolves a name through the object's table, checks writability and value type, and
 * calls the entry's getter or setter; the text forms convert to and from the typed values.
 */
#include "model/published.h"

#include "base/error.h"
#include "base/format.h"
#include "base/utf8.h"

namespace zerol {

PropertyTable::PropertyTable(std::string className, const PropertyTable* parent,
                             std::vector<PropertyInfo> own)
    : m_className(std::move(className)), m_parent(parent), m_own(std::move(own)) {
    // The parent's entries come first and are held as pointers, so the parent table's entries must
    // stay valid while this table is used.
    if (m_parent) m_all = m_parent->m_all;
    for (const auto& p : m_own)
        m_all.push_back(&p);
}

std::vector<std::string> PropertyTable::names() const {
    std::vector<std::string> r;
    r.reserve(m_all.size());
    for (const auto* p : m_all)
        r.push_back(p->name);
    return r;
}

const PropertyInfo* PropertyTable::find(std::string_view name) const {
    // A class may publish a name again; the most derived entry wins.
    for (auto it = m_all.rbegin(); it != m_all.rend(); ++it)
        if (equalsIgnoreCase((*it)->name, name)) return *it;
    return nullptr;
}

const PropertyInfo& Published::info(std::string_view name) const {
    const PropertyTable& table = publishedProperties();
    const PropertyInfo* p = table.find(name);
    if (!p) throw Error("Unknown property " + std::string(name) + " of " + table.className());
    return *p;
}

PropertyValue Published::property(std::string_view name) const {
    return info(name).get(*this);
}

void Published::setProperty(std::string_view name, const PropertyValue& value) {
    const PropertyInfo& p = info(name);
    if (p.readOnly()) throw Error("Property " + p.name + " is read only");
    // Int and Enum both take an int32; an enum's value is its ordinal in enumNames.
    bool fits = false;
    switch (p.type) {
    case PropertyType::Int:
    case PropertyType::Enum:
        fits = std::holds_alternative<std::int32_t>(value);
        break;
    case PropertyType::Bool:
        fits = std::holds_alternative<bool>(value);
        break;
    case PropertyType::Text:
        fits = std::holds_alternative<std::string>(value);
        break;
    }
    if (!fits) throw Error("Property " + p.name + " was given a value of another type");
    p.set(*this, value);
}

std::string Published::propertyText(std::string_view name) const {
    const PropertyInfo& p = info(name);
    PropertyValue v = p.get(*this);
    switch (p.type) {
    case PropertyType::Int:
        return intToStr(std::get<std::int32_t>(v));
    case PropertyType::Bool:
        // Prints the same two words setPropertyText accepts, which it matches in any case.
        return std::get<bool>(v) ? "True" : "False";
    case PropertyType::Text:
        return std::get<std::string>(v);
    case PropertyType::Enum: {
        auto ord = std::get<std::int32_t>(v);
        // An ordinal outside enumNames prints as its number: 7 for a three-name enum gives "7".
        if (ord >= 0 && ord < static_cast<std::int32_t>(p.enumNames.size()))
            return p.enumNames[static_cast<std::size_t>(ord)];
        return intToStr(ord);
    }
    }
    // Reached only for a type value outside the enumerators.
    return {};
}

void Published::setPropertyText(std::string_view name, std::string_view text) {
    const PropertyInfo& p = info(name);
    switch (p.type) {
    case PropertyType::Int:
        setProperty(name, strToInt(text));
        return;
    case PropertyType::Bool:
        // Case is ignored, so "true" and "TRUE" both set true; any other text throws ConvertError
        // before the property is touched.
        if (equalsIgnoreCase(text, "True"))
            setProperty(name, true);
        else if (equalsIgnoreCase(text, "False"))
            setProperty(name, false);
        else
            throw ConvertError("\"" + std::string(text) + "\" is not a valid boolean.");
        return;
    case PropertyType::Text:
        setProperty(name, std::string(text));
        return;
    case PropertyType::Enum:
        // Matches the text against enumNames ignoring case and stores its index, so the second
        // name stores 1; an unmatched text throws.
        for (std::size_t i = 0; i < p.enumNames.size(); ++i)
            if (equalsIgnoreCase(p.enumNames[i], text)) {
                setProperty(name, static_cast<std::int32_t>(i));
                return;
            }
        throw ConvertError("\"" + std::string(text) + "\" is not a value of " + p.name);
    }
}

} // namespace zerol
