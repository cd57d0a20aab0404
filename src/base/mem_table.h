#pragma once
// The in-memory table every screen and every server exchange works on: field
// definitions, typed null-able values, a cursor, browse/edit/insert states
// with before/after events, locate, filter text, index field names,
// bookmarks and the change log that the dataset packet carries.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zerol {

// Field type codes as the dataset packet numbers them.
enum class FieldType : std::uint16_t {
    Unknown = 0,
    String = 1,
    Smallint = 2,
    Integer = 3,
    Word = 4,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    BCD = 8,
    Date = 9,
    Time = 10,
    DateTime = 11,
    Bytes = 12,
    VarBytes = 13,
    AutoInc = 14,
    Blob = 15,
    Memo = 16,
    Graphic = 17,
    FixedChar = 23,
    WideString = 24,
    LargeInt = 25,
    FMTBcd = 37,
    FixedWideChar = 38,
    WideMemo = 39,
};

bool isTextType(FieldType t);      // 1, 23, 24, 38
bool isVarLengthType(FieldType t); // 12, 13, 15, 16, 17, 39
bool isIntegerType(FieldType t);   // 2, 3, 4, 14, 25
bool isFloatType(FieldType t);     // 6, 7, 9, 10, 11

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    std::uint16_t size = 0; // declared length for text types
    bool readOnly = false;
};

// One typed value: null, an integer (every integer type, and BCD as the
// stored value x 10000), a float (float, currency, dates as the day number),
// a Boolean, or bytes (texts, memos, blobs, FMTBcd images).
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_v(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(bool v) : m_v(v) {}
    Value(std::string v) : m_v(std::move(v)) {}
    Value(std::string_view v) : m_v(std::string(v)) {}
    Value(const char* v) : m_v(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(m_v); }
    bool isFloat() const { return std::holds_alternative<double>(m_v); }
    bool isBool() const { return std::holds_alternative<bool>(m_v); }
    bool isText() const { return std::holds_alternative<std::string>(m_v); }

    // Raw access; precondition: the matching is...() holds.
    std::int64_t integer() const { return std::get<std::int64_t>(m_v); }
    double floating() const { return std::get<double>(m_v); }
    bool boolean() const { return std::get<bool>(m_v); }
    const std::string& text() const { return std::get<std::string>(m_v); }

    bool operator==(const Value& o) const { return m_v == o.m_v; }

private:
    std::variant<std::monostate, std::int64_t, double, bool, std::string> m_v;
};

class MemTable;

// A view of one field of the table's current record (or of the record being
// edited or inserted). Cheap to copy; valid while the table's fields stay.
class Field {
public:
    Field(MemTable* table, int index) : m_table(table), m_index(index) {}

    const FieldDef& def() const;
    const std::string& name() const { return def().name; }
    FieldType type() const { return def().type; }
    int index() const { return m_index; }

    bool isNull() const;
    Value value() const;
    // The value the current record had when the table was filled (before
    // its change); null for an inserted record.
    Value oldValue() const;
    // The platform's AsString: integers in decimal, floats by floatToStr,
    // Booleans "True"/"False", null "".
    std::string asString() const;
    // Null gives 0; a text that is not a number throws ConvertError.
    std::int32_t asInteger() const;
    std::int64_t asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;

    // Setters need the edit or insert state (Error otherwise). setAsString
    // converts to the field's type (ConvertError when it cannot); an empty
    // text sets a non-text field to null.
    void setValue(const Value& v);
    void setNull();
    void setAsString(std::string_view s);
    void setAsInteger(std::int64_t v);
    void setAsFloat(double v);
    void setAsBoolean(bool v);

private:
    MemTable* m_table;
    int m_index;
};

using Bookmark = std::int64_t; // stable id of a record; -1 for none

class MemTable {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    // What the change log holds for a record.
    enum class UpdateStatus { Unmodified, Modified, Inserted };
    // A before handler returns false to abort the operation: the table then
    // stays as it was and the operation returns false.
    using BeforeHandler = std::function<bool(MemTable&)>;
    using AfterHandler = std::function<void(MemTable&)>;

    MemTable();
    ~MemTable();
    MemTable(const MemTable&) = delete;
    MemTable& operator=(const MemTable&) = delete;

    // --- field definitions (change only while closed)
    void clearFields();
    void addField(std::string name, FieldType type, std::uint16_t size = 0, bool readOnly = false);
    const std::vector<FieldDef>& fieldDefs() const;
    int fieldCount() const;
    // Index of a field by name, ASCII letter case ignored; -1 when none.
    int findField(std::string_view name) const;
    // The field of that name; Error "Field not found: NAME" when none.
    Field field(std::string_view name);
    Field field(int index);
    Field operator[](std::string_view name) { return field(name); }

    // --- open / close
    void open();  // creates the record store when the table has none
    void close(); // keeps the records unless clear is asked
    bool active() const;
    State state() const;
    // Drops every record and the change log; the table stays open.
    void emptyTable();

    // --- cursor over the visible records (filter and index applied)
    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const; // 1-based, 0 when there is no current record
    void setRecNo(int recNo);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);

    // --- editing
    bool append();
    bool insert();
    bool edit();
    bool post();
    bool cancel();
    bool deleteRecord();
    // Appends a record with these values in field order and posts it.
    bool appendRecord(const std::vector<Value>& values);

    // --- search
    // Fields separated by ';'; moves to the first visible record whose fields
    // equal the values. Text comparison ignores ASCII case when asked.
    bool locate(std::string_view fields, const std::vector<Value>& values,
                bool caseInsensitive = false);
    std::optional<Value> lookup(std::string_view keyFields, const std::vector<Value>& keyValues,
                                std::string_view resultField);

    // Filter text: terms "field=number", "field='text'" (inner quotes
    // doubled) joined by "and"; field names in any letter case. A bad text
    // throws Error when the filter is switched on or the text is set while on.
    void setFilter(std::string text);
    const std::string& filter() const;
    void setFiltered(bool on);
    bool filtered() const;

    // Orders the records by fields separated by ';' ("RID;VarName;ROrder");
    // "" gives back the order of insertion.
    void setIndexFieldNames(std::string names);
    const std::string& indexFieldNames() const;

    // --- change log
    // The number of change-log entries, counted as the platform counts them:
    // one per change since the table was filled, an inserted record deleted
    // again still counting.
    int changeCount() const;
    UpdateStatus updateStatus() const; // of the current record
    void mergeChangeLog();
    int autoIncrement() const;
    void setAutoIncrement(int v);

    // --- events
    BeforeHandler beforeInsert, beforePost, beforeCancel, beforeDelete, beforeScroll, beforeEdit;
    AfterHandler afterInsert, afterPost, afterCancel, afterDelete, afterScroll, afterEdit,
        afterOpen;
    // Called with the field after its value changed (data-aware controls).
    std::function<void(MemTable&, int field)> onFieldChange;
    // Turns events off while a screen fills the table itself.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

    struct Impl;
    Impl& impl() { return *m_impl; }
    const Impl& impl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace zerol
