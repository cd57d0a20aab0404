/*
 * Implements MemTable through its Impl, where a TableStore holds each record as an encoded image
 * and a view over it applies the filter and index order and yields the visible rows. The cursor is
 * kept as a record id (cur) plus a cached position that is trusted only while posGeneration equals
 * generation. Cursor moves, edits and searches mostly first post a pending edit through toBrowse,
 * then ask a before handler, change state and fire the after handler. Editing works on a buffer of
 * decoded Values that post encodes into a new image and reports to the view as an insert or
 * update.
 */
#include "base/mem_table.h"

#include "base/error.h"
#include "base/mem_table_impl.h"
#include "base/utf8.h"

#include <algorithm>
#include <limits>

namespace zerol {

// --- Impl helpers

void MemTable::Impl::checkActive() const {
    if (!active) throw Error("Operation cannot be performed on an inactive table");
}

void MemTable::Impl::checkEditing() const {
    checkActive();
    if (state != State::Edit && state != State::Insert)
        throw Error("Operation not allowed, the table is not in an edit or insert state");
}

// A before handler can veto only while controls are enabled; with controls disabled, or with no
// handler set, the operation goes ahead.
bool MemTable::Impl::before(const BeforeHandler& h) {
    return controlsDisabled > 0 || !h || h(self);
}

void MemTable::Impl::after(const AfterHandler& h) {
    if (controlsDisabled == 0 && h) h(self);
}

// Posting is how a pending edit or insert is left; a false result (a before-post veto) makes the
// caller stop without moving.
bool MemTable::Impl::toBrowse() {
    if (state == State::Edit || state == State::Insert) return self.post();
    return true;
}

// Recomputes the place of cur only when the generation moved since the last cache; otherwise pos
// is returned as it stands.
std::size_t MemTable::Impl::position() {
    if (posGeneration == generation) return pos;
    const auto& v = rows();
    bool found = false;
    std::size_t p = view.position(store, cur, found);
    if (!found) {
        // The record left the view (deleted, filtered out): its neighbour
        // becomes current.
        if (v.empty()) {
            cur = kNoRow;
            p = 0;
        } else {
            // Clamping keeps the neighbour in range: a reported place of 5 with 5 visible rows
            // lands on index 4, the new last row.
            p = std::min(p, v.size() - 1);
            cur = v[p];
        }
    }
    pos = p;
    posGeneration = generation;
    return p;
}

// An empty view leaves no current record; any other p is clamped to the last row, so moveTo(huge)
// means the last record.
void MemTable::Impl::moveTo(std::size_t p) {
    const auto& v = rows();
    if (v.empty()) {
        cur = kNoRow;
        pos = 0;
    } else {
        pos = std::min(p, v.size() - 1);
        cur = v[pos];
    }
    posGeneration = generation;
}

// While editing or inserting, fields read the buffer, not the stored record; outside those states
// a missing or dead record reads as null.
Value MemTable::Impl::current(int field) const {
    if (state == State::Edit || state == State::Insert)
        return buffer[static_cast<std::size_t>(field)];
    if (!active || cur == kNoRow || !store.isLive(cur)) return {};
    return store.codec().value(store.image(cur), field);
}

// Splits the record image into one span per field, then decodes each span into a Value; edit fills
// the buffer this way.
std::vector<Value> MemTable::Impl::decode(std::uint32_t id) const {
    const RowCodec& codec = store.codec();
    std::vector<ValueSpan> spans(static_cast<std::size_t>(codec.fieldCount()));
    codec.spans(store.image(id), spans.data());
    std::vector<Value> out;
    out.reserve(spans.size());
    for (int i = 0; i < codec.fieldCount(); ++i)
        out.push_back(codec.decode(i, spans[static_cast<std::size_t>(i)]));
    return out;
}

// Each ';'-separated piece goes through trimControl and empty pieces are skipped, so "A;;B;"
// yields two fields; an unknown name throws with the given prefix.
std::vector<int> MemTable::Impl::fieldList(std::string_view names, const char* what) const {
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= names.size()) {
        std::size_t end = names.find(';', start);
        if (end == std::string_view::npos) end = names.size();
        std::string name = trimControl(names.substr(start, end - start));
        if (!name.empty()) {
            int f = self.findField(name);
            if (f < 0) throw Error(std::string(what) + " \"" + name + "\"");
            out.push_back(f);
        }
        // When end reached the text's end, start becomes size + 1 and the loop stops; the <= test
        // lets a name after the last ';' be read.
        start = end + 1;
    }
    return out;
}

