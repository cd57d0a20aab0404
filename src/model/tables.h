#pragma once
// The three tables a questionnaire is stored in (question definitions, code
// frames, code options): their field definitions as the platform writes
// them, and fast access to the code-option rows.

#include "base/mem_table.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zerol {

namespace tables {
// project_id String(25), Number, Ord, Kind, FSize, SyncB, SyncC, Flags,
// QName String(20), Text, ValidB, ValidC, Options, ETCS, Validations (memo),
// Parent, First_Child, Next_Sibling, Battery, CodeFrame (memo).
void defineQDef(MemTable& t);
// Project_id String(25), QNumber, Ord, Code, RText (blob), Lang String(20).
void defineCodeFrames(MemTable& t);
// pid String(25), qno, Code, OptionName String(64), OptionValue (memo).
void defineCodeOptions(MemTable& t);

// Readies a table to be written from scratch: a table without fields gets
// the definition; filter off, opened, every row and the change log dropped.
void prepareForSave(MemTable& t, void (*define)(MemTable&));
// Opens the table when it is not active.
void ensureOpen(MemTable& t);
} // namespace tables

// Where the question-definition columns sit in a table. Rows are read and
// written field by field for every item, so the names are looked up once per
// table layout, not once per field and row.
class QDefColumns {
public:
    enum Column {
        project_id,
        Number,
        Ord,
        Kind,
        FSize,
        SyncB,
        SyncC,
        Flags,
        QName,
        Text,
        ValidB,
        ValidC,
        Options,
        ETCS,
        Validations,
        Parent,
        First_Child,
        Next_Sibling,
        Battery,
        CodeFrame,
        Count
    };
    static const char* name(Column c);
    // The columns of t; Error "Field not found: NAME" when one is missing.
    static const QDefColumns& of(const MemTable& t);

    int operator[](Column c) const { return m_at[c]; }

private:
    int m_at[Count] = {};
};

using OptionLines = std::vector<std::pair<std::string, std::string>>;

// The code-option rows grouped by (qno, Code), each group in row order: what
// filtering the table by "Qno=%d and Code=%d" gives, read once for a whole
// questionnaire. The table's filter and cursor are left as they were.
class CodeOptionIndex {
public:
    CodeOptionIndex() = default;
    explicit CodeOptionIndex(MemTable& codeOptions);

    // nullptr when the table has no row for the pair.
    const OptionLines* find(std::int32_t qno, std::int32_t code) const;

private:
    static std::uint64_t key(std::int32_t qno, std::int32_t code) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(qno)) << 32) |
               static_cast<std::uint32_t>(code);
    }
    std::unordered_map<std::uint64_t, OptionLines> m_groups;
};

// Appends code-option rows (the table must be open).
class CodeOptionWriter {
public:
    explicit CodeOptionWriter(MemTable& codeOptions);
    void write(const std::string& pid, std::int32_t qno, std::int32_t code, const std::string& name,
               const std::string& value);

private:
    MemTable& m_table;
    int m_pid, m_qno, m_code, m_name, m_value;
};

// Appends code-frame rows (the table must be open).
class CodeFrameWriter {
public:
    explicit CodeFrameWriter(MemTable& codeFrames);
    void write(const std::string& pid, std::int32_t frameId, std::int32_t ord, std::int32_t code,
               std::string_view caption);

private:
    MemTable& m_table;
    int m_pid, m_frame, m_ord, m_code, m_text;
};

// Index of a field by name; Error "Field not found: NAME" when absent.
int requireField(const MemTable& t, std::string_view name);

} // namespace zerol
