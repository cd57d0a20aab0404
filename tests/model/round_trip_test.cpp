// A questionnaire saved to its three tables, carried as packets and loaded
// again is the same questionnaire; the tables have the platform's layout.

#include "base/packet.h"
#include "common/testdata.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "model/tables.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

// Every kind an item can be stored with, blocks nested three deep, a code
// frame and a battery shared by other items, per-code options and Korean
// texts.
void buildSample(TQuestionnaire& q) {
    // Numbers count up from 1 in the order items are added. This matches the Ord that
    // writeTreeLinks later assigns.
    int number = 0;
    auto add = [&](int kind, const char* text) -> TQuestion& {
        auto item = CreateItem(kind);
        item->Qnumber = ++number;
        item->project_id = q.projectId;
        item->setQText(text);
        item->setQName("Q" + std::to_string(number));
        return q.Add(std::move(item));
    };
    // Appends a block end and links it with its start through FSize. Traced: intro 1, fruit 2,
    // loop 3, if-block 4, page 5, then 21 kinds as 6 to 26. close(page) then adds 27 with FSize 5,
    // and the page's FSize becomes 27.
    auto close = [&](TQuestion& start) {
        TQuestion& end = add(kind::BlockEnd, "");
        end.FSize = start.Qnumber;
        start.FSize = end.Qnumber;
        end.setOptions("Title", "Block End to #" + std::to_string(start.Qnumber));
    };

    q.QnnrDefaults->Flags = flag::DisplayQTitle;
    TQuestion& intro = add(kind::TextDisplay, "안녕하세요.\r\n설문에 참여해 주셔서 감사합니다.");
    intro.ETCS.setText("x=1;\r\ny=\"a b\"");
    TQuestion& fruit = add(kind::MultipleChoice, "좋아하는 과일은?");
    fruit.setOptionsText("Title=과일\r\nColumnNumber=2\r\nAskIf=#1=1");
    fruit.setValidCText("#2=1;#3>0");
    fruit.Validations.setText("#@>0\\하나 이상 고르세요");
    // The second line's text contains another "=", and code 99098 checks that large codes survive
    // saving.
    q.frames.setFrame(fruit.Qnumber, StringList{"1=사과", "2=Banana=yellow", "99098=Don't know"});
    TCodeFrame& fruitCodes = *q.frames.find(fruit.Qnumber);
    // The per-code options hang on the second line (index 1) of the fruit frame.
    fruitCodes.setObject(1, std::make_unique<TCodeItem>());
    fruitCodes.codeItem(1)->setText("InputType=itNumber\r\nMax=12");
    TQuestion& loop = add(kind::LoopStart, "Loop over brands");
    q.frames.setFrame(-loop.Qnumber, StringList{"1=브랜드 A", "2=Brand B"});
    q.frames.find(-loop.Qnumber)->setObject(0, std::make_unique<TCodeItem>());
    q.frames.find(-loop.Qnumber)->codeItem(0)->setValue("Title", "첫째");
    TQuestion& ifBlock = add(kind::IfBlock, "");
    ifBlock.setOptions("AskIf", "#2=1");
    TQuestion& page = add(kind::PageStart, "One page");
    page.setFlag(flag::ShareBattery, true);
    page.setOptions("SubType", "27");
    for (int k : {2, 4, 6, 7, 5, 8, 9, 11, 12, 13, 14, 15, 16, 17, 19, 51, 52, 53, 54, 55, 56})
        add(k, ("Kind " + std::to_string(k)).c_str()).setFlag(flag::Required, k % 2 == 0);
    close(page);
    TQuestion& synced = add(kind::Choice, "Same answers as #2");
    synced.SyncC = fruit.Qnumber;
    TQuestion& sharedRows = add(kind::ShortString, "Same rows as the loop");
    sharedRows.SyncB = -loop.Qnumber;
    close(ifBlock);
    close(loop);
    for (int k : {18, 21, 31, 28, 32, 33, 34, 1})
        add(k, ("Kind " + std::to_string(k)).c_str());
    // An item whose sync points at itself uses its own frames. Any such item still lacking a frame
    // gets a small one here, so every such item writes frame rows.
    for (int i = 0; i < q.count(); ++i) {
        TQuestion& item = q[i];
        if (item.GetSyncC() == item.Qnumber && !q.frames.find(item.Qnumber))
            q.frames.setFrame(item.Qnumber,
                              StringList{"1=One " + std::to_string(item.Qnumber), "2=Two"});
        if (item.GetSyncB() == -item.Qnumber && !q.frames.find(-item.Qnumber))
            q.frames.setFrame(-item.Qnumber, StringList{"1=Row " + std::to_string(item.Qnumber)});
    }
    // Tree links are written last, once every item and block end is in place.
    q.writeTreeLinks();
}

