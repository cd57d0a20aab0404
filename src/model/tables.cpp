/*
 * Defines the field layouts of the question-definition, code-frame and code-option tables and
 * prepares a table to be rewritten. It also resolves column positions once so that rows can be
 * read and written by index: QDefColumns caches the question-definition layout per thread,
 * CodeOptionIndex reads every code-option row into memory once, and the two writers append rows
 * through indexes looked up at construction. Every name lookup goes through requireField, which
 * throws Error when a field is missing.
 */
#include "model/tables.h"

#include "base/error.h"

namespace zerol {

namespace tables {

// The field order here matches the order of QDefColumns' names, from project_id through CodeFrame.
void defineQDef(MemTable& t) {
    t.clearFields();
    t.addField("project_id", FieldType::String, 25);
    for (const char* name : {"Number", "Ord", "Kind", "FSize", "SyncB", "SyncC", "Flags"})
        t.addField(name, FieldType::Integer);
    t.addField("QName", FieldType::String, 20);
    for (const char* name : {"Text", "ValidB", "ValidC", "Options", "ETCS", "Validations"})
        t.addField(name, FieldType::Memo);
    for (const char* name : {"Parent", "First_Child", "Next_Sibling"})
        t.addField(name, FieldType::Integer);
    t.addField("Battery", FieldType::Memo);
    t.addField("CodeFrame", FieldType::Memo);
}

void defineCodeFrames(MemTable& t) {
    t.clearFields();
    t.addField("Project_id", FieldType::String, 25);
    t.addField("QNumber", FieldType::Integer);
    t.addField("Ord", FieldType::Integer);
    t.addField("Code", FieldType::Integer);
    t.addField("RText", FieldType::Blob);
    t.addField("Lang", FieldType::String, 20);
}

void defineCodeOptions(MemTable& t) {
    t.clearFields();
    t.addField("pid", FieldType::String, 25);
    t.addField("qno", FieldType::Integer);
    t.addField("Code", FieldType::Integer);
    t.addField("OptionName", FieldType::String, 64);
    t.addField("OptionValue", FieldType::Memo);
}

void ensureOpen(MemTable& t) {
    if (!t.active()) t.open();
}

// The fields are redefined only when the table has none, and it is closed first so the definition
// is set on a closed table. The filter is lifted before emptying so hidden rows go too, and a
// pending edit or insert is cancelled so that no half-written row survives the emptying.
void prepareForSave(MemTable& t, void (*define)(MemTable&)) {
    if (t.fieldCount() == 0) {
        if (t.active()) t.close();
        define(t);
    }
    if (t.filtered()) t.setFiltered(false);
    ensureOpen(t);
    if (t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert) t.cancel();
    t.emptyTable();
}

} // namespace tables

int requireField(const MemTable& t, std::string_view name) {
    int i = t.findField(name);
    if (i < 0) throw Error("Field not found: " + std::string(name));
    return i;
}

const char* QDefColumns::name(Column c) {
    static const char* const names[Count] = {
        "project_id",  "Number", "Ord",         "Kind",         "FSize",   "SyncB",    "SyncC",
        "Flags",       "QName",  "Text",        "ValidB",       "ValidC",  "Options",  "ETCS",
        "Validations", "Parent", "First_Child", "Next_Sibling", "Battery", "CodeFrame"};
    return names[c];
}

// The last layout is cached per thread by field names in order; a table with the same names reuses
// the cached indexes without any lookups.
const QDefColumns& QDefColumns::of(const MemTable& t) {
    // The layout last seen: a table's fields rarely change between rows.
    thread_local std::vector<std::string> lastNames;
    thread_local QDefColumns last;
    const std::vector<FieldDef>& defs = t.fieldDefs();
    bool same = defs.size() == lastNames.size();
    for (std::size_t i = 0; same && i < defs.size(); ++i)
        same = defs[i].name == lastNames[i];
    // All columns are resolved before the cache is touched, so when requireField throws, the
    // previous layout stays cached.
    if (!same) {
        QDefColumns cols;
        for (int c = 0; c < Count; ++c)
            cols.m_at[c] = requireField(t, name(static_cast<Column>(c)));
        lastNames.clear();
        for (const FieldDef& d : defs)
            lastNames.push_back(d.name);
        last = cols;
    }
    // The reference points at the thread's cache, and the next call on that thread with a
    // different layout overwrites it.
    return last;
}

CodeOptionIndex::CodeOptionIndex(MemTable& t) {
    tables::ensureOpen(t);
    // The fields are looked up before the table's filter, cursor or controls are changed, so a
    // missing field throws with the table untouched.
    int qno = requireField(t, "qno"), code = requireField(t, "Code");
    int name = requireField(t, "OptionName"), value = requireField(t, "OptionValue");
    bool wasFiltered = t.filtered();
    // An empty table has no position to keep; -1 marks that there is nothing to return to.
    Bookmark at = t.isEmpty() ? -1 : t.bookmark();
    t.disableControls();
    if (wasFiltered) t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        // Rows of one (qno, Code) pair are appended in table order, which is the order a filtered
        // read would give.
        m_groups[key(t.field(qno).asInteger(), t.field(code).asInteger())].emplace_back(
            t.field(name).asString(), t.field(value).asString());
    }
    if (wasFiltered) t.setFiltered(true);
    // The saved position is restored only if it is still valid once the filter is back on.
    if (at >= 0 && t.bookmarkValid(at)) t.gotoBookmark(at);
    t.enableControls();
}

const OptionLines* CodeOptionIndex::find(std::int32_t qno, std::int32_t code) const {
    // The key puts qno in the high 32 bits and code in the low 32 bits; negatives are cast to
    // unsigned first, so every pair gets its own key.
    auto it = m_groups.find(key(qno, code));
    return it == m_groups.end() ? nullptr : &it->second;
}

// Each column index is resolved once here, which throws Error when a field is missing, so write
// only sets values by index.
CodeOptionWriter::CodeOptionWriter(MemTable& t)
    : m_table(t), m_pid(requireField(t, "pid")), m_qno(requireField(t, "qno")),
      m_code(requireField(t, "Code")), m_name(requireField(t, "OptionName")),
      m_value(requireField(t, "OptionValue")) {}

void CodeOptionWriter::write(const std::string& pid, std::int32_t qno, std::int32_t code,
                             const std::string& name, const std::string& value) {
    // Each write appends, fills all five fields and posts, leaving one complete row per call.
    m_table.append();
    m_table.field(m_pid).setAsString(pid);
    m_table.field(m_qno).setAsInteger(qno);
    m_table.field(m_code).setAsInteger(code);
    m_table.field(m_name).setAsString(name);
    m_table.field(m_value).setAsString(value);
    m_table.post();
}

CodeFrameWriter::CodeFrameWriter(MemTable& t)
    : m_table(t), m_pid(requireField(t, "Project_id")), m_frame(requireField(t, "QNumber")),
      m_ord(requireField(t, "Ord")), m_code(requireField(t, "Code")),
      m_text(requireField(t, "RText")) {}

void CodeFrameWriter::write(const std::string& pid, std::int32_t frameId, std::int32_t ord,
                            std::int32_t code, std::string_view caption) {
    // Lang is not set here; only the five columns resolved in the constructor are written.
    m_table.append();
    m_table.field(m_pid).setAsString(pid);
    m_table.field(m_frame).setAsInteger(frameId);
    m_table.field(m_ord).setAsInteger(ord);
    m_table.field(m_code).setAsInteger(code);
    m_table.field(m_text).setAsString(caption);
    m_table.post();
}

} // namespace zerol
