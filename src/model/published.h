#pragma once
// Published properties: the names through which the editor's bound controls
// and the property grid read and write a model object.
//
// Every publishing class keeps one static PropertyTable that starts with its
// parent class's table and adds its own entries in declaration order; an
// object answers the table of its dynamic class. Lookups by name ignore
// ASCII letter case, as the bound controls' lookup does.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zerol {

enum class PropertyType { Int, Bool, Text, Enum };

// Int and Enum (the ordinal) travel as int32, Bool as bool, Text as string.
using PropertyValue = std::variant<std::int32_t, bool, std::string>;

class Published;

struct PropertyInfo {
    std::string name;
    PropertyType type = PropertyType::Text;
    std::function<PropertyValue(const Published&)> get;
    std::function<void(Published&, const PropertyValue&)> set; // empty: read only
    std::vector<std::string> enumNames; // Enum: the value identifiers by ordinal

    bool readOnly() const { return !set; }
};

class PropertyTable {
public:
    PropertyTable(std::string className, const PropertyTable* parent,
                  std::vector<PropertyInfo> own);
    PropertyTable(const PropertyTable&) = delete;
    PropertyTable& operator=(const PropertyTable&) = delete;

    const std::string& className() const { return m_className; }
    const PropertyTable* parent() const { return m_parent; }

    // Inherited properties first, then the class's own, each in declaration
    // order.
    int count() const { return static_cast<int>(m_all.size()); }
    const PropertyInfo& at(int i) const { return *m_all.at(static_cast<std::size_t>(i)); }
    std::vector<std::string> names() const;
    // nullptr when the class publishes no property of that name.
    const PropertyInfo* find(std::string_view name) const;

private:
    std::string m_className;
    const PropertyTable* m_parent;
    std::vector<PropertyInfo> m_own;
    std::vector<const PropertyInfo*> m_all;
};

// Base of every object that publishes properties.
class Published {
public:
    virtual ~Published() = default;
    virtual const PropertyTable& publishedProperties() const = 0;

    // Error "Unknown property NAME of CLASS" for a name the class does not
    // publish; Error for a read-only property or a value of another type.
    PropertyValue property(std::string_view name) const;
    void setProperty(std::string_view name, const PropertyValue& value);

    // The property as the property grid shows it: integers in decimal,
    // Booleans "True"/"False", enums by identifier. Setting converts back;
    // a text that does not fit the type throws ConvertError and changes
    // nothing.
    std::string propertyText(std::string_view name) const;
    void setPropertyText(std::string_view name, std::string_view text);

private:
    const PropertyInfo& info(std::string_view name) const;
};

// Builders for the tables; T is the publishing class.
namespace prop {

template <class T>
PropertyInfo integer(std::string name, std::function<std::int32_t(const T&)> get,
                     std::function<void(T&, std::int32_t)> set = {}) {
    PropertyInfo p{std::move(name), PropertyType::Int, nullptr, nullptr, {}};
    p.get = [get](const Published& o) { return PropertyValue(get(static_cast<const T&>(o))); };
    if (set)
        p.set = [set](Published& o, const PropertyValue& v) {
            set(static_cast<T&>(o), std::get<std::int32_t>(v));
        };
    return p;
}

template <class T>
PropertyInfo boolean(std::string name, std::function<bool(const T&)> get,
                     std::function<void(T&, bool)> set = {}) {
    PropertyInfo p{std::move(name), PropertyType::Bool, nullptr, nullptr, {}};
    p.get = [get](const Published& o) { return PropertyValue(get(static_cast<const T&>(o))); };
    if (set)
        p.set = [set](Published& o, const PropertyValue& v) {
            set(static_cast<T&>(o), std::get<bool>(v));
        };
    return p;
}

template <class T>
PropertyInfo text(std::string name, std::function<std::string(const T&)> get,
                  std::function<void(T&, const std::string&)> set = {}) {
    PropertyInfo p{std::move(name), PropertyType::Text, nullptr, nullptr, {}};
    p.get = [get](const Published& o) { return PropertyValue(get(static_cast<const T&>(o))); };
    if (set)
        p.set = [set](Published& o, const PropertyValue& v) {
            set(static_cast<T&>(o), std::get<std::string>(v));
        };
    return p;
}

template <class T>
PropertyInfo enumeration(std::string name, std::vector<std::string> identifiers,
                         std::function<std::int32_t(const T&)> get,
                         std::function<void(T&, std::int32_t)> set) {
    PropertyInfo p = integer<T>(std::move(name), std::move(get), std::move(set));
    p.type = PropertyType::Enum;
    p.enumNames = std::move(identifiers);
    return p;
}

} // namespace prop
} // namespace zerol