// Resets the view and every state, then rebuilds the index and filter for the new fields; the
// cursor ends on the first visible row with bof set.
void MemTable::Impl::replace(std::vector<FieldDef> newDefs, TableStore newStore) {
    defs = std::move(newDefs);
    store = std::move(newStore);
    view.reset();
    active = true;
    state = State::Browse;
    buffer.clear();
    changed();
    // Names the old fields had may not exist any more.
    try {
        // A name that no longer resolves clears the index names and the index instead of failing.
        view.setIndexFields(fieldList(indexNames, "Index based on unknown field"));
    } catch (const Error&) {
        indexNames.clear();
        view.setIndexFields({});
    }
    try {
        // A filter text that no longer parses switches filtering off rather than throwing out of
        // open or emptyTable.
        applyFilter();
    } catch (const Error&) {
        filterOn = false;
        view.setFilter(std::nullopt);
    }
    moveTo(0);
    bof = true;
    eof = rows().empty();
}

// Name, type, size and readOnly must agree field by field and in order; any difference makes open
// start a fresh store.
bool MemTable::Impl::storeMatchesDefs() const {
    const auto& have = store.defs();
    return have.size() == defs.size() &&
           std::equal(defs.begin(), defs.end(), have.begin(),
                      [](const FieldDef& a, const FieldDef& b) {
                          return a.name == b.name && a.type == b.type && a.size == b.size &&
                                 a.readOnly == b.readOnly;
                      });
}

void MemTable::Impl::applyFilter() {
    if (filterOn)
        view.setFilter(TableFilter::parse(filterText, store.codec()));
    else
        view.setFilter(std::nullopt);
    changed();
}

// --- MemTable

MemTable::MemTable() : m_impl(std::make_unique<Impl>(*this)) {}
MemTable::~MemTable() = default;

void MemTable::clearFields() {
    if (m_impl->active) throw Error("Cannot change the fields of an open table");
    m_impl->defs.clear();
}

void MemTable::addField(std::string name, FieldType type, std::uint16_t size, bool readOnly) {
    if (m_impl->active) throw Error("Cannot change the fields of an open table");
    m_impl->defs.push_back(FieldDef{std::move(name), type, size, readOnly});
}

const std::vector<FieldDef>& MemTable::fieldDefs() const {
    return m_impl->defs;
}
int MemTable::fieldCount() const {
    return static_cast<int>(m_impl->defs.size());
}

int MemTable::findField(std::string_view name) const {
    const auto& defs = m_impl->defs;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (equalsIgnoreCase(defs[i].name, name)) return static_cast<int>(i);
    return -1;
}

Field MemTable::field(std::string_view name) {
    int i = findField(name);
    if (i < 0) throw Error("Field not found: " + std::string(name));
    return Field(this, i);
}

Field MemTable::field(int index) {
    if (index < 0 || index >= fieldCount())
        throw Error("Field index out of range: " + std::to_string(index));
    return Field(this, index);
}

void MemTable::open() {
    Impl& d = *m_impl;
    if (d.active) return;
    // Changed definitions drop the old records but carry the auto-increment counter over;
    // unchanged ones reuse the store as it is.
    if (!d.storeMatchesDefs()) {
        TableStore fresh(d.defs);
        fresh.setAutoIncrement(d.store.autoIncrement());
        d.replace(d.defs, std::move(fresh));
    } else
        d.replace(d.defs, std::move(d.store));
    d.after(afterOpen);
}

