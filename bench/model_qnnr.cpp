// Loading, renumbering and saving a questionnaire, against moving the same
// packets through the in-memory tables alone.
//
// A questionnaire of N items: half are choices with a code frame of ten
// codes, a tenth of those use another item's frame instead, every tenth item
// is a numeric question with a battery of five rows, and every fiftieth
// opens a page block that its block end closes nine items later. Item
// numbers are spaced out and run against the list order, so that the
// renumbering changes every number and every reference.

#include "base/packet.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "model/tables.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace zerol {
namespace {

struct Packets {
    std::string qdef, options, frames;
};

Packets makePackets(int n) {
    TQuestionnaire q("P1");
    int lastChoice = 0;
    for (int i = 0; i < n; ++i) {
        int number = 3 * (n - i) + 7;
        int kind = kind::TextDisplay;
        if (i % 50 == 0 && i + 9 < n)
            kind = kind::PageStart;
        else if (i % 50 == 9)
            kind = kind::BlockEnd;
        else if (i % 2 == 1)
            kind = kind::Choice;
        else if (i % 10 == 4)
            kind = kind::Integer;
        auto item = CreateItem(kind);
        item->Qnumber = number;
        item->project_id = q.projectId;
        item->setQName("Q" + std::to_string(i + 1));
        item->setQText("Question " + std::to_string(i + 1) + ", asked when #" +
                       std::to_string(number + 3) + " was answered\r\n둘째 줄");
        item->setOptionsText("Title=Item " + std::to_string(i + 1) + "\r\nAskIf=#" +
                             std::to_string(number + 6) + "=1");
        TQuestion& added = q.Add(std::move(item));
        if (kind == kind::Choice) {
            if (i % 20 == 3 && lastChoice != 0) {
                added.SyncC = lastChoice;
            } else {
                StringList codes;
                for (int c = 1; c <= 10; ++c)
                    codes.add(std::to_string(c) + "=Answer " + std::to_string(c));
                TCodeFrame& frame = q.frames.setFrame(number, codes);
                frame.setObject(0, std::make_unique<TCodeItem>());
                frame.codeItem(0)->setText("InputType=itNumber\r\nMax=99");
                lastChoice = number;
            }
        } else if (kind == kind::Integer) {
            q.frames.setFrame(-number,
                              StringList{"1=Row 1", "2=Row 2", "3=Row 3", "4=Row 4", "5=Row 5"});
        }
    }
    q.writeTreeLinks();
    MemTable qdef, frames, options;
    q.save(&qdef, &frames, &options);
    return {saveToPacket(qdef), saveToPacket(options), saveToPacket(frames)};
}

const Packets& packets(int n) {
    static std::map<int, Packets> cache;
    auto it = cache.find(n);
    if (it == cache.end()) it = cache.emplace(n, makePackets(n)).first;
    return it->second;
}

// The baseline: the two tables read from their packets and the three
// written back, with nothing done in between.
void PacketsAlone(benchmark::State& state) {
    const Packets& p = packets(static_cast<int>(state.range(0)));
    MemTable frames;
    loadFromPacket(frames, p.frames);
    for (auto _ : state) {
        MemTable qdef, options;
        loadFromPacket(qdef, p.qdef);
        loadFromPacket(options, p.options);
        std::string outQdef = saveToPacket(qdef), outFrames = saveToPacket(frames),
                    outOptions = saveToPacket(options);
        benchmark::DoNotOptimize(outQdef.data());
        benchmark::DoNotOptimize(outFrames.data());
        benchmark::DoNotOptimize(outOptions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Every field of every row read and written into a fresh table of the same
// fields: the decoding and encoding that any round trip through the rows
// does, which the packet layer alone skips (it keeps the rows' bytes).
void copyRows(MemTable& from, MemTable& to) {
    to.clearFields();
    for (const FieldDef& f : from.fieldDefs()) to.addField(f.name, f.type, f.size, f.readOnly);
    to.open();
    const int n = from.fieldCount();
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (int i = 0; i < n; ++i) to.field(i).setValue(from.field(i).value());
        to.post();
    }
}

void PacketsAndRows(benchmark::State& state) {
    const Packets& p = packets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MemTable qdef, options, frames, qdefOut, optionsOut, framesOut;
        loadFromPacket(qdef, p.qdef);
        loadFromPacket(options, p.options);
        loadFromPacket(frames, p.frames);
        copyRows(qdef, qdefOut);
        copyRows(options, optionsOut);
        copyRows(frames, framesOut);
        std::string outQdef = saveToPacket(qdefOut), outFrames = saveToPacket(framesOut),
                    outOptions = saveToPacket(optionsOut);
        benchmark::DoNotOptimize(outQdef.data());
        benchmark::DoNotOptimize(outFrames.data());
        benchmark::DoNotOptimize(outOptions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LoadRenumberSave(benchmark::State& state) {
    const Packets& p = packets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MemTable qdef, options;
        loadFromPacket(qdef, p.qdef);
        loadFromPacket(options, p.options);
        TQuestionnaire q("P1");
        q.load(qdef, &options);
        q.renumber();
        q.writeTreeLinks();
        MemTable frames;
        q.save(&qdef, &frames, &options);
        std::string outQdef = saveToPacket(qdef), outFrames = saveToPacket(frames),
                    outOptions = saveToPacket(options);
        benchmark::DoNotOptimize(outQdef.data());
        benchmark::DoNotOptimize(outFrames.data());
        benchmark::DoNotOptimize(outOptions.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(PacketsAlone)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PacketsAndRows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadRenumberSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zerol
