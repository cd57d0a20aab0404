/*
 * Reads and writes CSV text for MemTable. readCsv splits text into lines of values in a single
 * pass. loadFromCsv makes one wide-string field per header name, encodes each further line through
 * the store's row codec and only then swaps the new fields and store into the table's Impl.
 * saveToCsv walks the Impl's current rows, decodes each value with the codec and writes it through
 * csvValue, which quotes a value only when it needs quotes.
 */
#include "base/csv_table.h"

#include "base/date_time.h"
#include "base/error.h"
#include "base/mem_table_impl.h"
#include "base/row_codec.h"
#include "base/utf8.h"

namespace zerol {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::vector<std::string>> readCsv(std::string_view text, const CsvOptions& o) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> line;
    std::string value;
    std::size_t i = 0, lineNo = 1;
    // This is set by anything seen on the current line, even a lone delimiter or an empty quoted
    // value. A line without it is dropped, so blank lines yield no record.
    bool lineHasData = false;
    auto endValue = [&] {
        line.push_back(std::move(value));
        value.clear();
    };
    // The last value is pushed here rather than at the delimiter, so "a," yields "a" and an empty
    // value, and "a" yields one value.
    auto endLine = [&] {
        if (lineHasData) {
            endValue();
            lines.push_back(std::move(line));
        }
        line.clear();
        value.clear();
        lineHasData = false;
    };
    while (i < text.size()) {
        char c = text[i];
        // A quote opens a quoted value only at the start of a value. In ab"c the quote is kept as
        // a plain character.
        if (c == o.quote && value.empty()) {
            // A quoted value: up to the quote that is not doubled.
            const std::size_t startLine = lineNo;
            lineHasData = true;
            ++i;
            for (;;) {
                if (i >= text.size())
                    throw ReadError("CSV: the quoted value that starts on line " +
                                    std::to_string(startLine) + " is not closed");
                char q = text[i++];
                if (q == o.quote) {
                    if (i < text.size() && text[i] == o.quote) {
                        value += o.quote;
                        ++i;
                        continue;
                    }
                    break;
                }
                // Breaks inside quotes are counted so that the error can name the line where the
                // value started. CR LF counts once.
                if (q == '\n' || (q == '\r' && (i >= text.size() || text[i] != '\n'))) ++lineNo;
                value += q;
            }
            // Anything between the closing quote and the delimiter is kept.
            continue;
        }
        if (c == o.delimiter) {
            lineHasData = true;
            endValue();
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // CR LF is consumed as one break, and a lone CR or LF also ends the line.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            ++lineNo;
            endLine();
            continue;
        }
        lineHasData = true;
        value += c;
        ++i;
    }
    endLine();
    return lines;
}

namespace {

std::string quoted(std::string_view v, const CsvOptions& o) {
    std::string out(1, o.quote);
    for (char c : v) {
        if (c == o.quote) out += o.quote;
        out += c;
    }
    out += o.quote;
    return out;
}

} // namespace

std::string csvValue(std::string_view v, const CsvOptions& o) {
    // A value such as " a" is quoted so that its edge blanks stay visible to a reader that might
    // trim them.
    bool quote = !v.empty() && (isBlank(v.front()) || isBlank(v.back()));
    for (char c : v)
        if (c == o.delimiter || c == o.quote || c == '\r' || c == '\n') quote = true;
    return quote ? quoted(v, o) : std::string(v);
}

void loadFromCsv(MemTable& table, std::string_view text, const CsvOptions& o) {
    std::vector<std::vector<std::string>> lines = readCsv(text, o);
    if (lines.empty()) throw ReadError("CSV: there is no line of field names");
    const std::vector<std::string>& names = lines.front();
    // FieldDef widths are 16-bit, so a larger maxValueLength is capped at 0xFFFF. The default 255
    // passes unchanged.
    const auto width = static_cast<std::uint16_t>(std::min<std::size_t>(o.maxValueLength, 0xFFFF));
    std::vector<FieldDef> defs;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty())
            throw ReadError("CSV: field name " + std::to_string(i + 1) + " is empty");
        // Names are compared without regard to case, so "ID" and "id" count as a repeat.
        for (const FieldDef& d : defs)
            if (equalsIgnoreCase(d.name, names[i]))
                throw ReadError("CSV: the field name \"" + names[i] + "\" is repeated");
        defs.push_back(FieldDef{names[i], FieldType::WideString, width, false});
    }
    // Everything is built in this local store, so a ReadError thrown before replace leaves the
    // table untouched.
    TableStore store(defs);
    std::vector<Value> values(defs.size());
    std::string image;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string>& line = lines[l];
        // A line with fewer values than names is accepted, and its missing trailing fields become
        // null.
        if (line.size() > defs.size())
            throw ReadError("CSV: record " + std::to_string(l) + " has " +
                            std::to_string(line.size()) + " values for " +
                            std::to_string(defs.size()) + " field names");
        for (std::size_t i = 0; i < defs.size(); ++i)
            values[i] = i < line.size() ? coerceToField(defs[i], Value(line[i])) : Value();
        image.clear();
        store.codec().encode(values, image);
        // Each record is stored as Unmodified, which is why the loaded table carries no change
        // log.
        store.pushLoaded(store.addImage(image), RowState::Unmodified, -1, nullptr);
    }
    store.finishLoad();
    MemTable::Impl& d = table.impl();
    d.replace(std::move(defs), std::move(store));
    d.after(table.afterOpen);
}

std::string saveToCsv(const MemTable& table, const CsvOptions& o) {
    MemTable::Impl& d = const_cast<MemTable::Impl&>(table.impl());
    std::string out;
    const auto& defs = d.defs;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (i) out += o.delimiter;
        // A first name that begins like a byte-order mark is quoted, or
        // reading the text back would drop those bytes.
        out += i == 0 && defs[i].name.compare(0, 3, "\xEF\xBB\xBF") == 0
                   ? quoted(defs[i].name, o)
                   : csvValue(defs[i].name, o);
    }
    out += o.lineEnd;
    // A closed table, or one whose store no longer fits its field list, yields only the header
    // line.
    if (!d.active || !d.storeMatchesDefs()) return out;
    const RowCodec& codec = d.store.codec();
    std::vector<ValueSpan> spans(defs.size());
    for (std::uint32_t id : d.rows()) {
        // One spans buffer is reused for every row, and spans refills it from the row image before
        // any field is decoded.
        codec.spans(d.store.image(id), spans.data());
        const std::size_t lineStart = out.size();
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (i) out += o.delimiter;
            Value v = codec.decode(static_cast<int>(i), spans[i]);
            // A null leaves its slot empty between delimiters, so with fields a,b,c and b null the
            // line reads "x,,z".
            if (v.isNull()) continue;
            out += csvValue(defs[i].type == FieldType::DateTime
                                ? formatDateTime(o.dateTimeFormat, v.floating())
                                : fieldText(defs[i], v),
                            o);
        }
        // A line with nothing on it would read back as no record at all.
        if (out.size() == lineStart) out.append(2, o.quote);
        out += o.lineEnd;
    }
    return out;
}

} // namespace zerol
