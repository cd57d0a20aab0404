// The stored form of an item: one row of the question-definition table.

#include "base/mem_table.h"
#include "model/code_frames.h"
#include "model/question.h"
#include "model/tables.h"

namespace zerol {

namespace {

using C = QDefColumns;

std::unique_ptr<TCodeFrame> frameWithText(std::int32_t id, const std::string& text) {
    auto frame = std::make_unique<TCodeFrame>(id);
    frame->setText(text);
    return frame;
}

// An empty frame project id is filled from the item's id before the options are written; an id
// already set is kept.
void saveFrameOptions(TCodeFrame& frame, const std::string& projectId, MemTable& codeOptions) {
    if (frame.project_id.empty()) frame.project_id = projectId;
    CodeOptionWriter writer(codeOptions);
    frame.saveOptions(writer);
}

} // namespace

// Columns are resolved from the table once per call. SharedFrames is set first, so the
// frame-in-use lookups at the end search the given map.
void TQuestion::LoadRow(MemTable& row, const CodeOptionIndex* codeOptions, TCodeFrames* frames) {
    const QDefColumns& col = QDefColumns::of(row);
    auto textOf = [&](C::Column c) { return row.field(col[c]).asString(); };
    auto intOf = [&](C::Column c) { return row.field(col[c]).asInteger(); };
    SharedFrames = frames;
    project_id = textOf(C::project_id);
    Qnumber = intOf(C::Number);
    Ord = intOf(C::Ord);
    // setQType runs before Flags and Options are assigned, so the bit and the SubType it writes
    // are replaced by the stored values.
    setQType(intOf(C::Kind));
    FSize = intOf(C::FSize);
    SyncB = intOf(C::SyncB);
    SyncC = intOf(C::SyncC);
    Flags = intOf(C::Flags);
    setQName(textOf(C::QName));
    QTexts.setText(textOf(C::Text));
    ValidB.setText(textOf(C::ValidB));
    ValidC.setText(textOf(C::ValidC));
    Options.setText(textOf(C::Options));
    ETCS.setText(textOf(C::ETCS));
    Validations.setText(textOf(C::Validations));
    Parent = intOf(C::Parent);
    First_Child = intOf(C::First_Child);
    Next_Sibling = intOf(C::Next_Sibling);

    // Ids come from the dynamic class after all fields are read. With a map, only the item's own
    // frames are created: for number 7 the battery must be -7 and the code frame 7, while a synced
    // id such as 3 creates nothing. The non-zero test excludes number 0.
    std::int32_t syncB = GetSyncB(), syncC = GetSyncC();
    if (frames) {
        if (syncB == -Qnumber && syncB != 0)
            frames->add(syncB, frameWithText(syncB, textOf(C::Battery)));
        if (syncC == Qnumber && syncC != 0)
            frames->add(syncC, frameWithText(syncC, textOf(C::CodeFrame)));
    } else {
        // Without a map, any non-zero id gives an own frame, numbered from Qnumber whatever id it
        // synced to.
        if (syncB != 0) Battery = frameWithText(-Qnumber, textOf(C::Battery));
        if (syncC != 0) CodeFrame = frameWithText(Qnumber, textOf(C::CodeFrame));
    }

    // Options are read after the frames exist, by whichever frames are in use.
    if (codeOptions) {
        if (TCodeFrame* f = batteryInUse()) f->loadOptions(*codeOptions);
        if (TCodeFrame* f = codeFrameInUse()) f->loadOptions(*codeOptions);
    }
}

void TQuestion::SaveRow(MemTable& row, MemTable* codeOptions) {
    const QDefColumns& col = QDefColumns::of(row);
    auto field = [&](C::Column c) { return row.field(col[c]); };
    field(C::project_id).setAsString(project_id);
    field(C::Number).setAsInteger(Qnumber);
    field(C::Ord).setAsInteger(Ord);
    field(C::Kind).setAsInteger(m_QType);
    field(C::FSize).setAsInteger(FSize);
    field(C::SyncB).setAsInteger(GetSyncB());
    // A RankOrders item stores its battery id in the SyncC column too.
    field(C::SyncC).setAsInteger(m_QType == kind::RankOrders ? GetSyncB() : GetSyncC());
    field(C::QName).setAsString(m_QName);
    field(C::Text).setAsString(QTexts.text());

    // Frame text is written only when the frame in use is the item's own. A synced frame leaves
    // the column as the caller set it, but its options are still written.
    if (TCodeFrame* f = codeFrameInUse()) {
        if (codeOptions) saveFrameOptions(*f, project_id, *codeOptions);
        if (f->id == Qnumber) field(C::CodeFrame).setAsString(f->text());
    }
    if (TCodeFrame* f = batteryInUse()) {
        if (codeOptions) saveFrameOptions(*f, project_id, *codeOptions);
        if (f->id == -Qnumber) field(C::Battery).setAsString(f->text());
    }

    field(C::Flags).setAsInteger(Flags);
    field(C::ValidB).setAsString(ValidB.text());
    field(C::ValidC).setAsString(ValidC.text());
    field(C::Options).setAsString(Options.text());
    field(C::ETCS).setAsString(ETCS.text());
    field(C::Validations).setAsString(Validations.text());
    field(C::Parent).setAsInteger(Parent);
    field(C::First_Child).setAsInteger(First_Child);
    field(C::Next_Sibling).setAsInteger(Next_Sibling);
}

} // namespace zerol
