#pragma once
// The platform's string list: ordered text lines, each with an optional
// owned object; the text of lines; name=value access; delimited text.
//
// Rules kept from the platform (see the string-list vectors):
// - text(): lines joined by CR LF, none after the last line unless
//   trailingLineBreak is set; setText() splits at CR LF, LF or CR and ignores
//   one final line break.
// - name=value: the first nameValueSeparator separates; a line without it
//   has the name "" and the whole line as its value; names compare ignoring
//   ASCII letter case; setValue(name, "") keeps the line as "name=";
//   setValue on a missing name appends "name=value".
// - delimitedText(): items joined by delimiter, quoted with quoteChar when
//   needed; commaText() is the same with ',' and '"' whatever the settings;
//   reading commaText ignores strictDelimiter, setting it does not.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zerol {

// An object a line may own (code frames attach per-code options to lines).
class LineObject {
public:
    virtual ~LineObject() = default;
    // A deep copy, used when a whole list is copied.
    virtual std::unique_ptr<LineObject> clone() const = 0;
};

class StringList {
public:
    StringList() = default;
    explicit StringList(std::string_view text) { setText(text); }
    StringList(std::initializer_list<std::string_view> lines);
    virtual ~StringList() = default;
    StringList(const StringList& other);
    StringList& operator=(const StringList& other);
    StringList(StringList&&) noexcept = default;
    StringList& operator=(StringList&&) noexcept = default;

    // Settings, as a new platform list has them, except that the text of
    // lines has no line break after the last line.
    char delimiter = ',';
    char quoteChar = '"';
    bool strictDelimiter = false;
    char nameValueSeparator = '=';
    bool trailingLineBreak = false;

    int count() const { return static_cast<int>(m_lines.size()); }
    bool empty() const { return m_lines.empty(); }
    // Every operation taking an index throws Error "List index (i) out of
    // bounds" for one outside the list, before changing anything.
    const std::string& operator[](int i) const;
    const std::string& line(int i) const { return (*this)[i]; }
    void setLine(int i, std::string text);

    // Appends a line (and the object it owns) and gives its index.
    int add(std::string text, std::unique_ptr<LineObject> object = nullptr);
    void insert(int index, std::string text, std::unique_ptr<LineObject> object = nullptr);
    void remove(int index);
    void clear();
    void move(int from, int to);
    void exchange(int a, int b);
    // Index of the line equal to s (ASCII letter case ignored), -1 when none.
    int indexOf(std::string_view s) const;

    LineObject* object(int index) const;
    void setObject(int index, std::unique_ptr<LineObject> object);
    std::unique_ptr<LineObject> takeObject(int index);

    // Lines only (objects not copied), and lines with deep-copied objects.
    void assignLines(const StringList& other);
    void assign(const StringList& other) { *this = other; }

    std::string text() const;
    void setText(std::string_view text);

    std::string value(std::string_view name) const;
    void setValue(std::string_view name, std::string_view value);
    std::string name(int index) const;
    std::string valueFromIndex(int index) const;
    int indexOfName(std::string_view name) const;

    std::string delimitedText() const;
    void setDelimitedText(std::string_view text);
    std::string commaText() const;
    void setCommaText(std::string_view text);

    std::vector<std::string> lines() const;

private:
    struct Line {
        std::string text;
        std::unique_ptr<LineObject> object;
    };
    void checkIndex(int i, int limit) const;

    std::vector<Line> m_lines;
};

} // namespace zerol