struct Tables {
    MemTable qdef, frames, options;
};

// Saved, then each table through its packet bytes.
std::string saveToPackets(TQuestionnaire& q, Tables& t) {
    q.save(&t.qdef, &t.frames, &t.options);
    // The returned bytes come from the first save. Each table is then replaced by what its own
    // packet loads back, so load() reads data that has gone through packet form.
    std::string bytes = saveToPacket(t.qdef) + saveToPacket(t.frames) + saveToPacket(t.options);
    loadFromPacket(t.qdef, saveToPacket(t.qdef));
    loadFromPacket(t.frames, saveToPacket(t.frames));
    loadFromPacket(t.options, saveToPacket(t.options));
    return bytes;
}

// One line holding every field that has to survive. A mismatch then shows which field differs.
std::string describe(const TQuestion& q) {
    std::string s = std::string(q.className()) + " " + std::to_string(q.Qnumber) + " kind " +
                    std::to_string(q.QType()) + " ord " + std::to_string(q.Ord) + " fsize " +
                    std::to_string(q.FSize) + " sync " + std::to_string(q.GetSyncB()) + "/" +
                    std::to_string(q.GetSyncC()) + " flags " + std::to_string(q.Flags) + " tree " +
                    std::to_string(q.Parent) + "/" + std::to_string(q.First_Child) + "/" +
                    std::to_string(q.Next_Sibling) + " [" + q.QName() + "] " + q.getQText() + " |" +
                    q.getOptionsText() + "|" + q.getValidBText() + "|" + q.getValidCText() + "|" +
                    q.getValidationDefs() + "|" + q.ETCS.text() + "| codes " + q.getRCodesText() +
                    " | rows " + q.getBatteryText();
    return s;
}

// Lists each map key next to the frame's own id and text, plus the text of every non-empty
// per-code option.
std::string describeFrames(const TCodeFrames& frames) {
    std::string s;
    for (const auto& [id, f] : frames) {
        s += std::to_string(id) + ":" + std::to_string(f->id) + ":" + f->text() + "\n";
        for (int i = 0; i < f->count(); ++i)
            if (const TCodeItem* c = f->codeItem(i); c && !c->empty()) s += "  " + c->text() + "\n";
    }
    return s;
}

TEST(RoundTrip, SavedTablesLoadBackToTheSameItemsAndFrames) {
    TQuestionnaire original("P1234");
    buildSample(original);
    Tables t;
    std::string firstBytes = saveToPackets(original, t);

    TQuestionnaire loaded("P1234");
    loaded.load(t.qdef, &t.options);
    ASSERT_EQ(loaded.count(), original.count());
    for (int i = 0; i < original.count(); ++i)
        EXPECT_EQ(describe(loaded[i]), describe(original[i]));
    EXPECT_EQ(describeFrames(loaded.frames), describeFrames(original.frames));
    EXPECT_EQ(loaded.QnnrDefaults->Flags, flag::DisplayQTitle);

    // Saving what was loaded writes the same bytes again.
    Tables again;
    // A loaded questionnaire must save to identical packet bytes. Any field lost or reordered on
    // load would show up here.
    EXPECT_EQ(saveToPackets(loaded, again), firstBytes);
}

