/*
 * Keeps an ordered list of text lines, each of which may own an object, and converts it to and
 * from line-break text, name=value pairs and delimited items. Every indexed operation calls
 * checkIndex before it touches m_lines. Copying clones each owned object, while assignLines and
 * the text setters drop the objects. Both delimited forms share joinDelimited and splitDelimited:
 * the join quotes items where needed so that the split reads the same items back.
 */
#include "base/string_list.h"

#include "base/error.h"
#include "base/utf8.h"

namespace zerol {
namespace {

// Blanks and control characters: what separates items when the delimiter
// is not strict, and what makes an item need quotes.
bool isBlank(char c) {
    // Every byte up to and including space counts, so tab, CR and LF count too; the bytes of
    // multi-byte UTF-8 characters are above 127 and never count.
    return static_cast<unsigned char>(c) <= ' ';
}

// Wraps the item in the quote character and doubles every quote inside it, so a"b becomes "a""b".
std::string quoted(std::string_view item, char quote) {
    std::string s(1, quote);
    for (char c : item) {
        s += c;
        if (c == quote) s += quote;
    }
    s += quote;
    return s;
}

std::string joinDelimited(const std::vector<std::string>& items, char delimiter, char quote,
                          bool strict) {
    // A single empty item must still read back as one item.
    if (items.size() == 1 && items[0].empty()) return std::string(2, quote);
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += delimiter;
        const std::string& item = items[i];
        // An item needs quotes when it holds the quote, the delimiter or, when not strict, a
        // blank, so the items a b and c join as "a b",c. Empty items among others are written as
        // nothing, so "" and x give ,x.
        bool needsQuotes = false;
        for (char c : item)
            if (c == quote || c == delimiter || (!strict && isBlank(c))) needsQuotes = true;
        out += needsQuotes ? quoted(item, quote) : item;
    }
    return out;
}

// Items of a delimited text. An item starting with the quote character runs
// to the closing quote (a doubled quote stands for one; an unclosed quote
// runs to the end); any other item runs to the delimiter or, when not
// strict, to a blank. When not strict, blanks around items are skipped. A
// delimiter always opens another item, so "a;" is two items.
std::vector<std::string> splitDelimited(std::string_view text, char delimiter, char quote,
                                        bool strict) {
    std::vector<std::string> items;
    std::size_t p = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        if (!strict)
            while (p < n && isBlank(text[p]))
                ++p;
    };
    skipBlanks();
    // An empty text, or one holding only blanks when not strict, gives no items at all.
    if (p == n) return items;
    for (;;) {
        std::string item;
        if (p < n && text[p] == quote) {
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    // Text after a closing quote starts a new item, so "a"b,c reads as a, b and c.
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t start = p;
            // When not strict, a blank also ends an unquoted item, so a b reads as two items.
            while (p < n && text[p] != delimiter && (strict || !isBlank(text[p])))
                ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (p == n) break;
        // After a final delimiter the loop runs once more with p at the end, which pushes the
        // empty last item.
        if (text[p] == delimiter) {
            ++p;
            skipBlanks();
        }
    }
    return items;
}

} // namespace

StringList::StringList(std::initializer_list<std::string_view> lines) {
    for (auto l : lines)
        add(std::string(l));
}

// Each owned object is cloned, so the copy owns objects of its own.
StringList::StringList(const StringList& other)
    : delimiter(other.delimiter), quoteChar(other.quoteChar),
      strictDelimiter(other.strictDelimiter), nameValueSeparator(other.nameValueSeparator),
      trailingLineBreak(other.trailingLineBreak) {
    m_lines.reserve(other.m_lines.size());
    for (const auto& l : other.m_lines)
        m_lines.push_back({l.text, l.object ? l.object->clone() : nullptr});
}