// The store stays in place, so a later open with unchanged definitions finds the same records; a
// pending edit is dropped, not posted.
void MemTable::close() {
    Impl& d = *m_impl;
    d.active = false;
    d.state = State::Inactive;
    d.buffer.clear();
}

bool MemTable::active() const {
    return m_impl->active;
}
MemTable::State MemTable::state() const {
    return m_impl->state;
}

void MemTable::emptyTable() {
    Impl& d = *m_impl;
    d.checkActive();
    // The counter survives emptying, so numbering continues after the dropped records.
    std::int32_t autoInc = d.store.autoIncrement();
    TableStore fresh(d.defs);
    fresh.setAutoIncrement(autoInc);
    d.replace(d.defs, std::move(fresh));
}

// --- cursor

void MemTable::first() {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse() || !d.before(beforeScroll)) return;
    d.moveTo(0);
    d.bof = true;
    d.eof = d.rows().empty();
    d.after(afterScroll);
}

void MemTable::last() {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse() || !d.before(beforeScroll)) return;
    const auto& v = d.rows();
    d.moveTo(v.empty() ? 0 : v.size() - 1);
    d.eof = true;
    // On an empty view bof is set as well, so both ends report true.
    d.bof = v.empty();
    d.after(afterScroll);
}

void MemTable::next() {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse() || !d.before(beforeScroll)) return;
    std::size_t p = d.position();
    // At the last row the cursor stays and only eof is set; bof keeps its previous value.
    if (p + 1 < d.rows().size()) {
        d.moveTo(p + 1);
        d.bof = false;
        d.eof = false;
    } else {
        d.eof = true;
    }
    d.after(afterScroll);
}

void MemTable::prior() {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse() || !d.before(beforeScroll)) return;
    std::size_t p = d.position();
    // At the first row the cursor stays and only bof is set.
    if (p > 0 && !d.rows().empty()) {
        d.moveTo(p - 1);
        d.bof = false;
        d.eof = false;
    } else {
        d.bof = true;
    }
    d.after(afterScroll);
}

bool MemTable::eof() const {
    const Impl& d = *m_impl;
    // An empty view counts as both ends whatever the flags say.
    return !d.active || d.eof || const_cast<Impl&>(d).rows().empty();
}

bool MemTable::bof() const {
    const Impl& d = *m_impl;
    return !d.active || d.bof || const_cast<Impl&>(d).rows().empty();
}

bool MemTable::isEmpty() const {
    return recordCount() == 0;
}

int MemTable::recordCount() const {
    Impl& d = *m_impl;
    if (!d.active) return 0;
    return static_cast<int>(d.rows().size());
}

int MemTable::recNo() const {
    Impl& d = *m_impl;
    if (!d.active || d.rows().empty()) return 0;
    // A record being inserted has no place in the view yet, so it reports 0.
    if (d.state == State::Insert) return 0;
    return static_cast<int>(d.position()) + 1;
}

void MemTable::setRecNo(int recNo) {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse()) return;
    const auto& v = d.rows();
    // Out-of-range numbers are ignored silently, though a pending edit has already been posted by
    // then.
    if (recNo < 1 || static_cast<std::size_t>(recNo) > v.size()) return;
    if (!d.before(beforeScroll)) return;
    d.moveTo(static_cast<std::size_t>(recNo - 1));
    d.bof = d.eof = false;
    d.after(afterScroll);
}

Bookmark MemTable::bookmark() const {
    Impl& d = *m_impl;
    if (!d.active || d.rows().empty()) return -1;
    // Refreshing the position first moves cur to a neighbour if its record left the view, so the
    // bookmark names a visible record.
    d.position();
    return d.cur == kNoRow ? -1 : static_cast<Bookmark>(d.cur);
}

