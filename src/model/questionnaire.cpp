/*
 * Keeps the items as an owned, ordered list, together with one map of shared code frames and a
 * defaults item, and moves them to and from the question-definition table. Add points each item it
 * takes at the shared map. load follows the tree links from the defaults row, number 0; when that
 * row is missing it falls back to flatLoad, which reads rows in table order. Both build everything
 * aside and then swap it in. save writes one row per item in list order, then the defaults row,
 * whose Next_Sibling leads load to the first item.
 */
#include "model/questionnaire.h"

#include "base/error.h"
#include "base/mem_table.h"
#include "model/item_factory.h"
#include "model/tables.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace zerol {

namespace {

// Where each item number's first row sits, read in one pass so that
// following the tree links does not search the table for every item.
class RowIndex {
public:
    // try_emplace keeps the first row of each number, so later rows with the same number are never
    // reached through go.
    explicit RowIndex(MemTable& t) : m_table(t), m_number(requireField(t, "Number")) {
        for (t.first(); !t.eof(); t.next())
            m_rows.try_emplace(t.field(m_number).asInteger(), t.bookmark());
    }

    // Moves to the row of number; false when there is none.
    bool go(std::int32_t number) {
        auto it = m_rows.find(number);
        if (it == m_rows.end()) return false;
        m_table.gotoBookmark(it->second);
        return true;
    }

private:
    MemTable& m_table;
    int m_number;
    std::unordered_map<std::int32_t, Bookmark> m_rows;
};

// Kinds whose display flags save overwrites from the defaults item.
bool takesQuestionnaireDisplayFlags(int k) {
    return (k >= 1 && k <= 19) || k == kind::LoopStart || k == kind::PageStart;
}

} // namespace

TQuestionnaire::TQuestionnaire(std::string projectId, std::shared_ptr<IZREdit> server)
    : QnnrDefaults(std::make_unique<TQuestion>()), projectId(std::move(projectId)),
      server(std::move(server)) {}

TQuestionnaire::~TQuestionnaire() = default;

TQuestion& TQuestionnaire::Add(std::unique_ptr<TQuestion> item) {
    // The item keeps a pointer to this object's map. The item itself never moves inside its
    // unique_ptr, so the returned reference holds until the item is taken or cleared.
    item->SharedFrames = &frames;
    m_items.push_back(std::move(item));
    return *m_items.back();
}

// The taken item's SharedFrames still points at this questionnaire's map.
std::unique_ptr<TQuestion> TQuestionnaire::take(const TQuestion* item) {
    int i = indexOf(item);
    if (i < 0) return nullptr;
    auto it = m_items.begin() + i;
    std::unique_ptr<TQuestion> taken = std::move(*it);
    m_items.erase(it);
    return taken;
}

int TQuestionnaire::indexOf(const TQuestion* item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item) return static_cast<int>(i);
    return -1;
}

TQuestion* TQuestionnaire::findNumber(std::int32_t qnumber) const {
    for (const auto& q : m_items)
        if (q->Qnumber == qnumber) return q.get();
    return nullptr;
}

std::int32_t TQuestionnaire::maxNumber() const {
    std::int32_t m = 0;
    for (const auto& q : m_items)
        m = std::max(m, q->Qnumber);
    return m;
}

void TQuestionnaire::reorder(const std::vector<TQuestion*>& order) {
    // Everything is checked before any item moves, so a throw leaves the list unchanged. Example:
    // with three items and the order {a, a, c}, the sizes match but the second a is already used.
    if (order.size() != m_items.size())
        throw Error("The new order does not hold every item of the questionnaire");
    std::unordered_map<const TQuestion*, std::size_t> at;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        at.emplace(m_items[i].get(), i);
    std::vector<bool> used(m_items.size(), false);
    for (const TQuestion* q : order) {
        auto it = at.find(q);
        if (it == at.end() || used[it->second])
            throw Error("The new order does not hold every item of the questionnaire exactly once");
        used[it->second] = true;
    }
    std::vector<std::unique_ptr<TQuestion>> items;
    items.reserve(m_items.size());
    for (const TQuestion* q : order)
        items.push_back(std::move(m_items[at[q]]));
    m_items = std::move(items);
}

std::vector<const TQuestion*> TQuestionnaire::ownFramesHolders() const {
    std::vector<const TQuestion*> r{QnnrDefaults.get()};
    for (const auto& item : m_items)
        if (!item->SharedFrames) r.push_back(item.get());
    return r;
}

void TQuestionnaire::clear() {
    m_items.clear();
    frames.clear();
}