StringList& StringList::operator=(const StringList& other) {
    if (this != &other) {
        // The full copy is built first, so a clone that throws leaves this list unchanged.
        StringList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Callers pass count() as the limit, or count() + 1 where the end itself is a valid position, as
// insert does.
void StringList::checkIndex(int i, int limit) const {
    if (i < 0 || i >= limit) throw Error("List index (" + std::to_string(i) + ") out of bounds");
}

const std::string& StringList::operator[](int i) const {
    checkIndex(i, count());
    return m_lines[static_cast<std::size_t>(i)].text;
}

void StringList::setLine(int i, std::string text) {
    checkIndex(i, count());
    m_lines[static_cast<std::size_t>(i)].text = std::move(text);
}

int StringList::add(std::string text, std::unique_ptr<LineObject> object) {
    m_lines.push_back({std::move(text), std::move(object)});
    // The new line always goes last, so its index is count() - 1.
    return count() - 1;
}

void StringList::insert(int index, std::string text, std::unique_ptr<LineObject> object) {
    checkIndex(index, count() + 1);
    m_lines.insert(m_lines.begin() + index, Line{std::move(text), std::move(object)});
}

void StringList::remove(int index) {
    checkIndex(index, count());
    m_lines.erase(m_lines.begin() + index);
}

void StringList::clear() {
    m_lines.clear();
}

void StringList::move(int from, int to) {
    // Both indexes are checked first, so a bad move loses no line.
    checkIndex(from, count());
    checkIndex(to, count());
    if (from == to) return;
    // Lines A, B, C with move(0, 2) give B, C, A: after the erase the list is B, C, and the line
    // goes back in at index 2.
    Line line = std::move(m_lines[static_cast<std::size_t>(from)]);
    m_lines.erase(m_lines.begin() + from);
    m_lines.insert(m_lines.begin() + to, std::move(line));
}

void StringList::exchange(int a, int b) {
    checkIndex(a, count());
    checkIndex(b, count());
    std::swap(m_lines[static_cast<std::size_t>(a)], m_lines[static_cast<std::size_t>(b)]);
}

int StringList::indexOf(std::string_view s) const {
    for (int i = 0; i < count(); ++i)
        if (equalsIgnoreCase(m_lines[static_cast<std::size_t>(i)].text, s)) return i;
    return -1;
}

LineObject* StringList::object(int index) const {
    checkIndex(index, count());
    return m_lines[static_cast<std::size_t>(index)].object.get();
}

void StringList::setObject(int index, std::unique_ptr<LineObject> object) {
    checkIndex(index, count());
    m_lines[static_cast<std::size_t>(index)].object = std::move(object);
}

std::unique_ptr<LineObject> StringList::takeObject(int index) {
    checkIndex(index, count());
    // The line stays in the list, now without an object.
    return std::move(m_lines[static_cast<std::size_t>(index)].object);
}

void StringList::assignLines(const StringList& other) {
    // Assigning a list to itself keeps its lines and drops only their objects; neither branch
    // changes the settings.
    if (this == &other) {
        for (auto& l : m_lines)
            l.object.reset();
        return;
    }
    m_lines.clear();
    for (const auto& l : other.m_lines)
        m_lines.push_back({l.text, nullptr});
}

std::string StringList::text() const {
    std::string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0) out += "\r\n";
        out += m_lines[i].text;
    }
    // Lines a and b give a CR LF b, or a CR LF b CR LF with trailingLineBreak; an empty list gives
    // an empty text either way.
    if (trailingLineBreak && !m_lines.empty()) out += "\r\n";
    return out;
}

void StringList::setText(std::string_view text) {
    m_lines.clear();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        add(std::string(text.substr(start, i - start)));
        // CR LF counts as one break, and a lone CR or LF is a break too, so a CR CR b gives a, an
        // empty line and b.
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // A final break leaves start at the end of the text, so it adds no empty line.
    if (start < text.size()) add(std::string(text.substr(start)));
}

std::string StringList::name(int index) const {
    const std::string& l = (*this)[index];
    // Only the first separator splits the line, so a=b=c has the name a and the value b=c.
    const auto p = l.find(nameValueSeparator);
    return p == std::string::npos ? std::string() : l.substr(0, p);
}

std::string StringList::valueFromIndex(int index) const {
    const std::string& l = (*this)[index];
    const auto p = l.find(nameValueSeparator);
    return p == std::string::npos ? l : l.substr(p + 1);
}

int StringList::indexOfName(std::string_view name) const {
    for (int i = 0; i < count(); ++i) {
        const std::string& l = m_lines[static_cast<std::size_t>(i)].text;
        const auto p = l.find(nameValueSeparator);
        // Lines without a separator never match, not even an empty name.
        if (p != std::string::npos && equalsIgnoreCase(std::string_view(l).substr(0, p), name))
            return i;
    }
    return -1;
}

std::string StringList::value(std::string_view name) const {
    const int i = indexOfName(name);
    return i < 0 ? std::string() : valueFromIndex(i);
}

void StringList::setValue(std::string_view name, std::string_view value) {
    // The line is rebuilt whole, so an empty value still leaves name=. setLine keeps any object
    // the replaced line owned.
    std::string line(name);
    line += nameValueSeparator;
    line += value;
    const int i = indexOfName(name);
    if (i < 0)
        add(std::move(line));
    else
        setLine(i, std::move(line));
}

std::vector<std::string> StringList::lines() const {
    std::vector<std::string> out;
    out.reserve(m_lines.size());
    for (const auto& l : m_lines)
        out.push_back(l.text);
    return out;
}

std::string StringList::delimitedText() const {
    return joinDelimited(lines(), delimiter, quoteChar, strictDelimiter);
}

void StringList::setDelimitedText(std::string_view text) {
    // The old lines and their objects are dropped before the new items are added.
    m_lines.clear();
    for (auto& item : splitDelimited(text, delimiter, quoteChar, strictDelimiter))
        add(std::move(item));
}

std::string StringList::commaText() const {
    return joinDelimited(lines(), ',', '"', false);
}

void StringList::setCommaText(std::string_view text) {
    m_lines.clear();
    // The separator and quote are fixed here, but strictDelimiter is the list's own setting.
    for (auto& item : splitDelimited(text, ',', '"', strictDelimiter))
        add(std::move(item));
}

} // namespace zerol