bool MemTable::bookmarkValid(Bookmark b) const {
    Impl& d = *m_impl;
    // A bookmark is a store id: it must be in range, live, and pass the current filter to be used.
    if (!d.active || b < 0 || b >= static_cast<Bookmark>(d.store.rowCount())) return false;
    auto id = static_cast<std::uint32_t>(b);
    return d.store.isLive(id) && d.view.matches(d.store, id);
}

void MemTable::gotoBookmark(Bookmark b) {
    Impl& d = *m_impl;
    d.checkActive();
    if (!bookmarkValid(b)) throw Error("Record not found: the bookmark is not valid");
    if (!d.toBrowse() || !d.before(beforeScroll)) return;
    d.cur = static_cast<std::uint32_t>(b);
    // Invalidating the cache makes position() find where the new cur sits in the view.
    d.posGeneration = ~0ull;
    d.position();
    d.bof = d.eof = false;
    d.after(afterScroll);
}

// --- editing

bool MemTable::append() {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse() || !d.before(beforeInsert) || !d.before(beforeScroll)) return false;
    d.buffer.assign(d.defs.size(), Value());
    // kNoRow as insertBefore makes post add the record at the end.
    d.insertBefore = kNoRow;
    d.state = State::Insert;
    d.after(afterInsert);
    d.after(afterScroll);
    return true;
}

bool MemTable::insert() {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse()) return false;
    // The comma expression refreshes cur through position() before it is read as the record to
    // insert before.
    std::uint32_t before = d.rows().empty() ? kNoRow : (d.position(), d.cur);
    if (!d.before(beforeInsert) || !d.before(beforeScroll)) return false;
    d.buffer.assign(d.defs.size(), Value());
    d.insertBefore = before;
    d.state = State::Insert;
    d.after(afterInsert);
    d.after(afterScroll);
    return true;
}

bool MemTable::edit() {
    Impl& d = *m_impl;
    d.checkActive();
    if (d.state == State::Edit || d.state == State::Insert) return true;
    // Editing an empty table becomes an append.
    if (d.rows().empty()) return append();
    d.position();
    if (!d.before(beforeEdit)) return false;
    d.buffer = d.decode(d.cur);
    d.state = State::Edit;
    d.after(afterEdit);
    return true;
}

bool MemTable::post() {
    Impl& d = *m_impl;
    d.checkEditing();
    if (!d.before(beforePost)) return false;
    // The before-post handler may itself have cancelled or posted, so the state is checked again.
    if (d.state != State::Edit && d.state != State::Insert) return false; // the handler cancelled
    std::string image;
    if (d.state == State::Insert) {
        // Auto-increment fields take the table's counter.
        bool counted = false;
        // A null auto-increment field takes the counter value; takeAutoIncrement is called once
        // per posted record when any such field exists, even if the value was supplied.
        for (std::size_t i = 0; i < d.defs.size(); ++i)
            if (d.defs[i].type == FieldType::AutoInc) {
                if (d.buffer[i].isNull())
                    d.buffer[i] = Value(static_cast<std::int64_t>(d.store.autoIncrement()));
                counted = true;
            }
        if (counted) d.store.takeAutoIncrement();
        d.store.codec().encode(d.buffer, image);
        ImageRef ref = d.store.addImage(image);
        // With index fields set the view orders by key, so the insert place is ignored and the
        // record goes to the end of the store.
        bool atEnd = d.insertBefore == kNoRow || !d.view.indexFields().empty();
        std::uint32_t id = d.store.insertRow(ref, atEnd ? kNoRow : d.insertBefore);
        if (atEnd)
            d.view.appended(d.store, id);
        else
            d.view.inserted(d.store, id);
        d.cur = id;
    } else {
        d.store.codec().encode(d.buffer, image);
        // The old image is read before the update so the view can compare the record's former
        // contents with its new ones.
        ImageRef oldRef = d.store.row(d.cur).image;
        ImageRef ref = d.store.addImage(image);
        d.store.updateRow(d.cur, ref);
        d.view.updated(d.store, d.cur, d.store.view(oldRef));
    }
    d.state = State::Browse;
    d.buffer.clear();
    d.changed();
    // Forces position() to find where the posted record now sits, which may differ from before
    // under an index.
    d.posGeneration = ~0ull;
    d.position();
    d.bof = d.eof = false;
    d.after(afterPost);
    return true;
}

