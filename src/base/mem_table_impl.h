#pragma once
// The inside of MemTable, shared with the packet reader and writer.

#include "base/mem_table.h"
#include "base/table_store.h"
#include "base/table_view.h"

#include <string>
#include <vector>

namespace zerol {

struct MemTable::Impl {
    explicit Impl(MemTable& table) : self(table) {}

    MemTable& self;
    std::vector<FieldDef> defs;
    TableStore store;
    TableView view;
    bool active = false;
    State state = State::Inactive;

    std::string filterText;
    bool filterOn = false;
    std::string indexNames;

    // The cursor: the current record and its place among the visible ones,
    // cached until the records or the view change.
    std::uint32_t cur = kNoRow;
    bool eof = true, bof = true;
    std::size_t pos = 0;
    std::uint64_t posGeneration = ~0ull;
    std::uint64_t generation = 0;

    // The record being edited or inserted.
    std::vector<Value> buffer;
    std::uint32_t insertBefore = kNoRow;

    int controlsDisabled = 0;

    void checkActive() const;
    void checkEditing() const;
    bool before(const BeforeHandler& h);
    void after(const AfterHandler& h);
    // Posts a pending edit; false when the post was refused.
    bool toBrowse();

    const std::vector<std::uint32_t>& rows() { return view.rows(store); }
    // The current record's place among the visible ones (re-found, and the
    // cursor moved to a neighbour, when the record is no longer visible).
    std::size_t position();
    void moveTo(std::size_t position);
    void changed() { ++generation; }

    Value current(int field) const;
    std::vector<Value> decode(std::uint32_t id) const;
    std::vector<int> fieldList(std::string_view names, const char* what) const;
    // Replaces the fields and records (the packet reader's way in).
    void replace(std::vector<FieldDef> newDefs, TableStore newStore);
    void applyFilter();
    // False while the fields were redefined after the records were made.
    bool storeMatchesDefs() const;
};

} // namespace zerol