TEST(RoundTrip, RenumberedQuestionnaireLoadsWhole) {
    TQuestionnaire original("P1234");
    buildSample(original);
    // Numbers with gaps, in an order unlike the list's.
    for (int i = 0; i < original.count(); ++i)
        original[i].Qnumber = 1000 - 7 * i;
    original.frames.clear();
    for (int i = 0; i < original.count(); ++i) {
        TQuestion& item = original[i];
        item.SyncB = item.SyncC = 0;
        if (item.GetSyncC() == item.Qnumber)
            original.frames.setFrame(item.Qnumber, StringList{"1=C" + std::to_string(i)});
        if (item.GetSyncB() == -item.Qnumber)
            original.frames.setFrame(-item.Qnumber, StringList{"1=B" + std::to_string(i)});
    }
    original[6].setQText("See #" + std::to_string(original[1].Qnumber));
    // Item 5 points at item 1's code frame, 993 ("1=C1"). After renumbering, that frame and the
    // link both move to 2, which is what the check on loaded[5] relies on.
    original[5].SyncC = original[1].Qnumber; // a choice inside the page
    original.writeTreeLinks();

    original.renumber();
    // Links are written again so the tree fields reflect the new numbers.
    original.writeTreeLinks();
    Tables t;
    saveToPackets(original, t);
    TQuestionnaire loaded("P1234");
    loaded.load(t.qdef, &t.options);
    ASSERT_EQ(loaded.count(), original.count());
    for (int i = 0; i < loaded.count(); ++i) {
        EXPECT_EQ(loaded[i].Qnumber, i + 1);
        EXPECT_EQ(describe(loaded[i]), describe(original[i]));
    }
    // The "#993" reference in item 6's text was rewritten by renumber to item 1's new number, 2.
    EXPECT_EQ(loaded[6].getQText(), "See #2");
    EXPECT_EQ(loaded[5].getRCodesText(), "1=C1");
}

// Field names, types and sizes must match the reference packets in testdata, field by field in
// order. The qdef table is checked against two of them.
TEST(RoundTrip, TablesHaveThePlatformsFieldDefinitions) {
    TQuestionnaire q("P1234");
    buildSample(q);
    Tables t;
    q.save(&t.qdef, &t.frames, &t.options);
    for (auto [name, table] : {std::pair<const char*, MemTable*>{"qdef_inserted", &t.qdef},
                               {"empty_qdef", &t.qdef},
                               {"codeframes_inserted", &t.frames}}) {
        SCOPED_TRACE(name);
        MemTable reference;
        loadFromPacket(reference,
                       test::readFile(test::testdataPath(std::string("packets/") + name + ".bds")));
        ASSERT_EQ(table->fieldCount(), reference.fieldCount());
        for (int i = 0; i < reference.fieldCount(); ++i) {
            const FieldDef& a = table->fieldDefs()[static_cast<std::size_t>(i)];
            const FieldDef& b = reference.fieldDefs()[static_cast<std::size_t>(i)];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.type, b.type) << a.name;
            EXPECT_EQ(a.size, b.size) << a.name;
        }
    }
}

TEST(RoundTrip, PlatformWrittenQuestionnaire) {
    MemTable qdef;
    loadFromPacket(qdef, test::readFile(test::testdataPath("packets/qdef_inserted.bds")));
    TQuestionnaire q("P1234");
    q.load(qdef, nullptr);
    // Item 4 closes the page and links back to it: the load ends there.
    ASSERT_EQ(q.count(), 4);
    EXPECT_STREQ(q[0].className(), "TChoice");
    // The loaded frame text joins its lines with CR LF.
    EXPECT_EQ(q[0].getRCodesText(), "1=Apple\r\n2=Banana=yellow\r\n99098=Don't know");
    EXPECT_EQ(q[1].getBatteryText(), "1=맛\r\n2=Price");
    EXPECT_EQ(q[1].getIntOptionValue(opSubType), 27);
    EXPECT_EQ(q[1].ETCS.count(), 2);
    EXPECT_EQ(q[2].GetSyncB(), -3);
    EXPECT_EQ(q[3].NodeText(), "4.[BE_#2]Block End to #2");
    EXPECT_EQ(q.QnnrDefaults->Flags, 1536);
}

} // namespace
} // namespace zerol