bool MemTable::cancel() {
    Impl& d = *m_impl;
    d.checkActive();
    if (d.state != State::Edit && d.state != State::Insert) return true;
    if (!d.before(beforeCancel)) return false;
    d.state = State::Browse;
    d.buffer.clear();
    d.after(afterCancel);
    return true;
}

bool MemTable::deleteRecord() {
    Impl& d = *m_impl;
    d.checkActive();
    // Deleting during an insert only discards the unposted record; during an edit the edit is
    // cancelled first, and a vetoed cancel aborts the delete.
    if (d.state == State::Insert) return cancel();
    if (d.state == State::Edit && !cancel()) return false;
    if (d.rows().empty()) throw Error("Cannot delete: the table is empty");
    // The place is taken before the delete, so moveTo(p) lands on the following record, or on the
    // new last one when the deleted record was last.
    std::size_t p = d.position();
    if (!d.before(beforeDelete) || !d.before(beforeScroll)) return false;
    std::uint32_t id = d.cur;
    d.view.deleted(d.store, id);
    d.store.deleteRow(id);
    d.changed();
    d.moveTo(p);
    d.bof = d.eof = false;
    d.after(afterDelete);
    d.after(afterScroll);
    return true;
}

// Fewer values than fields leave the rest null; a failing setValue cancels the insert and
// rethrows.
bool MemTable::appendRecord(const std::vector<Value>& values) {
    Impl& d = *m_impl;
    if (values.size() > d.defs.size())
        throw Error("Too many values for a record: " + std::to_string(values.size()) + " for " +
                    std::to_string(d.defs.size()) + " fields");
    if (!append()) return false;
    try {
        for (std::size_t i = 0; i < values.size(); ++i)
            field(static_cast<int>(i)).setValue(values[i]);
    } catch (...) {
        cancel();
        throw;
    }
    return post();
}

// --- search

bool MemTable::locate(std::string_view fields, const std::vector<Value>& values,
                      bool caseInsensitive) {
    Impl& d = *m_impl;
    d.checkActive();
    if (!d.toBrowse()) return false;
    std::vector<int> list = d.fieldList(fields, "Field not found:");
    if (list.empty() || list.size() != values.size())
        throw Error("Locate: " + std::to_string(list.size()) + " fields but " +
                    std::to_string(values.size()) + " values");
    // The texts that KeyParts refer to live in storage, which must outlive the search.
    std::vector<std::string> storage(list.size());
    std::vector<KeyPart> query(list.size());
    for (std::size_t j = 0; j < list.size(); ++j)
        query[j] = keyOfValue(d.defs[static_cast<std::size_t>(list[j])], values[j], storage[j]);
    std::uint32_t id = d.view.locate(d.store, list, query, caseInsensitive);
    // A miss or a scroll veto leaves the cursor where it was.
    if (id == kNoRow || !d.before(beforeScroll)) return false;
    d.cur = id;
    d.posGeneration = ~0ull;
    d.position();
    d.bof = d.eof = false;
    d.after(afterScroll);
    return true;
}

std::optional<Value> MemTable::lookup(std::string_view keyFields,
                                      const std::vector<Value>& keyValues,
                                      std::string_view resultField) {
    Impl& d = *m_impl;
    d.checkActive();
    std::vector<int> list = d.fieldList(keyFields, "Field not found:");
    int result = findField(resultField);
    if (result < 0) throw Error("Field not found: " + std::string(resultField));
    if (list.empty() || list.size() != keyValues.size())
        throw Error("Lookup: " + std::to_string(list.size()) + " fields but " +
                    std::to_string(keyValues.size()) + " values");
    std::vector<std::string> storage(list.size());
    std::vector<KeyPart> query(list.size());
    for (std::size_t j = 0; j < list.size(); ++j)
        query[j] = keyOfValue(d.defs[static_cast<std::size_t>(list[j])], keyValues[j], storage[j]);
    // Lookup compares case-sensitively, never moves the cursor or posts a pending edit, and reads
    // the stored image rather than the edit buffer.
    std::uint32_t id = d.view.locate(d.store, list, query, false);
    if (id == kNoRow) return std::nullopt;
    return d.store.codec().value(d.store.image(id), result);
}