void TQuestionnaire::load(MemTable& qdef, MemTable* codeOptions) {
    tables::ensureOpen(qdef);
    if (codeOptions) tables::ensureOpen(*codeOptions);
    RowIndex rows(qdef);
    // Without a row 0 there is no defaults row to start the walk from.
    if (!rows.go(0)) {
        flatLoad(qdef, codeOptions);
        return;
    }
    CodeOptionIndex options;
    if (codeOptions) options = CodeOptionIndex(*codeOptions);
    const CodeOptionIndex* opts = codeOptions ? &options : nullptr;

    // Built aside and swapped in at the end, so that a failure leaves the
    // questionnaire as it was.
    auto defaults = std::make_unique<TQuestion>();
    defaults->LoadRow(qdef, opts, nullptr);
    TCodeFrames loadedFrames;
    std::vector<std::unique_ptr<TQuestion>> items;
    std::unordered_set<std::int32_t> seen{0};

    const QDefColumns& col = QDefColumns::of(qdef);
    const int kindField = col[QDefColumns::Kind], nextField = col[QDefColumns::Next_Sibling];
    // Visits in preorder: the first child, else the next sibling, else the parent's next sibling,
    // going one level up only. Item 5 with neither link, whose parent 2 has Next_Sibling 9, gives
    // 9.
    auto successor = [&](const TQuestion& q) -> std::int32_t {
        if (q.First_Child != 0) return q.First_Child;
        if (q.Next_Sibling != 0) return q.Next_Sibling;
        if (q.Parent != 0 && rows.go(q.Parent)) return qdef.field(nextField).asInteger();
        return 0;
    };

    std::int32_t next = successor(*defaults);
    // The walk ends at 0, at a number already visited (0 is seeded, so a link back to the defaults
    // also ends it) or at a number with no row.
    while (next != 0 && seen.insert(next).second && rows.go(next)) {
        auto item = CreateItem(qdef.field(kindField).asInteger());
        item->LoadRow(qdef, opts, &loadedFrames);
        item->DesignMode = true;
        next = successor(*item);
        items.push_back(std::move(item));
    }

    // The old frames move into loadedFrames and are destroyed on return.
    frames.swap(loadedFrames);
    QnnrDefaults = std::move(defaults);
    m_items.clear();
    for (auto& item : items)
        Add(std::move(item));
}

void TQuestionnaire::flatLoad(MemTable& qdef, MemTable* codeOptions) {
    tables::ensureOpen(qdef);
    CodeOptionIndex options;
    if (codeOptions) options = CodeOptionIndex(*codeOptions);
    const CodeOptionIndex* opts = codeOptions ? &options : nullptr;
    int number = requireField(qdef, "Number"), kindField = requireField(qdef, "Kind");

    TCodeFrames loadedFrames;
    std::vector<std::unique_ptr<TQuestion>> items;
    for (qdef.first(); !qdef.eof(); qdef.next()) {
        // A row numbered 0 or below is read again into the last item, without frames or options,
        // so its values replace that item's. Such rows before the first item are skipped, and the
        // defaults item is left unchanged.
        if (qdef.field(number).asInteger() > 0) {
            auto item = CreateItem(qdef.field(kindField).asInteger());
            item->LoadRow(qdef, opts, &loadedFrames);
            item->DesignMode = true;
            items.push_back(std::move(item));
        } else if (!items.empty()) {
            items.back()->LoadRow(qdef, nullptr, nullptr);
        }
    }

    frames.swap(loadedFrames);
    m_items.clear();
    for (auto& item : items) {
        // A row read without frames left the item on its own frames.
        TCodeFrames* own = item->SharedFrames;
        Add(std::move(item));
        if (!own) m_items.back()->SharedFrames = nullptr;
    }
}

void TQuestionnaire::save(MemTable* qdef, MemTable* codeFrames, MemTable* codeOptions) {
    if (!qdef) return;
    // The codes of every frame are checked before any table is prepared or written.
    for (const auto& [id, frame] : frames)
        frame->checkCodes();
    for (const TQuestion* item : ownFramesHolders()) {
        if (item->Battery) item->Battery->checkCodes();
        if (item->CodeFrame) item->CodeFrame->checkCodes();
    }

    tables::prepareForSave(*qdef, tables::defineQDef);
    if (codeFrames) tables::prepareForSave(*codeFrames, tables::defineCodeFrames);
    if (codeOptions) tables::prepareForSave(*codeOptions, tables::defineCodeOptions);

    if (codeFrames) frames.saveTo(projectId, *codeFrames);

    // For those kinds, the defaults' DisplayQName and DisplayQTitle replace the item's own: an
    // item with DisplayQName on saves with it off when the defaults have it off.
    const std::int32_t displayBits = flag::DisplayQName | flag::DisplayQTitle;
    for (const auto& item : m_items) {
        if (takesQuestionnaireDisplayFlags(item->QType()))
            item->Flags = (item->Flags & ~displayBits) | (QnnrDefaults->Flags & displayBits);
        qdef->append();
        item->SaveRow(*qdef, codeOptions);
        qdef->post();
    }

    TQuestion& d = *QnnrDefaults;
    d.project_id = projectId;
    d.setQType(kind::NullItem);
    d.Ord = 0;
    d.Qnumber = 0;
    // Item links are saved as stored. Only the defaults row's Next_Sibling is derived here, and
    // load's walk starts from it.
    d.Next_Sibling = m_items.empty() ? 0 : m_items.front()->Qnumber;
    d.First_Child = 0;
    d.Parent = 0;
    qdef->append();
    d.SaveRow(*qdef, codeOptions);
    qdef->post();
}

} // namespace zerol
