// The stored form of an item: one row of the question-definition table.

#include "base/mem_table.h"
#include "model/code_frames.h"
#include "model/question.h"
#include "model/tables.h"

namespace zerol {

namespace {

std::string textOf(MemTable& row, std::string_view name) {
    return row.field(name).asString();
}
std::int32_t intOf(MemTable& row, std::string_view name) {
    return row.field(name).asInteger();
}

std::unique_ptr<TCodeFrame> frameWithText(std::int32_t id, const std::string& text) {
    auto frame = std::make_unique<TCodeFrame>(id);
    frame->setText(text);
    return frame;
}

void saveFrameOptions(TCodeFrame& frame, const std::string& projectId, MemTable& codeOptions) {
    if (frame.project_id.empty()) frame.project_id = projectId;
    CodeOptionWriter writer(codeOptions);
    frame.saveOptions(writer);
}

} // namespace

void TQuestion::LoadRow(MemTable& row, const CodeOptionIndex* codeOptions, TCodeFrames* frames) {
    SharedFrames = frames;
    project_id = textOf(row, "project_id");
    Qnumber = intOf(row, "Number");
    Ord = intOf(row, "Ord");
    setQType(intOf(row, "Kind"));
    FSize = intOf(row, "FSize");
    SyncB = intOf(row, "SyncB");
    SyncC = intOf(row, "SyncC");
    Flags = intOf(row, "Flags");
    setQName(textOf(row, "QName"));
    QTexts.setText(textOf(row, "Text"));
    ValidB.setText(textOf(row, "ValidB"));
    ValidC.setText(textOf(row, "ValidC"));
    Options.setText(textOf(row, "Options"));
    ETCS.setText(textOf(row, "ETCS"));
    Validations.setText(textOf(row, "Validations"));
    Parent = intOf(row, "Parent");
    First_Child = intOf(row, "First_Child");
    Next_Sibling = intOf(row, "Next_Sibling");

    std::int32_t syncB = GetSyncB(), syncC = GetSyncC();
    if (frames) {
        if (syncB == -Qnumber && syncB != 0)
            frames->add(syncB, frameWithText(syncB, textOf(row, "Battery")));
        if (syncC == Qnumber && syncC != 0)
            frames->add(syncC, frameWithText(syncC, textOf(row, "CodeFrame")));
    } else {
        if (syncB != 0) Battery = frameWithText(-Qnumber, textOf(row, "Battery"));
        if (syncC != 0) CodeFrame = frameWithText(Qnumber, textOf(row, "CodeFrame"));
    }

    if (codeOptions) {
        if (TCodeFrame* f = batteryInUse()) f->loadOptions(*codeOptions);
        if (TCodeFrame* f = codeFrameInUse()) f->loadOptions(*codeOptions);
    }
}

void TQuestion::SaveRow(MemTable& row, MemTable* codeOptions) {
    row.field("project_id").setAsString(project_id);
    row.field("Number").setAsInteger(Qnumber);
    row.field("Ord").setAsInteger(Ord);
    row.field("Kind").setAsInteger(m_QType);
    row.field("FSize").setAsInteger(FSize);
    row.field("SyncB").setAsInteger(GetSyncB());
    row.field("SyncC").setAsInteger(m_QType == kind::RankOrders ? GetSyncB() : GetSyncC());
    row.field("QName").setAsString(m_QName);
    row.field("Text").setAsString(QTexts.text());

    if (TCodeFrame* f = codeFrameInUse()) {
        if (codeOptions) saveFrameOptions(*f, project_id, *codeOptions);
        if (f->id == Qnumber) row.field("CodeFrame").setAsString(f->text());
    }
    if (TCodeFrame* f = batteryInUse()) {
        if (codeOptions) saveFrameOptions(*f, project_id, *codeOptions);
        if (f->id == -Qnumber) row.field("Battery").setAsString(f->text());
    }

    row.field("Flags").setAsInteger(Flags);
    row.field("ValidB").setAsString(ValidB.text());
    row.field("ValidC").setAsString(ValidC.text());
    row.field("Options").setAsString(Options.text());
    row.field("ETCS").setAsString(ETCS.text());
    row.field("Validations").setAsString(Validations.text());
    row.field("Parent").setAsInteger(Parent);
    row.field("First_Child").setAsInteger(First_Child);
    row.field("Next_Sibling").setAsInteger(Next_Sibling);
}

} // namespace zerol
