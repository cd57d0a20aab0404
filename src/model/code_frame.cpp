/*
 * Stores a code frame as name=value lines whose names are integer codes, with an optional
 * TCodeItem attached to a line to hold that code's options. It looks codes up by their text,
 * renders the frame as value labels, a page-script array or print text, and moves options and
 * lines to and from tables. loadOptions must run before option-based output, because codeItem
 * returns nullptr for a line that has no record yet. The labels table is built lazily and is kept
 * out of copies.
 */
#include "model/code_frame.h"

#include "base/error.h"
#include "base/format.h"

#include <algorithm>

namespace zerol {

const std::vector<std::int32_t>& SpecialCodes() {
    // The trailing 0 means code 0 also prints with ") ".
    static const std::vector<std::int32_t> codes = {99007, 99091, 99092, 99093, 99094, 99095,
                                                    99096, 99097, 99098, 99099, 0};
    return codes;
}

// m_labels stays null in the copy, so labels have to be read again for it.
TCodeFrame::TCodeFrame(const TCodeFrame& other)
    : StringList(other), id(other.id), project_id(other.project_id),
      variableNames(other.variableNames) {}

TCodeFrame& TCodeFrame::operator=(const TCodeFrame& other) {
    // Guards self-assignment; m_labels is left as it was on both sides.
    if (this != &other) {
        StringList::operator=(other);
        id = other.id;
        project_id = other.project_id;
        variableNames = other.variableNames;
    }
    return *this;
}

TCodeFrame::~TCodeFrame() = default;

std::int32_t TCodeFrame::codeAt(int i) const {
    return strToInt(name(i));
}

std::int32_t TCodeFrame::codeAtDef(int i) const {
    return strToIntDef(name(i), -1);
}

int TCodeFrame::indexOfCode(std::int32_t code) const {
    std::string text = intToStr(code);
    for (int i = 0; i < count(); ++i) {
        const std::string& l = line(i);
        // Compare the name part without splitting every line.
        if (l.size() > text.size() && l[text.size()] == nameValueSeparator &&
            l.compare(0, text.size(), text) == 0)
            return i;
    }
    return -1;
}

std::string TCodeFrame::getTextOfCode(std::int32_t code) const {
    int i = indexOfCode(code);
    return i < 0 ? std::string() : getData(i);
}

std::string TCodeFrame::getTextOfCode(std::string_view code) const {
    int i = indexOfName(code);
    return i < 0 ? std::string() : getData(i);
}

int TCodeFrame::addCode(std::int32_t code, std::string_view caption) {
    return add(intToStr(code) + nameValueSeparator + std::string(caption));
}

TCodeItem* TCodeFrame::codeItem(int i) const {
    // A line with no attached object, or with an object of another type, gives nullptr.
    return dynamic_cast<TCodeItem*>(object(i));
}

std::string TCodeFrame::getValLab() const {
    std::string r;
    for (int i = 0; i < count(); ++i)
        r += format("%s   \"%s\"\r\n", {name(i), getData(i)});
    // Label rows are added only once labels() has created the table and it is active.
    if (m_labels && m_labels->active()) {
        MemTable& t = *m_labels;
        for (t.first(); !t.eof(); t.next())
            r += format("%s   \"%s\"\r\n",
                        {t.field("rCode").asString(), t.field("rText").asString()});
    }
    return r;
}

std::string TCodeFrame::CFDefs() const {
    std::string r = "[";
    for (int i = 0; i < count(); ++i) {
        std::string caption = getData(i);
        // codeAt throws ConvertError when a line's name is not an integer, so a bad line stops the
        // whole array.
        r += format("{code:%d, caption:\"%s\"", {codeAt(i), caption});
        if (const TCodeItem* c = codeItem(i)) {
            r += format(", type:\"%s\"", {inputTypeScriptName(c->inputType())});
            std::string pattern = c->getStringOption(2), placeHolder = c->getStringOption(3),
                        title = c->getStringOption(4);
            if (!pattern.empty()) r += format(", pattern:\"%s\"", {pattern});
            if (!placeHolder.empty()) r += format(", placeholder:\"%s\"", {placeHolder});
            if (!title.empty()) r += format(", title:\"%s\"", {title});
            // getIntOption returns its fallback for an option that is absent, so MinLength 40 and
            // Max 9999999 appear for every line that has a code item, while Min 0 and Step 1 do
            // not.
            if (c->getIntOption(1) > 0) r += format(", MinLength:%d", {c->getIntOption(1)});
            if (c->getIntOption(11) > 0) r += format(", Min:%d", {c->getIntOption(11)});
            if (c->getIntOption(12) > 0) r += format(", Max:%d", {c->getIntOption(12)});
            if (c->getIntOption(13) > 1) r += format(", Step:%d", {c->getIntOption(13)});
            if (c->required()) r += ", required:true";
        }
        r += "},";
    }
    // Strips the trailing comma of the last entry; an empty frame gives "[]".
    while (!r.empty() && r.back() == ',')
        r.pop_back();
    return r + "]";
}

std::string TCodeFrame::PrintText(std::string_view separator) const {
    std::string r;
    const auto& special = SpecialCodes();
    for (int i = 0; i < count(); ++i) {
        std::int32_t code = codeAt(i);
        bool isSpecial = std::find(special.begin(), special.end(), code) != special.end();
        r += '\t';
        r += name(i);
        // Codes in SpecialCodes always use ") "; every other code uses the caller's separator.
        r += isSpecial ? std::string_view(") ") : separator;
        r += getData(i);
        r += "\r\n";
    }
    return r;
}

std::string TCodeFrame::CFNodeText() const {
    return intToStr(id) + ": ";
}

void TCodeFrame::loadOptions(const CodeOptionIndex& codeOptions) {
    for (int i = 0; i < count(); ++i) {
        TCodeItem* item = codeItem(i);
        if (!item) {
            // Every line gets a record, so codeItem is non-null for each line after this loop.
            setObject(i, std::make_unique<TCodeItem>());
            item = codeItem(i);
        }
        item->questionNumber = id;
        // codeAtDef does not throw, so a name that is not an integer gets code -1 and matches no
        // option record.
        item->setCode(codeAtDef(i));
        if (const OptionLines* lines = codeOptions.find(id, item->code()))
            for (const auto& [name, value] : *lines)
                item->setValue(name, value);
    }
}

void TCodeFrame::saveOptions(CodeOptionWriter& codeOptions) {
    for (int i = 0; i < count(); ++i) {
        TCodeItem* item = codeItem(i);
        // Lines without a record, or whose record has no options, write nothing.
        if (!item || item->empty()) continue;
        item->project_id = project_id;
        item->questionNumber = id;
        // Unlike loadOptions, this uses codeAt, which throws on a name that is not an integer;
        // checkCodes lets a caller find such a line first.
        item->setCode(codeAt(i));
        for (int k = 0; k < item->count(); ++k)
            codeOptions.write(project_id, id, item->code(), item->name(k), item->valueFromIndex(k));
    }
}

void TCodeFrame::saveTo(CodeFrameWriter& codeFrames) const {
    for (int i = 0; i < count(); ++i)
        codeFrames.write(project_id, id, i + 1, codeAt(i), getData(i));
}

void TCodeFrame::checkCodes() const {
    for (int i = 0; i < count(); ++i) {
        std::int32_t code;
        if (!tryStrToInt(name(i), code))
            throw ConvertError(
                format("Code frame %d, line %d: \"%s\" is not a code", {id, i + 1, line(i)}));
    }
}

MemTable& TCodeFrame::labels() {
    // Columns are added before open(); the table is created only on first use.
    if (!m_labels) {
        m_labels = std::make_unique<MemTable>();
        m_labels->addField("rCode", FieldType::Integer);
        m_labels->addField("rText", FieldType::String, 255);
        m_labels->open();
    }
    return *m_labels;
}

} // namespace zerol