void MemTable::setFilter(std::string text) {
    Impl& d = *m_impl;
    // Parsing comes first so a bad text leaves the old filter and text in place; while off or
    // closed the text is only stored and parsed when filtering is switched on.
    if (d.filterOn && d.active) {
        TableFilter parsed =
            TableFilter::parse(text, d.store.codec()); // throws before anything changes
        d.filterText = std::move(text);
        d.view.setFilter(std::move(parsed));
        d.changed();
        first();
        return;
    }
    d.filterText = std::move(text);
}

const std::string& MemTable::filter() const {
    return m_impl->filterText;
}

void MemTable::setFiltered(bool on) {
    Impl& d = *m_impl;
    if (on == d.filterOn) return;
    if (d.active) {
        // If the pending edit cannot be posted, filtering is left unchanged.
        if (!d.toBrowse()) return;
        if (on)
            d.view.setFilter(TableFilter::parse(d.filterText, d.store.codec()));
        else
            d.view.setFilter(std::nullopt);
        d.filterOn = on;
        d.changed();
        first();
        return;
    }
    // While closed the text is parsed against the current definitions only to reject it early; the
    // result is discarded.
    if (on) TableFilter::parse(d.filterText, RowCodec(d.defs));
    d.filterOn = on;
}

bool MemTable::filtered() const {
    return m_impl->filterOn;
}

void MemTable::setIndexFieldNames(std::string names) {
    Impl& d = *m_impl;
    // Names are checked even while closed, before any setting changes.
    std::vector<int> list = d.fieldList(names, "Index based on unknown field");
    if (d.active && !d.toBrowse()) return;
    d.indexNames = std::move(names);
    if (!d.active) return;
    d.position(); // the current record stays current in the new order
    d.view.setIndexFields(std::move(list));
    d.changed();
}

const std::string& MemTable::indexFieldNames() const {
    return m_impl->indexNames;
}

// --- change log

int MemTable::changeCount() const {
    // The count is clamped to the int range.
    return static_cast<int>(
        std::min<std::int64_t>(m_impl->store.nextOrder(), std::numeric_limits<int>::max()));
}

MemTable::UpdateStatus MemTable::updateStatus() const {
    Impl& d = *m_impl;
    if (!d.active || d.rows().empty()) return UpdateStatus::Unmodified;
    d.position();
    // The change-log state of the current record is mapped; any other state reads as unmodified.
    switch (d.store.row(d.cur).state) {
    case RowState::Modified:
        return UpdateStatus::Modified;
    case RowState::Inserted:
        return UpdateStatus::Inserted;
    default:
        return UpdateStatus::Unmodified;
    }
}

void MemTable::mergeChangeLog() {
    Impl& d = *m_impl;
    d.checkActive();
    d.store.mergeChangeLog();
    d.changed();
}

int MemTable::autoIncrement() const {
    return m_impl->store.autoIncrement();
}
void MemTable::setAutoIncrement(int v) {
    m_impl->store.setAutoIncrement(v);
}

void MemTable::disableControls() {
    // Calls nest: events return only after as many enableControls calls, and extra enables never
    // drive the count below zero.
    ++m_impl->controlsDisabled;
}
void MemTable::enableControls() {
    if (m_impl->controlsDisabled > 0) --m_impl->controlsDisabled;
}
bool MemTable::controlsDisabled() const {
    return m_impl->controlsDisabled > 0;
}

} // namespace zerol
